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

// The row that reads a value of the list (a field code of eight characters).
constexpr PairRow rowOf(const GateValue& g) { return coded(g.field, g.source, g.format, g.width, g.when); }

// clang-format off
// An employee's record D and G.
inline constexpr GateValue kEmployeeForeignState{GateValue::Kind::Section, Holder::Employee, "DA002044", E(21), Format::Digits, 3,
                                                 When::Positive, "Codice Stato estero", "054"};
inline constexpr GateValue kInpsNumber{GateValue::Kind::Section, Holder::Employee, "DC001001", E(362), Format::Digits, 10,
                                       When::Positive, "Matricola azienda", "1234567890"};
inline constexpr GateValue kInailPat{GateValue::Kind::Section, Holder::Employee, "DC001092", E(441), Format::Digits, 11,
                                     When::Positive, "PAT", "12345678"};
inline constexpr GateValue kCollaboratorPay{GateValue::Kind::Section, Holder::Employee, "DC001045", E(381), Format::Amount, 0,
                                            When::Positive, nullptr, "100"};
inline constexpr GateValue kSeveranceGroup1Gate{GateValue::Kind::Section, Holder::Employee, "DF001839", E(488), Format::Amount, 0,
                                            When::Positive, nullptr, "10"};
inline constexpr GateValue kSeveranceGroup2Gate{GateValue::Kind::Section, Holder::Employee, "DF001861", S(17), Format::Amount, 0,
                                            When::Positive, nullptr, "10"};
inline constexpr GateValue kOtherPayerCode{GateValue::Kind::Section, Holder::Employee, "DB001536", E(268), Format::FiscalCode, 0,
                                       When::NotBlank, "Codice Fiscale", "RSSMRA80A01H501U"};
inline constexpr GateValue kModule2Gate{GateValue::Kind::Section, Holder::Employee, "DB001525", S(110), Format::Integer, 0,
                                    When::Positive, nullptr, "1"};
inline constexpr GateValue kModule3Gate{GateValue::Kind::Section, Holder::Employee, "DB001525", S(117), Format::Integer, 0,
                                    When::Positive, nullptr, "1"};
// Sent when the days are fewer than a year's.
inline constexpr GateValue kSpecialPeriod{GateValue::Kind::Code, Holder::Employee, "DB001011", E(32), Format::RightAligned, 1,
                                          When::Positive, "Periodi particolari", "1"};
// Its first character, which also opens the performance-bonus group.
inline constexpr GateValue kPerformanceBonusCode{GateValue::Kind::Code, Holder::Employee, "DB001571", E(211), Format::RightAligned, 1,
                                                 When::Positive, "Codice premi di risultato", "1"};
// A self-employed payee's records D and H.
inline constexpr GateValue kPayeeBirthDate{GateValue::Kind::Section, Holder::SelfEmployed, "DA002005", E(5), Format::Date, 0,
                                           When::Positive, "Data di nascita", "01011970"};
inline constexpr GateValue kPayeeForeignState{GateValue::Kind::Section, Holder::SelfEmployed, "DA002044", E(21), Format::Digits, 3,
                                              When::Positive, "Codice Stato estero", "054"};
// Sent as its number, with the other sums of AU001007.
inline constexpr GateValue kOtherSumsCode{GateValue::Kind::Code, Holder::SelfEmployed, "AU001006", E(55), Format::RightAligned, 2,
                                          When::Positive, nullptr, "7"};
// Record B of both supplies.
inline constexpr GateValue kExceptionalEvents{GateValue::Kind::Code, Holder::Frontespizio, "B 309-310", F(46), Format::BlankPadded, 2,
                                              When::Positive, "Eventi eccezionali", "1"};
// clang-format on

// Every value of the list.
std::span<const GateValue* const> gateValues();

}  // namespace telematic
