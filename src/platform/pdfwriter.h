#pragma once
// The one PDF writer of the program. The prints drive it with the same calls
// for every document:
//
//   PdfWriter pdf;
//   pdf.BeginDoc(outputPath);               // Windows path, e.g. c:\vonk\...\impt.pdf
//   pdf.SetFont("CourierNew", 8, 1, 0);
//   pdf.SetScale(3, 1.0);                   // centimetres
//   pdf.SetPaperSize(0, 0, 0);              // A4 portrait
//   pdf.SetMargins(0, 0, 0, 0, -1);
//   pdf.BeginPage(0);
//   pdf.ImportPage(templatePath, 1, 0, 0, 0, 0);
//   pdf.SetFont("CourierNew", 10, 1, 0);
//   pdf.SetColorText("Black");
//   pdf.DrawText(1.1, 4.2, text, 1);
//   pdf.EndPage();
//   if (pdf.EndDoc()) pdf.OpenDoc();       // OpenDoc checks it again anyway
//
// Every page is A4 portrait, 596 x 842 points, without margins. Coordinates
// are centimetres (72 / 2.54 points each) from the left edge and from the top
// edge down to the baseline of the text. Texts are Windows-1252 bytes, drawn
// as they stand in the standard Courier-Bold font with WinAnsiEncoding.
//
// Paths are Windows paths, as the prints build them, resolved under the data
// root like every other file of the program.
//
// Page templates are copied into the document once and shared by all the
// pages that draw them. A template that is missing or unreadable leaves its
// pages without background and the print goes on; EndDoc then names all such
// templates in one message.
//
// The document goes to a temporary file beside the target as it is made,
// each page compressed once it is finished and written out, so memory stays
// flat however many pages a print has. The pages' contents are compressed on
// threads of their own (as many as the cores, up to four; none on one core)
// while the next pages are drawn, and written in their order by the print's
// own thread, a few pages at most in hand: the file is the same bytes
// whatever the number of threads. The file is renamed into place only
// when EndDoc completes it, so a failed print leaves the previous file as it
// was. EndDoc says a failure itself.
//
// The templates are read and checked by pdftemplates.h, the pages are
// compressed by the pool of pagepool.h, and the objects go to the file
// through pdffile.h.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class PdfWriter {
public:
    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Starts a new document for the file at `winPath`, dropping any document
    // in hand. The file itself is written by EndDoc.
    void BeginDoc(const std::string& winPath);

    // Size in points of the texts drawn after it, whatever the scale. The
    // writer has one face, Courier Bold, the one the prints ask for with
    // ("CourierNew", size, 1, 0); name, style and flags are not looked at.
    void SetFont(const std::string& name, double size, int style, int flags);

    // Unit of every later coordinate: 3 is the centimetre, the writer's only
    // unit (and its default); `factor` multiplies the coordinates.
    void SetScale(int unit, double factor);

    // The writer knows only A4 portrait without margins, the prints' setting
    // (0, 0, 0) and (0, 0, 0, 0, -1); these keep it and change nothing.
    void SetPaperSize(int size, double width, double height);
    void SetMargins(double left, double top, double right, double bottom, int flags);
    // Mode 0: no initial view and no viewer preferences written.
    void SetPageView(int mode);
    void SetViewerPreferences(int flags);

    // Ends a page still open and appends a blank page, the current page from
    // now on. `number` 0 (the prints' value) appends; so does any other.
    void BeginPage(int number = 0);

    // Draws page `page` of the template PDF at `templateWinPath` on the
    // current page, beneath every text of the page, its top-left corner on
    // the page's and at its own size (the prints pass 0, 0, 0, 0 for
    // position and size; the writer places it no other way).
    void ImportPage(const std::string& templateWinPath, int page, double x, double y, double width, double height);

    // Text colour: the prints use "Black", the writer's only colour.
    void SetColorText(const std::string& colour);

    // Draws `text` on the current page with the left end of its baseline at
    // (x, y). `align` 1, the prints' value, is the only one: left-aligned.
    // Bytes below 0x20 (NUL-filled slots) print as blanks, so widths hold.
    // Without a page open nothing is drawn.
    void DrawText(double x, double y, const std::string& text, int align);

    // Ends the current page; without a page open it does nothing.
    void EndPage();

    // Ends a page still open (a document without pages gets one blank page),
    // writes the file and shows the message of missing templates, if any.
    // On failure it shows a critical message naming the file, leaves any
    // previous file untouched and returns false.
    bool EndDoc();

    // Asks the desktop's default viewer to show the file, without waiting;
    // only when the last EndDoc completed it. True when the viewer took it;
    // when no program opens it, now or once the desktop has tried, a message
    // names the file.
    bool OpenDoc();

    // Why the last EndDoc failed (Italian, Windows-1252); empty after success.
    const std::string& error() const;
    // Native path of the file the last EndDoc completed; empty otherwise.
    const std::filesystem::path& finishedFile() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Tests see each page's content stream as drawn, before it is compressed
// (an empty hook: none).
void setPageContentHook(std::function<void(std::string_view)> hook);

// Benchmarks and tests: how many threads compress the pages' contents (1:
// the print's own, as on one core; more: that many beside it); 0, the
// default, the machine's choice.
void setPageCompressionThreads(unsigned threads);

}  // namespace platform
