#include "pdffixture.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <random>
#include <regex>

#include "platform/pdfwriter.h"

namespace pdffixture {

void writeTemplate(const std::filesystem::path& file, const std::string& content, double width, double height) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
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
    w.setStaticID(true);
    w.write();
}

std::string bulkyContent(size_t bytes) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> coord(0, 842);
    std::string out = "1 w\n";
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

void payeePages(platform::PdfWriter& pdf, const std::string& templateWinPath, int pages, int rows) {
    for (int i = 0; i < pages; ++i) {
        pdf.BeginPage(0);
        pdf.ImportPage(templateWinPath, 1, 0, 0, 0, 0);
        pdf.SetFont("CourierNew", 9, 1, 0);
        pdf.SetColorText("Black");
        pdf.DrawText(5.3, 1.1, "RSSMRA80A01H501U", 1);
        pdf.DrawText(19.0, 1.1, "0 1", 1);
        for (int row = 0; row < rows; ++row) pdf.DrawText(1.1 + row % 3 * 6, 4.2 + row, std::to_string(i + row), 1);
        pdf.EndPage();
    }
}

std::vector<Word> popplerWords(const std::filesystem::path& file) {
    QProcess p;
    p.start("pdftotext", {"-bbox", "-enc", "UTF-8", QString::fromStdString(file.string()), "-"});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed by this test";
    const std::string xml = p.readAllStandardOutput().toStdString();
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it) {
        std::string t = (*it)[5];
        for (auto [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                {"&apos;", "'"}, {"&amp;", "&"}}) {
            for (size_t at; (at = t.find(from)) != std::string::npos;) t.replace(at, from.size(), to);
        }
        out.push_back({t, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    }
    return out;
}

}  // namespace pdffixture
