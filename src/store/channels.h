#pragma once
// Every channel of the record store by what it holds. A file a window keeps
// open has a channel no other reader opens meanwhile; the others are opened
// and closed around each use, so any two that may meet differ.
namespace store::channel {

// The record file of the data page in front (employee or self-employed file,
// the company file of the 770 pages): opened by the page load, kept open while
// the page is open and after it closes, until Esc or the next page load.
inline constexpr int kPageFile = 1;
// The payee file a print reads from the first record of its range to the
// last: the data page's channel, shared on purpose. The print dialogs, like
// the data pages, are shown modal from the section menus, so the two never
// meet.
inline constexpr int kPrintFile = kPageFile;
// The company file of an archive set (frontespizio, counters, quadro SX,
// the chooser's and the menus' reads, creation and limits): opened and closed
// around each read or write.
inline constexpr int kCompanyFile = 2;
// Payee files scanned from start to end by the certificate recount and the
// telematic run, while they read the company file.
inline constexpr int kScan = 3;
// The ATECO table, read by its picker.
inline constexpr int kAteco = 4;
// The intermediary register, read by its picker, by frontespizio page 2 and
// by the commitment print.
inline constexpr int kRegister = 5;
// The current-code file, read and rewritten.
inline constexpr int kCurrentCode = 6;
// Import sources of the substitute's data.
inline constexpr int kImportSource = 7;
// The withholding-rows file, read by the 770 print and rewritten with its
// marks once the print is complete: a channel of its own, so the rows never
// meet the company file the same run reads.
inline constexpr int kWithholdingRows = 8;
// The drive file, read at start-up and again when a page or a print opens.
inline constexpr int kDriveFile = 10;
// The comuni table (birth data and the comune picker): the drive file's
// channel, shared on purpose. Each is opened and closed around its own read
// and neither is read while the other is open.
inline constexpr int kComuni = kDriveFile;

}  // namespace store::channel
