#pragma once
// Small page templates made on the spot, as the official ones are not part of
// the program.
#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class PdfWriter;
}

namespace pdffixture {

// A number of a page's content or of pdftotext's output, which never follow
// the locale (qpdf's own numeric value of a real does).
double number(const std::string& s);

// Writes a one-page PDF of `width` x `height` points whose content stream is
// `content`; the content may use the font /F1 (Helvetica).
void writeTemplate(const std::filesystem::path& file, const std::string& content, double width = 596,
                   double height = 842);

// Content of about `bytes` bytes of scattered rectangles that compresses
// poorly, for a template of a realistic size.
std::string bulkyContent(size_t bytes);

// The opening calls every print makes, for the file at `outWinPath`.
void beginPrint(platform::PdfWriter& pdf, const std::string& outWinPath);

// `pages` pages over one template, each with the texts of a payee's page
// (fiscal code, module label, `rows` amounts).
void payeePages(platform::PdfWriter& pdf, const std::string& templateWinPath, int pages, int rows);

// A template that names itself: its page draws "MARK " & `name`, followed by
// `bulk` bytes of drawing, so a print's page shows which template it lies on.
void writeMarkedTemplate(const std::filesystem::path& file, const std::string& name, size_t bulk = 0);

// The texts a page of our writer draws, read back from its content stream:
// baseline start in points from the bottom-left corner, font size in points
// and the bytes of the string (escapes undone).
struct Drawn {
    double x, y, size;
    std::string text;
};
struct PrintedPage {
    std::string marker;  // the name of the marked template beneath, or ""
    std::vector<Drawn> texts;
};
std::vector<PrintedPage> printedPages(const std::filesystem::path& file);

// Words as poppler lays them out (pdftotext -bbox, poppler-utils): UTF-8 text
// and box in points from the top-left corner, page by page in order, each
// with the number of its page (from 1).
struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;
    int page = 0;
};
std::vector<Word> popplerWords(const std::filesystem::path& file);

}  // namespace pdffixture
