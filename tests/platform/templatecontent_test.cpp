// The reading of a template's page content: where a whole content may end,
// and where one cut short does.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <string_view>

#include "platform/templatecontent.h"

namespace {

TEST(TemplateContent, AContentIsWholeOnlyWhereAContentMayEnd) {
    // clang-format off
    const struct {
        const char* content;
        bool whole;
    } cases[] = {
        {"0 0 1 rg 50 700 200 40 re f\n", true},
        {"BT /F1 12 Tf 300 800 Td (MODELLO \\) (a) \\\\) Tj ET", true},
        {"BT /F1 9 Tf [(A) -120 <4142 43> 80 (B)] TJ ET\n% the end\n", true},
        {"/OC <</MCID 3 /Nested <</A [1 2]>> >> BDC 1 w EMC", true},
        {"q 10 0 0 10 0 0 cm BI /W 2 /H 1 /BPC 8 /CS /G ID \x01\xff EI Q", true},
        {"BT /F1 9 Tf 20 20 Td (A) ' 1 2 (B) \" ET", true},
        {"10 10 m 20 20 l xyz S", true},  // an operator no reader knows, in the middle
        {"0 0 1 rg 50 700 200 4", false},                  // in a number
        {"0 0 1 rg 50 700 200 40 r", false},               // in an operator
        {"BT /F1 12 Tf 300 800 Td (MODEL", false},         // in a string
        {"BT /F1 12 Tf 300 800 Td (MODELLO \\", false},    // in an escape
        {"BT /F1 12 Tf 300 800 Td <4D4F44", false},        // in a hexadecimal string
        {"BT /F1 12 Tf 300 800 Td <4D4G44> Tj ET", false},  // a foreign character in one
        {"BT /F1 9 Tf [(A) -120 (B)", false},              // in an array
        {"BT /F1 9 Tf [(A) -120 (B) TJ ET", false},        // an operator inside an array
        {"/OC <</MCID 3", false},                          // in a dictionary
        {"BT /F1", false},                                 // in a name
        {"1 2 ] re", false},                               // closing what is not open
        {"q BI /W 2 /H 1 /BPC 8 /CS /G ID \x01\xff", false},  // in an inline image's data
        {"(MODELLO)) Tj", false},
        // Nothing drawn: no content.
        {"", false},
        {" \n% nothing drawn\n", false},
        // Cut where an operator ends, inside what it opened.
        {"q 1 0 0 1 10 10 cm 0 0 m 5 5 l S", false},       // a saved state
        {"BT /F1 12 Tf 300 800 Td (MODELLO) Tj", false},   // a text
        {"/OC /P1 BDC 1 w /Tag BMC 0 0 m 5 5 l S EMC", false},  // marked content
        {"q BT ET Q Q", false},                            // one more closed than opened
        {"q BT (A) Tj ET Q /Tag BMC EMC", true},
        {"q q 1 w Q BT ET Q", true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(platform::wholeContentStream(c.content), c.whole);
        // Read piece by piece, as it is decoded, the verdict is the same
        // wherever the pieces part.
        const std::string_view content(c.content);
        for (size_t cut = 0; cut <= content.size(); ++cut)
            for (size_t second = cut; second <= content.size(); second += 3) {
                platform::ContentCheck check;
                check.add(content.substr(0, cut));
                check.add(content.substr(cut, second - cut));
                check.add(content.substr(second));
                EXPECT_EQ(check.whole(), c.whole) << "in pieces at " << cut << " and " << second;
            }
    }
}

// `text` in zlib's form, with a sync flush after its first `flushedAt` bytes,
// then ended as a stream ends (the check value last).
std::string deflatedWithFlush(std::string_view text, size_t flushedAt, size_t& flushEnd) {
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    std::string packed(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(flushedAt);
    deflate(&z, Z_SYNC_FLUSH);
    flushEnd = z.total_out;
    z.avail_in = static_cast<uInt>(text.size() - flushedAt);
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

// The decoder stops at a block's end only after a block: zlib's header
// alone is no content. What it hands over, piece by piece, is the content.
TEST(TemplateContent, FlateDataAreWholeToTheirEndOrToAFlushAfterABlock) {
    std::string text;
    for (size_t i = 0; text.size() < (size_t{3} << 20); ++i) text += std::to_string(i * 7919 % 100003) + " 0 m\n";
    size_t flushEnd = 0;
    const std::string packed = deflatedWithFlush(text, text.size() / 3, flushEnd);
    const struct {
        const char* what;
        std::string data;
        bool whole;
        size_t decoded;
    } cases[] = {
        {"whole", packed, true, text.size()},
        {"without its check value", packed.substr(0, packed.size() - 4), true, text.size()},
        {"cut at its flush", packed.substr(0, flushEnd), true, text.size() / 3},
        {"its header alone", packed.substr(0, 2), false, 0},
        {"cut in a block", packed.substr(0, flushEnd / 2), false, 0},
        {"one byte", packed.substr(0, 1), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string decoded;
        size_t pieces = 0;
        EXPECT_EQ(platform::inflateWhole(c.data,
                                         [&](std::string_view piece) {
                                             decoded += piece;
                                             ++pieces;
                                             return true;
                                         }),
                  c.whole);
        if (!c.whole) continue;
        EXPECT_EQ(decoded.size(), c.decoded);
        EXPECT_TRUE(text.compare(0, c.decoded, decoded) == 0);
        if (c.data != packed) {
            EXPECT_GT(pieces, 1u) << "held whole";
        }
    }
    // The one taking the pieces may stop the decoding, which is then no
    // whole one.
    for (const std::string& data : {packed, packed.substr(0, flushEnd)}) {
        size_t taken = 0;
        EXPECT_FALSE(platform::inflateWhole(data, [&](std::string_view piece) {
            taken += piece.size();
            return taken < (size_t{1} << 20);
        }));
    }
}

}  // namespace
