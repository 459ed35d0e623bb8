#pragma once
// The fixed records of the telematic CU file: header record A and substitute
// record B from the frontespizio, and trailer record Z of the counts. What
// they carry of the frontespizio is declared field by field
// (positionalFields), and each field is checked by the check it declares.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "telematic/recordkit.h"
#include "telematic/valuechecks.h"
#include "telematic/vocabulary.h"

namespace telematic {

// The settings key of the fixed fiscal code at positions 74-89 of record B.
inline constexpr const char* kFixedFiscalCodeKey = "telematico/CodiceFiscaleProduttore";

// A positional field of digits: right-aligned and padded with "0" when the
// trimmed slot holds only digits, otherwise the slot in its file form.
std::string numericField(std::string_view slot, int width);
// No intermediary's fiscal code in field 20.
bool withoutIntermediary(const Frontespizio& f);
// Supplier type 1 (field 19): a withholding agent sending its own file.
bool ownSupply(const Frontespizio& f);
// The agent's own file: supplier type 1, and field 20 blank or the agent's
// own fiscal code (field 3).
bool ownFile(const Frontespizio& f);

// Header record A from fields 19 and 20; in the agent's own file the
// supplier is the agent itself (field 3). Refused first (checkSupplier) a
// supplier type the Agency does not know.
std::string recordA(const Frontespizio& f);
// The fields record A checks, as positionalFields declares them: the
// supplier type of field 19, as record A carries it at 21-22 (a typed "1" is
// "01"), is 01, an agent sending its own certificates, or 10, an
// intermediary sending another's; refused otherwise, blank included.
void checkSupplier(const Frontespizio& f);
// How refusals name the positions of record B that have no field code.
inline constexpr const char* kCommitmentDateField = "B 429-436";
// Substitute record B from the prepared frontespizio; `operation` is "A",
// "S" or blank, `count` the certificate count before its zero padding (see
// completeCertificateCount), `quadroCt` the mark at 410. Positions 309-310
// carry the exceptional events of field 46, a count, when it is above 0, otherwise
// " 0" in the employee supply and two blanks in the self-employed one.
// Without an intermediary (the agent's own file, or field 20 blank),
// 412-437 say so and no commitment is sent. The telephone goes as its
// digits. Refused first (checkSubstitute, its refusals kept by `checks`
// when given) what the Agency would discard the whole supply for.
std::string recordB(Supply supply, const Frontespizio& f, char operation, std::string_view count, bool quadroCt,
                    RecordKit* checks = nullptr);
// The frontespizio's values that record B carries, as positionalFields
// declares them and in its order: the firm type (D or S), the substitute's
// fiscal code of that firm type, for a company its representative (role code
// 01 to 15, fiscal code, surname and name) and the company's fiscal code,
// and, where the commitment block is written, the intermediary's fiscal code
// and the commitment's type and date, and the exceptional events (a count:
// digits between blanks, not below zero). Each field's refusal is kept by the run of `checks`; without, the
// first is thrown.
void checkSubstitute(const Frontespizio& f, RecordKit* checks = nullptr);
// Whether record B writes the intermediary's block (412-437): an
// intermediary sends another's file.
bool commitmentSent(const Frontespizio& f);

// When record A or B carries a field, and so checks it.
enum class Carried : unsigned char {
    Always,
    Person,      // the substitute is a natural person (firm type D)
    Company,     // it is not: record B names who represents it
    Commitment,  // record B writes the intermediary's block (commitmentSent)
    InRecordB,   // record A carries a code that record B carries too, and B checks it
};
// Why a value is not one of those listed for its field; nothing when it is.
using ListedFault = std::optional<std::string> (*)(std::string_view slot);
// A frontespizio field that record A or B carries at fixed positions, and
// what it is checked for there, by its check: a fiscal code of `form`; a
// company's code unless zeros; a text, refused blank where `missing` says
// why it is required; a day of the calendar (a blank one refused too); a
// count (countIn); one of the values `listed` takes. A telephone goes as its
// digits and a value the run makes (Made) as the run makes it: neither
// refuses anything, nor a text in its file form cut to its positions.
struct PositionalField {
    char record;            // 'A' or 'B'
    const char* positions;  // as refusals name them
    int field;
    ValueCheck check;
    Carried carried = Carried::Always;
    CodeForm form = CodeForm::Either;  // FiscalCode
    const char* missing = nullptr;     // Text
    ListedFault listed = nullptr;      // Listed
};
// Whether record A or B checks `field` for the frontespizio `f`: it carries
// it there, and no other record checks it.
bool checked(const PositionalField& field, const Frontespizio& f);
// Every field of the frontespizio that records A and B take, in the order
// each record checks them, which orders their refusals.
std::span<const PositionalField> positionalFields();

// Trailer record Z of the counts.
std::string recordZ(Supply supply, const RecordCounts& counts);
// The fixed fiscal code of record B: the setting, fitted to 16 (16 blanks
// when unset).
std::string fixedFiscalCode();

}  // namespace telematic
