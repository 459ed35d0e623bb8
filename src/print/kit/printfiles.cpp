#include "print/kit/printfiles.h"

#include <algorithm>
#include <cmath>

#include "archive/counters.h"
#include "archive/cuheader.h"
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
    if (!(v >= 0)) return v < 0 ? -1 : 0;
    return v > kLastRecordNumber ? kLastRecordNumber : static_cast<int>(v);
}

std::string companyRecord(const std::string& code, int n) {
    if (!archive::archiveSetChosen()) return {};
    return archive::readCompanyRecord(code, n, archive::Spelling::Pages).value_or(std::string());
}

}  // namespace

void cutFrontespizio(FrontTable& front, const std::string& record1, const std::string& record3) {
    store::cutFields(record1, archive::cuHeaderLayout().first(kFrontLastCu), front);
    // The prints take record 3 up to F102.
    const auto slots770 = archive::front770Layout().first(kFrontLast770 - kFrontFirst770 + 1);
    if (!archive::isActiveRecord(record3)) {
        for (const store::Field& f : slots770) front[static_cast<size_t>(f.slot)] = store::blanks(f.width);
        return;
    }
    store::cutFields(record3, slots770, front);
    applySubstituteCodeRule(front);
}

void applySubstituteCodeRule(FrontTable& front) {
    const size_t code = store::trim(front[3]).size();
    if (code == 11) {
        if (store::val(front[55]) == 0) front[55] = "1";
        if (store::val(front[57]) == 0) front[57] = "6";
    } else if (code == 16) {
        front[55] = " ";
        front[56] = "  ";
        front[57] = " ";
    }
}

void loadFrontespizio(FrontTable& front) {
    const std::string code = archive::currentCode();
    cutFrontespizio(front, companyRecord(code, 1), companyRecord(code, archive::kFront770Record));
    store::SharedState& s = store::shared();
    s.substituteName = front[5] + front[6];
    s.currentEmployee = 1;
}

DialogStart startPrintDialog(Payees payees) {
    store::SharedState& s = store::shared();
    store::readDataDrive();
    s.fileExtension = "." + store::mid(s.yearText, 2, 3);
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
    r.last = recordNumberOf(store::val(to));
    return r;
}

bool isPrintable(const std::string& record) {
    return archive::isActiveRecord(record) && record.compare(0, 10, "$         ") != 0;
}

int forEachPrintable(const std::string& path, int recordLength, Range range, const std::function<void(int)>& visit) {
    if (range.last < range.first || !platform::fileExists(path)) return 0;
    if (!store::openChannel(kPrintChannel, path, recordLength, true)) {
        store::closeChannel(kPrintChannel);
        return 0;
    }
    const int last = std::min(range.last, store::recordsHeld(kPrintChannel));
    int visited = 0;
    store::SharedState& s = store::shared();
    for (int n = range.first; n <= last; ++n) {
        s.currentChannel = kPrintChannel;
        const std::string& record = store::readAt(n);
        if (store::lastFailed() || !isPrintable(record)) continue;
        visit(n);
        ++visited;
    }
    store::closeChannel(kPrintChannel);
    return visited;
}

bool readEmployeeForPrint(int n) {
    store::SharedState& s = store::shared();
    const std::string path = archive::employeeFile(archive::currentCode(), archive::Spelling::Pages);
    const bool held = store::isOpen(kPrintChannel) && s.pathTable[kPrintChannel] == path &&
                      s.recordLength[kPrintChannel] == archive::kEmployeeLength;
    if (!held) {
        if (!platform::fileExists(path) || !store::openChannel(kPrintChannel, path, archive::kEmployeeLength, true))
            return false;
    }
    s.currentChannel = kPrintChannel;
    s.recordNumber = n;
    return archive::readEmployeeRecord();
}

PrintRun printPayees(const FrontTable& front, const std::string& payeeFile, int recordLength, Range range,
                     const std::string& outputPath,
                     const std::function<bool(platform::PdfWriter&, Tables&, int n)>& payee) {
    store::SharedState& s = store::shared();
    Tables tables{&front, &s.fieldTable, &s.secondFieldTable};
    platform::PdfWriter pdf;
    beginDocument(pdf, outputPath);
    PrintRun run;
    forEachPrintable(payeeFile, recordLength, range, [&](int n) {
        if (payee(pdf, tables, n)) ++run.payees;
    });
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
    if (whenWritten) whenWritten();
    pdf.OpenDoc();
    return true;
}

}  // namespace printkit
