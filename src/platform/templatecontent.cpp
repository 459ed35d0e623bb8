#include "platform/templatecontent.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <memory>

namespace platform {

namespace {

// The room of the fast decoder: a content that decodes to more goes through
// zlib in pieces, so the check's memory stays bounded whatever the content.
constexpr size_t kFastRoom = size_t{8} << 20;
// The pieces zlib decodes into.
constexpr size_t kPiece = size_t{256} << 10;

// Decodes a stream that ends as it should, with its check value, and fits
// the fast decoder's room, in a fraction of zlib's time, and hands it to
// `take` in one piece; false for any other.
bool inflateFast(std::string_view data, const std::function<bool(std::string_view)>& take, bool& taken) {
    static const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!d) return false;
    // Contents shrink to a third or less; the room grows until it holds one.
    std::string out;
    for (size_t room = std::min(std::max<size_t>(data.size() * 4, size_t{64} << 10), kFastRoom);;
         room = std::min(room * 4, kFastRoom)) {
        out.resize(room);
        size_t in = 0, got = 0;
        const libdeflate_result rc =
            libdeflate_zlib_decompress_ex(d.get(), data.data(), data.size(), out.data(), out.size(), &in, &got);
        if (rc == LIBDEFLATE_SUCCESS) {
            taken = take(std::string_view(out.data(), got));
            return true;
        }
        if (rc != LIBDEFLATE_INSUFFICIENT_SPACE || room == kFastRoom) return false;
    }
}

}  // namespace

bool inflateWhole(std::string_view data, const std::function<bool(std::string_view)>& take) {
    bool taken = true;
    if (inflateFast(data, take, taken)) return taken;
    // The others are judged by where zlib's decoder, step by step, stops.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    // Page contents are far below 4 GB; a larger stream is taken as far as
    // the first 4 GB and judged by them.
    z.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT_MAX));
    std::string piece(kPiece, '\0');
    // Stopped at each block's end, the decoder says whether it stands at
    // one, and whether the block was the last: the two places where data
    // may end without losing anything when their check value is missing.
    // It stops so after the header too, before any block: data that end
    // there hold nothing, and are no content.
    int stops = 0;
    bool atBlockEnd = false, lastBlockDone = false, ended = false, damaged = false;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(piece.data());
        z.avail_out = static_cast<uInt>(piece.size());
        const int rc = inflate(&z, Z_BLOCK);
        if (z.avail_out < piece.size() && !take(std::string_view(piece.data(), piece.size() - z.avail_out))) {
            taken = false;
            break;
        }
        if (rc == Z_STREAM_END) {
            ended = true;
            break;
        }
        if (rc == Z_BUF_ERROR) break;  // nothing more to take: the data are over
        if (rc != Z_OK) {
            damaged = true;  // not Flate data, a wrong check value, a wrong code
            break;
        }
        atBlockEnd = (z.data_type & 128) != 0 && ++stops > 1;
        if (atBlockEnd && (z.data_type & 64) != 0) lastBlockDone = true;
    }
    const bool consumed = z.avail_in == 0;
    inflateEnd(&z);
    if (!taken) return false;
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

// Arrays and dictionaries deeper than any content has are taken as damage,
// so that what the check holds stays small.
constexpr size_t kDeepest = 1024;

}  // namespace

void ContentCheck::add(std::string_view piece) {
    const char* p = piece.data();
    const char* const end = p + piece.size();
    while (p < end && state_ != State::Broken) p = step(p, end);
}

void ContentCheck::open(char c) {
    if (open_.size() >= kDeepest) {
        state_ = State::Broken;
        return;
    }
    open_ += c;
    operands_ = true;
}

// Reads on from `p` in the state the content stands in, as far as that
// state goes (a whole run of a token, a string, an image's data) or to
// `end`; where it stopped.
const char* ContentCheck::step(const char* p, const char* end) {
    switch (state_) {
        case State::Between: break;
        case State::Comment:
            for (; p < end; ++p)
                if (*p == '\r' || *p == '\n') {
                    state_ = State::Between;
                    return p + 1;
                }
            return p;
        case State::String:
            for (; p < end; ++p) {
                if (escaped_) {
                    escaped_ = false;
                } else if (*p == '\\') {
                    escaped_ = true;
                } else if (*p == '(') {
                    ++depth_;
                } else if (*p == ')' && --depth_ == 0) {
                    state_ = State::Between;
                    operands_ = true;
                    return p + 1;
                }
            }
            return p;
        case State::Less:
            if (*p == '<') {
                state_ = State::Between;
                open('<');
                return p + 1;
            }
            state_ = State::Hexadecimal;
            [[fallthrough]];
        case State::Hexadecimal:
            for (; p < end; ++p) {
                if (*p == '>') {
                    state_ = State::Between;
                    operands_ = true;
                    return p + 1;
                }
                if (!isHexDigit(*p) && classOf(*p) != kSpace) {
                    state_ = State::Broken;  // a foreign character in one
                    return p;
                }
            }
            return p;
        case State::Greater:
            if (*p != '>' || open_.empty() || open_.back() != '<') {
                state_ = State::Broken;
                return p;
            }
            open_.pop_back();
            state_ = State::Between;
            operands_ = true;
            return p + 1;
        case State::Name:
            while (p < end && classOf(*p) == kRegular) ++p;
            if (p < end) state_ = State::Between;
            return p;
        case State::Token:
            for (; p < end && classOf(*p) == kRegular; ++p) {
                if (tokenSize_ < sizeof token_) token_[tokenSize_] = *p;
                ++tokenSize_;
            }
            if (p == end) return p;
            endToken();
            if (state_ == State::Image) {
                // An inline image's data begin after the one byte that
                // ends its "ID".
                before_[0] = 'D';
                before_[1] = *p;
                imageEnd_ = false;
                return p + 1;
            }
            return p;
        case State::Image:
            // The data end at an "EI" after a blank, followed by no letter
            // of a token (or by the content's end).
            for (; p < end; ++p) {
                const char c = *p;
                if (imageEnd_) {
                    imageEnd_ = false;
                    if (classOf(c) != kRegular) {
                        state_ = State::Between;
                        return p;
                    }
                }
                imageEnd_ = c == 'I' && before_[1] == 'E' && classOf(before_[0]) == kSpace;
                before_[0] = before_[1];
                before_[1] = c;
            }
            return p;
        case State::Broken: return end;
    }
    while (p < end && classOf(*p) == kSpace) ++p;
    if (p == end) return p;
    const char c = *p;
    switch (classOf(c)) {
        case kRegular:
            state_ = State::Token;
            tokenSize_ = 0;
            return p;
        default: break;
    }
    switch (c) {
        case '%': state_ = State::Comment; break;
        case '(':
            state_ = State::String;
            depth_ = 1;
            escaped_ = false;
            break;
        case '<': state_ = State::Less; break;
        case '>': state_ = State::Greater; break;
        case '[':
        case '{': open(c); break;
        case ']':
        case '}':
            if (open_.empty() || open_.back() != (c == ']' ? '[' : '{')) {
                state_ = State::Broken;  // closing what is not open
                return p;
            }
            open_.pop_back();
            operands_ = true;
            break;
        case '/':
            state_ = State::Name;
            operands_ = true;
            break;
        default: state_ = State::Broken; return p;  // ')' with no string open
    }
    return p + 1;
}

void ContentCheck::endToken() {
    state_ = State::Between;
    const std::string_view token(token_, std::min(tokenSize_, sizeof token_));
    const char first = token[0];
    if ((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.' ||
        (tokenSize_ <= sizeof token_ && (token == "true" || token == "false" || token == "null"))) {
        operands_ = true;
        return;
    }
    if (!open_.empty()) {
        state_ = State::Broken;  // an operator inside an array or a dictionary
        return;
    }
    operands_ = false;
    drawn_ = true;
    // Looked up only at the end: the last one is the one that matters.
    std::copy(std::begin(token_), std::end(token_), std::begin(last_));
    lastSize_ = tokenSize_;
    if (tokenSize_ == 1) {
        saved_ += first == 'q' ? 1 : first == 'Q' ? -1 : 0;
    } else if (token == "BT") {
        ++texts_;
    } else if (token == "ET") {
        --texts_;
    } else if (token == "BMC" || token == "BDC") {
        ++marked_;
    } else if (token == "EMC") {
        --marked_;
    } else if (token == "ID") {
        state_ = State::Image;
    }
}

bool ContentCheck::whole() const {
    ContentCheck end = *this;
    switch (end.state_) {
        case State::Token:
            end.endToken();
            if (end.state_ != State::Between) return false;  // an operator in an array, an image with no data
            break;
        case State::Image:
            if (!end.imageEnd_) return false;
            break;
        case State::Between:
        case State::Comment:
        case State::Name: break;
        case State::String:
        case State::Less:
        case State::Hexadecimal:
        case State::Greater:
        case State::Broken: return false;
    }
    return end.open_.empty() && !end.operands_ && end.drawn_ && end.lastSize_ <= sizeof end.last_ &&
           knownOperator(std::string_view(end.last_, end.lastSize_)) && end.saved_ == 0 && end.texts_ == 0 &&
           end.marked_ == 0;
}

bool wholeContentStream(std::string_view content) {
    ContentCheck check;
    check.add(content);
    return check.whole();
}

}  // namespace platform
