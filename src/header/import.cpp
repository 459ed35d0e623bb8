/*
 * Fills the first front page from another program's company master file. One function lists the
 * companies found for a source; applying a picked row reopens that company's file, cuts fields at
 * fixed positions that partly differ between sources, and puts them into the shared field table
 * and then into the page's boxes. No record is written here, so the page's own save must follow to
 * keep the data. The files are read one at a time through a single channel, closed again before
 * the next is opened.
 */
#include "header/import.h"

#include <tuple>
#include <vector>

#include "archive/cuheader.h"
#include "platform/winpath.h"
#include "store/channels.h"
#include "store/checks.h"
#include "store/picklist.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace header {
namespace {

constexpr int kChannel = store::channel::kImportSource;

// A character used as a small number: its code.
int codeAt(const std::string& rec, int pos) { return static_cast<unsigned char>(store::midFit(rec, pos, 1)[0]); }

// 5 gives 05 and 12 gives 12, while 0 gives empty text.
std::string caricaOf(int code) {
    if (code == 0) return {};
    return (code < 10 ? "0" : "") + store::digits(code);
}

// Record r of the file open on the import channel, or nothing.
bool readSource(int r, std::string& rec) {
    rec = store::readAt(r);
    return !store::lastFailed();
}

}  // namespace

ImportSource importSourceOf(const std::string& box24) {
    const double v = store::val(box24);
    // Only 2 and 3 select another source; everything else falls to payroll.
    if (v == 2) return ImportSource::MaritimePayroll;
    if (v == 3) return ImportSource::Accounting;
    return ImportSource::Payroll;
}

std::string previousYearExtension() {
    // Year 2024 gives 2023, whose last three digits make .023.
    return "." + store::mid(store::digits(store::intVal(store::shared().yearText) - 1), 2, 3);
}

int lastImportCode(ImportSource source) { return source == ImportSource::Payroll ? 999 : 499; }

std::string importCompanyPath(ImportSource source, int code) {
    // The code is not zero-padded: payroll code 12 with extension .023 gives folder 12 and file
    // dittp12.023.
    const std::string n = store::digits(code);
    const char* folder = source == ImportSource::Payroll           ? "\\vonk\\paghe\\"
                         : source == ImportSource::MaritimePayroll ? "\\vonk\\pagmar\\"
                                                                   : "\\vonk\\coge\\";
    const char* stem = source == ImportSource::Accounting ? "\\dittg" : "\\dittp";
    return store::shared().dataDrive + folder + n + stem + n + previousYearExtension();
}

void buildImportPick(ImportSource source) {
    std::vector<std::string> rows;
    for (int n = 1; n <= lastImportCode(source); ++n) {
        const std::string path = importCompanyPath(source, n);
        if (!platform::fileExists(path)) continue;
        if (!store::openChannel(kChannel, path, kSourceRecord, true)) continue;
        std::string rec;
        // The code goes into the first three characters because applyImportChoice reads it back
        // from there. Files without a leading $ are passed over.
        if (readSource(1, rec) && rec[0] == '$')
            rows.push_back(store::pad(store::digits(n), 3) + " " + store::midFit(rec, 3, 34));
        store::closeChannel(kChannel);
    }
    store::fillPickList(rows);
}

std::pair<std::string, std::string> splitCompanyName(const std::string& name) {
    // The 34-character name gives 24 plus 10 characters; 14 blanks bring the second part to the 24
    // of field 6.
    return {store::midFit(name, 1, 24), store::midFit(name, 25, 10) + store::blanks(14)};
}

std::pair<std::string, std::string> splitPersonName(const std::string& name) {
    for (int i = 1; i <= 24 && i <= static_cast<int>(name.size()); ++i) {
        const char c = name[static_cast<size_t>(i - 1)];
        // A hyphen splits anywhere in the first 24 characters, a blank only from the fourth on, so
        // AB CDEF GHI gives AB CDEF and GHI. With no such mark the name is cut by length.
        if (c == '-' || (c == ' ' && i >= 4))
            return {store::pad(store::mid(name, 1, i - 1), 24), store::pad(store::mid(name, i + 1, 24), 24)};
    }
    return splitCompanyName(name);
}

ImportOutcome applyImportChoice(ImportSource source, SubstitutePage& page, const store::Picked& choice) {
    store::SharedState& s = store::shared();
    ImportOutcome out;
    if (!choice) return out;
    const std::string code = store::digits(store::intVal(store::mid(choice->text, 1, 3)));
    if (!store::openChannel(kChannel, importCompanyPath(source, static_cast<int>(store::intVal(code))), kSourceRecord,
                            true))
        return out;
    std::string firm;
    if (!readSource(1, firm)) {
        store::closeChannel(kChannel);
        return out;
    }
    // Up to here a failure leaves the page and the table untouched; from here on both are changed.
    out.applied = true;

    Boxes& tx = page.tx;
    store::FieldTable& f = s.fieldTable;
    const bool accounting = source == ImportSource::Accounting;
    // The byte value 1, not the digit character, marks a company.
    const bool company = codeAt(firm, 2) == 1;
    const std::string name = store::midFit(firm, 3, 34);
    tx[0] = code;

    f[1] = "0";
    f[2] = company ? "S" : "D";
    f[3] = store::midFit(firm, 134, 16);
    if (company) {
        // Payroll has a company's VAT number at 134, the other two sources at 150. Five blanks
        // fill up the 16 characters of field 3.
        const int vatAt = source == ImportSource::Payroll ? 134 : 150;
        f[3] = store::midFit(firm, vatAt, 11) + store::blanks(5);
    }
    f[7] = accounting ? store::midFit(firm, 236, 12) : store::midFit(firm, 295, 12);
    f[8] = store::midFit(firm, 260, 35);
    f[27] = accounting ? store::midFit(firm, 224, 6) : store::midFit(firm, 238, 6);
    f[28] = store::midFit(firm, 66, 16) + store::blanks(8);
    f[29] = store::midFit(firm, 82, 2);
    f[31] = store::midFit(firm, 37, 24);
    f[30] = store::midFit(firm, 61, 5);
    tx[49] = store::digits(codeAt(firm, 109));
    f[49] = tx[49];
    std::tie(f[5], f[6]) = company ? splitCompanyName(name) : splitPersonName(name);

    if (accounting) {
        f[44] = code;
        f[24] = "3";
    } else {
        f[25] = code;
        f[24] = tx[24];
        if (company && tx[24].empty()) f[24] = " ";
        // Only the payroll sources run this check; a failure does not stop the import but asks for
        // the focus on the box.
        const bool passed = company ? store::checkVatNumber(f[3]) : store::checkFiscalCode(f[3]);
        out.focusFiscalCode = !passed;
    }

    // The representative: always in the accounting master, only for companies
    // in the payroll ones.
    std::string rep;
    // The representative is in record 10 of the accounting file and record 7 of the payroll ones.
    if ((accounting || company) && readSource(accounting ? 10 : 7, rep)) {
        f[9] = store::midFit(rep, 14, 16);
        f[12] = store::midFit(rep, 30, 24);
        f[13] = store::midFit(rep, 54, 24);
        f[10] = caricaOf(codeAt(rep, 177));
    }
    store::closeChannel(kChannel);

    // Fields 18 to 23, which belong to the intermediary's page, are not copied.
    for (int i = 1; i <= 17; ++i) tx[static_cast<size_t>(i)] = f[static_cast<size_t>(i)];
    for (int i = 24; i <= 32; ++i) tx[static_cast<size_t>(i)] = f[static_cast<size_t>(i)];
    tx[45] = f[45];
    if (accounting) tx[44] = code;
    page.nameLine = f[5] + f[6];
    return out;
}

}  // namespace header
