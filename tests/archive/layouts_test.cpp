// Every record layout of the archive set and of the common tables, over
// random records: a record cut and built again, as a save writes it, keeps
// its bytes where its fields are (but where a rule of its cut changes them),
// puts its filler where no field is up to where the rebuild ends, and leaves
// the record's old bytes after that; the record view and the cut into tables
// that already hold a record read each field as the plain cut does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "archive/counters.h"
#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "archive/quadrodi.h"
#include "archive/quadrosx.h"
#include "archive/selfemployed.h"
#include "archive/tables.h"
#include "archive/withholding.h"
#include "store/comuni.h"
#include "store/layout.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"

using store::Field;

namespace {

// A rule of a layout's cut that changes the record's bytes where its fields
// are: `apply` gives the record as the rule leaves it.
struct CutRule {
    const char* name;
    std::function<void(std::string& record, std::span<const Field> fields)> apply;
};

std::string fieldOf(const std::string& record, const Field& f) {
    return record.substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
}
void putField(std::string& record, const Field& f, const std::string& text) {
    record.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), text);
}

// A record without the active mark reads as blanks, every field.
const CutRule kOutOfUse = {"a record out of use reads blank", [](std::string& r, std::span<const Field> fields) {
                               if (r[0] == '$') return;
                               for (const Field& f : fields) putField(r, f, store::blanks(f.width));
                           }};

// The employee's complementary pension code (entry 176) goes when the three
// amounts of entries 177 to 179 add up to 0.
const CutRule kPensionCode = {"the pension code without its amounts reads blank",
                              [](std::string& r, std::span<const Field>) {
                                  double sum = 0;
                                  for (int entry = 177; entry <= 179; ++entry)
                                      sum += store::val(fieldOf(r, archive::employeeField(entry)));
                                  const Field& code = archive::employeeField(archive::kPensionCodeEntry);
                                  if (sum == 0) putField(r, code, store::blanks(code.width));
                              }};

const CutRule kNulFields = {"a field of NUL bytes only reads blank", [](std::string& r, std::span<const Field> fields) {
                                for (const Field& f : fields)
                                    if (fieldOf(r, f) == std::string(static_cast<size_t>(f.width), '\0'))
                                        putField(r, f, store::blanks(f.width));
                            }};

const CutRule kUpperCase = {"fields read in upper case", [](std::string& r, std::span<const Field> fields) {
                                for (const Field& f : fields) putField(r, f, store::upper(fieldOf(r, f)));
                            }};

struct Layout {
    const char* name;
    std::span<const Field> fields;
    int length;  // the record length of its file
    // The layout's own cut and rebuild, as a save puts them together; none
    // for a table only ever read.
    std::function<std::string(const std::string& record)> cutAndBuild;
    int built = 0;      // where the rebuild ends
    char filler = ' ';  // what it puts where no field is, up to there
    std::vector<CutRule> rules{};
};

const std::vector<Layout>& layouts() {
    using archive::kCompanyLength;
    // clang-format off
    static const std::vector<Layout> all = {
        {"employee", archive::employeeLayout(), archive::kEmployeeLength,
         [](const std::string& r) {
             archive::cutEmployeeRecord(r);
             return archive::buildEmployeeRecord();
         },
         archive::kEmployeeLayoutEnd, ' ', {kPensionCode}},
        {"employee up to the extras", archive::employeeLayout(), archive::kEmployeeLength,
         [](const std::string& r) {
             archive::cutEmployeeRecord(r);
             return archive::buildEmployeeRecord(archive::kEmployeeExtrasEnd);
         },
         5265, ' ', {kPensionCode}},
        {"employee as stored", archive::employeeLayout(), archive::kEmployeeLength,
         [](const std::string& r) {
             archive::cutEmployeeRecordAsStored(r);
             return archive::buildEmployeeRecord();
         },
         archive::kEmployeeLayoutEnd, ' ', {}},
        {"self-employed", archive::selfEmployedLayout(), archive::kSelfEmployedLength,
         [](const std::string& r) {
             archive::cutSelfEmployedRecord(r);
             return archive::buildSelfEmployedRecord();
         },
         archive::kSelfEmployedLayoutEnd, ' ', {kOutOfUse, kNulFields, kUpperCase}},
        {"CU frontespizio (record 1)", archive::cuHeaderLayout(), kCompanyLength,
         [](const std::string& r) {
             archive::cutCuHeader(r);
             return archive::buildCuHeader();
         },
         kCompanyLength, ' ', {}},
        {"counters (record 2)", archive::countersLayout(), kCompanyLength,
         [](const std::string& r) {
             store::FieldTable t{};
             store::cutFields(r, archive::countersLayout(), t);
             return archive::buildCounters(t);
         },
         14, ' ', {}},
        {"record 1 as the 770 keeps it", archive::cuHeaderLayout(), kCompanyLength,
         [](const std::string& r) {
             store::FieldTable t{};
             store::cutFields(r, archive::cuHeaderLayout(), t);
             return archive::buildFront770Record1(t);
         },
         kCompanyLength, '\0', {}},
        {"770 frontespizio (record 3)", archive::front770Layout(), kCompanyLength,
         [](const std::string& r) {
             store::FieldTable t{};
             archive::isActiveRecord(r) ? archive::cutFront770(r, t) : archive::blankFront770(t);
             return archive::buildFront770Record3(t);
         },
         kCompanyLength, '\0', {kOutOfUse}},
        {"quadro SX (record 4)", archive::quadroSxLayout(), kCompanyLength,
         [](const std::string& r) {
             std::vector<std::string> t(archive::kQuadroSxFields + 1);
             archive::cutQuadroSx(r, t);
             return archive::buildQuadroSx(t);
         },
         kCompanyLength, ' ', {kOutOfUse}},
        {"quadro DI (record 5)", archive::quadroDiLayout(), kCompanyLength,
         [](const std::string& r) {
             store::FieldTable t{};
             archive::cutQuadroDi(r, t);
             return archive::buildQuadroDi(t);
         },
         kCompanyLength, ' ', {kOutOfUse}},
        {"withholding row", archive::withholdingLayout(), archive::kWithholdingLength,
         [](const std::string& r) {
             archive::WithholdingRow row{};
             archive::cutWithholdingRow(r, row);
             return archive::buildWithholdingRow(row);
         },
         127, ' ', {kOutOfUse}},
        {"ATECO table", archive::atecoLayout(), archive::kAtecoRecord, {}},
        {"intermediary register", archive::registerLayout(), archive::kRegisterRecord, {}},
        {"comuni table", store::comuneLayout(), store::kComuneRecord, {}},
    };
    // clang-format on
    return all;
}

// A record of random bytes, each field random, blank, NUL, a number or 0,
// active mostly.
std::string randomRecord(std::mt19937_64& random, const Layout& layout) {
    std::string r(static_cast<size_t>(layout.length), ' ');
    for (size_t at = 0; at < r.size(); at += 8) {
        const std::uint64_t eight = random();
        std::memcpy(r.data() + at, &eight, std::min<size_t>(8, r.size() - at));
    }
    for (const Field& f : layout.fields) {
        const auto w = static_cast<size_t>(f.width);
        switch (random() % 6) {
            case 0: putField(r, f, std::string(w, ' ')); break;
            case 1: putField(r, f, std::string(w, '\0')); break;
            case 2: putField(r, f, store::fit(std::to_string(random() % 1000) + ".5", f.width)); break;
            case 3: putField(r, f, store::fit(" 0", f.width)); break;
            default: break;
        }
    }
    r[0] = random() % 5 ? '$' : static_cast<char>(random() % 256);
    return r;
}

// Which bytes of a record its fields cover; a byte covered twice is a fault
// of the layout.
std::vector<bool> coverage(const Layout& layout) {
    std::vector<bool> covered(static_cast<size_t>(layout.length) + 1, false);
    for (const Field& f : layout.fields) {
        for (int p = f.pos; p < f.pos + f.width; ++p) {
            EXPECT_FALSE(covered.at(static_cast<size_t>(p))) << layout.name << ": position " << p << " twice";
            covered[static_cast<size_t>(p)] = true;
        }
    }
    return covered;
}

const std::string kFile = "c:\\vonk\\vk770\\2024\\dati\\T1.024";

TEST(Layouts, ARecordCutAndBuiltAgainKeepsItsBytes) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    std::mt19937_64 random(2024);
    for (const Layout& layout : layouts()) {
        if (!layout.cutAndBuild) continue;
        SCOPED_TRACE(layout.name);
        const std::vector<bool> covered = coverage(layout);
        std::vector<int> changedBy(layout.rules.size(), 0);
        for (int n = 0; n < 80; ++n) {
            const std::string before = randomRecord(random, layout), after = randomRecord(random, layout);
            const std::string record = randomRecord(random, layout);
            // The rules, each on its own, and all together.
            std::string ruled = record;
            for (size_t k = 0; k < layout.rules.size(); ++k) {
                std::string alone = record;
                layout.rules[k].apply(alone, layout.fields);
                changedBy[k] += alone != record;
                layout.rules[k].apply(ruled, layout.fields);
            }
            // Written back as a save writes it: between two other records.
            root.write(kFile, before + record + after);
            ASSERT_TRUE(store::openChannel(1, kFile, layout.length));
            const std::string built = layout.cutAndBuild(record);
            ASSERT_EQ(built.size(), static_cast<size_t>(layout.built));
            store::shared().currentChannel = 1;
            ASSERT_TRUE(store::writeAt(2, built));
            store::closeChannel(1);
            const std::string file = root.read(kFile);
            ASSERT_EQ(file.size(), 3 * static_cast<size_t>(layout.length));
            ASSERT_TRUE(file.substr(0, before.size()) == before) << "the record before changed";
            ASSERT_TRUE(file.substr(2 * before.size()) == after) << "the record after changed";
            std::string want = record;
            for (int p = 1; p <= layout.built; ++p) {
                const auto at = static_cast<size_t>(p - 1);
                want[at] = p == 1 ? '$' : covered[at + 1] ? ruled[at] : layout.filler;
            }
            const std::string written = file.substr(before.size(), record.size());
            if (written != want) {
                const auto at = std::mismatch(written.begin(), written.end(), want.begin()).first - written.begin();
                FAIL() << "record " << n << ": position " << at + 1 << " holds "
                       << int{static_cast<unsigned char>(written[static_cast<size_t>(at)])} << " instead of "
                       << int{static_cast<unsigned char>(want[static_cast<size_t>(at)])};
            }
        }
        // Each rule had records to change.
        for (size_t k = 0; k < layout.rules.size(); ++k) EXPECT_GT(changedBy[k], 0) << layout.rules[k].name;
    }
    EXPECT_TRUE(msgs.shown.empty());
}

// The record view, the cut of a record into tables that hold the previous
// record's fields (which copies each field in place) and the cut of a record
// cut short read each field as the plain cut into fresh tables does; the
// view's map of filled slots says which of them hold more than blanks.
TEST(Layouts, TheViewAndTheCutInPlaceReadAsThePlainCut) {
    std::mt19937_64 random(1200);
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.name);
        store::FieldTable first{}, second{};
        store::RecordView view(layout.fields);
        for (int n = 0; n < 100; ++n) {
            std::string record = randomRecord(random, layout);
            if (n % 4 == 3) record.resize(random() % record.size());  // a short record
            store::FieldTable plainFirst{}, plainSecond{};
            store::cutFields(store::fit(record, layout.length), layout.fields, plainFirst, plainSecond);
            store::cutFields(record, layout.fields, first, second);
            view.show(record);
            for (const Field& f : layout.fields) {
                const auto slot = static_cast<size_t>(f.slot);
                const std::string& plain = (f.table == store::Table::Second ? plainSecond : plainFirst)[slot];
                ASSERT_EQ(plain, fieldOf(store::fit(record, layout.length), f)) << f.slot;
                ASSERT_EQ((f.table == store::Table::Second ? second : first)[slot], plain)
                    << "record " << n << ", slot " << f.slot;
                ASSERT_EQ(view.slot(f.table, f.slot), plain) << "record " << n << ", slot " << f.slot;
                ASSERT_EQ(view.filled(f.table, f.slot), !store::isBlank(plain))
                    << "record " << n << ", slot " << f.slot;
            }
        }
    }
}

}  // namespace
