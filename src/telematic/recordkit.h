#pragma once
// The record kit of the telematic CU file, shared by the employee and the
// self-employed supply: the 1900-character frame, the positional prefix of
// records C, D, G and H, and the pair area with its 75-pair limit and
// continuation records. The fixed records A, B and Z are built in
// records.h.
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
#include "telematic/vocabulary.h"

namespace telematic {

inline constexpr int kRecordLength = 1900;
inline constexpr int kContentLength = 1897;  // then "A", CR, LF
inline constexpr int kPrefixLength = 89;
inline constexpr int kPairLength = 24;
inline constexpr int kPairsPerRecord = 75;
inline constexpr const char* kRecordEnd = "A\r\n";
// Where record B (the second record of a file) holds the certificate count.
inline constexpr int kCertificateCountAt = 401;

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
    // A numeric code: the slot's digits, between blanks as a count's
    // (readCount), left-padded with "0" to `width`, ending at character 16;
    // nothing when blank; NotDigits when it holds anything but digits, more
    // than `width` of them or, `exact`, fewer.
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

// Whether `bytes` are a whole telematic file: records of 1900 characters each
// ending "A", CR, LF.
bool isTelematicFile(std::string_view bytes);

}  // namespace telematic