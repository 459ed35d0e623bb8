/*
 * Makes the input PDFs for print tests and reads the printed result back for checking. Templates
 * are built with qpdf, and a marked one carries its name in its content stream, where the reader
 * later finds it through the page's form XObjects. Printing takes two steps on one writer: the
 * opening calls first, then the pages, with the end of the document left to the caller. The output
 * can be read in two independent ways, by a small scanner of content streams that knows just the
 * operators the writer uses, or through poppler's pdftotext.
 */
#include "pdffixture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <cctype>
#include <charconv>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <random>
#include <regex>

#include "platform/pdfwriter.h"

namespace pdffixture {

// Text that doesn't parse gives 0, and anything after the number is ignored.
double number(const std::string& s) {
    double v = 0;
    const char* first = s.data();
    // from_chars accepts a minus sign but no plus, so without this step "+12.5" would come back as
    // 0.
    if (first != s.data() + s.size() && *first == '+') ++first;
    std::from_chars(first, s.data() + s.size(), v);
    return v;
}

void writeTemplate(const std::filesystem::path& file, const std::string& content, double width, double height) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey("/F1", font);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", fonts);
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, width, height)));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", pdf.newStream(content));
    pdf.addPage(pdf.makeIndirectObject(page), false);
    QPDFWriter w(pdf, file.c_str());
    // A fixed /ID in place of one drawn from the time keeps two runs with the same content byte
    // for byte alike.
    w.setStaticID(true);
    w.write();
}

// The name must hold no ')' or backslash: it goes into the literal string unescaped, and
// printedPages takes it to end at the first ')'.
void writeMarkedTemplate(const std::filesystem::path& file, const std::string& name, size_t bulk) {
    std::string content = "BT /F1 9 Tf 20 20 Td (MARK " + name + ") Tj ET\n";
    if (bulk > 0) content += bulkyContent(bulk);
    writeTemplate(file, content);
}

namespace {

// Undoes general filters such as Flate; qpdf throws if the stream has a filter it can't decode at
// this level.
std::string streamText(QPDFObjectHandle stream) {
    auto data = stream.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// The bytes of a literal string starting at s[i] == '(' ; i ends after ')'.
std::string literalAt(const std::string& s, size_t& i) {
    std::string out;
    int depth = 0;
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\') {
            char n = s[++i];
            if (n >= '0' && n <= '7') {
                // An octal escape has one to three digits: "\101" gives 1*64 + 0*8 + 1 = 65, an
                // 'A'.
                int v = 0, k = 0;
                while (k < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') v = v * 8 + (s[i++] - '0'), ++k;
                // The digit loop stops one past the escape and the for loop steps forward again,
                // so without this the next character would be lost.
                --i;
                out += static_cast<char>(v);
            } else {
                out += n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n;
            }
        } else if (c == '(') {
            ++depth;
            out += c;
        } else if (c == ')') {
            // Balanced parentheses belong to the text: in "(a(b)c)" the first ')' finds depth 1
            // and is kept, the second finds 0 and ends the string.
            if (depth-- == 0) {
                ++i;
                return out;
            }
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<PrintedPage> printedPages(const std::filesystem::path& file) {
    QPDF pdf;
    pdf.processFile(file.c_str());
    std::vector<PrintedPage> out;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        PrintedPage p;
        QPDFObjectHandle xobjects = page.getObjectHandle().getKey("/Resources").getKey("/XObject");
        if (xobjects.isDictionary()) {
            for (const std::string& key : xobjects.getKeys()) {
                const std::string form = streamText(xobjects.getKey(key));
                const size_t at = form.find("(MARK ");
                // The 6 is the length of "(MARK ": for "(MARK A1)" at 0, the ')' is at 8 and 8 - 0
                // - 6 = 2 characters are taken. If several forms carry a mark, the last key wins.
                if (at != std::string::npos) p.marker = form.substr(at + 6, form.find(')', at) - at - 6);
            }
        }
        std::string content;
        for (QPDFObjectHandle s : page.getPageContents()) content += streamText(s);
        // Our writer's texts: "/F1 size Tf" and "1 0 0 1 x y Tm (text) Tj".
        std::vector<std::string> operands;
        // Holds from one text to the next until another Tf, as the font size does in PDF.
        double size = 0;
        std::string token;
        for (size_t i = 0; i < content.size();) {
            const char c = content[i];
            if (c == '(') {
                operands.push_back(literalAt(content, i));
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            size_t j = i;
            // A '(' ends a token too, so a string written right after an operator is still read as
            // a string.
            while (j < content.size() && !std::isspace(static_cast<unsigned char>(content[j])) && content[j] != '(')
                ++j;
            token = content.substr(i, j - i);
            i = j;
            if (token == "Tf" && operands.size() >= 1) {
                size = number(operands.back());
            } else if (token == "Tm" && operands.size() >= 6) {
                // The position is the last two of the six matrix operands: "1 0 0 1 50 100 Tm"
                // gives x 50, y 100. The text stays empty until its Tj.
                p.texts.push_back({number(operands[operands.size() - 2]), number(operands.back()), size, {}});
            } else if (token == "Tj" && !operands.empty() && !p.texts.empty()) {
                p.texts.back().text = operands.back();
            } else if (!token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' ||
                                          token[0] == '.' || token[0] == '/')) {
                operands.push_back(token);
                continue;
            }
            // Operands have already left through continue, so an operator's arguments are dropped
            // here and can't leak into the next one. Array brackets count as operators as well, so
            // strings in a TJ array are not collected.
            if (!(std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' || token[0] == '.' ||
                  token[0] == '/'))
                operands.clear();
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::string bulkyContent(size_t bytes) {
    // The fixed seed makes the content repeatable from run to run.
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> coord(0, 842);
    std::string out = "1 w\n";
    // Whole rectangles are added, so the result may pass the size asked for by part of one line.
    while (out.size() < bytes) {
        for (int i = 0; i < 4; ++i) out += std::to_string(coord(rng)) + ' ';
        out += "re S\n";
    }
    return out;
}

void beginPrint(platform::PdfWriter& pdf, const std::string& outWinPath) {
    pdf.SetPageView(0);
    pdf.BeginDoc(outWinPath);
    pdf.SetFont("CourierNew", 8, 1, 0);
    pdf.SetScale(3, 1.0);
    pdf.SetPaperSize(0, 0, 0);
    pdf.SetMargins(0, 0, 0, 0, -1);
    pdf.SetPageView(0);
    pdf.SetViewerPreferences(0);
}

// Expects a document already opened, as by beginPrint, and leaves it open.
void payeePages(platform::PdfWriter& pdf, const std::string& templateWinPath, int pages, int rows) {
    for (int i = 0; i < pages; ++i) {
        pdf.BeginPage(0);
        pdf.ImportPage(templateWinPath, 1, 0, 0, 0, 0);
        pdf.SetFont("CourierNew", 9, 1, 0);
        pdf.SetColorText("Black");
        pdf.DrawText(5.3, 1.1, "RSSMRA80A01H501U", 1);
        pdf.DrawText(19.0, 1.1, "0 1", 1);
        // Amounts cycle through three columns while going down one unit a row: row 4 is drawn at
        // 1.1 + 1 * 6 = 7.1 and 4.2 + 4 = 8.2. The text is page index plus row, so neighbouring
        // pages differ.
        for (int row = 0; row < rows; ++row) pdf.DrawText(1.1 + row % 3 * 6, 4.2 + row, std::to_string(i + row), 1);
        pdf.EndPage();
    }
}

std::vector<Word> popplerWords(const std::filesystem::path& file) {
    QProcess p;
    p.start("pdftotext", {"-bbox", "-enc", "UTF-8", QString::fromStdString(file.string()), "-"});
    // A missing or slow pdftotext fails the test here but doesn't stop it; with no output the list
    // comes back empty.
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed by this test";
    const std::string xml = p.readAllStandardOutput().toStdString();
    static const std::regex word(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> out;
    int page = 0;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it) {
        // The "<page " alternative has no groups, so an unmatched first group means a new page
        // starts, and the words after it take its number.
        if (!(*it)[1].matched) {
            ++page;
            continue;
        }
        std::string t = (*it)[5];
        // "&amp;" must come last: undone first, it would turn "&amp;lt;", which stands for the
        // text "&lt;", into "<".
        for (auto [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                {"&gt;", ">"},
                                {"&quot;", "\""},
                                {"&apos;", "'"},
                                {"&amp;", "&"}}) {
            for (size_t at; (at = t.find(from)) != std::string::npos;) t.replace(at, from.size(), to);
        }
        out.push_back({t, number((*it)[1]), number((*it)[2]), number((*it)[3]), number((*it)[4]), page});
    }
    return out;
}

}  // namespace pdffixture
