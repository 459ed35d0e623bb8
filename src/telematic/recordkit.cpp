#include "telematic/recordkit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/settings.h"
#include "store/amount.h"
#include "store/checks.h"
#include "store/text.h"
#include "telematic/refusals.h"
#include "telematic/values.h"

namespace telematic {
namespace {

using store::blanks;
using store::fit;

std::string digitsOf(long long n, int width) { return leftPadded(std::to_string(n), width, '0'); }

// Writes a prefix from left to right into a fixed buffer: what goes past its
// end is cut and what is not written is blank, as a prefix put together and
// then fitted to its length would be.
class PrefixCursor {
public:
    explicit PrefixCursor(Prefix& into) : p_(into.text), end_(into.text + kPrefixLength) {}
    ~PrefixCursor() { std::fill(p_, end_, ' '); }
    void put(std::string_view s) {
        const size_t n = std::min(s.size(), static_cast<size_t>(end_ - p_));
        std::copy_n(s.data(), n, p_);
        p_ += n;
    }
    void put(char c) {
        if (p_ < end_) *p_++ = c;
    }
    void blanks(int n) {
        const long room = end_ - p_;
        const long k = std::min<long>(std::max(n, 0), room);
        std::fill_n(p_, k, ' ');
        p_ += k;
    }
    // The file form of `text`, cut or padded to `width` (at most 16 here).
    void fileField(std::string_view text, int width) {
        char field[kValueWidth];
        putFileField(field, text, width);
        put(std::string_view(field, static_cast<size_t>(width)));
    }
    // `text` preceded by "0" up to `width`; a longer text stays.
    void zeroPadded(std::string_view text, int width) {
        for (int i = static_cast<int>(text.size()); i < width; ++i) put('0');
        put(text);
    }
    void digits(long long n, int width) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, n);
        zeroPadded(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), width);
    }

private:
    char* p_;
    char* end_;
};

}  // namespace

void RecordKit::writeRecord(std::string_view content) {
    // The fixed records are built apart from the record of pairs.
    char out[kRecordLength];
    const size_t n = std::min(content.size(), static_cast<size_t>(kContentLength));
    std::copy_n(content.data(), n, out);
    writeFramed(out, n);
}

void RecordKit::writeFramed(char* rec, size_t used) {
    std::fill(rec + used, rec + kContentLength, ' ');
    std::memcpy(rec + kContentLength, kRecordEnd, 3);
    switch (rec[0]) {
        case 'B': ++counts_.b; break;
        case 'C': ++counts_.c; break;
        case 'D': ++counts_.d; break;
        case 'G': ++counts_.g; break;
        case 'H': ++counts_.h; break;
        default: break;
    }
    ++written_;
    // A run that refused a value goes on only to find the others.
    if (refused()) return;
    if (!sink_.write(std::string_view(rec, kRecordLength))) failed_ = true;
}

bool RecordKit::refused() const { return refusals_ && !refusals_->empty(); }

void RecordKit::keep(RefusedValue& refused) {
    if (refused.owner.empty()) {
        if (refused.source.from == From::Field)
            refused.owner = kFrontespizioOwner;
        else if (owner_)
            refused.owner = owner_();
    }
    refusals_->add(refused);
}

void RecordKit::beginRecord(std::string_view prefix, bool continues, bool onlyWithPairs) {
    const size_t n = std::min(prefix.size(), static_cast<size_t>(kPrefixLength));
    std::copy_n(prefix.data(), n, prefix_);
    std::fill(prefix_ + n, prefix_ + kPrefixLength, ' ');
    std::memcpy(record_, prefix_, kPrefixLength);
    used_ = kPrefixLength;
    continues_ = continues;
    onlyWithPairs_ = onlyWithPairs;
    open_ = true;
    pairs_ = 0;
}

void RecordKit::appendPair(std::string_view code, std::string_view value) {
    if (value.size() > static_cast<size_t>(kValueWidth)) throw ValueTooLong(std::string(code), value);
    if (!open_) throw std::logic_error("pair outside a record");
    // Most values are their own file form (codes, digits, upper-case names).
    if (inFileForm(value)) {
        if (!store::isBlank(value)) putPair(code, value);
        return;
    }
    // The file form of the value, cut to the width the value had; a value of
    // blanks alone carries nothing and is not written.
    char buf[kValueWidth + 1];
    size_t n = 0;
    bool blank = true;
    for (size_t i = 0; i < value.size() && n < value.size(); ++i) {
        const std::string_view t = fileTextOf(static_cast<unsigned char>(value[i]));
        buf[n++] = t[0];
        if (t.size() > 1) buf[n++] = t[1];
        blank = blank && t[0] == ' ';
    }
    if (blank) return;
    putPair(code, std::string_view(buf, std::min(n, value.size())));
}

void RecordKit::appendFormatted(std::string_view code, std::string_view value) {
    if (value.size() > static_cast<size_t>(kValueWidth)) throw ValueTooLong(std::string(code), value);
    if (!open_) throw std::logic_error("pair outside a record");
    if (!store::isBlank(value)) putPair(code, value);
}

void RecordKit::putPair(std::string_view code, std::string_view v) {
    if (pairs_ == kPairsPerRecord) {
        // Only a pair that does not fit begins a continuation record.
        if (!continues_) throw RecordFull(std::string(code));
        writeFramed(record_, used_);
        std::memcpy(record_, prefix_, kPrefixLength);
        used_ = kPrefixLength;
        pairs_ = 0;
    }
    // A code and a value fill one pair; what passes it is cut.
    char* pair = record_ + used_;
    const size_t c = std::min(code.size(), static_cast<size_t>(kPairLength));
    const size_t n = std::min(v.size(), static_cast<size_t>(kPairLength) - c);
    std::memset(pair, ' ', kPairLength);
    if (c == 8 && n <= static_cast<size_t>(kValueWidth)) {
        // Every code has eight characters and every value up to sixteen:
        // copied in fixed steps, the last one overlapping.
        std::memcpy(pair, code.data(), 8);
        char* value = pair + 8;
        if (n >= 8) {
            std::memcpy(value, v.data(), 8);
            std::memcpy(value + n - 8, v.data() + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(value, v.data(), 4);
            std::memcpy(value + n - 4, v.data() + n - 4, 4);
        } else {
            for (size_t i = 0; i < n; ++i) value[i] = v[i];
        }
    } else {
        std::copy_n(code.data(), c, pair);
        std::copy_n(v.data(), n, pair + c);
    }
    used_ += kPairLength;
    ++pairs_;
}

void RecordKit::appendOnce(const void* key, const std::function<void(RecordKit&)>& append) {
    for (const auto& [k, pairs] : once_) {
        if (k != key) continue;
        for (size_t at = 0; at < pairs.size(); at += kPairLength)
            putPair(std::string_view(pairs).substr(at, 8), std::string_view(pairs).substr(at + 8, kPairLength - 8));
        return;
    }
    const size_t from = used_;
    const long long before = written_;
    append(*this);
    // Saved only when they all went into this record.
    if (written_ == before && open_) once_.emplace_back(key, std::string(record_ + from, used_ - from));
}

void RecordKit::completeCertificateCount() {
    if (refused()) return;
    if (!sink_.patch(kRecordLength + kCertificateCountAt, digitsOf(counts_.d, 8))) failed_ = true;
}

void RecordKit::endRecord() {
    if (!open_) return;
    // A continuation always holds the pair that opened it.
    if (!onlyWithPairs_ || pairs_ > 0) writeFramed(record_, used_);
    open_ = false;
    pairs_ = 0;
}

BelowZero::BelowZero(std::string fieldCode, std::string_view shown, Src from, bool amount)
    : RefusedValue(std::move(fieldCode), belowZero(shownValue(shown), amount), from) {}

ValueTooLong::ValueTooLong(std::string fieldCode, std::string_view value)
    : RefusedValue(std::move(fieldCode), "e' troppo lungo per il file telematico: \"" + shownValue(value) + "\"") {}

double codeValue(std::string_view code, std::string_view text, Src source) {
    const double v = store::val(text);
    if (v < 0) throw BelowZero(std::string(code), text, source, false);
    return v;
}

bool holdsAmount(std::string_view text) {
    const store::StrictAmount a = store::Amount::strict(text);
    return a.refusal != store::Refusal::None || store::roundAmount(a.amount.value()) > 0;
}

double RecordKit::appendNumber(std::string_view code, double amount, bool integer) {
    const double r = store::roundAmount(amount);
    if (!std::isfinite(r)) throw ValueNotFinite(std::string(code));
    if (r < 0) throw BelowZero(std::string(code), store::shortestDecimal(r));
    ValueBuffer text;
    if (r > 0) appendFormatted(code, integer ? integerValue(r, text) : amountValue(r, text));
    return r;
}

double amountIn(std::string_view code, std::string_view text, Src source) {
    const store::StrictAmount a = store::Amount::strict(text);
    if (a.refusal == store::Refusal::ReadInPart) {
        UnreadableAmount refused(std::string(code), shownValue(text));
        refused.source = source;
        throw refused;
    }
    if (a.refusal == store::Refusal::BelowZero) throw BelowZero(std::string(code), text, source);
    return a.amount.value();
}

double RecordKit::appendNumber(std::string_view code, std::string_view slot, bool integer) {
    const store::StrictAmount a = store::Amount::strict(slot);
    if (a.refusal == store::Refusal::ReadInPart) throw UnreadableAmount(std::string(code), shownValue(slot));
    // Nearly every amount is written from its cents; below zero it is said
    // as it was typed.
    if (const long long cents = a.amount.cents(); cents != store::Amount::kNoCents) {
        if (a.refusal == store::Refusal::BelowZero) throw BelowZero(std::string(code), slot);
        ValueBuffer value;
        if (cents > 0) appendFormatted(code, integer ? integerValue(cents, value) : amountValue(cents, value));
        return a.amount.rounded();
    }
    // One beyond any cents from its double, which says an amount beyond any
    // number is not one, whatever its sign; one too long is said as typed,
    // not as the digits of its double.
    if (a.refusal == store::Refusal::BelowZero && std::isfinite(a.amount.rounded()))
        throw BelowZero(std::string(code), slot);
    try {
        return appendNumber(code, a.amount.value(), integer);
    } catch (const ValueTooLong&) {
        throw ValueTooLong(std::string(code), slot);
    }
}

double RecordKit::appendAmount(std::string_view code, double amount) { return appendNumber(code, amount, false); }
double RecordKit::appendInteger(std::string_view code, double amount) { return appendNumber(code, amount, true); }
double RecordKit::appendAmount(std::string_view code, std::string_view text) { return appendNumber(code, text, false); }
double RecordKit::appendInteger(std::string_view code, std::string_view text) { return appendNumber(code, text, true); }

void RecordKit::appendDigits(std::string_view code, std::string_view slot, int width, bool exact) {
    const std::string_view t = store::trimmed(slot);
    if (t.empty()) return;
    const auto n = static_cast<int>(t.size());
    if (!onlyDigits(t) || n > width || (exact && n != width)) throw NotDigits(std::string(code), t, width, exact);
    ValueBuffer value;
    appendFormatted(code, zeroPadded(t, width, value));
}

void RecordKit::appendDate(std::string_view code, std::string_view slot) {
    if (store::isBlankDate(slot)) return;
    if (auto fault = dateFault(slot)) throw NotADate(std::string(code), std::move(*fault));
    ValueBuffer value;
    appendFormatted(code, dateValue(store::trimmed(slot), value));
}

void RecordKit::appendFiscalCode(std::string_view code, std::string_view slot, CodeForm form) {
    // The code in place; an 11-character one padded on the stack.
    const std::string_view t = store::trimmed(slot);
    if (blankOrNul(t)) return;
    if (auto fault = fiscalCodeFault(t, form)) throw RefusedValue(std::string(code), std::move(*fault));
    if (t.size() == 16) {
        appendPair(code, t);
    } else {
        char padded[16];
        std::fill(std::copy(t.begin(), t.end(), padded), padded + 16, ' ');
        appendPair(code, std::string_view(padded, 16));
    }
}

void RecordKit::appendProvince(std::string_view code, std::string_view slot) {
    if (blankOrNul(slot)) return;
    if (auto fault = provinceFault(slot)) throw RefusedValue(std::string(code), std::move(*fault));
    appendText(code, slot);
}

void RecordKit::appendSex(std::string_view code, std::string_view slot) {
    if (auto fault = sexFault(slot)) throw RefusedValue(std::string(code), std::move(*fault));
    appendText(code, slot);
}

void RecordKit::appendPhone(std::string_view code, std::string_view slot) {
    if (const std::string digits = phoneDigits(slot); !digits.empty()) appendPair(code, digits);
}

void RecordKit::appendText(std::string_view code, std::string_view slot) {
    if (slot.size() > static_cast<size_t>(kValueWidth)) throw ValueTooLong(std::string(code), slot);
    if (!open_) throw std::logic_error("pair outside a record");
    // A text goes without leading blanks, its file form cut to the width of
    // the slot.
    if (inFileForm(slot)) {
        const size_t first = slot.find_first_not_of(' ');
        if (first == std::string_view::npos) return;
        if (auto fault = textFault(slot.substr(first))) throw RefusedValue(std::string(code), std::move(*fault));
        putPair(code, slot.substr(first));
        return;
    }
    char form[2 * kValueWidth];
    size_t n = 0;
    for (const char c : slot)
        for (const char f : fileTextOf(static_cast<unsigned char>(c)))
            if (n > 0 || f != ' ') form[n++] = f;
    if (n == 0) return;
    const std::string_view value(form, std::min(n, slot.size()));
    if (auto fault = textFault(value)) throw RefusedValue(std::string(code), std::move(*fault));
    putPair(code, value);
}

void RecordKit::appendLongText(std::string_view code, std::string_view slot) {
    if (!open_) throw std::logic_error("pair outside a record");
    const std::string_view form = trimmedFileText(slot, longText_);
    if (auto fault = textFault(form)) throw RefusedValue(std::string(code), std::move(*fault));
    forEachLongTextElement(form, [&](std::string_view e) { putPair(code, e); });
}

std::string quadroCtPrefix(std::string_view substituteCode) {
    return "C" + fileField(substituteCode, 16) + "00000001" + blanks(kPrefixLength - 25);
}

void certificatePrefix(Prefix& into, std::string_view substituteCode, std::string_view payeeCode, int progressive,
                       std::string_view protocol1, std::string_view protocol2, char operation) {
    PrefixCursor p(into);
    p.put('D');
    p.fileField(substituteCode, 16);
    p.put("00000001");
    p.fileField(payeeCode, 16);
    p.digits(progressive, 5);
    p.zeroPadded(store::trimmed(protocol1), 17);
    p.zeroPadded(store::trimmed(protocol2), 6);
    p.blanks(14);
    p.fileField(std::string_view(&operation, 1), 1);
    p.blanks(4);
    p.put('1');
}

std::string certificatePrefix(std::string_view substituteCode, std::string_view payeeCode, int progressive,
                              std::string_view protocol1, std::string_view protocol2, char operation) {
    Prefix p;
    certificatePrefix(p, substituteCode, payeeCode, progressive, protocol1, protocol2, operation);
    return std::string(std::string_view(p));
}

void dataPrefix(Prefix& into, char type, std::string_view substituteCode, int module, std::string_view payeeCode,
                int progressive) {
    PrefixCursor p(into);
    p.put(type);
    p.fileField(substituteCode, 16);
    p.digits(module, 8);
    p.fileField(payeeCode, 16);
    p.digits(progressive, 5);
    // The numeric fields of the layout hold zeros when they have no value.
    p.digits(0, 17);
    p.digits(0, 6);
    p.blanks(19);
    p.put('0');
}

std::string dataPrefix(char type, std::string_view substituteCode, int module, std::string_view payeeCode,
                       int progressive) {
    Prefix p;
    dataPrefix(p, type, substituteCode, module, payeeCode, progressive);
    return std::string(std::string_view(p));
}

bool onlyDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string numericField(std::string_view slot, int width) {
    const std::string t = store::trim(slot);
    return onlyDigits(t) ? store::fit(leftPadded(t, width, '0'), width) : fileField(slot, width);
}

bool withoutIntermediary(const Frontespizio& f) { return store::isBlank(fileText(f[20])); }

bool ownSupply(const Frontespizio& f) { return numericField(f[19], 2) == "01"; }

bool ownFile(const Frontespizio& f) {
    return ownSupply(f) && (withoutIntermediary(f) || store::trim(fileText(f[20])) == store::trim(fileText(f[3])));
}

std::string recordA(const Frontespizio& f) {
    checkSupplier(f);
    // A withholding agent that sends its own file is its own supplier.
    const std::string& supplier = ownFile(f) ? f[3] : f[20];
    return "A" + blanks(14) + "CUR24" + numericField(f[19], 2) + fileField(supplier, 16);
}

std::string fixedFiscalCode() { return fit(platform::setting(kFixedFiscalCodeKey), 16); }

namespace {

// The refusal of frontespizio field `field`, which record B carries at
// `positions` (none for the firm type, which chooses the layout).
[[noreturn]] void refuseField(const char* positions, int field, std::string why) {
    throw RefusedValue(positions, std::move(why), F(field));
}

void checkCode(const char* positions, int field, std::string_view code, CodeForm form) {
    if (auto fault = fiscalCodeFault(code, form)) refuseField(positions, field, std::move(*fault));
}

}  // namespace

void checkSupplier(const Frontespizio& f) {
    const std::string type = numericField(f[19], 2);
    if (type == "01" || type == "10") return;
    const std::string typed = store::trim(f[19]);
    const std::string own = "01 (chi invia le proprie certificazioni)",
                      other = "10 (un intermediario che le invia per altri)";
    refuseField("A 21-22", 19,
                typed.empty() ? "manca: il tipo fornitore e' " + own + " o " + other
                              : "non e' " + own + " ne' " + other + ": \"" + typed + "\"");
}

bool commitmentSent(const Frontespizio& f) { return !withoutIntermediary(f) && !ownFile(f); }

void checkSubstitute(const Frontespizio& f, RecordKit* checks) {
    // Each field is checked whatever the one before it gave.
    const auto field = [checks](auto&& check) {
        if (checks)
            checks->attempt(check);
        else
            check();
    };
    const std::string type = store::trim(f[2]);
    field([&] {
        if (type != "D" && type != "S")
            refuseField("", 2, "non e' D (ditta individuale) ne' S (societa'): \"" + type + "\"");
    });
    const bool person = type == "D";
    field([&] { checkCode("B 2-17", 3, f[3], person ? CodeForm::Person : CodeForm::Number); });
    if (!person) {
        // A company is represented: record B names who signs for it.
        field([&] {
            const std::string role = store::trim(f[10]);
            if (store::val(role) == 0)
                refuseField("B 327-328", 10,
                            "manca: una societa' indica il suo rappresentante, con il codice carica da 01 a 15");
            if (!onlyDigits(role) || role.size() > 2 || store::val(role) > 15)
                refuseField("B 327-328", 10, "non e' un codice carica da 01 a 15: \"" + role + "\"");
        });
        field([&] { checkCode("B 311-326", 9, f[9], CodeForm::Person); });
        field([&] {
            if (store::isBlank(f[12]))
                refuseField("B 329-352", 12, "manca: una societa' indica il cognome del suo rappresentante");
        });
        field([&] {
            if (store::isBlank(f[13]))
                refuseField("B 353-372", 13, "manca: una societa' indica il nome del suo rappresentante");
        });
        field([&] {
            if (!noCode(f[11])) checkCode("B 373-383", 11, f[11], CodeForm::Number);
        });
    }
    if (commitmentSent(f)) {
        field([&] { checkCode("B 412-427", 20, f[20], CodeForm::Either); });
        field([&] {
            if (auto fault = commitmentTypeFault(f[21])) refuseField("B 428", 21, std::move(*fault));
        });
        field([&] {
            if (auto fault = dateFault(f[22])) throw NotADate(kCommitmentDateField, std::move(*fault), F(22));
        });
    }
    // The exceptional events are sent only above 0.
    codeValue("B 309-310", f[46], F(46));
}

std::string recordB(Supply supply, const Frontespizio& f, char operation, std::string_view count, bool quadroCt,
                    RecordKit* checks) {
    checkSubstitute(f, checks);
    const bool person = f[2] == "D";
    std::string b = "B" + fileField(f[3], 16) + "00000001" + blanks(48) + fileField(fixedFiscalCode(), 16) + " ";
    b += operation == 'A' ? '1' : '0';
    b += operation == 'S' ? '1' : '0';
    b += person ? fileField(f[5], 24) + fileField(f[6], 20) + blanks(60)
                : blanks(44) + fileField(f[5], 24) + fileField(f[6], 24) + blanks(12);
    // The telephone as its digits, as the pairs carry it.
    b += fileField(f[8], 35) + blanks(65) + fileField(phoneDigits(f[7]), 12);
    // Exceptional events of the frontespizio, right-aligned, when there are any.
    const std::string events = store::trim(fileField(f[46], 2));
    if (store::val(events) > 0)
        b += leftPadded(events, 2, ' ');
    else
        b += supply == Supply::Employee ? " 0" : "  ";
    if (person) {
        b += blanks(16) + "00" + blanks(24) + blanks(20) + "00000000000";
    } else {
        b += fileField(f[9], 16) + numericField(f[10], 2) + fileField(f[12], 24) + fileField(f[13], 20) +
             (noCode(f[11]) ? std::string("00000000000") : fileField(f[11], 11));
    }
    b += blanks(18) + store::fit(zeroFilled(count, 8), 8);
    b += quadroCt ? '1' : '0';
    b += "1";
    if (!commitmentSent(f))
        b += blanks(16) + "0" + "00000000" + "0";  // no one committed to send another's file
    else
        b += fileField(f[20], 16) + fileField(store::trimmed(f[21]), 1) + fileField(store::trimmed(f[22]), 8) + "1";
    b += blanks(89) + "0";
    return b;
}

std::span<const PositionalField> positionalFields() {
    using C = ValueCheck;
    static constexpr PositionalField fields[] = {
        {'A', "A 21-22", 19, C::Listed},
        {'A', "A 23-38", 3, C::FiscalCode},  // the agent sending its own file
        {'A', "A 23-38", 20, C::FiscalCode},
        {'B', "", 2, C::Listed},  // the firm type, which chooses the layout
        {'B', "B 2-17", 3, C::FiscalCode},
        {'B', "B 93-116, 137-160", 5, C::Text},  // of a person, of a company
        {'B', "B 117-136, 161-184", 6, C::Text},
        {'B', "B 197-231", 8, C::Text},
        {'B', "B 297-308", 7, C::Phone},
        {'B', "B 309-310", 46, C::Code},
        {'B', "B 311-326", 9, C::FiscalCode},
        {'B', "B 327-328", 10, C::Listed},
        {'B', "B 329-352", 12, C::Text},
        {'B', "B 353-372", 13, C::Text},
        {'B', "B 373-383", 11, C::CompanyCode},
        {'B', "B 402-409", 14, C::Made},  // the count of records D written, once it is not blank
        {'B', "B 410", 16, C::Made},      // the mark of quadro CT
        {'B', "B 412-427", 20, C::FiscalCode},
        {'B', "B 428", 21, C::Listed},
        {'B', kCommitmentDateField, 22, C::Date},
    };
    return fields;
}

std::string recordZ(Supply supply, const RecordCounts& n) {
    const bool employee = supply == Supply::Employee;
    return "Z" + blanks(14) + digitsOf(n.b, 9) + digitsOf(employee ? n.c : 0, 9) + digitsOf(n.d, 9) +
           digitsOf(employee ? n.g : 0, 9) + digitsOf(employee ? 0 : n.h, 9) + digitsOf(0, 9);
}

bool isTelematicFile(std::string_view bytes) {
    if (bytes.size() % kRecordLength != 0) return false;
    for (size_t end = kRecordLength; end <= bytes.size(); end += kRecordLength)
        if (bytes.substr(end - 3, 3) != kRecordEnd) return false;
    return true;
}

}  // namespace telematic
