#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <fstream>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <random>
#include <regex>
#include <set>

#include "pdffixture.h"
#include "platform/codec.h"
#include "platform/pdftemplates.h"
#include "platform/pdfwriter.h"
#include "platform/viewer.h"
#include "support/fakes.h"

namespace fs = std::filesystem;
using pdffixture::popplerWords;
using pdffixture::Word;
using platform::PdfWriter;
using testing_support::RecordingMessages;
using testing_support::Shown;
using testing_support::TempRoot;

namespace {

constexpr double kCm = 72.0 / 2.54;
const std::string kDir = "c:\\vonk\\vk770\\2024\\";
const std::string kOut = kDir + "impt.pdf";
const std::string kTemplate = kDir + "impegno.pdf";
// What the test templates draw: a filled rectangle and a word.
const std::string kTemplateContent = "0 0 1 rg 50 700 200 40 re f\nBT /F1 12 Tf 300 800 Td (MODELLO) Tj ET\n";

// ---- Reading the result back ------------------------------------------------

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};
// Row-vector convention of PDF: m1 then m2.
Matrix operator*(const Matrix& m1, const Matrix& m2) {
    // clang-format off
    return {m1.a * m2.a + m1.b * m2.c,         m1.a * m2.b + m1.b * m2.d,
            m1.c * m2.a + m1.d * m2.c,         m1.c * m2.b + m1.d * m2.d,
            m1.e * m2.a + m1.f * m2.c + m2.e,  m1.e * m2.b + m1.f * m2.d + m2.f};
    // clang-format on
}

// One thing a page draws, in content order: a form XObject or a text.
struct Item {
    bool form = false;
    double x = 0, y = 0;  // where the text's baseline starts, or the form's origin
    double size = 0;
    std::string text;  // the string's bytes
    std::string baseFont, encoding;
    QPDFObjGen formId;
    QPDFObjectHandle::Rectangle bbox;
};

struct PageRead {
    QPDFObjectHandle::Rectangle mediaBox;
    std::vector<Item> items;
};

class Collect final : public QPDFObjectHandle::ParserCallbacks {
public:
    explicit Collect(QPDFObjectHandle resources) : res_(resources) {}
    std::vector<Item> items;

    void handleObject(QPDFObjectHandle o) override {
        if (!o.isOperator()) {
            args_.push_back(o);
            return;
        }
        const std::string op = o.getOperatorValue();
        auto n = [&](size_t i) {
            QPDFObjectHandle a = args_.at(i);
            return a.isReal() ? pdffixture::number(a.getRealValue()) : a.getNumericValue();
        };
        auto matrix = [&]() { return Matrix{n(0), n(1), n(2), n(3), n(4), n(5)}; };
        if (op == "q") {
            stack_.push_back(ctm_);
        } else if (op == "Q") {
            ctm_ = stack_.back();
            stack_.pop_back();
        } else if (op == "cm") {
            ctm_ = matrix() * ctm_;
        } else if (op == "BT") {
            tm_ = lm_ = Matrix{};
        } else if (op == "Tf") {
            font_ = args_.at(0).getName();
            size_ = n(1);
        } else if (op == "Tm") {
            tm_ = lm_ = matrix();
        } else if (op == "Td") {
            tm_ = lm_ = Matrix{1, 0, 0, 1, n(0), n(1)} * lm_;
        } else if (op == "Tj") {
            text(args_.at(0).getStringValue());
        } else if (op == "Do") {
            QPDFObjectHandle x = res_.getKey("/XObject").getKey(args_.at(0).getName());
            Item it;
            it.form = true;
            it.x = ctm_.e;
            it.y = ctm_.f;
            it.formId = x.getObjGen();
            it.bbox = x.getDict().getKey("/BBox").getArrayAsRectangle();
            items.push_back(it);
        }
        args_.clear();
    }
    void handleEOF() override {}

private:
    void text(const std::string& s) {
        const Matrix m = tm_ * ctm_;
        Item it;
        it.x = m.e;
        it.y = m.f;
        it.size = size_;
        it.text = s;
        QPDFObjectHandle f = res_.getKey("/Font").getKey(font_);
        it.baseFont = f.getKey("/BaseFont").getName();
        it.encoding = f.getKey("/Encoding").isName() ? f.getKey("/Encoding").getName() : "";
        items.push_back(it);
    }
    QPDFObjectHandle res_;
    std::vector<QPDFObjectHandle> args_;
    std::vector<Matrix> stack_;
    Matrix ctm_, tm_, lm_;
    std::string font_;
    double size_ = 0;
};

std::vector<PageRead> readPdf(const fs::path& file) {
    QPDF pdf;
    pdf.processFile(file.c_str());
    std::vector<PageRead> out;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        PageRead p;
        p.mediaBox = page.getObjectHandle().getKey("/MediaBox").getArrayAsRectangle();
        Collect c(page.getObjectHandle().getKey("/Resources"));
        page.parseContents(&c);
        p.items = c.items;
        out.push_back(p);
    }
    return out;
}

std::vector<Item> texts(const PageRead& p) {
    std::vector<Item> t;
    for (const auto& i : p.items)
        if (!i.form) t.push_back(i);
    return t;
}

std::string utf8(const std::string& cp1252) { return platform::decode(cp1252).toStdString(); }

// Every entry of a folder, so a test sees stray temporary files.
std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// A viewer that only records; it also checks the file is complete when asked.
struct FakeViewer {
    std::vector<fs::path> opened;
    std::vector<size_t> pagesSeen;
    bool answer = true;
    FakeViewer() {
        platform::setViewer([this](const fs::path& p) {
            opened.push_back(p);
            pagesSeen.push_back(readPdf(p).size());
            return answer;
        });
    }
    ~FakeViewer() { platform::setViewer(nullptr); }
};

class PdfWriterTest : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    FakeViewer viewer;

    void makeTemplate(const std::string& winPath, const std::string& content = kTemplateContent, double width = 596,
                      double height = 842) {
        pdffixture::writeTemplate(root.native(winPath), content, width, height);
    }
    void begin(PdfWriter& pdf, const std::string& out = kOut) { pdffixture::beginPrint(pdf, out); }
    void page(PdfWriter& pdf, const std::string& tpl, const std::string& text = "") {
        pdf.BeginPage(0);
        pdf.ImportPage(tpl, 1, 0, 0, 0, 0);
        pdf.SetFont("CourierNew", 10, 1, 0);
        pdf.SetColorText("Black");
        if (!text.empty()) pdf.DrawText(1.1, 4.2, text, 1);
        pdf.EndPage();
    }
    // A print of a page over `tpl` for each of `texts`: the messages it showed.
    std::vector<std::string> printOver(const std::string& tpl, std::initializer_list<std::string> texts) {
        msgs.clear();
        PdfWriter pdf;
        begin(pdf);
        for (const std::string& t : texts) page(pdf, tpl, t);
        EXPECT_TRUE(pdf.EndDoc());
        return msgs.texts();
    }
    // The message of a print over the one template `tpl`, missing or unreadable.
    std::vector<std::string> unreadable(const std::string& tpl) const {
        return {"Modello di stampa mancante o illeggibile: " + tpl + root.onDisk(tpl)};
    }
    // A print of "UNO" over a template whose content ends in the word
    // "ULTIMA": drawn, as poppler draws it, or named as unreadable and left
    // out, as `drawn` says.
    void expectUltimaDrawnOrNamed(const std::string& tpl, bool drawn) {
        const std::vector<std::string> told = printOver(tpl, {"UNO"});
        std::vector<std::string> words;
        for (const pdffixture::Word& w : pdffixture::popplerWords(root.native(kOut))) words.push_back(w.text);
        if (drawn) {
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(words, (std::vector<std::string>{"ULTIMA", "UNO"}));
        } else {
            EXPECT_EQ(told, unreadable(tpl));
            EXPECT_EQ(words, std::vector<std::string>{"UNO"});
            EXPECT_EQ(readPdf(root.native(kOut)).at(0).items.size(), 1u) << "a background was drawn";
        }
    }
};

// ---- Layout -----------------------------------------------------------------

TEST_F(PdfWriterTest, TextsStandAtTheirPlacesInCourierBoldOverTheTemplate) {
    makeTemplate(kTemplate);
    struct Case {
        double size, x, y;
        std::string text;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {10, 1.1, 4.2, "ROSSI"},
        {10, 1.1, 5.9, "Certificazione"},
        {11.2, 1.37, 15.95, "X"},
        {8, 19.0, 1.1, "01"},
        {7.5, 0.0, 29.7, "BASSO"},
    };
    // clang-format on
    PdfWriter pdf;
    begin(pdf);
    pdf.BeginPage(0);
    pdf.ImportPage(kTemplate, 1, 0, 0, 0, 0);
    pdf.SetColorText("Black");
    for (const auto& c : cases) {
        pdf.SetFont("CourierNew", c.size, 1, 0);
        pdf.DrawText(c.x, c.y, c.text, 1);
    }
    pdf.EndPage();
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(msgs.shown.empty());

    const fs::path out = root.native(kOut);
    const auto pages = readPdf(out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].mediaBox.llx, 0);
    EXPECT_DOUBLE_EQ(pages[0].mediaBox.lly, 0);
    EXPECT_DOUBLE_EQ(pages[0].mediaBox.urx, 596);
    EXPECT_DOUBLE_EQ(pages[0].mediaBox.ury, 842);

    // The template first, at the origin, then every text.
    ASSERT_EQ(pages[0].items.size(), cases.size() + 1);
    EXPECT_TRUE(pages[0].items[0].form);
    EXPECT_NEAR(pages[0].items[0].x, 0, 1e-6);
    EXPECT_NEAR(pages[0].items[0].y, 0, 1e-6);
    const auto t = texts(pages[0]);
    ASSERT_EQ(t.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(t[i].text, cases[i].text);
        EXPECT_EQ(t[i].baseFont, "/Courier-Bold");
        EXPECT_EQ(t[i].encoding, "/WinAnsiEncoding");
        EXPECT_NEAR(t[i].size, cases[i].size, 1e-6);
        EXPECT_NEAR(t[i].x, cases[i].x * kCm, 0.1);
        EXPECT_NEAR(842 - t[i].y, cases[i].y * kCm, 0.1);
    }

    // Read by poppler: the template's own word is there, and each text starts
    // at its x and is as wide as Courier makes it (0.6 of the size a character).
    const auto words = popplerWords(out);
    bool templateSeen = false;
    for (const auto& w : words) templateSeen = templateSeen || w.text == "MODELLO";
    EXPECT_TRUE(templateSeen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto w = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == c.text; });
        ASSERT_NE(w, words.end());
        EXPECT_NEAR(w->xMin, c.x * kCm, 0.1);
        EXPECT_NEAR(w->xMax - w->xMin, 0.6 * c.size * c.text.size(), 0.1);
    }
}

TEST_F(PdfWriterTest, TemplateOfAnotherSizeHasItsTopLeftCornerOnThePage) {
    const std::string small = kDir + "piccolo.pdf";
    makeTemplate(small, kTemplateContent, 300, 400);
    PdfWriter pdf;
    begin(pdf);
    page(pdf, small, "A");
    ASSERT_TRUE(pdf.EndDoc());
    const auto pages = readPdf(root.native(kOut));
    ASSERT_EQ(pages.size(), 1u);
    const Item& form = pages[0].items.at(0);
    ASSERT_TRUE(form.form);
    EXPECT_NEAR(form.x + form.bbox.llx, 0, 1e-6);
    EXPECT_NEAR(form.y + form.bbox.ury, 842, 1e-6);
    EXPECT_NEAR(pages[0].mediaBox.urx, 596, 1e-6);
}

// ---- Texts drawn as typed ---------------------------------------------------

TEST_F(PdfWriterTest, TextsAreDrawnAsTyped) {
    // clang-format off
    const std::vector<std::string> cases = {
        "a(b)c\\d",
        "((x",
        "\\",
        ")Tj/F1_99_Tf(",  // would end the string early if not escaped
        "citt\xE0",       // Windows-1252 a grave
        "perch\xE9\x80",  // e acute and the euro sign
    };
    // clang-format on
    PdfWriter pdf;
    begin(pdf);
    pdf.BeginPage(0);
    for (size_t i = 0; i < cases.size(); ++i) pdf.DrawText(1, 2 + i, cases[i], 1);
    pdf.DrawText(1, 20, std::string("AB\0\0CD", 6), 1);  // a NUL-filled slot prints blank
    // Numbers that have no PDF form still leave a sound content stream.
    pdf.SetFont("CourierNew", std::nan(""), 1, 0);
    pdf.DrawText(INFINITY, 1e300, "Z", 1);
    pdf.EndPage();
    ASSERT_TRUE(pdf.EndDoc());

    const fs::path out = root.native(kOut);
    const auto t = texts(readPdf(out).at(0));
    ASSERT_EQ(t.size(), cases.size() + 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(t[i].text, cases[i]);
        EXPECT_NEAR(t[i].size, 8, 1e-6);
    }
    EXPECT_EQ(t[cases.size()].text, "AB  CD");
    EXPECT_EQ(t.back().text, "Z");

    std::vector<std::string> got;
    for (const auto& w : popplerWords(out)) got.push_back(w.text);
    for (const auto& c : cases) EXPECT_NE(std::find(got.begin(), got.end(), utf8(c)), got.end()) << utf8(c);
}

// ---- Pages and templates ----------------------------------------------------

TEST_F(PdfWriterTest, EachTemplateIsCopiedOnceAndShared) {
    const std::string other = kDir + "cuo224.pdf";
    makeTemplate(kTemplate);
    makeTemplate(other, "0 1 0 rg 10 10 30 30 re f\n");
    PdfWriter pdf;
    begin(pdf);
    page(pdf, kTemplate, "UNO");
    page(pdf, other, "DUE");
    // Named in another case, as the prints do: the same file.
    page(pdf, "C:\\VONK\\vk770\\2024\\IMPEGNO.PDF", "TRE");
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(msgs.shown.empty());

    const auto pages = readPdf(root.native(kOut));
    ASSERT_EQ(pages.size(), 3u);
    std::vector<QPDFObjGen> forms;
    for (const auto& p : pages) {
        ASSERT_EQ(p.items.size(), 2u);
        ASSERT_TRUE(p.items[0].form);
        forms.push_back(p.items[0].formId);
    }
    EXPECT_EQ(texts(pages[2]).at(0).text, "TRE");
    EXPECT_EQ(forms[0], forms[2]);
    EXPECT_NE(forms[0], forms[1]);
}

TEST_F(PdfWriterTest, PageSequenceRules) {
    PdfWriter pdf;
    begin(pdf);
    pdf.DrawText(1, 1, "FUORI", 1);  // no page open: nothing drawn
    pdf.EndPage();                   // no page open: nothing happens
    pdf.BeginPage(0);
    pdf.DrawText(1, 1, "UNO", 1);
    pdf.BeginPage(0);  // ends the first page
    pdf.DrawText(1, 1, "DUE", 1);
    ASSERT_TRUE(pdf.EndDoc());  // ends the second
    const auto pages = readPdf(root.native(kOut));
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(texts(pages[0]).size(), 1u);
    EXPECT_EQ(texts(pages[0])[0].text, "UNO");
    ASSERT_EQ(texts(pages[1]).size(), 1u);
    EXPECT_EQ(texts(pages[1])[0].text, "DUE");
}

TEST_F(PdfWriterTest, DocumentWithoutPagesGetsOneBlankPage) {
    PdfWriter pdf;
    begin(pdf);
    ASSERT_TRUE(pdf.EndDoc());
    const auto pages = readPdf(root.native(kOut));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].items.empty());
    EXPECT_DOUBLE_EQ(pages[0].mediaBox.urx, 596);
    EXPECT_DOUBLE_EQ(pages[0].mediaBox.ury, 842);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(PdfWriterTest, MissingTemplateLeavesItsPagesBlankAndIsNamedOnce) {
    makeTemplate(kTemplate);
    const std::string missing = kDir + "cuo124.pdf";
    PdfWriter pdf;
    begin(pdf);
    page(pdf, missing, "UNO");
    page(pdf, kTemplate, "DUE");
    page(pdf, missing, "TRE");
    ASSERT_TRUE(pdf.EndDoc());

    const auto pages = readPdf(root.native(kOut));
    ASSERT_EQ(pages.size(), 3u);
    for (int i : {0, 2}) {
        ASSERT_EQ(pages[i].items.size(), 1u);
        EXPECT_FALSE(pages[i].items[0].form);
    }
    EXPECT_TRUE(pages[1].items.at(0).form);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, Shown::Notice);
    EXPECT_EQ(msgs.shown[0].text, "Modello di stampa mancante o illeggibile: " + missing + root.onDisk(missing));
    EXPECT_EQ(msgs.shown[0].title, "tresko");
}

TEST_F(PdfWriterTest, UnreadableTemplatesAreNamedTogetherWithMissingOnes) {
    const std::string garbage = kDir + "cuo224.pdf";
    const std::string empty = kDir + "cuo424.pdf";
    const std::string missing = kDir + "cuo524.pdf";
    root.write(garbage, "%PDF-1.4\nnot really a pdf\n");
    root.write(empty, "");
    makeTemplate(kTemplate);
    PdfWriter pdf;
    begin(pdf);
    for (const auto& t : {garbage, empty, missing, garbage}) page(pdf, t, "X");
    pdf.BeginPage(0);
    pdf.ImportPage(kTemplate, 2, 0, 0, 0, 0);  // the template has one page only
    pdf.EndPage();
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_EQ(readPdf(root.native(kOut)).size(), 5u);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Modelli di stampa mancanti o illeggibili: " + garbage + ", " + empty + ", " +
                                      missing + ", " + kTemplate + root.onDisk(garbage) + ", " +
                                      root.native(empty).string() + ", " + root.native(missing).string() + ", " +
                                      root.native(kTemplate).string());
}

// ---- Output file ------------------------------------------------------------

TEST_F(PdfWriterTest, PreviousFileStaysUntilTheNewOneIsComplete) {
    root.write(kOut, "old print");
    const auto before = entries(root.native(kDir));
    PdfWriter pdf;
    begin(pdf);
    page(pdf, kTemplate, "NUOVO");
    EXPECT_EQ(root.read(kOut), "old print");
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_EQ(readPdf(root.native(kOut)).size(), 1u);
    EXPECT_EQ(entries(root.native(kDir)), before);  // nothing left beside it
    EXPECT_EQ(pdf.finishedFile(), root.native(kOut));
    EXPECT_TRUE(pdf.error().empty());
}

TEST_F(PdfWriterTest, MissingFolderIsReportedAndNothingOpens) {
    const std::string out = "c:\\nessuna\\cartella\\impt.pdf";
    PdfWriter pdf;
    begin(pdf, out);
    page(pdf, kTemplate, "X");
    msgs.clear();
    EXPECT_FALSE(pdf.EndDoc());
    EXPECT_FALSE(fs::exists(root.native("c:\\nessuna")));
    // The missing template is still named, then the failure.
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1].kind, Shown::Critical);
    EXPECT_EQ(msgs.shown[1].text, "Impossibile scrivere il file: " + out + root.onDisk(out));
    EXPECT_EQ(pdf.error(), msgs.shown[1].text);
    EXPECT_TRUE(pdf.finishedFile().empty());
    EXPECT_FALSE(pdf.OpenDoc());
    EXPECT_TRUE(viewer.opened.empty());
}

// Files may grow to `bytes` only while it stands; a write past it fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit low = old_;
        low.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    void (*oldSignal_)(int) = SIG_DFL;
};

TEST_F(PdfWriterTest, FailedWriteLeavesThePreviousFileAndNoTemporary) {
    root.write(kOut, "old print");
    makeTemplate(kTemplate, pdffixture::bulkyContent(400 * 1024));
    const auto before = entries(root.native(kDir));

    PdfWriter pdf;
    bool ok = true;
    {
        FileSizeLimit limit(64 * 1024);  // the document cannot be written whole
        begin(pdf);
        page(pdf, kTemplate, "X");
        ok = pdf.EndDoc();
    }

    EXPECT_FALSE(ok);
    EXPECT_TRUE(root.read(kOut) == "old print");
    EXPECT_EQ(entries(root.native(kDir)), before);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Impossibile scrivere il file: " + kOut + root.onDisk(kOut));
    EXPECT_FALSE(pdf.OpenDoc());
    EXPECT_TRUE(viewer.opened.empty());
}

TEST_F(PdfWriterTest, ViewerOpensOnlyTheCompletedFile) {
    PdfWriter pdf;
    EXPECT_FALSE(pdf.OpenDoc());  // no document
    begin(pdf);
    page(pdf, kTemplate, "X");
    EXPECT_FALSE(pdf.OpenDoc());  // not completed yet
    EXPECT_TRUE(viewer.opened.empty());
    ASSERT_TRUE(pdf.EndDoc());
    msgs.clear();
    EXPECT_TRUE(pdf.OpenDoc());
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened[0], root.native(kOut));
    EXPECT_EQ(viewer.pagesSeen[0], 1u);
    EXPECT_TRUE(msgs.shown.empty());

    // A new document forgets the finished one until it is complete itself.
    begin(pdf);
    EXPECT_FALSE(pdf.OpenDoc());
    EXPECT_EQ(viewer.opened.size(), 1u);
}

TEST_F(PdfWriterTest, ViewerThatCannotOpenIsSaid) {
    viewer.answer = false;
    PdfWriter pdf;
    begin(pdf);
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_FALSE(pdf.OpenDoc());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, platform::cannotOpenMessage(root.native(kOut)));
}

TEST_F(PdfWriterTest, ManyPagesOverOneTemplateStaySmall) {
    makeTemplate(kTemplate, pdffixture::bulkyContent(40 * 1024));
    const auto templateSize = fs::file_size(root.native(kTemplate));
    ASSERT_GT(templateSize, 4096u);  // a copy per page would not fit the budget
    constexpr int kPages = 10000;
    PdfWriter pdf;
    begin(pdf);
    pdffixture::payeePages(pdf, kTemplate, kPages, 3);
    ASSERT_TRUE(pdf.EndDoc());
    const fs::path out = root.native(kOut);
    EXPECT_LT(fs::file_size(out), templateSize + 2048u * kPages);

    QPDF read;
    read.processFile(out.c_str());
    const auto pages = QPDFPageDocumentHelper(read).getAllPages();
    ASSERT_EQ(pages.size(), static_cast<size_t>(kPages));
    std::set<QPDFObjGen> forms;
    for (auto p : {pages.front(), pages[kPages / 2], pages.back()})
        for (auto& [name, form] : p.getFormXObjects()) forms.insert(form.getObjGen());
    EXPECT_EQ(forms.size(), 1u);
}

// ---- Pages compressed beside the print ---------------------------------------

// The threads that compress the pages while a test runs; the machine's choice
// after it.
struct CompressionThreads {
    explicit CompressionThreads(unsigned n) { platform::setPageCompressionThreads(n); }
    ~CompressionThreads() { platform::setPageCompressionThreads(0); }
};

// A file's bytes but its identifier, which every print draws anew.
std::string withoutId(const std::string& bytes) {
    static const std::regex id("/ID\\[<[0-9a-f]+><[0-9a-f]+>\\]");
    return std::regex_replace(bytes, id, "/ID[]");
}

// Each page's content as written, decoded.
std::vector<std::string> pageContents(const fs::path& file) {
    QPDF read;
    read.processFile(file.c_str());
    std::vector<std::string> out;
    for (QPDFPageObjectHelper p : QPDFPageDocumentHelper(read).getAllPages()) {
        auto data = p.getObjectHandle().getKey("/Contents").getStreamData(qpdf_dl_all);
        out.emplace_back(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    return out;
}

// One print is the same bytes whatever the threads that compress its pages:
// short and long contents (each of its own compression level), a second
// template first met half way and a page over both (objects written between
// the pages), more pages than the workers hold at once.
TEST_F(PdfWriterTest, TheFileIsTheSameWhateverTheThreadsThatCompressItsPages) {
    const std::string second = kDir + "secondo.pdf";
    makeTemplate(kTemplate);
    makeTemplate(second, pdffixture::bulkyContent(8 * 1024));
    auto print = [&](unsigned threads) {
        CompressionThreads use(threads);
        PdfWriter pdf;
        begin(pdf);
        pdffixture::payeePages(pdf, kTemplate, 40, 30);
        pdffixture::payeePages(pdf, second, 5, 400);  // contents of over 4 KB
        pdf.BeginPage(0);
        pdf.ImportPage(kTemplate, 1, 0, 0, 0, 0);
        pdf.ImportPage(second, 1, 0, 0, 0, 0);
        pdf.DrawText(1.1, 4.2, "ENTRAMBI", 1);
        pdffixture::payeePages(pdf, kTemplate, 30, 3);
        EXPECT_TRUE(pdf.EndDoc());
        return withoutId(root.read(kOut));
    };
    const std::string alone = print(1);
    ASSERT_EQ(readPdf(root.native(kOut)).size(), 76u);
    for (unsigned threads : {2u, 4u, 9u}) EXPECT_TRUE(print(threads) == alone) << threads << " threads";
}

// A write that fails while pages are in the workers' hands fails the print
// as on the print's own thread: the previous file stays, nothing is left
// beside it and the failure is said; a document dropped half way, or begun
// anew over one in hand, leaves them too.
TEST_F(PdfWriterTest, AFailedWriteWithPagesInHandLeavesThePreviousFile) {
    root.write(kOut, "old print");
    makeTemplate(kTemplate);
    const auto before = entries(root.native(kDir));
    for (unsigned threads : {1u, 4u}) {
        CompressionThreads use(threads);
        msgs.clear();
        PdfWriter pdf;
        bool ok = true;
        {
            FileSizeLimit limit(256 * 1024);
            begin(pdf);
            pdffixture::payeePages(pdf, kTemplate, 3000, 30);
            ok = pdf.EndDoc();
        }
        EXPECT_FALSE(ok) << threads;
        EXPECT_TRUE(root.read(kOut) == "old print") << threads;
        EXPECT_EQ(entries(root.native(kDir)), before) << threads;
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Impossibile scrivere il file: " + kOut + root.onDisk(kOut)});

        begin(pdf);
        pdffixture::payeePages(pdf, kTemplate, 100, 30);
        begin(pdf);
        pdffixture::payeePages(pdf, kTemplate, 100, 30);
        {
            PdfWriter dropped;
            begin(dropped);
            pdffixture::payeePages(dropped, kTemplate, 100, 30);
        }
        EXPECT_TRUE(root.read(kOut) == "old print") << threads;
        ASSERT_TRUE(pdf.EndDoc());
        EXPECT_EQ(readPdf(root.native(kOut)).size(), 100u);
        EXPECT_EQ(entries(root.native(kDir)), before);
        root.write(kOut, "old print");
    }
}

// Many short prints one after another, each leaving the workers as they
// finish its last pages, on two cores where a worker is put aside most
// often: every print ends (a worker that missed the call to stop would hold
// it for ever) with all its pages in order; prints dropped half way end too.
TEST_F(PdfWriterTest, ShortPrintsOneAfterAnotherEndWithTheirPagesInOrder) {
    struct OnTwoCores {
        cpu_set_t all;
        OnTwoCores() {
            ::sched_getaffinity(0, sizeof all, &all);
            cpu_set_t two;
            CPU_ZERO(&two);
            for (int c = 0; c < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++c)
                if (CPU_ISSET(c, &all)) CPU_SET(c, &two);
            ::sched_setaffinity(0, sizeof two, &two);
        }
        ~OnTwoCores() { ::sched_setaffinity(0, sizeof all, &all); }
    } pinned;
    makeTemplate(kTemplate);
    std::vector<std::string> drawn;
    platform::setPageContentHook([&](std::string_view c) { drawn.emplace_back(c); });
    for (unsigned threads : {2u, 9u}) {
        CompressionThreads use(threads);
        PdfWriter pdf;
        for (int print = 0; print < 300; ++print) {
            drawn.clear();
            begin(pdf);
            pdffixture::payeePages(pdf, kTemplate, print % 3 == 0 ? 9 : 5, 2);
            if (print % 5 == 0) continue;  // begun anew over it
            const bool ended = pdf.EndDoc();
            EXPECT_TRUE(ended) << threads << " threads, print " << print;
            if (!ended) break;
            if (print % 50 == 1) {
                EXPECT_EQ(pageContents(root.native(kOut)), drawn) << threads << " threads, print " << print;
            }
        }
    }
    platform::setPageContentHook({});
}

// Every page's stream, decoded, is the content the page drew: the
// compression loses and reorders nothing, on pages of every size (no text,
// every byte value, a certificate's worth of rows and many more) and whether
// or not a template lies beneath.
TEST_F(PdfWriterTest, EveryPageStreamDecodesToWhatThePageDrew) {
    makeTemplate(kTemplate, pdffixture::bulkyContent(8 * 1024));
    std::vector<std::string> drawn;
    platform::setPageContentHook([&](std::string_view c) { drawn.emplace_back(c); });
    PdfWriter pdf;
    begin(pdf);
    page(pdf, kTemplate);
    std::string bytes;
    for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
    page(pdf, kTemplate, bytes);
    pdf.BeginPage(0);
    pdf.EndPage();
    pdffixture::payeePages(pdf, kTemplate, 300, 80);
    pdffixture::payeePages(pdf, kTemplate, 20, 400);  // contents of over 4 KB
    const bool ended = pdf.EndDoc();
    platform::setPageContentHook({});
    ASSERT_TRUE(ended);

    QPDF read;
    read.processFile(root.native(kOut).c_str());
    const auto pages = QPDFPageDocumentHelper(read).getAllPages();
    ASSERT_EQ(pages.size(), drawn.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        QPDFPageObjectHelper p = pages[i];
        QPDFObjectHandle contents = p.getObjectHandle().getKey("/Contents");
        ASSERT_TRUE(contents.isStream()) << "page " << i + 1;
        EXPECT_EQ(contents.getDict().getKey("/Filter").unparse(), "/FlateDecode") << "page " << i + 1;
        auto data = contents.getStreamData(qpdf_dl_all);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()), drawn[i])
            << "page " << i + 1;
    }
}

// A page's content is written in runs, its numbers from their thousandths:
// each number is the text to_chars gives to three decimals, trailing zeros
// and "-0" gone, over random values, values on a half thousandth and past
// the 32767 clamp, as coordinates and as font sizes; each text is its bytes
// escaped one by one, over random texts of every byte value.
TEST_F(PdfWriterTest, ContentNumbersAndTextsAreWhatTheirPlainFormsWrite) {
    auto literal = [](const std::string& text) {
        std::string out = "(";
        for (unsigned char c : text) {
            if (c < 0x20) c = ' ';
            if (c == '(' || c == ')' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x7f) {
                out += static_cast<char>(c);
            } else {
                out += '\\';
                out += static_cast<char>('0' + (c >> 6));
                out += static_cast<char>('0' + ((c >> 3) & 7));
                out += static_cast<char>('0' + (c & 7));
            }
        }
        return out + ")";
    };
    auto plain = [](double v) {
        if (!std::isfinite(v)) v = 0;
        v = std::clamp(v, -32767.0, 32767.0);
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
        const std::string t(buf, end);
        return t == "-0" ? std::string("0") : t;
    };
    std::mt19937_64 rng(20261219);
    // clang-format off
    std::vector<double> values = {0,      -0.0,    0.0005,  -0.0005, 0.0004999, 1.0625, -1.0625, 2.5e-4,
                                  32767,  32767.5, -40000,  1e300,   5e-324,    0.1,    -0.9996, 999.9995,
                                  8.0625, 12.5,    0.00049, 7.1234999};
    // clang-format on
    std::uniform_real_distribution<double> any(-33000, 33000);
    std::uniform_int_distribution<long long> halves(-65534000, 65534000);
    for (int i = 0; i < 30000; ++i) {
        values.push_back(any(rng));
        values.push_back(static_cast<double>(halves(rng)) / 2000);  // on a half thousandth, some exactly
        values.push_back(std::ldexp(static_cast<double>(halves(rng) % 4096), -4));
    }
    std::string drawn;
    platform::setPageContentHook([&](std::string_view c) { drawn += c; });
    PdfWriter pdf;
    begin(pdf);
    std::string expected;
    const double unit = 72.0 / 2.54;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i % 500 == 0) {
            if (i) pdf.EndPage();
            pdf.BeginPage(0);
            expected += "BT\n0 g\n";
        }
        const double v = values[i];
        std::string text(rng() % 24, ' ');
        for (char& c : text) c = static_cast<char>(rng() % 4 ? 0x20 + rng() % 95 : rng() % 256);
        pdf.SetFont("CourierNew", v, 1, 0);
        pdf.DrawText(v / unit, (842 - v) / unit, text, 1);
        const std::string size = plain(v);
        if (i % 500 == 0 || size != plain(values[i - 1])) expected += "/F1 " + size + " Tf\n";
        expected += "1 0 0 1 " + plain(v / unit * unit) + " " + plain(842 - (842 - v) / unit * unit) + " Tm " +
                    literal(text) + " Tj\n";
        if (i % 500 == 499 || i + 1 == values.size()) expected += "ET\n";
    }
    pdf.EndPage();
    const bool ended = pdf.EndDoc();
    platform::setPageContentHook({});
    ASSERT_TRUE(ended);
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t at = 0; at < drawn.size(); at += 4096)
        ASSERT_EQ(drawn.substr(at, 4096), expected.substr(at, 4096)) << "from byte " << at;
}

// ---- The file as written ------------------------------------------------------

// The raw bytes of a stream and its filter, as stored.
struct Stored {
    std::string bytes;
    std::string filter;
};
Stored stored(QPDFObjectHandle stream) {
    auto raw = stream.getRawStreamData();
    QPDFObjectHandle f = stream.getDict().getKey("/Filter");
    return {std::string(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize()),
            f.isNull() ? "" : f.unparse()};
}

// The one form of the first page of a finished file.
QPDFObjectHandle firstForm(QPDF& pdf) {
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    auto forms = pages.at(0).getFormXObjects();
    EXPECT_EQ(forms.size(), 1u);
    return forms.begin()->second;
}

// `data` in Flate at zlib's fastest level, which no writer of ours uses.
std::string deflated(const std::string& data) {
    std::string packed(compressBound(static_cast<uLong>(data.size())), '\0');
    uLongf size = static_cast<uLongf>(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), Z_BEST_SPEED);
    packed.resize(size);
    return packed;
}

// A template whose page content is `streams` (one stream, or an array when
// more), each stored as given: its bytes and its filter ("" for none),
// whatever they decode to. `shape`, when given, gives the page its
// resources and what else it needs.
void writeStoredTemplate(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& streams,
                         const std::function<void(QPDF&, QPDFObjectHandle page)>& shape = nullptr,
                         const std::string& version = "1.3") {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle contents = QPDFObjectHandle::newArray();
    for (const auto& [bytes, filter] : streams) {
        QPDFObjectHandle stream = pdf.newStream();
        stream.replaceStreamData(bytes,
                                 filter.empty() ? QPDFObjectHandle::newNull() : QPDFObjectHandle::newName(filter),
                                 QPDFObjectHandle::newNull());
        contents.appendItem(stream);
    }
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 596 842] /Resources << >> >>");
    page.replaceKey("/Contents", streams.size() == 1 ? contents.getArrayItem(0) : contents);
    if (shape) shape(pdf, page);
    pdf.addPage(pdf.makeIndirectObject(page), false);
    QPDFWriter w(pdf, file.c_str());
    w.setCompressStreams(false);
    w.setDecodeLevel(qpdf_dl_none);
    w.setObjectStreamMode(qpdf_o_disable);
    w.setMinimumPDFVersion(version);
    w.setStaticID(true);
    w.write();
}

// A template whose page content is `streams`, each stored with `filter`
// ("" for none), with a marker and an image of its own among its resources.
void writeShapedTemplate(const fs::path& file, const std::vector<std::string>& streams, const std::string& filter,
                         const std::string& version = "1.3") {
    std::vector<std::pair<std::string, std::string>> stored;
    for (const std::string& s : streams) {
        if (filter == "/FlateDecode") {
            stored.emplace_back(deflated(s), filter);
        } else if (filter == "/ASCIIHexDecode") {
            std::string hex;
            for (unsigned char c : s) hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15];
            stored.emplace_back(hex + ">", filter);
        } else {
            stored.emplace_back(s, "");
        }
    }
    writeStoredTemplate(
        file, stored,
        [](QPDF& pdf, QPDFObjectHandle page) {
            QPDFObjectHandle image = pdf.newStream(std::string(64 * 64, '\x7f'));
            image.replaceDict(
                QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Image /Width 64 /Height 64 "
                                        "/ColorSpace /DeviceGray /BitsPerComponent 8 >>"));
            image.replaceStreamData(std::string(64 * 64, '\x7f'), QPDFObjectHandle::newNull(),
                                    QPDFObjectHandle::newNull());
            QPDFObjectHandle resources = QPDFObjectHandle::parse(
                "<< /Font << /F1 << /Type /Font /Subtype /Type1 "
                "/BaseFont /Helvetica >> >> >>");
            QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
            xobjects.replaceKey("/Im1", image);
            resources.replaceKey("/XObject", xobjects);
            page.replaceKey("/Resources", resources);
        },
        version);
}

// A template whose page content cannot be decoded is named as unreadable,
// as a damaged file is, and its pages have no background.
TEST_F(PdfWriterTest, ATemplateWhoseContentCannotBeDecodedIsNamedUnreadable) {
    const std::string drawing = kTemplateContent + pdffixture::bulkyContent(4 * 1024);
    const std::string packed = deflated(drawing);
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> streams;
    } cases[] = {
        {"Flate data that is none", {{"not deflated at all", "/FlateDecode"}}},
        {"Flate data cut short", {{packed.substr(0, packed.size() / 2), "/FlateDecode"}}},
        {"hexadecimal data with a foreign character", {{"42 54 zz>", "/ASCIIHexDecode"}}},
        {"two streams, the second cut short",
         {{deflated(kTemplateContent), "/FlateDecode"}, {packed.substr(0, packed.size() / 2), "/FlateDecode"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeStoredTemplate(root.native(kTemplate), c.streams);
        EXPECT_EQ(printOver(kTemplate, {"UNO", "DUE"}), unreadable(kTemplate));
        const auto pages = readPdf(root.native(kOut));
        ASSERT_EQ(pages.size(), 2u);
        for (const auto& p : pages) {
            EXPECT_EQ(texts(p).size(), 1u);
            EXPECT_EQ(p.items.size(), 1u) << "a background was drawn";
        }
    }
    // The same content whole is drawn.
    writeStoredTemplate(root.native(kTemplate), {{packed, "/FlateDecode"}});
    msgs.clear();
    PdfWriter pdf;
    begin(pdf);
    page(pdf, kTemplate, "UNO");
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(readPdf(root.native(kOut)).at(0).items.at(0).form);
}

// `parts` in Flate, one after the other, each given to zlib with its flush
// (Z_SYNC_FLUSH, Z_FULL_FLUSH, Z_FINISH).
std::string deflatedInParts(const std::vector<std::pair<std::string, int>>& parts) {
    size_t size = 0;
    for (const auto& part : parts) size += part.first.size();
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    std::string packed(compressBound(static_cast<uLong>(size)) + 64 * parts.size(), '\0');
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    for (const auto& [data, flush] : parts) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = static_cast<uInt>(data.size());
        deflate(&z, flush);
    }
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

// `data` in Flate as a writer that stops at `flush` (Z_SYNC_FLUSH or
// Z_FULL_FLUSH) leaves it: every byte given, no last block, no check value.
std::string deflatedTo(const std::string& data, int flush) { return deflatedInParts({{data, flush}}); }

// A template whose page content is `streams`, stored as given, over the
// font /F1, so a reader shows the words the content draws.
void writeTemplateWithFont(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& streams) {
    writeStoredTemplate(file, streams, [](QPDF&, QPDFObjectHandle page) {
        page.replaceKey("/Resources", QPDFObjectHandle::parse("<< /Font << /F1 << /Type /Font /Subtype /Type1 "
                                                              "/BaseFont /Helvetica >> >> >>"));
    });
}

// A template is refused only when its content cannot be decoded to the end
// of its data or does not read as a content stream. A stream that another
// writer ended without its check value, or at a flush, decodes whole: it is
// drawn to its last word, as poppler draws it.
TEST_F(PdfWriterTest, AWholeTemplateIsDrawnAndOneCutInTheMiddleOfItsContentIsNamedUnreadable) {
    const std::string content = pdffixture::bulkyContent(16 * 1024) + "BT /F1 12 Tf 300 800 Td (ULTIMA) Tj ET\n";
    const std::string packed = deflated(content);
    // Cut inside the drawing, where no operator ends.
    const std::string half = content.substr(0, content.find(' ', content.size() / 2) + 2);
    const size_t line = content.find('\n', content.size() / 2) + 1;
    const auto withoutCheck = [](const std::string& zlib) { return zlib.substr(0, zlib.size() - 4); };
    // The same drawing in a saved state, with a flush before the state ends.
    const std::string inState = "q\n" + pdffixture::bulkyContent(16 * 1024);
    const std::string afterState = "Q\nBT /F1 12 Tf 300 800 Td (ULTIMA) Tj ET\n";
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> streams;
        bool drawn;
    } cases[] = {
        {"whole", {{packed, "/FlateDecode"}}, true},
        {"whole without its check value", {{withoutCheck(packed), "/FlateDecode"}}, true},
        {"whole with half its check value", {{packed.substr(0, packed.size() - 2), "/FlateDecode"}}, true},
        {"ending in a sync flush", {{deflatedTo(content, Z_SYNC_FLUSH), "/FlateDecode"}}, true},
        {"ending in a full flush", {{deflatedTo(content, Z_FULL_FLUSH), "/FlateDecode"}}, true},
        {"two streams, the first without its check value, the second ending in a sync flush",
         {{withoutCheck(deflated(content.substr(0, line))), "/FlateDecode"},
          {deflatedTo(content.substr(line), Z_SYNC_FLUSH), "/FlateDecode"}},
         true},
        {"not Flate at all", {{content, ""}}, true},
        {"not Flate at all, in hexadecimal",
         {{[&] {
               std::string hex;
               for (unsigned char c : content) hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15];
               return hex + ">";
           }(),
           "/ASCIIHexDecode"}},
         true},
        {"its compressed data cut in the middle", {{packed.substr(0, packed.size() / 2), "/FlateDecode"}}, false},
        {"its compressed data cut one byte short of the last block's end",
         {{packed.substr(0, packed.size() - 5), "/FlateDecode"}},
         false},
        {"cut in the middle of its content, compressed to a sync flush",
         {{deflatedTo(half, Z_SYNC_FLUSH), "/FlateDecode"}},
         false},
        {"cut in the middle of its content, compressed whole", {{deflated(half), "/FlateDecode"}}, false},
        {"cut in the middle of its content, not Flate at all", {{half, ""}}, false},
        {"its compressed data only the header", {{packed.substr(0, 2), "/FlateDecode"}}, false},
        {"cut at its first flush, inside a saved state", {{deflatedTo(inState, Z_SYNC_FLUSH), "/FlateDecode"}}, false},
        {"the same whole",
         {{deflatedInParts({{inState, Z_SYNC_FLUSH}, {afterState, Z_FINISH}}), "/FlateDecode"}},
         true},
        {"cut where an operator ends, inside a text", {{content.substr(0, content.size() - 3), ""}}, false},
        {"a saved state its content never ends", {{"q\n" + content, ""}}, false},
        {"two streams, a state begun in one and ended in the other",
         {{inState, ""}, {deflated(afterState), "/FlateDecode"}},
         true},
        {"two streams, a state begun in one and never ended", {{inState, ""}, {content, ""}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeTemplateWithFont(root.native(kTemplate), c.streams);
        expectUltimaDrawnOrNamed(kTemplate, c.drawn);
    }
}

// A template page that draws nothing, has no content or whose content
// names an object the file does not hold is named as unreadable.
TEST_F(PdfWriterTest, ATemplatePageWithoutContentIsNamedUnreadable) {
    enum Contents { AsWritten, None, Dangling, WithNull };
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> streams;
        Contents contents;
    } cases[] = {
        {"no /Contents", {{kTemplateContent, ""}}, None},
        {"/Contents naming an object that is not there", {{kTemplateContent, ""}}, Dangling},
        {"/Contents of no stream", {}, AsWritten},
        {"/Contents of a stream and a null", {{kTemplateContent, ""}}, WithNull},
        {"an empty stream", {{"", ""}}, AsWritten},
        {"a stream of blanks and a comment", {{" \n% nothing\n", ""}}, AsWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = root.native(kTemplate);
        writeStoredTemplate(file, c.streams, [&](QPDF&, QPDFObjectHandle page) {
            if (c.contents == None) page.removeKey("/Contents");
            if (c.contents == WithNull) {
                QPDFObjectHandle both = QPDFObjectHandle::newArray();
                both.appendItem(page.getKey("/Contents"));
                both.appendItem(QPDFObjectHandle::newNull());
                page.replaceKey("/Contents", both);
            }
        });
        if (c.contents == Dangling) {
            // The page's reference to its stream made one to an object of
            // another number, in as many bytes, so the file stays as sound.
            std::string bytes = root.read(kTemplate);
            const std::smatch found = [&] {
                std::smatch m;
                EXPECT_TRUE(std::regex_search(bytes, m, std::regex("/Contents ([0-9]) 0 R ")));
                return m;
            }();
            ASSERT_FALSE(found.empty());
            bytes.replace(static_cast<size_t>(found.position(0)), static_cast<size_t>(found.length(0)),
                          "/Contents 9" + found.str(1) + " 0 R");
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        }
        EXPECT_EQ(printOver(kTemplate, {"UNO"}), unreadable(kTemplate));
        EXPECT_EQ(readPdf(root.native(kOut)).at(0).items.size(), 1u) << "a background was drawn";
    }
}

// A page of several content streams is drawn from their decoded data
// joined, which the print holds: beyond a bound the template is named as
// unreadable, with the message of any other. A page of one stream is checked
// as it is decoded and drawn from its stored bytes, whatever its size.
TEST_F(PdfWriterTest, APageOfSeveralStreamsJoinedBeyondTheBoundIsNamedUnreadable) {
    const std::string first = pdffixture::bulkyContent(24 * 1024);
    const std::string second = "BT /F1 12 Tf 300 800 Td (ULTIMA) Tj ET\n";
    const size_t joined = first.size() + 1 + second.size();
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> streams;
        size_t bound;
        bool drawn;
    } cases[] = {
        {"two streams, at the bound", {{deflated(first), "/FlateDecode"}, {second, ""}}, joined, true},
        {"two streams, one byte past it", {{deflated(first), "/FlateDecode"}, {second, ""}}, joined - 1, false},
        {"two plain streams, past it", {{first, ""}, {second, ""}}, joined - 1, false},
        {"two streams, the first alone past it", {{deflated(first), "/FlateDecode"}, {second, ""}}, 1024, false},
        {"one stream, past it", {{deflated(first + second), "/FlateDecode"}}, 1024, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeTemplateWithFont(root.native(kTemplate), c.streams);
        platform::setJoinedContentLimit(c.bound);
        expectUltimaDrawnOrNamed(kTemplate, c.drawn);
        platform::setJoinedContentLimit(0);
    }
}

// The verdict on a template is kept for the version of its file: an
// unchanged file is not decoded again by a later print, one written over
// within the same second, at the same size, is.
TEST_F(PdfWriterTest, ATemplateIsCheckedOnceForEachVersionOfItsFile) {
    const fs::path file = root.native(kTemplate);
    const std::string whole = kTemplateContent + "BT /F1 12 Tf 300 700 Td (ULTIMA) Tj ET\n";
    std::string cut = whole;
    cut.replace(cut.size() - 3, 2, "E ");  // the last operator cut to its first letter
    const auto print = [&] { return printOver(kTemplate, {"UNO", "DUE"}); };
    const auto stamp = [&](long nanoseconds) {
        const struct timespec times[2] = {{1700000000, nanoseconds}, {1700000000, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    writeTemplateWithFont(file, {{whole, ""}});
    stamp(100);
    struct stat first {};
    ASSERT_EQ(::stat(file.c_str(), &first), 0);
    size_t checks = platform::templateContentChecks();
    EXPECT_TRUE(print().empty());
    EXPECT_EQ(platform::templateContentChecks(), checks + 1) << "two pages over one template, one check";
    EXPECT_TRUE(print().empty());
    EXPECT_TRUE(print().empty());
    EXPECT_EQ(platform::templateContentChecks(), checks + 1) << "an unchanged template was decoded again";

    // Written over in place, as long as before, within the same second.
    writeTemplateWithFont(file, {{cut, ""}});
    stamp(200);
    struct stat second {};
    ASSERT_EQ(::stat(file.c_str(), &second), 0);
    ASSERT_EQ(second.st_ino, first.st_ino);
    ASSERT_EQ(second.st_size, first.st_size);
    EXPECT_EQ(print(), unreadable(kTemplate));
    EXPECT_EQ(platform::templateContentChecks(), checks + 2);
    // Its verdict is kept as well.
    EXPECT_EQ(print(), unreadable(kTemplate));
    EXPECT_EQ(platform::templateContentChecks(), checks + 2);

    // Replaced by another file of the same size and time.
    const fs::path other = file.string() + ".new";
    writeTemplateWithFont(other, {{whole, ""}});
    fs::rename(other, file);
    stamp(200);
    EXPECT_TRUE(print().empty());
    EXPECT_EQ(platform::templateContentChecks(), checks + 3);
}

TEST_F(PdfWriterTest, ATemplatePageOfOneStreamIsDrawnFromItsStoredBytes) {
    writeShapedTemplate(root.native(kTemplate), {pdffixture::bulkyContent(20 * 1024)}, "/FlateDecode");
    PdfWriter pdf;
    begin(pdf);
    page(pdf, kTemplate, "UNO");
    page(pdf, kTemplate, "DUE");
    ASSERT_TRUE(pdf.EndDoc());

    QPDF source;
    source.processFile(root.native(kTemplate).c_str());
    const Stored original =
        stored(QPDFPageDocumentHelper(source).getAllPages().at(0).getObjectHandle().getKey("/Contents"));
    ASSERT_EQ(original.filter, "/FlateDecode");
    QPDF out;
    out.processFile(root.native(kOut).c_str());
    const Stored copied = stored(firstForm(out));
    EXPECT_EQ(copied.filter, original.filter);
    EXPECT_TRUE(copied.bytes == original.bytes);
}

TEST_F(PdfWriterTest, TemplatesOfOtherShapesAreDrawnAndCompressed) {
    const std::string mark = "BT /F1 9 Tf 20 20 Td (MARK FORMA) Tj ET\n";
    const std::string drawing = "q 64 0 0 64 100 100 cm /Im1 Do Q\n" + pdffixture::bulkyContent(8 * 1024);
    struct Case {
        const char* what;
        std::vector<std::string> streams;
        std::string filter;
    } cases[] = {
        {"one plain stream", {mark + drawing}, ""},
        {"two plain streams", {mark, drawing}, ""},
        {"one stream in hexadecimal", {mark + drawing}, "/ASCIIHexDecode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeShapedTemplate(root.native(kTemplate), c.streams, c.filter);
        PdfWriter pdf;
        begin(pdf);
        page(pdf, kTemplate, "UNO");
        ASSERT_TRUE(pdf.EndDoc());
        const auto printed = pdffixture::printedPages(root.native(kOut));
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].marker, "FORMA");
        QPDF out;
        out.processFile(root.native(kOut).c_str());
        QPDFObjectHandle form = firstForm(out);
        const std::string drawn = [&] {
            auto data = form.getStreamData(qpdf_dl_generalized);
            return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        }();
        // Several streams are drawn as one, in order (a reader may put a
        // line end between them).
        size_t total = 0;
        for (const std::string& part : c.streams) total += part.size();
        EXPECT_EQ(drawn.rfind(c.streams.front(), 0), 0u);
        EXPECT_TRUE(drawn.size() >= c.streams.back().size() &&
                    drawn.compare(drawn.size() - c.streams.back().size(), std::string::npos, c.streams.back()) == 0);
        EXPECT_LE(drawn.size() - total, c.streams.size() - 1);
        EXPECT_EQ(stored(form).filter, "/FlateDecode");
        // The image beneath comes along, compressed as well.
        QPDFObjectHandle image = form.getDict().getKey("/Resources").getKey("/XObject").getKey("/Im1");
        ASSERT_TRUE(image.isStream());
        EXPECT_EQ(stored(image).filter, "/FlateDecode");
        EXPECT_EQ(image.getStreamData(qpdf_dl_generalized)->getSize(), 64u * 64u);
    }
}

// A template whose font, font descriptor, graphics state and content
// filter hold the values named in `indirect` as objects of their own, as
// some programs write them. Its content, stored with Flate, draws "MODELLO"
// in that font through that graphics state.
void writeIndirectTemplate(const fs::path& file, const std::set<std::string>& indirect) {
    const std::string content = "q /GS1 gs 0 0 1 RG 50 700 200 40 re S Q\nBT /F1 12 Tf 300 800 Td (MODELLO) Tj ET\n";
    writeStoredTemplate(file, {{deflated(content), "/FlateDecode"}}, [&](QPDF& pdf, QPDFObjectHandle page) {
        auto value = [&](const std::string& key, QPDFObjectHandle v) {
            return indirect.count(key) ? pdf.makeIndirectObject(v) : v;
        };
        QPDFObjectHandle descriptor = QPDFObjectHandle::parse(
            "<< /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontBBox [-166 -225 1000 931] "
            "/ItalicAngle 0 /Ascent 718 /Descent -207 /CapHeight 718 /StemV 88 >>");
        descriptor.replaceKey("/FontFamily", value("/FontFamily", QPDFObjectHandle::newString("Helvetica")));
        QPDFObjectHandle font = QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /LastChar 126 >>");
        QPDFObjectHandle widths = QPDFObjectHandle::newArray();
        for (int ch = 32; ch <= 126; ++ch) widths.appendItem(QPDFObjectHandle::newInteger(600));
        font.replaceKey("/Widths", widths);
        font.replaceKey("/BaseFont", value("/BaseFont", QPDFObjectHandle::newName("/Helvetica")));
        font.replaceKey("/FirstChar", value("/FirstChar", QPDFObjectHandle::newInteger(32)));
        font.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
        QPDFObjectHandle state = QPDFObjectHandle::parse("<< /Type /ExtGState >>");
        state.replaceKey("/CA", value("/CA", QPDFObjectHandle::newReal("0.5")));
        state.replaceKey("/AIS", value("/AIS", QPDFObjectHandle::newBool(false)));
        QPDFObjectHandle resources = page.getKey("/Resources");
        resources.replaceKey("/Font", QPDFObjectHandle::newDictionary());
        resources.replaceKey("/ExtGState", QPDFObjectHandle::newDictionary());
        resources.getKey("/Font").replaceKey("/F1", pdf.makeIndirectObject(font));
        resources.getKey("/ExtGState").replaceKey("/GS1", pdf.makeIndirectObject(state));
        page.getKey("/Contents")
            .getDict()
            .replaceKey("/Filter", value("/Filter", QPDFObjectHandle::newName("/FlateDecode")));
    });
}

// A value of a template that is an object of its own (a number, a name, a
// string, a boolean) is copied as its value, never as a reference that in
// the print would name another object.
TEST_F(PdfWriterTest, ATemplatesValuesHeldAsObjectsOfTheirOwnAreCopiedAsValues) {
    const struct {
        const char* what;
        std::set<std::string> indirect;
    } cases[] = {
        {"the font's name and first character", {"/BaseFont", "/FirstChar"}},
        {"the font family, a string", {"/FontFamily"}},
        {"the graphics state's opacity and flag", {"/CA", "/AIS"}},
        {"the content's filter", {"/Filter"}},
        {"all of them", {"/BaseFont", "/FirstChar", "/FontFamily", "/CA", "/AIS", "/Filter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeIndirectTemplate(root.native(kTemplate), c.indirect);
        PdfWriter pdf;
        begin(pdf);
        page(pdf, kTemplate, "UNO");
        page(pdf, kTemplate, "DUE");
        ASSERT_TRUE(pdf.EndDoc());
        EXPECT_TRUE(msgs.shown.empty());
        const fs::path out = root.native(kOut);

        QPDF read;
        read.setSuppressWarnings(true);
        read.processFile(out.c_str());
        for (QPDFObjectHandle o : read.getAllObjects())
            if (o.isStream()) {
                EXPECT_NO_THROW(o.getStreamData(qpdf_dl_generalized));
            }
        EXPECT_FALSE(read.anyWarnings());
        // Each value as the template has it, written in place.
        QPDFObjectHandle form = firstForm(read);
        QPDFObjectHandle res = form.getDict().getKey("/Resources");
        QPDFObjectHandle font = res.getKey("/Font").getKey("/F1");
        QPDFObjectHandle state = res.getKey("/ExtGState").getKey("/GS1");
        EXPECT_EQ(form.getDict().getKey("/Filter").unparse(), "/FlateDecode");
        EXPECT_EQ(font.getKey("/BaseFont").unparse(), "/Helvetica");
        EXPECT_EQ(font.getKey("/FirstChar").unparse(), "32");
        EXPECT_EQ(font.getKey("/FontDescriptor").getKey("/FontFamily").unparse(), "(Helvetica)");
        EXPECT_EQ(state.getKey("/CA").unparse(), "0.5");
        EXPECT_EQ(state.getKey("/AIS").unparse(), "false");

        // Poppler draws the template's word in its font.
        size_t seen = 0;
        for (const auto& w : popplerWords(out)) seen += w.text == "MODELLO";
        EXPECT_EQ(seen, 2u);
    }
}

TEST_F(PdfWriterTest, TheFileReadsWithoutRepairAndTakesTheTemplatesVersion) {
    writeShapedTemplate(root.native(kTemplate), {"BT /F1 9 Tf 20 20 Td (MARK SETTE) Tj ET\n"}, "", "1.7");
    makeTemplate(kDir + "cuo224.pdf");
    PdfWriter pdf;
    begin(pdf);
    for (int i = 0; i < 300; ++i) {
        page(pdf, i % 2 ? kTemplate : kDir + "cuo224.pdf", "PAGINA " + std::to_string(i + 1));
        if (i == 7) page(pdf, kDir + "mancante.pdf", "SENZA");  // a template that is not there
    }
    ASSERT_TRUE(pdf.EndDoc());
    const fs::path out = root.native(kOut);
    {
        std::ifstream in(out, std::ios::binary);
        std::string head(8, '\0');
        in.read(head.data(), 8);
        EXPECT_EQ(head, "%PDF-1.7");
    }
    QPDF read;
    read.processFile(out.c_str());
    EXPECT_EQ(read.getPDFVersion(), "1.7");
    for (QPDFObjectHandle o : read.getAllObjects())
        if (o.isStream()) o.getStreamData(qpdf_dl_generalized);
    EXPECT_FALSE(read.anyWarnings());
    EXPECT_EQ(QPDFPageDocumentHelper(read).getAllPages().size(), 301u);
    // Every page as poppler reads it, in order.
    std::vector<std::string> words;
    for (const auto& w : popplerWords(out))
        if (w.text.rfind("PAGINA", 0) != 0 && w.text != "MARK" && w.text != "SETTE" && w.text != "MODELLO")
            words.push_back(w.text);
    ASSERT_GE(words.size(), 301u);
    EXPECT_EQ(words[0], "1");
    EXPECT_EQ(words[8], "SENZA");
    EXPECT_EQ(words.back(), "300");
}

}  // namespace
