#pragma once
// What the Agency's checks ask of the values a run sends, as faults: each
// check gives why a value cannot go into the file, in the words of the
// run's refusal, or nothing when it can. The run refuses the value and
// writes nothing; the archive keeps what was typed.
#include <optional>
#include <string>
#include <string_view>

namespace telematic {

// What a value of the file is checked for before it is sent, by the format
// of its field; None for a format that carries no check, which no field of
// the file may have.
enum class ValueCheck : unsigned char {
    None,
    Amount,       // read as a whole (amountIn), finite, not below zero
    FiscalCode,   // a person's code of its shape and check character, or 11 digits and their check digit
    CompanyCode,  // 11 digits and their check digit
    Text,         // in its file form within its width; a pair's not beginning with "+"
    Date,         // a day of the calendar
    Digits,       // digits alone, as many as the width allows (or, exact, asks)
    Code,         // a numeric code, not below zero, read as its format's Reading reads it
    Count,        // a count, digits alone and not below zero (countIn)
    DayMonth,     // a day and its month of the calendar, each a count
    Province,     // two letters
    Sex,          // M or F
    Phone,        // the digits of the number
    Listed,       // one of the values listed for it
    Made,         // a value the run makes: a mark's flag, a count of records
};

// Whether a slot holds nothing but blanks and NUL bytes (the bytes of an
// imported record never written).
bool blankOrNul(std::string_view slot);

// Whether a code slot says there is no code: blank, or zeros alone (record
// B then carries zeros, and no pair is sent).
bool noCode(std::string_view slot);

// The forms of a fiscal code: a person's 16 characters of the shape of one
// (store::personCodeShapeFault: letters in the places of digits pass as
// omocodia gives them) ending with their check character, or 11 digits
// ending with their check digit (a company's code, or the provisional code
// of a person).
enum class CodeForm { Person, Number, Either };
// Why `code` is not a fiscal code of `form`; it is read in upper case,
// blanks after it left out. A blank code is a fault too: the caller says
// where a code may be left out.
std::optional<std::string> fiscalCodeFault(std::string_view code, CodeForm form);

// Why a date slot that is not blank (store::isBlankDate) is not a date:
// not eight digits, or no day of the calendar.
std::optional<std::string> dateFault(std::string_view slot);

// Why the month of a date without its year, its text `text` read as
// `month` (nothing: blank), is not one: blank, 0 or above 12. `day` is the
// text of its day.
std::optional<std::string> monthFault(std::string_view text, std::optional<long long> month, std::string_view day);
// Why a day, its text `text` read as `day`, is a day that no month has:
// said beside a month at fault, so that both are mended at once.
std::optional<std::string> dayOfAnyMonthFault(long long day, std::string_view text);
// Why a day and its month, each from 1, are no day of the calendar: 29/02
// is one, as February has it in a leap year.
std::optional<std::string> dayOfMonthFault(long long day, long long month);

// Why a province that is sent is not one: its trimmed file form must be two
// letters ("EE" for abroad included).
std::optional<std::string> provinceFault(std::string_view slot);

// Why a natural person's sex is not M or F (blank included).
std::optional<std::string> sexFault(std::string_view slot);

// Why the commitment type of record B is neither 1 nor 2.
std::optional<std::string> commitmentTypeFault(std::string_view slot);

// The digits of a telephone number, in their order ("+39 02/1234" gives
// "39021234"): the file carries the number as its digits alone. Nothing when
// they read 0: no number is sent.
std::string phoneDigits(std::string_view slot);

// Why a text value cannot begin the way it does: a "+" in the first place
// of an element reads as the continuation of the element before it.
std::optional<std::string> textFault(std::string_view value);

// A value as a refusal shows it: its NUL bytes, tabs, line feeds and
// carriage returns (which a message cannot show, or breaks its line at) as
// blanks, trimmed.
std::string shownValue(std::string_view text);

// Why an amount, or (not `amount`) a code, a count or a date, as its text
// `shown`, cannot be sent: it is below zero.
std::string belowZero(std::string_view shown, bool amount = true);
// Why a count or an amount, as its text, cannot be sent: it is above
// `limit`, the most the certificate carries (twelve months, a share of a
// hundred).
std::string aboveLimit(std::string_view text, int limit);

}  // namespace telematic
