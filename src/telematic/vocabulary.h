#pragma once
// The words the parts of the telematic file speak to each other: which
// supply a run writes, where a value comes from (an entry of the payee's
// record or a frontespizio field), the values the file cannot take, and how
// an amount or a code is read for it. The record kit, the refusals and the
// places of the boxes share them without reaching into one another.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace telematic {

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
// exact, other) than its width; its text shown as BelowZero shows its text.
class NotDigits : public RefusedValue {
public:
    NotDigits(std::string fieldCode, std::string_view text, int width, bool exact);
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
// amount's text, shown trimmed and with its NUL bytes, tabs, line feeds and
// carriage returns as blanks.
class BelowZero : public RefusedValue {
public:
    // `amount`: an amount; otherwise a code, a count or a date, whose value
    // below zero would leave out what it opens.
    BelowZero(std::string fieldCode, std::string_view shown, Src from = kConstant, bool amount = true);
};
// The numeric value of an amount text by the runs' strict reading
// (store::Amount::strict), NUL bytes, tabs, line feeds and a line end's
// carriage returns counting as blanks; UnreadableAmount
// naming `code` when the text would be read only in part, BelowZero when it
// rounds below 0. Every amount a run reads, for a pair, a
// rule or a gate, goes through it; `source` is the entry it was read from.
double amountIn(std::string_view code, std::string_view text, Src source = kConstant);
// Whether an amount slot holds an amount: one above 0 as the file sends it,
// or one the run refuses (below zero, read in part), which was typed too and
// may not let its payee be passed over in silence.
bool holdsAmount(std::string_view text);

// The leading number of a code (store::val: zero and blank say none);
// BelowZero naming `code` when it reads below zero, which would be left out
// in silence. Only the two-character codes of the tax assistance are still
// read so (Reading::Leading); every other value is read whole.
double codeValue(std::string_view code, std::string_view text, Src source = kConstant);

// A count (of months, of days) or the day or month of a date without its
// year that is not a whole number of digits: "6a", "1.", "1 2", "ab".
class NotANumber : public RefusedValue {
public:
    NotANumber(std::string fieldCode, std::string_view text, Src from = kConstant);
};
// A count as the run reads it, for its gate and for its value alike: the
// digits it holds and their value.
struct Count {
    std::string_view digits;  // of the text read, without the blanks about them
    long long value = 0;      // one past 10^15 stops growing: no slot is that wide
};
// How a text reads as a count: digits 0-9 alone, between blanks (NUL bytes,
// tabs and line feeds count as blanks, and so does a carriage return after
// the digits, an archive's line end); blank, it is no count.
struct CountReading {
    enum class Kind : unsigned char { Blank, Number, BelowZero, NotANumber };
    Kind kind = Kind::Blank;
    Count count;  // of a Number; BelowZero holds the digits after the minus
};
CountReading readCount(std::string_view text);
// The count a text holds, nothing when blank; BelowZero (a minus before its
// digits) or NotANumber naming `code` otherwise, so that no count is read in
// part or taken for 0.
std::optional<Count> countIn(std::string_view code, std::string_view text, Src source = kConstant);
// Whether a code or a date that opens its group, or is sent only above
// zero, holds a value, read as a count (readCount): blank, or zeros only,
// holds none; a minus before its digits is refused (BelowZero naming
// `code`), as what it opens would be left out in silence; any other text
// holds one, which the value's own format then sends or refuses.
bool holdsCode(std::string_view code, std::string_view text, Src source = kConstant);
// BelowZero naming `code` when `text` is a count below zero.
void refuseBelowZero(std::string_view code, std::string_view text, Src source = kConstant);

// A date that is not blank and is not eight digits (ddmmyyyy) of a day of
// the calendar; `reason` says which (valuechecks.h).
class NotADate : public RefusedValue {
public:
    NotADate(std::string fieldCode, std::string reason, Src from = kConstant)
        : RefusedValue(std::move(fieldCode), std::move(reason), from) {}
};

}  // namespace telematic
