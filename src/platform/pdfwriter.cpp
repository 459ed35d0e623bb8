#include "platform/pdfwriter.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/codec.h"
#include "platform/messages.h"
#include "platform/replacingfile.h"
#include "platform/viewer.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr double kPageWidth = 596;
constexpr double kPageHeight = 842;
constexpr double kPointsPerCm = 72.0 / 2.54;

// A number in content-stream syntax. Always the C form whatever the locale,
// and never a value a reader would refuse (PDF 1.3 readers stop at 32767).
std::string num(double v) {
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, -32767.0, 32767.0);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    std::string s(buf, end);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// A literal string that shows the bytes exactly: the delimiters and the
// backslash escaped, everything outside printable ASCII in octal, so the
// content stream stays plain ASCII and no text can end the string early.
std::string literal(const std::string& text) {
    std::string out = "(";
    for (unsigned char c : text) {
        if (c < 0x20) c = ' ';  // NUL-filled slots and control bytes: blanks of the same width
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char oct[5];
            std::snprintf(oct, sizeof oct, "\\%03o", c);
            out += oct;
        }
    }
    out += ')';
    return out;
}

// A template page turned into a form XObject of the document, or nothing when
// the file could not be used.
struct Template {
    bool usable = false;
    std::string resourceName;  // "/T1", "/T2"... in the page resources
    std::string placement;     // content that draws it on a page
    QPDFObjectHandle form;
};

}  // namespace

struct PdfWriter::Impl {
    std::string target;  // Windows path given to BeginDoc
    std::unique_ptr<QPDF> doc;
    QPDFObjectHandle font;
    std::string minVersion = "1.3";

    double fontSize = 8;
    double unit = kPointsPerCm;

    bool pageOpen = false;
    std::string under;  // templates of the current page: drawn first
    std::string text;   // its texts
    std::string textSize;
    std::vector<const Template*> pageTemplates;  // drawn on the current page
    int pageCount = 0;

    std::map<std::string, Template> byFile;   // by page number and native path
    std::map<std::string, Template*> byText;  // by page number and path as given
    std::vector<std::string> missing;         // in the order first met
    // One resource dictionary for all the pages that draw the same templates.
    std::map<std::string, QPDFObjectHandle> resources;

    std::string error;
    fs::path finished;

    const Template& load(const std::string& winPath, int page);
    QPDFObjectHandle pageResources();
    void finishPage();
    bool write();
};

namespace {

// The matrix that puts the template's top-left corner on the page's: the form
// keeps the template's own box (and its rotation, as the form's matrix).
std::string placement(QPDFObjectHandle form, const std::string& name) {
    QPDFObjectHandle dict = form.getDict();
    QPDFObjectHandle::Rectangle box = dict.getKey("/BBox").getArrayAsRectangle();
    QPDFObjectHandle m = dict.getKey("/Matrix");
    if (m.isMatrix()) box = QPDFMatrix(m.getArrayAsMatrix()).transformRectangle(box);
    const double tx = -std::min(box.llx, box.urx);
    const double ty = kPageHeight - std::max(box.lly, box.ury);
    return "q 1 0 0 1 " + num(tx) + " " + num(ty) + " cm " + name + " Do Q\n";
}

}  // namespace

const Template& PdfWriter::Impl::load(const std::string& winPath, int page) {
    const std::string pageKey = std::to_string(page) + '|';
    if (auto it = byText.find(pageKey + winPath); it != byText.end()) return *it->second;
    // Two spellings of one file (case, "..") share one copy.
    auto native = resolve(winPath);
    auto [at, fresh] = byFile.try_emplace(pageKey + (native ? native->string() : "?" + winPath));
    Template& t = at->second;
    byText[pageKey + winPath] = &t;
    if (!fresh) return t;
    try {
        std::error_code ec;
        if (native && fs::is_regular_file(*native, ec)) {
            QPDF source;
            source.setSuppressWarnings(true);
            source.processFile(native->c_str());
            // The stream data is copied at once, so the source need not outlive this.
            source.setImmediateCopyFrom(true);
            auto pages = QPDFPageDocumentHelper(source).getAllPages();
            if (page >= 1 && static_cast<size_t>(page) <= pages.size()) {
                QPDFObjectHandle form = pages[page - 1].getFormXObjectForPage();
                t.form = doc->copyForeignObject(form);
                t.resourceName = "/T" + std::to_string(byFile.size());
                t.placement = placement(t.form, t.resourceName);
                if (source.getPDFVersion() > minVersion) minVersion = source.getPDFVersion();
                t.usable = true;
            }
        }
    } catch (const std::exception&) {
        t.usable = false;
    }
    if (!t.usable) missing.push_back(winPath);
    return t;
}

QPDFObjectHandle PdfWriter::Impl::pageResources() {
    std::string key;
    for (const Template* t : pageTemplates) key += t->resourceName;
    if (auto it = resources.find(key); it != resources.end()) return it->second;
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey("/F1", font);
    QPDFObjectHandle res = QPDFObjectHandle::newDictionary();
    res.replaceKey("/Font", fonts);
    if (!pageTemplates.empty()) {
        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        for (const Template* t : pageTemplates) xobjects.replaceKey(t->resourceName, t->form);
        res.replaceKey("/XObject", xobjects);
    }
    return resources[key] = doc->makeIndirectObject(res);
}

void PdfWriter::Impl::finishPage() {
    std::string content = under;
    if (!text.empty()) content += "BT\n0 g\n" + text + "ET\n";
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox",
                    QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, kPageWidth, kPageHeight)));
    page.replaceKey("/Resources", pageResources());
    page.replaceKey("/Contents", doc->newStream(content));
    doc->addPage(doc->makeIndirectObject(page), false);
    ++pageCount;
    pageOpen = false;
    under.clear();
    text.clear();
    textSize.clear();
    pageTemplates.clear();
}

bool PdfWriter::Impl::write() {
    ReplacingFile out;
    if (!out.open(target)) return false;
    try {
        QPDFWriter w(*doc);
        w.setOutputFile(target.c_str(), out.stream(), false);
        w.setMinimumPDFVersion(minVersion);
        w.write();
    } catch (const std::exception&) {
        return false;  // the temporary goes with `out`
    }
    if (!out.commit()) return false;
    finished = out.target();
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
    d->target = winPath;
    d->doc = std::make_unique<QPDF>();
    d->doc->emptyPDF();
    d->font = d->doc->makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold /Encoding /WinAnsiEncoding >>"));
}

void PdfWriter::SetFont(const std::string&, double size, int, int) { d->fontSize = size; }

void PdfWriter::SetScale(int, double factor) { d->unit = kPointsPerCm * factor; }

void PdfWriter::SetPaperSize(int, double, double) {}
void PdfWriter::SetMargins(double, double, double, double, int) {}
void PdfWriter::SetPageView(int) {}
void PdfWriter::SetViewerPreferences(int) {}

void PdfWriter::BeginPage(int) {
    if (!d->doc) return;
    if (d->pageOpen) d->finishPage();
    d->pageOpen = true;
}

void PdfWriter::ImportPage(const std::string& templateWinPath, int page, double, double, double, double) {
    if (!d->pageOpen) return;
    const Template& t = d->load(templateWinPath, page);
    if (!t.usable) return;
    d->under += t.placement;
    if (std::find(d->pageTemplates.begin(), d->pageTemplates.end(), &t) == d->pageTemplates.end())
        d->pageTemplates.push_back(&t);
}

void PdfWriter::SetColorText(const std::string&) {}

void PdfWriter::DrawText(double x, double y, const std::string& text, int) {
    if (!d->pageOpen) return;
    const std::string size = num(d->fontSize);
    if (size != d->textSize) {
        d->text += "/F1 " + size + " Tf\n";
        d->textSize = size;
    }
    d->text += "1 0 0 1 " + num(x * d->unit) + " " + num(kPageHeight - y * d->unit) + " Tm " + literal(text) +
               " Tj\n";
}

void PdfWriter::EndPage() {
    if (d->pageOpen) d->finishPage();
}

bool PdfWriter::EndDoc() {
    if (!d->doc) {
        d->error = "Nessuna stampa da completare";
        d->finished.clear();
        return false;
    }
    if (d->pageOpen) d->finishPage();
    if (d->pageCount == 0) {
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
    // The document is done either way; what is left in memory can go.
    d->resources.clear();
    d->byText.clear();
    d->byFile.clear();
    d->font = QPDFObjectHandle();
    d->doc.reset();
    if (!d->missing.empty()) {
        std::string names;
        for (const auto& n : d->missing) names += (names.empty() ? "" : ", ") + n;
        notice((d->missing.size() == 1 ? "Modello di stampa mancante o illeggibile: "
                                       : "Modelli di stampa mancanti o illeggibili: ") +
               names);
        d->missing.clear();
    }
    if (!ok) {
        d->error = "Impossibile scrivere il file: " + d->target;
        critical(d->error);
    }
    return ok;
}

bool PdfWriter::OpenDoc() {
    if (d->finished.empty()) return false;
    if (openInViewer(d->finished)) return true;
    notice("Impossibile aprire il file: " + encode(QString::fromStdString(d->finished.string())));
    return false;
}

const std::string& PdfWriter::error() const { return d->error; }
const fs::path& PdfWriter::finishedFile() const { return d->finished; }

}  // namespace platform
