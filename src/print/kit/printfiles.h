#pragma once
// What every certificate print reads and writes around its pages: the
// frontespizio table of the print dialog, the range of payee records, the
// payee records it prints, the folders of the templates and of the output,
// and the opening and closing calls of the document.
#include <functional>
#include <string>

#include "store/config.h"
#include "store/layout.h"

namespace platform {
class PdfWriter;
}

namespace printkit {

struct Tables;

// The frontespizio table of a print dialog: company record 1 at F1 to F49
// and record 3 at F50 to F109, each slot as archive::cutFrontespizio gives
// it; the other entries stay empty.
using FrontTable = store::FieldTable;

// The program's folder, where the certificate PDFs go, and the page templates
// beside it: the store's, named here for the prints.
using store::programFolder;
using store::templatePath;

// The rule of the substitute's fiscal code, on a table whose record 3 is in
// use: with 11 characters (trimmed) a stato società F55 and a situazione F57
// worth 0 become "1" and "6"; with 16, F55, F56 and F57 become blanks.
void applySubstituteCodeRule(FrontTable& front);
// Records 1 and 3 of the current set's company file, read without creating
// anything (no set, or a record 1 that cannot be read, gives the blank
// records), then the rule above when record 3 is in use. The shared
// substitute name becomes F5 & F6 as cut, the current employee 1.
void loadFrontespizio(FrontTable& front);

// What a CU print dialog shows when it opens. Its load reads the data drive
// and the current-code file again, then the counters record and the
// frontespizio of the set.
enum class Payees { Employees, SelfEmployed };
struct DialogStart {
    FrontTable front{};
    std::string kind;         // the CU kind of the counters record
    int lastRecord = 0;       // the record limit of the payees printed
    std::string name;         // F5 and F6, each without leading blanks
    std::string releaseDate;  // F26 as stored
};
DialogStart startPrintDialog(Payees payees);

// The records "Dal record" and "Al record" ask for, rounded to whole numbers
// (a half to the even one): the first is the value before it rounded, plus 1
// ("4.5" gives 5), and at least 1; the last is its own value rounded, at most
// 32767. An empty range has last < first.
struct Range {
    int first = 1;
    int last = 0;
};
Range printRange(const std::string& from, const std::string& to);

// A record to print: read without failure, holding the active mark, and not
// "$" followed by nine blanks (a payee whose fiscal code starts with nine
// blanks counts as empty).
bool isPrintable(const std::string& record);

// Visits, in record order, every record of the range of a payee file that is
// to be printed: `visit` gets its number and its text, the one read of it
// the run makes (the text lasts until the visit returns). The file is
// opened only to read: a missing file prints nobody and is not created. A
// record whose read fails is passed over (the store has said why). The scan
// stops at the records the file holds. The channel is closed at the end.
// Gives the number of records visited.
int forEachPrintable(const std::string& path, int recordLength, Range range,
                     const std::function<void(int n, const std::string& record)>& visit);

// The payee in hand of a print run, in tables of the run's own: the shared
// field tables are never touched by a print.
struct PayeeTables {
    store::FieldTable first{};
    store::FieldTable second{};
};
// An employee record cut into both tables, entry 176 with the pension-code
// rule (archive::cutEmployeeRecord).
void cutEmployee(const std::string& record, PayeeTables& payee);

// What a print does with each payee: `cut` puts the record the scan read
// into the run's tables, with whatever the print changes in memory before
// its pages (the ordinary CU's zero blanking); then `draw` draws the pages,
// which only read the tables.
struct PayeePrint {
    std::function<void(const std::string& record, PayeeTables& payee)> cut;
    std::function<void(platform::PdfWriter& pdf, const Tables& tables)> draw;
};

// What a print run did.
struct PrintRun {
    bool written = false;  // the file is complete and went to the viewer
    int payees = 0;        // payees printed
};
// The run of every certificate print: the document begun at `outputPath`,
// each record of the range to print cut and drawn by `print`, the document
// finished. The tables hold `front` and the payee in hand.
PrintRun printPayees(const FrontTable& front, const std::string& payeeFile, int recordLength, Range range,
                     const std::string& outputPath, const PayeePrint& print);

// The calls every print opens its document with, for the file at
// `outputPath` (a Windows path).
void beginDocument(platform::PdfWriter& pdf, const std::string& outputPath);
// Ends the document and, only when it was written, runs `whenWritten` (what
// a print may change only once its output is complete) and hands the file
// to the viewer. A file that could not be written has been told by the
// writer; the previous one stays. True when written.
bool finishDocument(platform::PdfWriter& pdf, const std::function<void()>& whenWritten = {});

}  // namespace printkit
