// The pair tables with their shortcuts against every row evaluated in full,
// over the same rows and records: the same pairs, the same totals, the same
// refusals. Most slots of a payee are blank, and the shortcuts pass over
// rows for them; whatever a shortcut passes over must be a row that would
// have written and added nothing.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <typeinfo>

#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/selfemployed.h"
#include "store/text.h"
#include "telematic/employeepairs.h"
#include "telematic/fixtures.h"
#include "telematic/pairtable.h"
#include "telematic/selfemployedpairs.h"

using namespace telematic;
using namespace telematic_fixtures;
using store::blanks;

namespace {

// What appending left behind: the records written (the one being built
// included), the totals and the refusal, if any.
struct Outcome {
    std::string records;
    std::array<double, kTotals + 1> totals{};
    std::string refused;  // the refusal's kind and message; empty without one
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "refused: '" << o.refused << "'\n";
    for (size_t at = 0; at < o.records.size(); at += kRecordLength) {
        out << o.records[at] << " record:";
        for (const auto& [code, value] : pairsOf(o.records.substr(at, kRecordLength)))
            out << " " << code << "'" << value << "'";
        out << "\n";
    }
    return out;
}

using Append = std::function<void(RecordKit&, QuadratureTotals&)>;

Outcome outcomeOf(const Append& append) {
    Outcome o;
    StringSink sink;
    RecordKit kit(sink);
    QuadratureTotals totals;
    kit.beginRecord(dataPrefix('G', "01234567897", 1, "RSSMRA80A01H501U", 1), true);
    try {
        append(kit, totals);
    } catch (const RefusedValue& refused) {
        o.refused = std::string(typeid(refused).name()) + " " + refused.what();
    }
    kit.endRecord();
    o.records = sink.text;
    o.totals = totals.value;
    return o;
}

struct EveryRowInFull {
    EveryRowInFull() { setRowEvaluation(RowEvaluation::EveryRowInFull); }
    ~EveryRowInFull() { setRowEvaluation(RowEvaluation::Shortcuts); }
};

Outcome inFull(const Append& append) {
    EveryRowInFull full;
    return outcomeOf(append);
}

// Every shape a row can take: each format under each condition, with the
// widths, lengths and arguments they read, whole or sliced.
std::vector<PairRow> everyRowShape() {
    std::vector<PairRow> rows;
    for (int f = 0; f <= static_cast<int>(Format::Phone); ++f) {
        const auto format = static_cast<Format>(f);
        const bool coded = format == Format::RightAligned || format == Format::ZeroPadded ||
                           format == Format::ZeroPaddedCode || format == Format::Digits ||
                           format == Format::DigitText || format == Format::BlankPadded;
        for (int w = 0; w <= static_cast<int>(When::TrimmedOneOf); ++w) {
            const auto when = static_cast<When>(w);
            const bool argued =
                when == When::FirstIs || when == When::FirstIsNot || when == When::OneOf || when == When::TrimmedOneOf;
            const bool counted = when == When::TrimmedLength || when == When::TrimmedAtLeast;
            const PairRow plain = row("DA001001", F(1), format, when);
            for (const int width : coded ? std::vector{1, 2, 3, 16} : std::vector{0}) {
                for (const char* a : argued ? std::vector{"X", " ", "AB"} : std::vector{""}) {
                    for (const int n : counted ? std::vector{0, 1, 2} : std::vector{0}) {
                        PairRow r = length(arg(plain, a), n);
                        r.width = static_cast<std::int8_t>(width);
                        rows.push_back(r);
                        rows.push_back(slice(r, 1, 2));
                        rows.push_back(slice(r, 2, 1, true));
                    }
                }
            }
        }
    }
    PairRow amounts = amount("DA001001", F(1), total(1) | total(30));
    rows.push_back(amounts);
    amounts.when = When::Positive;
    rows.push_back(amounts);
    rows.push_back(checkbox("DA001001", kConstant));
    return rows;
}

// Slots blank in every form a record gives them, and slots that are not.
const std::vector<std::string>& slotTexts() {
    // clang-format off
    static const std::vector<std::string> texts = {
        "", " ", blanks(2), blanks(8), blanks(16), blanks(17), blanks(35),
        "X", "x", "1", "0", " 7", "31", "6a", "1\t", "6\r", "12.50", "12,50", "-3", "0.004", "01012023", "2023", "AB", "B",
        "RSSMRA80A01H501U", "01234567897", std::string(1, '\0'), std::string(3, '\0'), "\xC8", "ROMA" + blanks(20),
        "SAN GIOVANNI IN PERSICETO E DINTORNI",
    };
    // clang-format on
    return texts;
}

// Where a row's slot stands: a frontespizio field, or an entry of either
// table of a payee's record, read from the record or rewritten over it (the
// payee's map of filled slots then says what the rewrite holds).
enum class Place { Field, Entry, Second, RewrittenEntry, RewrittenSecond };

TEST(PairRows, EveryRowShapeOverEverySlotAsWithItsShortcuts) {
    const std::vector<PairRow> rows = everyRowShape();
    const std::vector<std::string>& texts = slotTexts();
    // The slots after the row's own, which month flags and day-month values
    // read too: blank, or marked.
    for (const bool neighbours : {false, true}) {
        telematic::Frontespizio f;
        for (int n = 2; n <= 13; ++n) f[static_cast<size_t>(n)] = neighbours ? (n % 2 ? "X" : "12") : blanks(2);
        int writing = 0, refusing = 0;
        for (const std::string& text : texts) {
            f[1] = text;
            for (const Place place :
                 {Place::Field, Place::Entry, Place::Second, Place::RewrittenEntry, Place::RewrittenSecond}) {
                const bool second = place == Place::Second || place == Place::RewrittenSecond;
                const bool rewritten = place == Place::RewrittenEntry || place == Place::RewrittenSecond;
                const store::Table table = second ? store::Table::Second : store::Table::First;
                // Slot 1 and its neighbours one after another in a payee's
                // record; slot 1 holds the text, or the other kind of text
                // where the text is rewritten over it.
                std::vector<store::Field> layout;
                std::string record = "$";
                const std::string under = rewritten ? (store::isBlank(text) ? std::string("Z") : blanks(16)) : text;
                if (!under.empty()) layout.push_back({1, 2, static_cast<int>(under.size()), table});
                record += under;
                for (int n = 2; n <= 13; ++n) {
                    layout.push_back({n, static_cast<int>(record.size()) + 1,
                                      static_cast<int>(f[static_cast<size_t>(n)].size()), table});
                    record += f[static_cast<size_t>(n)];
                }
                store::RecordView payee(layout);
                const Sources src = place == Place::Field ? Sources{nullptr, &f} : Sources{&payee, nullptr};
                const From from = place == Place::Field ? From::Field : second ? From::Second : From::Entry;
                for (PairRow r : rows) {
                    if (r.from != From::None) r.from = from;
                    const Append append = [&](RecordKit& kit, QuadratureTotals& totals) {
                        payee.show(record);
                        if (rewritten) payee.rewrite(table, 1, text);
                        appendRows(kit, std::span<const PairRow>(&r, 1), src, &totals);
                    };
                    const Outcome fast = outcomeOf(append);
                    const Outcome full = inFull(append);
                    ASSERT_EQ(fast, full)
                        << "format " << static_cast<int>(r.format) << ", condition " << static_cast<int>(r.when)
                        << ", width " << int{r.width} << ", n " << int{r.n} << ", arg '" << r.arg << "', chars "
                        << int{r.chars} << ", slot '" << text << "' at " << static_cast<int>(place);
                    writing += !pairsOf(fast.records).empty();
                    refusing += !fast.refused.empty();
                }
            }
        }
        EXPECT_GT(writing, 5000);
        EXPECT_GT(refusing, 5000);
    }
}

// A table's rows in one call, however many: the map passes over them 64 at
// a time, and the rows it leaves go in their order.
TEST(PairRows, ALongTableOverAPayeeAsWithItsShortcuts) {
    const std::vector<PairRow> shapes = everyRowShape();
    std::mt19937 random(32);
    std::vector<store::Field> layout;
    for (int n = 1; n <= 60; ++n)
        layout.push_back({n, 2 + 16 * (n - 1), 16, n % 2 ? store::Table::First : store::Table::Second});
    store::RecordView payee(layout);
    const std::vector<std::string>& texts = slotTexts();
    for (int k = 0; k < 200; ++k) {
        std::vector<PairRow> rows;
        for (size_t i = 0, count = random() % 300; i < count; ++i) {
            PairRow r = shapes[random() % shapes.size()];
            // Rows that do not refuse, so that a table goes to its end.
            if (r.format == Format::Date || r.format == Format::Digits || r.format == Format::Year ||
                r.format == Format::DigitText)
                continue;
            r.entry = static_cast<std::int16_t>(1 + random() % 48);
            r.from = r.entry % 2 ? From::Entry : From::Second;
            rows.push_back(r);
        }
        std::string record = "$";
        for (int n = 1; n <= 60; ++n) {
            const std::string& t = random() % 4 ? blanks(16) : texts[random() % texts.size()];
            record += store::fit(t.find(',') == std::string::npos ? t : std::string("1"), 16);
        }
        const Append append = [&](RecordKit& kit, QuadratureTotals& totals) {
            payee.show(record);
            appendRows(kit, rows, Sources{&payee, nullptr}, &totals);
        };
        const Outcome fast = outcomeOf(append);
        ASSERT_EQ(fast, inFull(append)) << "table " << k << " of " << rows.size() << " rows";
    }
}

// ---- Every row of the supplies' tables -----------------------------------

enum class Layout { Employee, Payee };

struct Part {
    const char* name;
    Layout layout;
    std::function<void(RecordKit&, QuadratureTotals&, const telematic::Frontespizio&, store::RecordView&)> append;
};

// Record G section by section, each over the entries its rules rewrite, so
// that a refusal in one leaves the others compared.
template <void (*Section)(RecordKit&, const store::RecordView&, QuadratureTotals&)>
Part recordG(const char* name) {
    return {name, Layout::Employee,
            [](RecordKit& kit, QuadratureTotals& t, const telematic::Frontespizio&, store::RecordView& e) {
                applyRecordGRules(e);
                Section(kit, e, t);
            }};
}

const std::vector<Part>& parts() {
    static const std::vector<Part> all = {
        {"record C", Layout::Employee,
         [](RecordKit& kit, QuadratureTotals&, const telematic::Frontespizio& f, store::RecordView&) {
             appendQuadroCtPairs(kit, f);
         }},
        {"record D of an employee", Layout::Employee,
         [](RecordKit& kit, QuadratureTotals&, const telematic::Frontespizio& f, store::RecordView& e) {
             appendCertificatePairs(kit, f, e, {});
         }},
        recordG<appendTaxDataPairs>("record G, tax data"),
        {"record G, family", Layout::Employee,
         [](RecordKit& kit, QuadratureTotals&, const telematic::Frontespizio&, store::RecordView& e) {
             applyRecordGRules(e);
             appendFamilyPairs(kit, e);
         }},
        recordG<appendSocialSecurityPairs>("record G, social security"),
        recordG<appendSeverancePairs>("record G, severance"),
        {"record G, annotations", Layout::Employee,
         [](RecordKit& kit, QuadratureTotals&, const telematic::Frontespizio&, store::RecordView& e) {
             applyRecordGRules(e);
             appendAnnotationPairs(kit, e);
         }},
        {"records G of modules 2 and 3", Layout::Employee,
         [](RecordKit& kit, QuadratureTotals&, const telematic::Frontespizio&, store::RecordView& e) {
             for (int module = 2; module <= 3; ++module)
                 if (extraModuleSent(e, module)) appendExtraModulePairs(kit, e, module);
         }},
        {"record D of a self-employed payee", Layout::Payee,
         [](RecordKit& kit, QuadratureTotals&, const telematic::Frontespizio& f, store::RecordView& e) {
             appendSelfEmployedDPairs(kit, f, e);
         }},
        {"record H", Layout::Payee,
         [](RecordKit& kit, QuadratureTotals& t, const telematic::Frontespizio&, store::RecordView& e) {
             appendSelfEmployedHPairs(kit, e, t);
         }},
    };
    return all;
}

// What a field may hold: blanks mostly, else a text of the kind its width
// suggests, and now and then any text (a comma amount, a date of letters),
// cut to its width.
std::string fieldText(std::mt19937& random, int width, double filled) {
    static const std::vector<std::vector<std::string>> kinds = {
        {"X", "x", "1", "2", "0", "C", "B"},                                      // marks and codes
        {"1", "12", "01", " 1", "AB", "X"},                                       // two characters
        {"365", "400", "054", "1", "0", "H501", "2023", "AB"},                    // three or four
        {"01012023", "31122023", "15032024", "1"},                                // dates
        {"12345678901", "01234567897", "1234567890"},                             // numbers, codes
        {"12.50", "1234567.89", "0.004", "-5", "1E3", "100", "0", " 20123.5"},    // amounts
        {"RSSMRA80A01H501U", "01234567897", "ROSSI", "1234567890"},               // fiscal codes
        {"ROSSI MARIO", "Nicol\xF2", "SAN GIOVANNI IN PERSICETO", "via Roma 1"},  // texts
        {"1", "123", "50", "7"},                                                  // counts
    };
    static const std::vector<std::string> any = {"12,50", "1.234,56", "X", "ABC", "1E400", "\xC8\xC8", "-0"};
    std::uniform_real_distribution<double> chance(0, 1);
    if (chance(random) >= filled) return chance(random) < 0.1 ? std::string(static_cast<size_t>(width), '\0') : "";
    const size_t kind = width == 1    ? 0
                        : width == 2  ? 1
                        : width <= 4  ? 2
                        : width == 8  ? 3
                        : width == 11 ? 4
                        : width == 12 ? 5
                        : width == 16 ? 6
                        : width >= 24 ? 7
                                      : 8;
    const std::vector<std::string>& texts = chance(random) < 0.03 ? any : kinds[kind];
    return store::mid(texts[random() % texts.size()], 1, width);
}

// A payee's record with every field blank, but for those that open the
// gates of the tables, so that each table meets its blank slots.
std::string gatesOpen(Layout layout) {
    if (layout == Layout::Payee) return Payee().set(1, "BNCGPP70A01F205F").set(5, "01011970").set(21, "054").text();
    return Employee()
        .set(1, "RSSMRA80A01H501U")
        .set(5, "01011980")
        .set(10, "1")
        .set(21, "054")
        .set(212, "10")
        .set(268, "RSSMRA80A01H501U")
        .set(362, "1234567890")
        .set(381, "100")
        .set(441, "12345678901")
        .set(488, "10")
        .second(17, "10")
        .second(110, "1")
        .second(117, "1")
        .text();
}

std::string randomRecord(std::mt19937& random, Layout layout, double filled) {
    RecordBuilder b(layout == Layout::Employee ? archive::kEmployeeLength : archive::kSelfEmployedLength);
    for (const store::Field& f : layout == Layout::Employee ? archive::employeeLayout() : archive::selfEmployedLayout())
        b.put(f, fieldText(random, f.width, filled));
    return b.text();
}

telematic::Frontespizio frontespizio(std::mt19937& random, double filled, bool sectionB) {
    telematic::Frontespizio f;
    for (int n = 1; n <= archive::kCuHeaderFields; ++n)
        f[static_cast<size_t>(n)] =
            store::fit(fieldText(random, archive::cuHeaderField(n).width, filled), archive::cuHeaderField(n).width);
    f[33] = sectionB ? "B" : f[33];
    return f;
}

TEST(PairRows, EveryTableOfBothSuppliesAsWithItsShortcuts) {
    std::mt19937 random(31);
    int compared = 0;
    for (int n = 0; n < 400; ++n) {
        // Gates open and all else blank first, then records filled more and more.
        const double filled = n < 4 ? 0 : std::array{0.02, 0.1, 0.3, 0.7}[static_cast<size_t>(n % 4)];
        const telematic::Frontespizio f = frontespizio(random, filled, n % 2 == 0);
        const std::string employee =
            n < 4 ? gatesOpen(Layout::Employee) : randomRecord(random, Layout::Employee, filled);
        std::string payee = n < 4 ? gatesOpen(Layout::Payee) : randomRecord(random, Layout::Payee, filled);
        archive::prepareSelfEmployedRecord(payee);
        for (const Part& part : parts()) {
            const bool ofEmployee = part.layout == Layout::Employee;
            const Append append = [&](RecordKit& kit, QuadratureTotals& totals) {
                // The rules rewrite the view: each run has its own.
                store::RecordView e(ofEmployee ? archive::employeeLayout() : archive::selfEmployedLayout());
                e.show(ofEmployee ? employee : payee);
                part.append(kit, totals, f, e);
            };
            const Outcome fast = outcomeOf(append);
            ASSERT_EQ(fast, inFull(append)) << part.name << ", record " << n << " filled " << filled;
            compared += !pairsOf(fast.records).empty();
        }
    }
    EXPECT_GT(compared, 1000);
}

// The totals a row feeds are the bits of its mask, each once.
TEST(PairRows, TotalsAddedForTheBitsOfTheirMask) {
    std::mt19937 random(30);
    std::vector<unsigned> masks = {0, 1, ~0u, ~0u >> 1, 1u << 31};
    for (int k = 0; k < 32; ++k) masks.push_back(1u << k);
    for (int i = 0; i < 20000; ++i) masks.push_back(static_cast<unsigned>(random()));
    for (const unsigned mask : masks) {
        QuadratureTotals fast;
        fast.add(mask, 12.5);
        fast.add(mask, 0.25);
        std::array<double, kTotals + 1> plain{};
        for (int k = 1; k <= kTotals; ++k)
            if (mask & total(k)) plain[static_cast<size_t>(k)] = 12.5 + 0.25;
        ASSERT_EQ(fast.value, plain) << std::hex << mask;
    }
}

}  // namespace
