#include "platform/pdfwriter.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "platform/pagepool.h"
#include "platform/pdffile.h"
#include "platform/pdfsyntax.h"
#include "platform/pdftemplates.h"
#include "platform/viewer.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using pdfsyntax::appendInt;
using pdfsyntax::num;
using pdfsyntax::putNum;

constexpr double kPointsPerCm = 72.0 / 2.54;

// Object numbers the writer gives itself; the others come in order of use.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kFont = 3;

// A literal string that shows the bytes exactly: the delimiters and the
// backslash escaped, everything outside printable ASCII in octal, so the
// content stream stays plain ASCII and no text can end the string early.
void appendLiteral(std::string& out, const std::string& text) {
    out += '(';
    const char* s = text.data();
    size_t plain = 0;  // the first byte not yet appended
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7f && c != '(' && c != ')' && c != '\\') continue;  // as it stands
        out.append(s + plain, i - plain);
        plain = i + 1;
        if (c < 0x20) {
            out += ' ';  // NUL-filled slots and control bytes: blanks of the same width
        } else if (c < 0x7f) {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            const char oct[4] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                 static_cast<char>('0' + (c & 7))};
            out.append(oct, 4);
        }
    }
    out.append(s + plain, text.size() - plain);
    out += ')';
}

std::function<void(std::string_view)>& pageContentHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

unsigned& compressionThreads() {
    static unsigned n = 0;
    return n;
}

}  // namespace

// The document goes to its temporary file as it is made: each object once
// complete, each page once finished and compressed (the few pages still with
// the workers written before anything that follows them), so what is held
// meanwhile is one offset per object and one object number per page,
// whatever the length of the print. The page tree, the catalog and the
// cross-reference table close the file at the end.
struct PdfWriter::Impl {
    std::string target;  // Windows path given to BeginDoc
    bool open = false;   // a document is in hand
    PdfFile file;
    std::vector<uint32_t> pages;  // page objects in order
    std::string version = "1.3";

    double fontSize = 8;
    double unit = kPointsPerCm;

    bool pageOpen = false;
    std::string under;                           // templates of the current page: drawn first
    std::string text;                            // its texts
    std::string textSize;                        // the size the page's texts were last given
    double textSizeValue = 0;                    // the font size that text was made of
    std::vector<const Template*> pageTemplates;  // drawn on the current page
    std::string content;                         // the page being finished

    Templates templates;
    // One resource dictionary for all the pages that draw the same templates.
    std::map<std::string, int> resources;

    std::string error;
    fs::path finished;

    void begin(const std::string& winPath);
    int pageResources();
    void finishPage();
    bool write();
};

void PdfWriter::Impl::begin(const std::string& winPath) {
    target = winPath;
    open = true;
    file.open(target, pageWorkers(compressionThreads()));
    file.object(kFont, "<</Type/Font/Subtype/Type1/BaseFont/Courier-Bold/Encoding/WinAnsiEncoding>>");
}

int PdfWriter::Impl::pageResources() {
    std::string key;
    for (const Template* t : pageTemplates) key += t->resourceName;
    if (auto it = resources.find(key); it != resources.end()) return it->second;
    std::string res = "<</Font<</F1 3 0 R>>";
    if (!pageTemplates.empty()) {
        res += "/XObject<<";
        for (const Template* t : pageTemplates) {
            res += t->resourceName;
            res += ' ';
            appendInt(res, static_cast<uint64_t>(t->object));
            res += " 0 R";
        }
        res += ">>";
    }
    res += ">>";
    const int n = file.newObject();
    file.object(n, res);
    return resources[key] = n;
}

void PdfWriter::Impl::finishPage() {
    content = under;
    if (!text.empty()) {
        content += "BT\n0 g\n";
        content += text;
        content += "ET\n";
    }
    if (pageContentHook()) pageContentHook()(content);
    const int res = pageResources();
    const int contents = file.newObject();
    const int page = file.newObject();
    pages.push_back(static_cast<uint32_t>(page));
    file.page(res, contents, page, content);
    pageOpen = false;
    under.clear();
    text.clear();
    textSize.clear();
    pageTemplates.clear();
}

bool PdfWriter::Impl::write() {
    {
        PdfFile::Object treeObject = file.beginObject(kPageTree);
        std::string tree = "<</Type/Pages/Count ";
        appendInt(tree, pages.size());
        tree += "/Kids[";
        for (uint32_t p : pages) {
            if (p != pages.front()) tree += ' ';
            appendInt(tree, p);
            tree += " 0 R";
            if (tree.size() > (1u << 16)) {
                treeObject.put(tree);
                tree.clear();
            }
        }
        tree += "]>>";
        treeObject.put(tree);
    }
    file.object(kCatalog, "<</Type/Catalog/Pages 2 0 R>>");
    // The version is set at the end, when a template asks for a later one.
    if (!file.finish(kCatalog, version)) return false;
    finished = file.target();
    return true;
}

PdfWriter::PdfWriter() : d(std::make_unique<Impl>()) {}
PdfWriter::~PdfWriter() = default;

void PdfWriter::BeginDoc(const std::string& winPath) {
    const double size = d->fontSize;
    const double unit = d->unit;
    d = std::make_unique<Impl>();
    d->fontSize = size;
    d->unit = unit;
    d->begin(winPath);
}

void PdfWriter::SetFont(const std::string&, double size, int, int) { d->fontSize = size; }

void PdfWriter::SetScale(int, double factor) { d->unit = kPointsPerCm * factor; }

void PdfWriter::SetPaperSize(int, double, double) {}
void PdfWriter::SetMargins(double, double, double, double, int) {}
void PdfWriter::SetPageView(int) {}
void PdfWriter::SetViewerPreferences(int) {}

void PdfWriter::BeginPage(int) {
    if (!d->open) return;
    if (d->pageOpen) d->finishPage();
    d->pageOpen = true;
}

void PdfWriter::ImportPage(const std::string& templateWinPath, int page, double, double, double, double) {
    if (!d->pageOpen) return;
    const Template& t = d->templates.load(templateWinPath, page, d->file);
    if (!t.usable) return;
    if (t.pdfVersion > d->version) d->version = t.pdfVersion;
    d->under += t.placement;
    if (std::find(d->pageTemplates.begin(), d->pageTemplates.end(), &t) == d->pageTemplates.end())
        d->pageTemplates.push_back(&t);
}

void PdfWriter::SetColorText(const std::string&) {}

void PdfWriter::DrawText(double x, double y, const std::string& text, int) {
    if (!d->pageOpen) return;
    // The size is written again only when its text changes.
    if (d->fontSize != d->textSizeValue || d->textSize.empty()) {
        const std::string size = num(d->fontSize);
        if (size != d->textSize) {
            d->text += "/F1 ";
            d->text += size;
            d->text += " Tf\n";
            d->textSize = size;
        }
        d->textSizeValue = d->fontSize;
    }
    char place[80] = "1 0 0 1 ";
    char* p = putNum(place + 8, x * d->unit);
    *p++ = ' ';
    p = putNum(p, PdfFile::kPageHeight - y * d->unit);
    d->text.append(place, std::copy_n(" Tm ", 4, p));
    appendLiteral(d->text, text);
    d->text.append(" Tj\n", 4);
}

void PdfWriter::EndPage() {
    if (d->pageOpen) d->finishPage();
}

bool PdfWriter::EndDoc() {
    if (!d->open) {
        d->error = "Nessuna stampa da completare";
        d->finished.clear();
        return false;
    }
    if (d->pageOpen) d->finishPage();
    if (d->pages.empty()) {
        d->pageOpen = true;
        d->finishPage();
    }
    d->error.clear();
    d->finished.clear();
    bool ok = false;
    try {
        ok = d->write();
    } catch (const std::exception&) {
        ok = false;
    }
    // The document is done either way: a file not completed goes.
    d->file.close();
    d->open = false;
    const std::vector<std::string> missing = d->templates.missing();
    d->templates.clear();
    d->resources.clear();
    std::vector<uint32_t>().swap(d->pages);
    if (!missing.empty()) {
        std::string names, onDisk;
        for (const auto& n : missing) {
            names += (names.empty() ? "" : ", ") + n;
            if (auto shown = shownPath(n)) onDisk += (onDisk.empty() ? "\nSul disco: " : ", ") + *shown;
        }
        notice((missing.size() == 1 ? "Modello di stampa mancante o illeggibile: "
                                    : "Modelli di stampa mancanti o illeggibili: ") +
               names + onDisk);
    }
    if (!ok) {
        d->error = "Impossibile scrivere il file: " + d->target + onDisk(d->target);
        critical(d->error);
    }
    return ok;
}

bool PdfWriter::OpenDoc() {
    if (d->finished.empty()) return false;
    return openInViewer(d->finished);
}

const std::string& PdfWriter::error() const { return d->error; }
const fs::path& PdfWriter::finishedFile() const { return d->finished; }

void setPageContentHook(std::function<void(std::string_view)> hook) { pageContentHook() = std::move(hook); }

void setPageCompressionThreads(unsigned threads) { compressionThreads() = threads; }

}  // namespace platform
