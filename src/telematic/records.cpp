#include "telematic/records.h"

#include <stdexcept>
#include <utility>

#include "platform/settings.h"
#include "store/text.h"
#include "telematic/gates.h"
#include "telematic/values.h"

namespace telematic {
namespace {

using store::blanks;
using store::fit;

std::string digitsOf(long long n, int width) { return leftPadded(std::to_string(n), width, '0'); }

}  // namespace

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

bool commitmentSent(const Frontespizio& f) { return !withoutIntermediary(f) && !ownFile(f); }

namespace {

// The refusal of frontespizio field `field`, which record B carries at
// `positions` (none for the firm type, which chooses the layout).
[[noreturn]] void refuseField(const char* positions, int field, std::string why) {
    throw RefusedValue(positions, std::move(why), F(field));
}

// The lists of values of the fields that take only those.
std::optional<std::string> supplierTypeFault(std::string_view slot) {
    const std::string type = numericField(slot, 2);
    if (type == "01" || type == "10") return std::nullopt;
    const std::string typed = store::trim(slot);
    const std::string own = "01 (chi invia le proprie certificazioni)",
                      other = "10 (un intermediario che le invia per altri)";
    return typed.empty() ? "manca: il tipo fornitore e' " + own + " o " + other
                         : "non e' " + own + " ne' " + other + ": \"" + typed + "\"";
}

std::optional<std::string> firmTypeFault(std::string_view slot) {
    const std::string type = store::trim(slot);
    if (type == "D" || type == "S") return std::nullopt;
    return "non e' D (ditta individuale) ne' S (societa'): \"" + type + "\"";
}

// A company is represented: record B names who signs for it.
std::optional<std::string> roleCodeFault(std::string_view slot) {
    const std::string role = store::trim(slot);
    if (store::val(role) == 0)
        return std::string("manca: una societa' indica il suo rappresentante, con il codice carica da 01 a 15");
    if (!onlyDigits(role) || role.size() > 2 || store::val(role) > 15)
        return "non e' un codice carica da 01 a 15: \"" + role + "\"";
    return std::nullopt;
}

// A natural person, whose record B names no representative.
bool personFirm(const Frontespizio& f) { return store::trim(f[2]) == "D"; }

// Refuses the value of `p` that its check does not take.
void check(const PositionalField& p, const Frontespizio& f) {
    const std::string& slot = f[static_cast<size_t>(p.field)];
    switch (p.check) {
        case ValueCheck::Listed:
            if (auto fault = p.listed(slot)) refuseField(p.positions, p.field, std::move(*fault));
            break;
        case ValueCheck::CompanyCode:
            if (noCode(slot)) break;
            [[fallthrough]];
        case ValueCheck::FiscalCode:
            if (auto fault = fiscalCodeFault(slot, p.check == ValueCheck::CompanyCode ? CodeForm::Number : p.form))
                refuseField(p.positions, p.field, std::move(*fault));
            break;
        case ValueCheck::Text:
            if (p.missing && store::isBlank(slot)) refuseField(p.positions, p.field, p.missing);
            break;
        case ValueCheck::Date:
            if (auto fault = dateFault(slot)) throw NotADate(p.positions, std::move(*fault), F(p.field));
            break;
        case ValueCheck::Count: countIn(p.positions, slot, F(p.field)); break;
        case ValueCheck::Phone:
        case ValueCheck::Made: break;
        case ValueCheck::None:
        case ValueCheck::Amount:
        case ValueCheck::Digits:
        case ValueCheck::Province:
        case ValueCheck::Sex:
        case ValueCheck::Code:
        case ValueCheck::DayMonth: throw std::logic_error("a check that records A and B do not make");
    }
}

// Checks the fields `record` checks, in their order; each field whatever
// the one before it gave when `checks` keeps the refusals.
void checkRecord(char record, const Frontespizio& f, RecordKit* checks) {
    for (const PositionalField& p : positionalFields()) {
        if (p.record != record || !checked(p, f)) continue;
        if (checks)
            checks->attempt([&] { check(p, f); });
        else
            check(p, f);
    }
}

}  // namespace

bool checked(const PositionalField& p, const Frontespizio& f) {
    switch (p.carried) {
        case Carried::Always: return true;
        case Carried::Person: return personFirm(f);
        case Carried::Company: return !personFirm(f);
        case Carried::Commitment: return commitmentSent(f);
        case Carried::InRecordB: break;
    }
    return false;
}

void checkSupplier(const Frontespizio& f) { checkRecord('A', f, nullptr); }

void checkSubstitute(const Frontespizio& f, RecordKit* checks) { checkRecord('B', f, checks); }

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
    // Exceptional events of the frontespizio, a count right-aligned, when
    // there are any; checked as such above.
    const CountReading events =
        readCount(std::string_view(f[static_cast<size_t>(kExceptionalEvents.source.n)]).substr(0, 2));
    if (events.kind == CountReading::Kind::Number && events.count.value > 0)
        b += leftPadded(events.count.digits, 2, ' ');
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
    using W = Carried;
    static constexpr PositionalField fields[] = {
        {'A', "A 21-22", 19, C::Listed, W::Always, {}, nullptr, supplierTypeFault},
        // The agent sending its own file, or the intermediary: record B's
        // codes.
        {'A', "A 23-38", 3, C::FiscalCode, W::InRecordB},
        {'A', "A 23-38", 20, C::FiscalCode, W::InRecordB},
        {'B', "", 2, C::Listed, W::Always, {}, nullptr, firmTypeFault},  // the firm type, which chooses the layout
        {'B', "B 2-17", 3, C::FiscalCode, W::Person, CodeForm::Person},
        {'B', "B 2-17", 3, C::FiscalCode, W::Company, CodeForm::Number},
        {'B', "B 93-116, 137-160", 5, C::Text},  // of a person, of a company
        {'B', "B 117-136, 161-184", 6, C::Text},
        {'B', "B 197-231", 8, C::Text},
        {'B', "B 297-308", 7, C::Phone},
        {'B', "B 327-328", 10, C::Listed, W::Company, {}, nullptr, roleCodeFault},
        {'B', "B 311-326", 9, C::FiscalCode, W::Company, CodeForm::Person},
        {'B', "B 329-352", 12, C::Text, W::Company, {}, "manca: una societa' indica il cognome del suo rappresentante"},
        {'B', "B 353-372", 13, C::Text, W::Company, {}, "manca: una societa' indica il nome del suo rappresentante"},
        {'B', "B 373-383", 11, C::CompanyCode, W::Company},
        {'B', "B 402-409", 14, C::Made},  // the count of records D written, once it is not blank
        {'B', "B 410", 16, C::Made},      // the mark of quadro CT
        {'B', "B 412-427", 20, C::FiscalCode, W::Commitment, CodeForm::Either},
        {'B', "B 428", 21, C::Listed, W::Commitment, {}, nullptr, commitmentTypeFault},
        {'B', kCommitmentDateField, 22, C::Date, W::Commitment},
        // The exceptional events are sent only above 0.
        {'B', kExceptionalEvents.field, kExceptionalEvents.source.n, C::Count},
    };
    return fields;
}

std::string recordZ(Supply supply, const RecordCounts& n) {
    const bool employee = supply == Supply::Employee;
    return "Z" + blanks(14) + digitsOf(n.b, 9) + digitsOf(employee ? n.c : 0, 9) + digitsOf(n.d, 9) +
           digitsOf(employee ? n.g : 0, 9) + digitsOf(employee ? 0 : n.h, 9) + digitsOf(0, 9);
}

}  // namespace telematic
