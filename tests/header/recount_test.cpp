#include <gtest/gtest.h>

#include <filesystem>

#include "header/fixtures.h"
#include "header/recount.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace header;
using namespace header_fixtures;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// A payee record of `length` characters with the given amounts at their positions.
std::string payee(int length, std::initializer_list<std::pair<int, const char*>> amounts, char mark = '$') {
    std::string r(static_cast<size_t>(length), ' ');
    r[0] = mark;
    for (const auto& [pos, text] : amounts) r.replace(static_cast<size_t>(pos - 1), std::string(text).size(), text);
    return r;
}
std::string employee(std::initializer_list<std::pair<int, const char*>> a, char mark = '$') {
    return payee(6000, a, mark);
}
std::string selfEmployed(std::initializer_list<std::pair<int, const char*>> a, char mark = '$') {
    return payee(800, a, mark);
}

class Recount : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;

    void files(const std::vector<std::string>& employees, const std::vector<std::string>& payees) {
        std::string e, a;
        for (const auto& r : employees) e += r;
        for (const auto& r : payees) a += r;
        root.write(archive::employeeFile(kCode), e);
        root.write(archive::selfEmployedFile(kCode), a);
    }
    std::string counts() { return companyRecord1(root).substr(192, 8); }
};

TEST_F(Recount, CountsActiveEmployeesWithAnAmount) {
    makeSet(root, patternRecord(), "$1  50  50  100");
    // clang-format off
    files({employee({{234, "1500.00"}}), employee({}), employee({{3303, "12"}}),
           employee({{234, "900"}}, ' '),                       // not active
           employee({{246, "100"}, {1509, "-100"}})},           // the amounts cancel out
          {selfEmployed({{234, "1000"}})});
    // clang-format on
    const std::string before = companyRecord1(root);
    ASSERT_TRUE(recountCertificates());
    const std::string after = companyRecord1(root);
    EXPECT_EQ(counts(), "2   0   ");  // kind 1: the self-employed are not counted
    EXPECT_EQ(changedPositions(before, after), positionsOf({14, 15}));
    EXPECT_EQ(after.substr(457), std::string(743, ' '));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Recount, AmountsThatCancelOnPaperDoNotCount) {
    // 0.1 + 0.2 - 0.3 is 5.55E-17 in doubles, not 0.
    makeSet(root, patternRecord(), "$1  50  50  100");
    files({employee({{234, "0.1"}, {246, "0.2"}, {1509, "-0.3"}}),
           employee({{234, "0.1"}, {246, "0.2"}, {1509, "-0.29"}})},
          {});
    ASSERT_TRUE(recountCertificates());
    EXPECT_EQ(counts(), "1   0   ");
}

TEST_F(Recount, EveryAmountCounts) {
    // Each tested amount alone makes its payee count.
    std::vector<std::string> employees, payees;
    for (int pos : {234, 246, 1509, 2542, 2554, 3303}) employees.push_back(employee({{pos, "0.01"}}));
    for (int pos : {234, 246, 258, 270, 282}) payees.push_back(selfEmployed({{pos, " 7"}}));
    employees.push_back(employee({{258, "99"}, {3315, "99"}}));  // next to the amounts: does not count
    payees.push_back(selfEmployed({{294, "99"}}));
    makeSet(root, blankRecord(), "$3  50  50  100");
    files(employees, payees);
    ASSERT_TRUE(recountCertificates());
    EXPECT_EQ(counts(), "6   5   ");
}

TEST_F(Recount, AOneAtEitherEndOfEveryCountedFieldCounts) {
    struct Case {
        bool employee;
        int pos;  // where the "1" stands
        bool counts;
    };
    std::vector<Case> cases;
    for (int first : {234, 246, 1509, 2542, 2554, 3303})
        for (int at : {first, first + 11}) cases.push_back({true, at, true});
    for (int first = 234; first <= 282; first += 12)
        for (int at : {first, first + 11}) cases.push_back({false, at, true});
    // Just outside the counted fields.
    for (int at : {233, 258, 1508, 1521, 2541, 2566, 3302, 3315}) cases.push_back({true, at, false});
    for (int at : {233, 294}) cases.push_back({false, at, false});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.employee ? "employee" : "self-employed") << " position " << c.pos);
        std::string rec = c.employee ? employee({}) : selfEmployed({});
        rec[static_cast<size_t>(c.pos - 1)] = '1';
        makeSet(root, blankRecord(), "$3  50  50  100");
        files(c.employee ? std::vector{rec} : std::vector<std::string>{},
              c.employee ? std::vector<std::string>{} : std::vector{rec});
        ASSERT_TRUE(recountCertificates());
        const std::string one = c.counts ? "1   " : "0   ";
        EXPECT_EQ(counts(), c.employee ? one + "0   " : "0   " + one);
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Recount, LimitsBoundTheScan) {
    makeSet(root, blankRecord(), "$3   2   1 100");
    files({employee({{234, "1"}}), employee({{234, "1"}}), employee({{234, "1"}})},
          {selfEmployed({{234, "1"}}), selfEmployed({{234, "1"}})});
    ASSERT_TRUE(recountCertificates());
    EXPECT_EQ(counts(), "2   1   ");

    // A limit beyond the end of the file reads blanks, which do not count.
    makeSet(root, blankRecord(), "$39999999");
    files({employee({{234, "1"}})}, {});
    ASSERT_TRUE(recountCertificates());
    EXPECT_EQ(counts(), "1   0   ");

    // A limit with an exponent is held to 9999 and the scan stops at the
    // records the file holds.
    makeSet(root, blankRecord(), "$39e999e99");
    files({employee({{234, "1"}}), employee({{234, "2"}})}, {selfEmployed({{234, "1"}})});
    ASSERT_TRUE(recountCertificates());
    EXPECT_EQ(counts(), "2   1   ");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Recount, KindTwoReadsOnlyTheSelfEmployed) {
    makeSet(root, blankRecord(), "$2  50  50  100");
    root.write(archive::selfEmployedFile(kCode), selfEmployed({{282, "3"}}));
    ASSERT_TRUE(recountCertificates());  // no employee file: never opened
    EXPECT_EQ(counts(), "0   1   ");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Recount, BlankCountersGiveZero) {
    makeSet(root, patternRecord(), "");
    ASSERT_TRUE(recountCertificates());
    EXPECT_EQ(counts(), "0   0   ");
}

TEST_F(Recount, NoSetOrAFailedReadWritesNothing) {
    store::shared().currentCuCode = "";
    EXPECT_FALSE(recountCertificates());
    store::shared().currentCuCode = kCode;
    EXPECT_FALSE(recountCertificates());
    EXPECT_FALSE(root.exists(archive::companyFile(kCode)));
    EXPECT_TRUE(msgs.shown.empty());

    makeSet(root, patternRecord(), "$3  50  50  100");
    files({employee({{234, "1"}})}, {selfEmployed({{234, "1"}})});
    // A file whose reads fail although it says it holds records (a scan reads
    // no further than the records a file holds, so an empty one never fails).
    std::filesystem::remove(root.native(archive::selfEmployedFile(kCode)));
    std::filesystem::create_directory(root.native(archive::selfEmployedFile(kCode)));
    const std::string before = root.read(archive::companyFile(kCode));
    EXPECT_FALSE(recountCertificates());
    EXPECT_EQ(root.read(archive::companyFile(kCode)), before);
    EXPECT_EQ(msgs.shown.size(), 1u);  // told once, not once per record
}

}  // namespace
