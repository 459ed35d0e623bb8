/*
 * Turns a buffer into a zlib stream with one of two compressors, picked by the buffer's length,
 * made on first use and freed with the object.
 */
#include "platform/deflater.h"

#include <libdeflate.h>

namespace platform {

Deflater::~Deflater() {
    if (short_) libdeflate_free_compressor(short_);
    if (long_) libdeflate_free_compressor(long_);
}

bool Deflater::compress(std::string_view data, std::string& out) {
    const bool isShort = data.size() < kLong;
    // A reference to the member, so the compressor allocated below is kept for later calls.
    libdeflate_compressor*& c = isShort ? short_ : long_;
    if (!c) c = libdeflate_alloc_compressor(isShort ? 4 : 6);
    if (!c) return false;
    out.resize(libdeflate_zlib_compress_bound(c, data.size()));
    const size_t n = libdeflate_zlib_compress(c, data.data(), data.size(), out.data(), out.size());
    if (n == 0) return false;
    out.resize(n);
    return true;
}

}  // namespace platform
