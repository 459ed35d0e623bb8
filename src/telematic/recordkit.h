#pragma once
// The record kit of the telematic CU file, shared by the employee and the
// self-employed supply: the 1900-character frame, the fixed records A, B and
// Z, the positional prefix of records C, D, G and H, and the pair area with
// its 75-pair limit and continuation records.
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/layout.h"
#include "telematic/sink.h"
#include "telematic/valuechecks.h"

namespace telematic {

inline constexpr int kRecordLength = 1900;
inline constexpr int kContentLength = 1897;  // then "A", CR, LF
inline constexpr int kPrefixLength = 89;
inline constexpr int kPairLength = 24;
inline constexpr int kPairsPerRecord = 75;
inline constexpr const char* kRecordEnd = "A\r\n";
// Where record B (the second record of a file) holds the certificate count.
inline constexpr int kCertificateCountAt = 401;

// The settings key of the fixed fiscal code at positions 74-89 of record B.
inline constexpr const char* kFixedFiscalCodeKey = "telematico/CodiceFiscaleProduttore";

enum class Supply { Employee, SelfEmployed };

// How a refusal names a value of the frontespizio.
inline constexpr const char* kFrontespizioOwner = "del frontespizio";

// The tables a value is read from: the payee's field table and second field
// table, and the frontespizio fields of the run.
enum class From : unsigned char { Entry, Second, Field, None };
// Where a value comes from: entry `n` of one of those tables.
struct Src {
    From from;
    int n;
};
constexpr Src E(int n) { return {From::Entry, n}; }
constexpr Src S(int n) { return {From::Second, n}; }
constexpr Src F(int n) { return {From::Field, n}; }
constexpr Src kConstant{From::None, 0};

// A value the file cannot take; the run stops, names the field and writes
// nothing. `why` completes the message after the owner.
class RefusedValue : public std::runtime_error {
public:
    RefusedValue(std::string fieldCode, std::string reason, Src from = kConstant)
        : std::runtime_error(fieldCode + ": " + reason),
          code(std::move(fieldCode)),
          why(std::move(reason)),
          source(from) {}
    std::string code;  // the pair's field code, or the positions of record B ("B 2-17")
    std::string why;
    // The entry the value was read from, so that the message names the box
    // it is typed in; set by the first caller that knows.
    Src source;
    // Whose value it is, as the message names it: kFrontespizioOwner or the
    // payee ("del dipendente del record 3 (ROSSI MARIO)"); set by the first
    // caller that knows, and the frontespizio where none does.
    std::string owner;
};
// Runs `append`; a value it refuses without knowing where it came from was
// read from `source`.
template <class Append>
void readFrom(Src source, Append&& append) {
    try {
        append();
    } catch (RefusedValue& refused) {
        if (refused.source.from == From::None) refused.source = source;
        throw;
    }
}
// A value that would not fit its pair, shown as BelowZero shows its text.
class ValueTooLong : public RefusedValue {
public:
    ValueTooLong(std::string fieldCode, std::string_view value);
};
// A pair that finds its record full, in a record that does not continue.
class RecordFull : public RefusedValue {
public:
    explicit RecordFull(std::string fieldCode)
        : RefusedValue(std::move(fieldCode), "non trova posto nel suo record, che ha gia' 75 elementi") {}
};
// An amount that is not a finite number (typed as 1E400, or grown past any
// number by its rounding).
class ValueNotFinite : public RefusedValue {
public:
    explicit ValueNotFinite(std::string fieldCode)
        : RefusedValue(std::move(fieldCode), "non e' un importo valido per il file telematico") {}
};

// A numeric code that is not digits, or has more (or, where the width is
// exact, other) than its width.
class NotDigits : public RefusedValue {
public:
    NotDigits(std::string fieldCode, std::string_view text, int width, bool exact)
        : RefusedValue(std::move(fieldCode), reason(text, width, exact)) {}

private:
    static std::string reason(std::string_view text, int width, bool exact) {
        return (exact ? "deve essere di " + std::to_string(width) + " cifre"
                      : "deve contenere solo cifre, al massimo " + std::to_string(width)) +
               ": \"" + std::string(text) + "\"";
    }
};

// An amount text that the file would read only in part (store::Amount::strict
// refuses it): the run never guesses what was meant. The box an amount is
// typed into keeps it in the form the file reads.
class UnreadableAmount : public RefusedValue {
public:
    UnreadableAmount(std::string fieldCode, std::string_view text)
        : RefusedValue(std::move(fieldCode), "non si legge per intero come importo: \"" + std::string(text) +
                                                 "\" (digitare di nuovo l'importo nella sua casella)") {}
};
// An amount below zero: the certificate carries none, and one left out
// would make the file differ from the certificate on paper. `shown` is the
// amount's text, shown trimmed and with its NUL bytes, tabs and line feeds
// as blanks.
class BelowZero : public RefusedValue {
public:
    // `amount`: an amount; otherwise a code, a count or a date, whose value
    // below zero would leave out what it opens.
    BelowZero(std::string fieldCode, std::string_view shown, Src from = kConstant, bool amount = true);
};
// The numeric value of an amount text by the runs' strict reading
// (store::Amount::strict), NUL bytes counting as blanks; UnreadableAmount
// naming `code` when the text would be read only in part, BelowZero when it
// rounds below 0. Every amount a run reads, for a pair, a
// rule or a gate, goes through it; `source` is the entry it was read from.
double amountIn(std::string_view code, std::string_view text, Src source = kConstant);
// Whether an amount slot holds an amount: one above 0 as the file sends it,
// or one the run refuses (below zero, read in part), which was typed too and
// may not let its payee be passed over in silence.
bool holdsAmount(std::string_view text);

// The numeric value of a code, a count or a date that is sent, or opens
// its group, only above zero (zero and blank say none); BelowZero naming
// `code` when it reads below zero, which would be left out in silence.
double codeValue(std::string_view code, std::string_view text, Src source = kConstant);

// A date that is not blank and is not eight digits (ddmmyyyy) of a day of
// the calendar; `reason` says which (valuechecks.h).
class NotADate : public RefusedValue {
public:
    NotADate(std::string fieldCode, std::string reason, Src from = kConstant)
        : RefusedValue(std::move(fieldCode), std::move(reason), from) {}
};

// Records written, by type; record A is not counted.
struct RecordCounts {
    long long b = 0, c = 0, d = 0, g = 0, h = 0;
};

// The frontespizio fields 1 to 46 as a run holds them (field n in slot n).
using Frontespizio = store::FieldTable;

class Refusals;

class RecordKit {
public:
    // With `refusals`, the values refused in the steps the kit attempts are
    // kept there and the run goes on to find the others, writing nothing
    // more; without, they are thrown on.
    explicit RecordKit(ByteSink& sink, Refusals* refusals = nullptr) : sink_(sink), refusals_(refusals) {}

    // Runs `step`; false when it refused a value, which the run's refusals
    // keep (or, with none, is thrown on).
    template <class Step>
    bool attempt(Step&& step) {
        try {
            step();
            return true;
        } catch (RefusedValue& refused) {
            if (!refusals_) throw;
            keep(refused);
            return false;
        }
    }
    // The same, a value refused without knowing where it came from read
    // from `source`.
    template <class Step>
    bool attempt(Src source, Step&& step) {
        return attempt([&] { readFrom(source, step); });
    }
    // Whether a gate opens its group; one that reads a value refused keeps
    // the refusal and opens nothing.
    template <class Gate>
    bool opens(Gate&& gate) {
        bool open = false;
        attempt([&] { open = gate(); });
        return open;
    }
    // Who the values of the steps now attempted belong to, named when a
    // refusal is kept: the payee being visited. Empty: the frontespizio.
    void setOwner(std::function<std::string()> owner) { owner_ = std::move(owner); }
    // Whether a refusal was kept: the file is not sent, and the kit writes
    // nothing more.
    bool refused() const;
    // Where the kit keeps the refusals; null when it throws them on.
    Refusals* refusals() const { return refusals_; }

    // A record built whole (A, B, Z): padded or cut to 1897, framed, written.
    void writeRecord(std::string_view content);

    // Begins a record of pairs with its 89-character prefix (padded or cut).
    // With `continues`, the record goes on in continuation records with the
    // same prefix (records G of the employee supply). With `onlyWithPairs`,
    // the record comes into being with its first pair: one that ends
    // without a pair is not written.
    void beginRecord(std::string_view prefix, bool continues = false, bool onlyWithPairs = false);
    // Appends code and value as one pair of 24 characters, the value in its
    // file form (values.h) cut to its own width; a value of blanks alone is
    // not written. ValueTooLong when the value has more than 16 characters.
    // With `continues`, a pair that finds the record full writes it and
    // begins a continuation record with the same prefix; without, the pair
    // is refused (RecordFull).
    void appendPair(std::string_view code, std::string_view value);
    // Writes the record being built, even when no pair followed its prefix
    // (unless it was begun `onlyWithPairs`).
    void endRecord();
    int pairsInRecord() const { return pairs_; }

    // The value formats that append on their own conditions. Amount and
    // integer: rounded as every amount is, appended only when the rounded
    // amount is above 0, which they return for the quadrature totals; an
    // amount that is not finite throws ValueNotFinite.
    double appendAmount(std::string_view code, double amount);
    double appendInteger(std::string_view code, double amount);
    // The same of the amount a text holds, as amountIn reads it, written
    // from its cents (store::Amount::cents).
    double appendAmount(std::string_view code, std::string_view text);
    double appendInteger(std::string_view code, std::string_view text);
    // A numeric code: the trimmed slot's digits left-padded with "0" to
    // `width`, ending at character 16; nothing when blank; NotDigits when it
    // holds anything but digits, more than `width` of them or, `exact`,
    // fewer.
    void appendDigits(std::string_view code, std::string_view slot, int width, bool exact = false);
    // A date value: 8 blanks and the date's eight digits; nothing when
    // blank or eight zeros (no date), NotADate for any other text that is
    // not a day of the calendar.
    void appendDate(std::string_view code, std::string_view slot);
    // A fiscal code of `form` (valuechecks.h), an 11-digit one followed by
    // 5 blanks; nothing when blank, refused when it is no such code.
    void appendFiscalCode(std::string_view code, std::string_view slot, CodeForm form = CodeForm::Either);
    // A text value: the slot's file form without leading blanks, cut to the
    // slot's width (at most 16: ValueTooLong otherwise); nothing when blank.
    // Refused when it begins with "+", the mark of a continuation.
    void appendText(std::string_view code, std::string_view slot);
    // A long text: the elements of the slot's trimmed file form (values.h),
    // one pair each, all with the same code; nothing when blank. Refused
    // when it begins with "+".
    void appendLongText(std::string_view code, std::string_view slot);
    // A province as a text value; nothing when blank, refused when not two
    // letters.
    void appendProvince(std::string_view code, std::string_view slot);
    // A natural person's sex, M or F; refused otherwise, blank included.
    void appendSex(std::string_view code, std::string_view slot);
    // A telephone number as its digits alone (phoneDigits); nothing without.
    void appendPhone(std::string_view code, std::string_view slot);

    // Pairs that come out the same in every record of a run, those of the
    // frontespizio: `append` appends them the first time `key` is asked for,
    // and later records take a copy of what it appended.
    void appendOnce(const void* key, const std::function<void(RecordKit&)>& append);

    // Puts the number of records D written into record B, the file's second.
    void completeCertificateCount();

    const RecordCounts& counts() const { return counts_; }
    // Whether a write to the sink has failed.
    bool failed() const { return failed_; }

private:
    // Keeps a refusal in the run's refusals (attempt has made sure there
    // are some); a value without an owner is that of `owner` (setOwner), or
    // the frontespizio's when it was read from there.
    void keep(RefusedValue& refused);
    // The amount or integer value of an amount, or of the amount a text
    // holds (from its cents when it is a plain amount).
    double appendNumber(std::string_view code, double amount, bool integer);
    double appendNumber(std::string_view code, std::string_view text, bool integer);
    // A value the kit formatted itself, digits and blanks already in their
    // file form; appended as appendPair appends.
    void appendFormatted(std::string_view code, std::string_view value);
    // Pads the first `used` characters of `rec` to 1897, frames and writes them.
    void writeFramed(char* rec, size_t used);
    // The pair of a value in its file form, not blank.
    void putPair(std::string_view code, std::string_view value);

    ByteSink& sink_;
    Refusals* refusals_;
    std::function<std::string()> owner_;
    // The record being built, framed in place.
    char record_[kRecordLength];
    size_t used_ = 0;
    char prefix_[kPrefixLength];
    // Where a long text that is not its own file form is built, for the
    // whole run.
    std::string longText_;
    // What appendOnce saved: each key and its pairs, 24 characters each.
    std::vector<std::pair<const void*, std::string>> once_;
    long long written_ = 0;  // records written
    bool continues_ = false;
    bool open_ = false;
    bool onlyWithPairs_ = false;
    int pairs_ = 0;
    bool failed_ = false;
    RecordCounts counts_;
};

// The prefix of a record of pairs.
struct Prefix {
    char text[kPrefixLength];
    operator std::string_view() const { return {text, kPrefixLength}; }
};

// Prefix of record C: "C", the substitute's fiscal code, module 1, blanks.
std::string quadroCtPrefix(std::string_view substituteCode);
// Prefix of record D: the payee's fiscal code as stored, the certificate
// progressive, both protocols left-padded with "0" (17 and 6), the operation
// letter (blank for a normal supply) and "1" at 89.
std::string certificatePrefix(std::string_view substituteCode, std::string_view payeeCode, int progressive,
                              std::string_view protocol1, std::string_view protocol2, char operation);
// The same into `into`, for a run's loop.
void certificatePrefix(Prefix& into, std::string_view substituteCode, std::string_view payeeCode, int progressive,
                       std::string_view protocol1, std::string_view protocol2, char operation);
// Prefix of records G and H: type, module number, payee, progressive, zeros
// at 47-69, blanks at 70-88 and "0" at 89.
std::string dataPrefix(char type, std::string_view substituteCode, int module, std::string_view payeeCode,
                       int progressive);
void dataPrefix(Prefix& into, char type, std::string_view substituteCode, int module, std::string_view payeeCode,
                int progressive);

// Digits only, at least one.
bool onlyDigits(std::string_view text);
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
// The supplier type of field 19, as record A carries it at 21-22 (a typed
// "1" is "01"), is 01, an agent sending its own certificates, or 10, an
// intermediary sending another's; refused otherwise, blank included.
void checkSupplier(const Frontespizio& f);
// How refusals name the positions of record B that have no field code.
inline constexpr const char* kCommitmentDateField = "B 429-436";
// Substitute record B from the prepared frontespizio; `operation` is "A",
// "S" or blank, `count` the certificate count before its zero padding (see
// completeCertificateCount), `quadroCt` the mark at 410. Positions 309-310
// carry the exceptional events of field 46 when it reads above 0, otherwise
// " 0" in the employee supply and two blanks in the self-employed one.
// Without an intermediary (the agent's own file, or field 20 blank),
// 412-437 say so and no commitment is sent. The telephone goes as its
// digits. Refused first (checkSubstitute, its refusals kept by `checks`
// when given) what the Agency would discard the whole supply for.
std::string recordB(Supply supply, const Frontespizio& f, char operation, std::string_view count, bool quadroCt,
                    RecordKit* checks = nullptr);
// The frontespizio's values that record B carries, in this order: the firm
// type (D or S), the substitute's fiscal code of that firm type, for a
// company its representative (role code 01 to 15, fiscal code, surname and
// name) and the company's fiscal code, and, where the commitment block is
// written, the intermediary's fiscal code and the commitment's type and
// date, and the exceptional events (not below zero). Each field's refusal is kept by the run of `checks`; without,
// the first is thrown.
void checkSubstitute(const Frontespizio& f, RecordKit* checks = nullptr);
// Whether record B writes the intermediary's block (412-437): an
// intermediary sends another's file.
bool commitmentSent(const Frontespizio& f);
// A frontespizio field that record A or B carries at fixed positions, and
// what it is checked for there (checkSupplier, checkSubstitute).
struct PositionalField {
    char record;            // 'A' or 'B'
    const char* positions;  // as refusals name them
    int field;
    ValueCheck check;
};
// Every field of the frontespizio that records A and B take.
std::span<const PositionalField> positionalFields();

// Trailer record Z of the counts.
std::string recordZ(Supply supply, const RecordCounts& counts);
// The fixed fiscal code of record B: the setting, fitted to 16 (16 blanks
// when unset).
std::string fixedFiscalCode();

// Whether `bytes` are a whole telematic file: records of 1900 characters each
// ending "A", CR, LF.
bool isTelematicFile(std::string_view bytes);

}  // namespace telematic
