#include "telematic/recordkit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "store/amount.h"
#include "store/checks.h"
#include "store/text.h"
#include "telematic/refusals.h"
#include "telematic/values.h"

namespace telematic {
namespace {

using store::blanks;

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
    if (!sink_.patch(kRecordLength + kCertificateCountAt, leftPadded(std::to_string(counts_.d), 8, '0')))
        failed_ = true;
}

void RecordKit::endRecord() {
    if (!open_) return;
    // A continuation always holds the pair that opened it.
    if (!onlyWithPairs_ || pairs_ > 0) writeFramed(record_, used_);
    open_ = false;
    pairs_ = 0;
}

double RecordKit::appendNumber(std::string_view code, double amount, bool integer) {
    const double r = store::roundAmount(amount);
    if (!std::isfinite(r)) throw ValueNotFinite(std::string(code));
    if (r < 0) throw BelowZero(std::string(code), store::shortestDecimal(r));
    ValueBuffer text;
    if (r > 0) appendFormatted(code, integer ? integerValue(r, text) : amountValue(r, text));
    return r;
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
    // Read as the condition above zero reads it: digits between blanks.
    const CountReading read = readCount(slot);
    if (read.kind == CountReading::Kind::Blank) return;
    const std::string_view digits = read.count.digits;
    const auto n = static_cast<int>(digits.size());
    if (read.kind != CountReading::Kind::Number || n > width || (exact && n != width))
        throw NotDigits(std::string(code), slot, width, exact);
    ValueBuffer value;
    appendFormatted(code, zeroPadded(digits, width, value));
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

bool isTelematicFile(std::string_view bytes) {
    if (bytes.size() % kRecordLength != 0) return false;
    for (size_t end = kRecordLength; end <= bytes.size(); end += kRecordLength)
        if (bytes.substr(end - 3, 3) != kRecordEnd) return false;
    return true;
}

}  // namespace telematic
