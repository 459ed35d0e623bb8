// The program's numbers under a locale whose decimal separator is a comma, as
// on the users' Italian desktops: reading, the shortest text, rounding and the
// amount texts of the telematic file and of the prints never follow it.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "print/kit/formats.h"
#include "store/text.h"
#include "telematic/recordkit.h"
#include "telematic/sink.h"

namespace {

// Sets LC_NUMERIC to a comma locale for one test and puts the previous back.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::setlocale(LC_NUMERIC, nullptr);
        // The test build generates it_IT.UTF-8 beside the tests (LOCPATH).
        ASSERT_NE(std::setlocale(LC_NUMERIC, "it_IT.UTF-8"), nullptr) << "no it_IT.UTF-8 locale";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, previous_.c_str()); }

private:
    std::string previous_;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// The value of the pair an amount appends, as the telematic file holds it;
// "refused" for one below zero, which the file never leaves out.
std::string telematicValue(double amount, bool integer = false) {
    telematic::StringSink sink;
    telematic::RecordKit kit(sink);
    kit.beginRecord("G");
    try {
        integer ? kit.appendInteger("DB001001", amount) : kit.appendAmount("DB001001", amount);
    } catch (const telematic::BelowZero&) {
        return "refused";
    }
    kit.endRecord();
    return store::trimRight(sink.text.substr(89 + 8, 16));
}

TEST_F(CommaLocale, NumbersReadAndWrittenAsInTheCLocale) {
    struct Case {
        const char* text;
        double value;
        const char* shortest;
        double rounded;
        const char* telematic;  // the amount pair's value; none for an amount not above 0
        const char* cell;       // the prints' amount cell
    } cases[] = {
        {"1234.56", 1234.56, "1234.56", 1234.56, "         1234,56", "     1234.56"},
        {"25000.50", 25000.5, "25000.5", 25000.5, "        25000,50", "    25000.50"},
        {".3", .3, ".3", .3, "0000000000000,30", "        0.30"},
        {"0.50", .5, ".5", .5, "0000000000000,50", "        0.50"},
        {"-12.5", -12.5, "-12.5", -12.5, "refused", "      -12.50"},
        {"+5", 5, "5", 5, "            5,00", "        5.00"},
        {"12.3455", 12.3455, "12.3455", 12.34, "           12,34", "       12.34"},
        {"1.5E2", 150, "150", 150, "          150,00", "      150.00"},
        {"1E-400", 0, "0", 0, "", "            "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const double v = store::val(c.text);
        EXPECT_DOUBLE_EQ(v, c.value);
        EXPECT_EQ(store::shortestDecimal(v), c.shortest);
        const double r = store::roundAmount(v);
        EXPECT_DOUBLE_EQ(r, c.rounded);
        EXPECT_EQ(telematicValue(r), c.telematic);
        EXPECT_EQ(printkit::amountCell(r), c.cell);
        EXPECT_EQ(printkit::amountCellOf(c.text), c.cell);
    }
    EXPECT_EQ(store::shortestDecimal(1e15), "1E+15");
    EXPECT_EQ(telematicValue(1500.5, true), "            1500");
}

TEST_F(CommaLocale, ValuesPastAnyNumberReachNoOutput) {
    EXPECT_EQ(store::val("1E400"), kInf);
    EXPECT_EQ(store::val("-1E400"), -kInf);
    EXPECT_EQ(store::val("1E306"), 1e306);
    // Rounding 1E306 grows past any double.
    EXPECT_EQ(store::roundAmount(1e306), kInf);
    EXPECT_EQ(store::roundAmount(-1e306), -kInf);

    // The telematic file refuses them, naming the field, whatever the sign.
    for (const char* text : {"1E400", "1E306", "-1E306"}) {
        SCOPED_TRACE(text);
        telematic::StringSink sink;
        telematic::RecordKit kit(sink);
        kit.beginRecord("D");
        try {
            kit.appendAmount("DB001001", store::val(text));
            ADD_FAILURE() << "accepted";
        } catch (const telematic::ValueNotFinite& refused) {
            EXPECT_EQ(refused.code, "DB001001");
        }
        EXPECT_THROW(kit.appendInteger("DB001002", store::val(text)), telematic::ValueNotFinite);
    }
    // The 770 print keeps such a cell as it was read.
    EXPECT_EQ(printkit::amountCellOf("1E306"), "1E306");
    EXPECT_EQ(printkit::amountCellOf("-1E306      "), "-1E306      ");
}

}  // namespace
