#include "platform/templatecontent.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace platform {

namespace {

// Decodes a stream that ends as it should, with its check value, in a
// fraction of zlib's time; false for any other.
bool inflateFast(std::string_view data, std::string& out) {
    static const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!d) return false;
    // Contents shrink to a third or less; the room grows until it holds one,
    // and no further than a page's content can reasonably take (zlib,
    // which needs no room ahead, takes any larger).
    for (size_t room = std::max<size_t>(data.size() * 4, size_t{64} << 10); room <= (size_t{256} << 20); room *= 4) {
        out.resize(room);
        size_t in = 0, got = 0;
        const libdeflate_result rc =
            libdeflate_zlib_decompress_ex(d.get(), data.data(), data.size(), out.data(), out.size(), &in, &got);
        if (rc == LIBDEFLATE_SUCCESS) {
            out.resize(got);
            return true;
        }
        if (rc != LIBDEFLATE_INSUFFICIENT_SPACE) break;
    }
    return false;
}

}  // namespace

bool inflateWhole(std::string_view data, std::string& out) {
    if (inflateFast(data, out)) return true;
    // The others are judged by where zlib's decoder, step by step, stops.
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    // Page contents are far below 4 GB; a larger stream is taken as far as
    // the first 4 GB and judged by them.
    z.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT_MAX));
    std::string chunk(size_t{256} << 10, '\0');
    // Stopped at each block's end, the decoder says whether it stands at
    // one, and whether the block was the last: the two places where data
    // may end without losing anything when their check value is missing.
    bool atBlockEnd = false, lastBlockDone = false, ended = false, damaged = false;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        const int rc = inflate(&z, Z_BLOCK);
        out.append(chunk.data(), chunk.size() - z.avail_out);
        if (rc == Z_STREAM_END) {
            ended = true;
            break;
        }
        if (rc == Z_BUF_ERROR) break;  // nothing more to take: the data are over
        if (rc != Z_OK) {
            damaged = true;  // not Flate data, a wrong check value, a wrong code
            break;
        }
        atBlockEnd = (z.data_type & 128) != 0;
        if (atBlockEnd && (z.data_type & 64) != 0) lastBlockDone = true;
    }
    const bool consumed = z.avail_in == 0;
    inflateEnd(&z);
    if (ended) return true;
    return !damaged && consumed && (atBlockEnd || lastBlockDone);
}

namespace {

enum : unsigned char { kRegular, kSpace, kDelimiter };

constexpr std::array<unsigned char, 256> kClass = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned char c : {0x00, 0x09, 0x0A, 0x0C, 0x0D, 0x20}) t[c] = kSpace;
    for (unsigned char c : std::string_view("()<>[]{}/%")) t[c] = kDelimiter;
    return t;
}();

unsigned char classOf(char c) { return kClass[static_cast<unsigned char>(c)]; }

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The operators of page contents; the last of a whole content is one of them.
bool knownOperator(std::string_view op) {
    static constexpr std::string_view kOperators[] = {
        "b",  "B",  "b*", "B*", "BDC", "BI",  "BMC", "BT", "BX", "c",  "cm", "CS", "cs", "d",  "d0",
        "d1", "Do", "DP", "EI", "EMC", "ET",  "EX",  "f",  "F",  "f*", "G",  "g",  "gs", "h",  "i",
        "ID", "j",  "J",  "K",  "k",   "l",   "m",   "M",  "MP", "n",  "q",  "Q",  "re", "RG", "rg",
        "ri", "s",  "S",  "SC", "sc",  "SCN", "scn", "sh", "T*", "Tc", "Td", "TD", "Tf", "TJ", "Tj",
        "TL", "Tm", "Tr", "Ts", "Tw",  "Tz",  "v",   "w",  "W",  "W*", "y",  "'",  "\""};
    return std::find(std::begin(kOperators), std::end(kOperators), op) != std::end(kOperators);
}

}  // namespace

bool wholeContentStream(std::string_view c) {
    const size_t n = c.size();
    std::string open;       // the arrays and dictionaries not yet closed
    bool operands = false;  // operands met since the last operator
    std::string_view last;  // the last operator, looked up only at the end
    size_t i = 0;
    while (i < n) {
        const char ch = c[i];
        const unsigned char kind = classOf(ch);
        if (kind == kSpace) {
            ++i;
            continue;
        }
        if (kind == kDelimiter) {
            switch (ch) {
                case '%':
                    while (i < n && c[i] != '\r' && c[i] != '\n') ++i;
                    continue;
                case '(': {
                    int depth = 0;
                    for (; i < n; ++i) {
                        if (c[i] == '\\') {
                            ++i;
                        } else if (c[i] == '(') {
                            ++depth;
                        } else if (c[i] == ')' && --depth == 0) {
                            break;
                        }
                    }
                    if (i >= n) return false;  // a string not closed
                    ++i;
                    break;
                }
                case '<':
                    if (i + 1 < n && c[i + 1] == '<') {
                        open += '<';
                        i += 2;
                        break;
                    }
                    for (++i; i < n && c[i] != '>'; ++i)
                        if (!isHexDigit(c[i]) && classOf(c[i]) != kSpace) return false;
                    if (i >= n) return false;
                    ++i;
                    break;
                case '>':
                    if (i + 1 >= n || c[i + 1] != '>' || open.empty() || open.back() != '<') return false;
                    open.pop_back();
                    i += 2;
                    break;
                case '[':
                case '{':
                    open += ch;
                    ++i;
                    break;
                case ']':
                case '}':
                    if (open.empty() || open.back() != (ch == ']' ? '[' : '{')) return false;
                    open.pop_back();
                    ++i;
                    break;
                case '/':
                    for (++i; i < n && classOf(c[i]) == kRegular;) ++i;
                    break;
                default:  // ')' with no string open
                    return false;
            }
            operands = true;
            continue;
        }
        const size_t start = i;
        while (i < n && classOf(c[i]) == kRegular) ++i;
        const std::string_view token = c.substr(start, i - start);
        const char first = token[0];
        if ((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.' || token == "true" ||
            token == "false" || token == "null") {
            operands = true;
            continue;
        }
        if (!open.empty()) return false;  // an operator inside an array or a dictionary
        operands = false;
        last = token;
        if (token == "ID") {
            // An inline image's data, after one blank, up to an "EI" that
            // stands alone.
            size_t at = i + 1;
            for (;; ++at) {
                at = c.find("EI", at);
                if (at == std::string_view::npos) return false;
                if (classOf(c[at - 1]) == kSpace && (at + 2 == n || classOf(c[at + 2]) != kRegular)) break;
            }
            last = c.substr(at, 2);
            i = at + 2;
        }
    }
    return open.empty() && !operands && (last.empty() || knownOperator(last));
}

}  // namespace platform
