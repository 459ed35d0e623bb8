#pragma once
// The zlib streams of the PDF writer: the pages' contents, on whichever
// thread compresses them, and the template data it compresses again; and
// what a page's compressor is to the writer and its page pool.
#include <cstddef>
#include <functional>
#include <memory>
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

// What compresses pages on one thread: each of the page pool's workers has
// one of its own.
class PageCompressor {
public:
    virtual ~PageCompressor() = default;
    // The compressed form of `data` in `out`; false (or an exception) when
    // it could not be made, and the page is written as drawn.
    virtual bool compress(std::string_view data, std::string& out) = 0;
};

// Makes a compressor for one thread; an empty one makes the writer's own,
// the zlib streams of the Deflater.
using PageCompressorMaker = std::function<std::unique_ptr<PageCompressor>()>;

}  // namespace platform
