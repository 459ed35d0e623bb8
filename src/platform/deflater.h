#pragma once
// The zlib streams of the PDF writer: the pages' contents, on whichever
// thread compresses them, and the template data it compresses again.
#include <cstddef>
#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace platform {

// Compressors reused for every object, so no page pays for setting one up.
// libdeflate writes the zlib format that zlib writes (the streams stay
// /FlateDecode) in a fraction of zlib's time. Its level 4 makes the short
// contents of the certificates' pages (up to a few kilobytes) smaller than
// zlib's default level did; longer contents (the 770's pages of rows, about
// 7 KB) need its level 6 to be so, which is still faster than zlib was.
// Each is set up the first time it is needed. One thread at a time.
class Deflater {
public:
    Deflater() = default;
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The zlib stream of `data` in `out`; false when it could not be made.
    bool compress(std::string_view data, std::string& out);

private:
    static constexpr size_t kLong = 4096;  // bytes from which a content counts as long
    libdeflate_compressor* short_ = nullptr;
    libdeflate_compressor* long_ = nullptr;
};

}  // namespace platform
