/*
 * Reads what a certificate print needs before its pages, runs the loop over the payee records and
 * opens and closes the PDF around it. startPrintDialog supplies the values a dialog starts from,
 * and printRange turns its two range texts into record numbers. printPayees ties the rest
 * together: beginDocument, then forEachPrintable handing each usable record to the print's own cut
 * and draw, then finishDocument. The current code, the channel and the substitute name travel
 * through shared state, so the order of the reads matters.
 */
#include "print/kit/printfiles.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/counters.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "platform/pdfwriter.h"
#include "platform/winpath.h"
#include "print/kit/pagetable.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace printkit {
namespace {

constexpr int kPrintChannel = store::channel::kPrintFile;
constexpr int kLastRecordNumber = 32767;  // record numbers are 16-bit

// A range box as the prints take it: its value rounded, a half to the even
// neighbour, held to what a record number can be.
int recordNumberOf(double value) {
    const double v = std::nearbyint(value);
    // Not-a-number fails both comparisons and becomes 0; everything that rounds below zero becomes
    // -1, whatever its size. The upper limit below is tested before the cast, because converting a
    // double that an int cannot hold is undefined.
    if (!(v >= 0)) return v < 0 ? -1 : 0;
    return v > kLastRecordNumber ? kLastRecordNumber : static_cast<int>(v);
}

std::string companyRecord(const std::string& code, int n) {
    if (!archive::archiveSetChosen()) return {};
    return archive::readCompanyRecord(code, n, archive::Spelling::Pages).value_or(std::string());
}

}  // namespace

void applySubstituteCodeRule(FrontTable& front) {
    const size_t code = store::trim(front[3]).size();
    if (code == 11) {
        // Tested by value, so an entry already holding another number is kept; a code of neither
        // length leaves all three entries alone.
        if (store::val(front[55]) == 0) front[55] = "1";
        if (store::val(front[57]) == 0) front[57] = "6";
    } else if (code == 16) {
        front[55] = " ";
        front[56] = "  ";
        front[57] = " ";
    }
}

void loadFrontespizio(FrontTable& front) {
    archive::FrontespizioRead read;
    if (archive::archiveSetChosen())
        read = archive::readFrontespizio(archive::currentCode(), archive::Spelling::Pages, front);
    if (!read.read)
        archive::cutFrontespizio({}, {}, front);  // no set, or record 1 unread: the blank records
    else if (read.record3InUse)
        applySubstituteCodeRule(front);
    store::SharedState& s = store::shared();
    s.substituteName = front[5] + front[6];
    s.currentEmployee = 1;
}

DialogStart startPrintDialog(Payees payees) {
    store::SharedState& s = store::shared();
    store::readDataDrive();
    s.fileExtension = "." + store::mid(s.yearText, 2, 3);
    // Has to come before companyRecord and loadFrontespizio, which both work from the current
    // code.
    archive::readCurrentCodeFile();

    DialogStart d;
    const std::string counters = companyRecord(archive::currentCode(), archive::kCountersRecord);
    const archive::Counters c = archive::parseCounters(counters);
    d.kind = c.kind;
    d.lastRecord = archive::limitOf(payees == Payees::Employees ? c.employees : c.selfEmployed);
    loadFrontespizio(d.front);
    d.name = store::trimLeft(d.front[5]) + store::trimLeft(d.front[6]);
    d.releaseDate = d.front[26];
    return d;
}

Range printRange(const std::string& from, const std::string& to) {
    Range r;
    // The run counts from the record before the first, rounded, so a half
    // rounds from there: "4.5" starts at 5.
    r.first = std::max(1, recordNumberOf(store::val(from) - 1) + 1);
    // Unlike the first, the last is rounded directly: "4.5" gives 4, so a range from "4.5" to
    // "4.5" is 5 to 4 and prints nobody.
    r.last = recordNumberOf(store::val(to));
    return r;
}

bool isPrintable(const std::string& record) {
    return archive::isActiveRecord(record) && record.compare(0, 10, "$         ") != 0;
}

int forEachPrintable(const std::string& path, int recordLength, Range range,
                     const std::function<void(int n, const std::string& record)>& visit) {
    if (range.last < range.first || !platform::fileExists(path)) return 0;
    if (!store::openChannel(kPrintChannel, path, recordLength, true)) {
        store::closeChannel(kPrintChannel);
        return 0;
    }
    // A range may ask for records up to 32767; with 40 records held, the scan ends at 40.
    const int last = std::min(range.last, store::recordsHeld(kPrintChannel));
    int visited = 0;
    store::SharedState& s = store::shared();
    for (int n = range.first; n <= last; ++n) {
        // Set again on every turn: readAt gets only a record number, and visit may run anything
        // between two reads.
        s.currentChannel = kPrintChannel;
        const std::string& record = store::readAt(n);
        // The failure is tested first, so the text left by a failed read is never judged as a
        // payee.
        if (store::lastFailed() || !isPrintable(record)) continue;
        visit(n, record);
        ++visited;
    }
    store::closeChannel(kPrintChannel);
    return visited;
}

void cutEmployee(const std::string& record, PayeeTables& payee) {
    archive::cutEmployeeRecord(record, payee.first, payee.second);
}

PrintRun printPayees(const FrontTable& front, const std::string& payeeFile, int recordLength, Range range,
                     const std::string& outputPath, const PayeePrint& print) {
    // Allocated once for the run and refilled by each cut; `tables` keeps pointing at the same two
    // tables, so draw sees the new payee without any rebuilding.
    const auto payee = std::make_unique<PayeeTables>();
    const Tables tables{&front, &payee->first, &payee->second};
    platform::PdfWriter pdf;
    beginDocument(pdf, outputPath);
    PrintRun run;
    run.payees = forEachPrintable(payeeFile, recordLength, range, [&](int, const std::string& record) {
        print.cut(record, *payee);
        print.draw(pdf, tables);
    });
    // Reached with no payee visited as well, so `written` can be true while `payees` is 0.
    run.written = finishDocument(pdf);
    return run;
}

void beginDocument(platform::PdfWriter& pdf, const std::string& outputPath) {
    pdf.SetPageView(0);
    pdf.BeginDoc(outputPath);
    pdf.SetFont("CourierNew", 8, 1, 0);
    pdf.SetScale(3, 1.0);
    pdf.SetPaperSize(0, 0, 0);
    pdf.SetMargins(0, 0, 0, 0, -1);
    pdf.SetPageView(0);
    pdf.SetViewerPreferences(0);
}

bool finishDocument(platform::PdfWriter& pdf, const std::function<void()>& whenWritten) {
    if (!pdf.EndDoc()) return false;
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (whenWritten) whenWritten();
    pdf.OpenDoc();
    return true;
}

}  // namespace printkit
