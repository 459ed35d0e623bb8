#pragma once
// The values a run reads beside its pair tables: those that open a section
// of a payee's records, and the codes the run writes by hand. Each is read
// through a row of the format it is sent in, whose condition is the gate:
// the format says whether the entry holds a value, and no gate reads it by
// a reading of its own. The run and the tests read the same list: its
// entry, the box it is typed in and a value that opens it.
#include <span>

#include "telematic/boxes.h"
#include "telematic/pairtable.h"

namespace telematic {

struct GateValue {
    enum class Kind : unsigned char {
        Section,  // opens a section of the payee's records
        Code,     // a code the run writes by hand, beside the tables
    };
    Kind kind;
    Holder holder;      // whose entry it is
    const char* field;  // its field code, or the positions of record B
    Src source;
    Format format;  // the format it is sent in, which reads it
    int width;
    When when;            // the condition that opens its section or sends it
    const char* box;      // the caption of its box; null where no page of the program shows it
    const char* opening;  // a value that opens its section, or is sent
};

// The row that reads a value of the list: of every value but record B's
// events, whose positions are no field code (records.cpp reads them as the
// count their format reads).
constexpr PairRow rowOf(const GateValue& g) { return coded(g.field, g.source, g.format, g.width, g.when); }

// The value that opens a section, above zero unless `when` says otherwise,
// and a code written by hand, read as its format reads it (sent above zero,
// but the performance-bonus code, sent with its group, and record B's
// events, sent " 0" in the employee supply).
constexpr GateValue sectionGate(Holder holder, const char* field, Src source, Format format, int width, const char* box,
                                const char* opening, When when = When::Positive) {
    return {GateValue::Kind::Section, holder, field, source, format, width, when, box, opening};
}
constexpr GateValue handWrittenCode(Holder holder, const char* field, Src source, Format format, int width,
                                    const char* box, const char* opening) {
    return {GateValue::Kind::Code, holder, field, source, format, width, When::Positive, box, opening};
}

// An employee's records D and G.
inline constexpr GateValue kEmployeeForeignState =
    sectionGate(Holder::Employee, "DA002044", E(21), Format::Digits, 3, "Codice Stato estero", "054");
inline constexpr GateValue kInpsNumber =
    sectionGate(Holder::Employee, "DC001001", E(362), Format::Digits, 10, "Matricola azienda", "1234567890");
inline constexpr GateValue kInailPat =
    sectionGate(Holder::Employee, "DC001092", E(441), Format::Digits, 11, "PAT", "12345678");
inline constexpr GateValue kCollaboratorPay =
    sectionGate(Holder::Employee, "DC001045", E(381), Format::Amount, 0, nullptr, "100");
inline constexpr GateValue kSeveranceGroup1Gate =
    sectionGate(Holder::Employee, "DF001839", E(488), Format::Amount, 0, nullptr, "10");
inline constexpr GateValue kSeveranceGroup2Gate =
    sectionGate(Holder::Employee, "DF001861", S(17), Format::Amount, 0, nullptr, "10");
inline constexpr GateValue kOtherPayerCode = sectionGate(Holder::Employee, "DB001536", E(268), Format::FiscalCode, 0,
                                                         "Codice Fiscale", "RSSMRA80A01H501U", When::NotBlank);
inline constexpr GateValue kModule2Gate =
    sectionGate(Holder::Employee, "DB001525", S(110), Format::Integer, 0, nullptr, "1");
inline constexpr GateValue kModule3Gate =
    sectionGate(Holder::Employee, "DB001525", S(117), Format::Integer, 0, nullptr, "1");
// Sent when the days are fewer than a year's.
inline constexpr GateValue kSpecialPeriod =
    handWrittenCode(Holder::Employee, "DB001011", E(32), Format::RightAligned, 1, "Periodi particolari", "1");
// Its first character, which also opens the performance-bonus group.
inline constexpr GateValue kPerformanceBonusCode =
    handWrittenCode(Holder::Employee, "DB001571", E(211), Format::RightAligned, 1, "Codice premi di risultato", "1");
// A self-employed payee's records D and H.
inline constexpr GateValue kPayeeBirthDate =
    sectionGate(Holder::SelfEmployed, "DA002005", E(5), Format::Date, 0, "Data di nascita", "01011970");
inline constexpr GateValue kPayeeForeignState =
    sectionGate(Holder::SelfEmployed, "DA002044", E(21), Format::Digits, 3, "Codice Stato estero", "054");
// Sent as its number, with the other sums of AU001007.
inline constexpr GateValue kOtherSumsCode =
    handWrittenCode(Holder::SelfEmployed, "AU001006", E(55), Format::RightAligned, 2, nullptr, "7");
// Record B of both supplies.
inline constexpr GateValue kExceptionalEvents =
    handWrittenCode(Holder::Frontespizio, "B 309-310", F(46), Format::BlankPadded, 2, "Eventi eccezionali", "1");

// Every value of the list.
std::span<const GateValue* const> gateValues();

// Whether a section of the list opens: the row that reads its value says it
// holds one. A value refused opens nothing, and the kit's run keeps it.
bool opens(RecordKit& kit, const GateValue& gate, const Sources& src);

}  // namespace telematic
