#pragma once
// Whether the page content of a template can be drawn whole: the checks the
// PDF writer makes of a template page the first time it meets that file.
#include <string>
#include <string_view>

namespace platform {

// Inflates the zlib data of a Flate stream into `out`. True when the data
// decode to their end: up to the stream's end, or, for the streams other
// writers leave without one, up to a missing check value or to a sync or full
// flush, where nothing of the content is lost. False for data that are
// damaged or stop in the middle of a block, as a stream cut short does.
bool inflateWhole(std::string_view data, std::string& out);

// Whether `content` reads as a whole content stream: every string, array
// and dictionary closed, every inline image ended, and the content ending in
// an operator with none of its operands left over. A content cut in the
// middle ends otherwise (in a number, a name, a string, the first letters of
// an operator), which is how a template cut short whose compressed data
// still end at a flush is found.
bool wholeContentStream(std::string_view content);

}  // namespace platform
