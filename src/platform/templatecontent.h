#pragma once
// Whether the page content of a template can be drawn whole: the checks the
// PDF writer makes of a template page the first time it meets that file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Inflates the zlib data of a Flate stream, handing what they decode to to
// `take` piece by piece, in room that does not grow with them; `take` gives
// false to stop the decoding. True when the data decode to their end: up to
// the stream's end, or, for the streams other writers leave without one, up
// to a missing check value or to a sync or full flush after a block, where
// nothing of the content is lost. False for data that are damaged, hold no
// block at all or stop in the middle of one, as a stream cut short does, and
// when `take` stopped them.
bool inflateWhole(std::string_view data, const std::function<bool(std::string_view)>& take);

// Reads a page's content piece by piece as it is decoded, in memory that
// does not grow with it, and tells whether what it read is whole: it draws
// something, every string, array and dictionary is closed, every inline
// image ended, `q`/`Q`, `BT`/`ET` and `BMC`/`BDC`/`EMC` balance, and it ends
// in an operator with none of its operands left over. A content cut in the
// middle ends otherwise (in a number, a name, a string, the first letters of
// an operator, inside a text or a saved state), which is how a template cut
// short whose compressed data still end at a flush is found.
class ContentCheck {
public:
    void add(std::string_view piece);
    bool whole() const;

private:
    enum class State : std::uint8_t {
        Between,      // between tokens
        Comment,      // up to the line's end
        String,       // in a string, `depth` parentheses open
        Less,         // after a '<': a dictionary or a hexadecimal string
        Hexadecimal,  // in a hexadecimal string
        Greater,      // after a '>', which must close a dictionary
        Name,         // in a name
        Token,        // in a number, a keyword or an operator
        Image,        // in an inline image's data
        Broken,       // read as no content stream can be: never whole
    };
    const char* step(const char* p, const char* end);
    void endToken();
    void open(char c);

    State state_ = State::Between;
    std::string open_;           // the arrays and dictionaries not yet closed
    bool operands_ = false;      // operands met since the last operator
    bool drawn_ = false;         // an operator met
    std::int64_t saved_ = 0;     // q less Q
    std::int64_t texts_ = 0;     // BT less ET
    std::int64_t marked_ = 0;    // BMC and BDC less EMC
    std::int64_t depth_ = 0;     // parentheses open in a string
    bool escaped_ = false;       // after a backslash in a string
    char token_[8] = {};         // the first letters of the token
    std::size_t tokenSize_ = 0;  // its length, all of it
    char last_[8] = {};          // the same of the last operator
    std::size_t lastSize_ = 0;
    char before_[2] = {' ', ' '};  // an image's last two bytes, the latest last
    bool imageEnd_ = false;        // an image's data read up to a blank and "EI"
};

// Whether `content`, in one piece, reads as a whole content stream.
bool wholeContentStream(std::string_view content);

}  // namespace platform
