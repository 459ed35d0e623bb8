// The reading of a template's page content: where a whole content may end,
// and where one cut short does.
#include <gtest/gtest.h>

#include "platform/templatecontent.h"

namespace {

TEST(TemplateContent, AContentIsWholeOnlyWhereAContentMayEnd) {
    // clang-format off
    const struct {
        const char* content;
        bool whole;
    } cases[] = {
        {"", true},
        {" \n% nothing drawn\n", true},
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
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(platform::wholeContentStream(c.content), c.whole);
    }
}

}  // namespace
