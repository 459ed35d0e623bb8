#include "telematic/recordkit.h"

#include <cmath>

#include "platform/settings.h"
#include "store/confirm.h"
#include "store/text.h"
#include "telematic/values.h"

namespace telematic {
namespace {

using store::blanks;
using store::fit;

std::string digitsOf(long long n, int width) { return leftPadded(std::to_string(n), width, '0'); }

}  // namespace

void RecordKit::writeRecord(std::string_view content) {
    std::string rec = fit(content, kContentLength) + kRecordEnd;
    switch (rec[0]) {
        case 'B': ++counts_.b; break;
        case 'C': ++counts_.c; break;
        case 'D': ++counts_.d; break;
        case 'G': ++counts_.g; break;
        case 'H': ++counts_.h; break;
        default: break;
    }
    if (!sink_.write(rec)) failed_ = true;
}

void RecordKit::beginRecord(std::string prefix, bool continues) {
    prefix_ = fit(prefix, kPrefixLength);
    record_ = prefix_;
    record_.reserve(kContentLength);
    continues_ = continues;
    open_ = true;
    pairs_ = 0;
}

void RecordKit::appendPair(std::string_view code, std::string_view value) {
    if (value.size() > static_cast<size_t>(kValueWidth)) throw ValueTooLong(std::string(code));
    if (!open_) throw std::logic_error("pair outside a record");
    if (pairs_ == kPairsPerRecord) throw std::logic_error("record full");
    const size_t start = record_.size();
    record_.append(code).append(value);
    record_.resize(start + kPairLength, ' ');
    if (++pairs_ == kPairsPerRecord && continues_) {
        writeRecord(record_);
        record_ = prefix_;
        pairs_ = 0;
    }
}

void RecordKit::endRecord() {
    if (!open_) return;
    writeRecord(record_);
    open_ = false;
    pairs_ = 0;
}

double RecordKit::appendAmount(std::string_view code, double amount) {
    const double r = store::rounded(amount);
    if (!std::isfinite(r)) throw ValueNotFinite(std::string(code));
    if (r > 0) appendPair(code, amountValue(r));
    return r;
}

double RecordKit::appendInteger(std::string_view code, double amount) {
    const double r = store::rounded(amount);
    if (!std::isfinite(r)) throw ValueNotFinite(std::string(code));
    if (r > 0) appendPair(code, integerValue(r));
    return r;
}

void RecordKit::appendFiscalCode(std::string_view code, std::string_view slot) {
    if (auto v = fiscalCodeValue(slot)) appendPair(code, *v);
}

void RecordKit::appendLongText(std::string_view code, std::string_view slot) {
    appendPair(code, longFirst(slot));
    if (auto rest = longRest(slot)) appendPair(code, *rest);
}

void RecordKit::appendTrimmedLongText(std::string_view code, std::string_view slot) {
    for (const std::string& part : trimmedLongText(slot)) appendPair(code, part);
}

std::string quadroCtPrefix(std::string_view substituteCode) {
    return "C" + fit(substituteCode, 16) + "00000001" + blanks(kPrefixLength - 25);
}

std::string certificatePrefix(std::string_view substituteCode, std::string_view payeeCode, int progressive,
                              std::string_view protocol1, std::string_view protocol2, char operation) {
    return "D" + fit(substituteCode, 16) + "00000001" + fit(payeeCode, 16) + digitsOf(progressive, 5) +
           zeroFilled(protocol1, 17) + zeroFilled(protocol2, 6) + blanks(14) + std::string(1, operation) +
           blanks(4) + "1";
}

std::string dataPrefix(char type, std::string_view substituteCode, int module, std::string_view payeeCode,
                       int progressive) {
    return std::string(1, type) + fit(substituteCode, 16) + digitsOf(module, 8) + fit(payeeCode, 16) +
           digitsOf(progressive, 5) + blanks(43);
}

std::string recordA(const Frontespizio& f) {
    return "A" + blanks(14) + "CUR24" + fit(f[19], 2) + fit(f[20], 16);
}

std::string fixedFiscalCode() { return fit(platform::setting(kFixedFiscalCodeKey), 16); }

std::string recordB(Supply supply, const Frontespizio& f, char operation, std::string_view count, bool quadroCt) {
    const bool person = f[2] == "D";
    std::string b = "B" + fit(f[3], 16) + "00000001" + blanks(48) + fixedFiscalCode() + " ";
    b += operation == 'A' ? '1' : '0';
    b += operation == 'S' ? '1' : '0';
    b += person ? fit(f[5], 24) + fit(f[6], 20) + blanks(60) : blanks(44) + fit(f[5], 24) + fit(f[6], 24) + blanks(12);
    b += fit(f[8], 35) + blanks(65) + fit(f[7], 12);
    b += supply == Supply::Employee ? " 0" : "  ";
    if (person) {
        b += blanks(16) + "00" + blanks(24) + blanks(20) + "00000000000";
    } else {
        b += fit(f[9], 16) + fit(f[10], 2) + fit(f[12], 24) + fit(f[13], 20) +
             (store::val(f[11]) == 0 ? std::string("00000000000") : fit(f[11], 11));
    }
    b += blanks(18) + zeroFilled(count, 8);
    b += quadroCt ? '1' : '0';
    b += "1" + fit(f[20], 16) + fit(f[21], 1) + fit(f[22], 8) + "1" + blanks(89) + "0";
    return b;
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
