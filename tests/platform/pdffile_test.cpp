// The PDF writer's object writer: what keeps a print's file the same bytes
// for every number of threads, ends every object begun, writes a page that
// cannot be compressed as drawn, frames the file (its header, its table of
// objects) and makes each document from nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/deflater.h"
#include "platform/pagepool.h"
#include "platform/pdffile.h"
#include "support/fakes.h"

namespace {

using platform::PdfFile;

const std::string kOut = "c:\\vonk\\vk770\\2024\\prova.pdf";

// No object is written while pages are in the workers' hands: whichever way
// an object is written, the pages handed over before it are written first,
// so it follows them in the file as it follows them in the print.
TEST(PdfFile, NoObjectIsWrittenWhilePagesAreInTheWorkersHands) {
    testing_support::TempRoot root;
    const std::vector<std::pair<const char*, std::function<void(PdfFile&, int)>>> ways = {
        {"object", [](PdfFile& f, int n) { f.object(n, "<</Type/Test>>"); }},
        {"stream", [](PdfFile& f, int n) { f.stream(n, "", "data"); }},
        {"in chunks",
         [](PdfFile& f, int n) {
             PdfFile::Object o = f.beginObject(n);
             o.put("<<>>");
             o.end();
         }},
    };
    for (const auto& [way, write] : ways) {
        SCOPED_TRACE(way);
        PdfFile file;
        ASSERT_TRUE(file.open(kOut, 4));
        // Fewer pages than wake the workers: all still in their hands.
        std::vector<int> written;
        for (int i = 0; i < 3; ++i) {
            const int contents = file.newObject(), page = file.newObject();
            std::string content = "BT /F1 8 Tf (" + std::to_string(i) + ") Tj ET\n";
            file.page(3, contents, page, content);
            written.push_back(contents);
            written.push_back(page);
        }
        for (int n : written) ASSERT_EQ(file.offsets()[static_cast<size_t>(n)], 0u) << n;
        const int next = file.newObject();
        write(file, next);
        const uint64_t at = file.offsets()[static_cast<size_t>(next)];
        for (int n : written) {
            EXPECT_GT(file.offsets()[static_cast<size_t>(n)], 0u) << n;
            EXPECT_LT(file.offsets()[static_cast<size_t>(n)], at) << n;
        }
        file.close();
    }
}

// An object begun in chunks is ended by the file, once, and right after its
// last chunk: at its end(), as its handle goes, or before whatever the file
// writes next (an object, a stream, another object in chunks, a page, the
// file's end). A chunk put after its end is refused, not written outside
// it.
TEST(PdfFile, AnObjectBegunInChunksIsEndedByTheFile) {
    testing_support::TempRoot root;
    auto refused = [](PdfFile::Object& o) { EXPECT_THROW(o.put(" 2>>"), std::logic_error); };
    // Each begins object `n` with the chunks "<</A" and " 1>>", ends it its
    // own way and writes object `next` after it, if any.
    const std::vector<std::pair<const char*, std::function<void(PdfFile&, int, int)>>> ways = {
        {"by its end",
         [&](PdfFile& f, int n, int next) {
             PdfFile::Object o = f.beginObject(n);
             o.put("<</A");
             o.put(" 1>>");
             o.end();
             o.end();
             refused(o);
             f.object(next, "<<>>");
         }},
        {"its handle gone, then the next object",
         [](PdfFile& f, int n, int next) {
             {
                 PdfFile::Object o = f.beginObject(n);
                 o.put("<</A");
                 o.put(" 1>>");
             }
             f.object(next, "<<>>");
         }},
        {"by the next object",
         [&](PdfFile& f, int n, int next) {
             PdfFile::Object o = f.beginObject(n);
             o.put("<</A");
             o.put(" 1>>");
             f.object(next, "<<>>");
             refused(o);
         }},
        {"by the next stream",
         [&](PdfFile& f, int n, int next) {
             PdfFile::Object o = f.beginObject(n);
             o.put("<</A");
             o.put(" 1>>");
             f.stream(next, "", "data");
             refused(o);
         }},
        {"by the next object in chunks",
         [&](PdfFile& f, int n, int next) {
             PdfFile::Object o = f.beginObject(n);
             o.put("<</A");
             o.put(" 1>>");
             PdfFile::Object other = f.beginObject(next);
             refused(o);
             other.put("<<>>");
         }},
        {"by a page",
         [&](PdfFile& f, int n, int next) {
             PdfFile::Object o = f.beginObject(n);
             o.put("<</A");
             o.put(" 1>>");
             std::string content = "BT ET\n";
             f.page(3, next, f.newObject(), content);
             refused(o);
         }},
        {"its handle gone, then the file's end",
         [](PdfFile& f, int n, int) {
             {
                 PdfFile::Object o = f.beginObject(n);
                 o.put("<</A");
                 o.put(" 1>>");
             }
             ASSERT_TRUE(f.finish(1, "1.3"));
         }},
        {"by the file's end",
         [&](PdfFile& f, int n, int) {
             PdfFile::Object o = f.beginObject(n);
             o.put("<</A");
             o.put(" 1>>");
             ASSERT_TRUE(f.finish(1, "1.3"));
             refused(o);
         }},
    };
    for (const auto& [way, write] : ways) {
        SCOPED_TRACE(way);
        PdfFile file;
        // No workers: a page is written as it is handed over.
        ASSERT_TRUE(file.open(kOut, 0));
        const int n = file.newObject(), next = file.newObject();
        write(file, n, next);
        if (!root.exists(kOut)) {
            ASSERT_TRUE(file.finish(1, "1.3"));
        }
        const std::string bytes = root.read(kOut);
        const uint64_t at = file.offsets()[static_cast<size_t>(n)];
        const std::string object = std::to_string(n) + " 0 obj\n<</A 1>>\nendobj\n";
        ASSERT_GT(at, 0u);
        EXPECT_EQ(bytes.substr(at, object.size()), object);
        const uint64_t after = file.offsets()[static_cast<size_t>(next)];
        const std::string follows = after ? std::to_string(next) + " 0 obj\n" : "xref\n";
        EXPECT_EQ(bytes.substr(at + object.size(), follows.size()), follows);
        file.close();
        std::filesystem::remove(root.native(kOut));
    }
}

// The smallest whole document, of no page: the page tree, the catalog, and
// the objects `more` writes between them.
void writeSmallest(PdfFile& file, const std::function<void(PdfFile&)>& more = {}) {
    file.object(2, "<</Type/Pages/Count 0/Kids[]>>");
    if (more) more(file);
    file.object(1, "<</Type/Catalog/Pages 2 0 R>>");
}

// A finished file read back: every object written stands where the table
// says, and qpdf reads it without a warning.
void expectWhole(const PdfFile& file, const std::string& bytes, const std::filesystem::path& native) {
    const std::vector<uint64_t>& offsets = file.offsets();
    for (size_t n = 1; n < offsets.size(); ++n) {
        if (!offsets[n]) continue;
        const std::string begins = std::to_string(n) + " 0 obj\n";
        EXPECT_EQ(bytes.substr(offsets[n], begins.size()), begins) << n;
    }
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(native.c_str());
    pdf.getAllObjects();
    EXPECT_FALSE(pdf.anyWarnings());
}

// The file begins as a PDF file of the version asked for, with the comment
// of four bytes above 127 that tells a reader or a transfer that it is
// binary.
TEST(PdfFile, TheFileBeginsAsABinaryPdfFile) {
    testing_support::TempRoot root;
    for (const char* version : {"1.3", "1.7"}) {
        SCOPED_TRACE(version);
        PdfFile file;
        ASSERT_TRUE(file.open(kOut, 0));
        writeSmallest(file);
        ASSERT_TRUE(file.finish(1, version));
        const std::string bytes = root.read(kOut);
        ASSERT_GE(bytes.size(), 15u);
        EXPECT_EQ(bytes.substr(0, 10), std::string("%PDF-") + version + "\n%");
        for (size_t i = 10; i < 14; ++i) EXPECT_GE(static_cast<unsigned char>(bytes[i]), 128) << i;
        EXPECT_EQ(bytes[14], '\n');
    }
}

// An object number taken and never written (a template whose copy failed
// half way) stands in the table of objects as free, as the table's first
// entry does; those written, at their offsets.
TEST(PdfFile, AnObjectNumberNeverWrittenStandsFree) {
    testing_support::TempRoot root;
    PdfFile file;
    ASSERT_TRUE(file.open(kOut, 0));
    const int before = file.newObject(), never = file.newObject(), after = file.newObject();
    writeSmallest(file, [&](PdfFile& f) {
        f.object(before, "<</Before true>>");
        f.object(after, "<</After true>>");
    });
    ASSERT_TRUE(file.finish(1, "1.3"));
    const std::string bytes = root.read(kOut);
    const size_t xref = bytes.rfind("xref\n0 " + std::to_string(after + 1) + "\n");
    ASSERT_NE(xref, std::string::npos);
    const size_t table = bytes.find('\n', xref + 5) + 1;
    auto entry = [&](int n) { return bytes.substr(table + 20 * static_cast<size_t>(n), 20); };
    auto inUse = [&](int n) {
        std::string at = std::to_string(file.offsets()[static_cast<size_t>(n)]);
        return std::string(10 - at.size(), '0') + at + " 00000 n \n";
    };
    EXPECT_EQ(entry(0), "0000000000 65535 f \n");
    EXPECT_EQ(entry(never), "0000000000 65535 f \n");
    for (int n : {1, 2, before, after}) EXPECT_EQ(entry(n), inUse(n)) << n;
    expectWhole(file, bytes, root.native(kOut));
}

// A PdfFile is one document at a time: each open starts from nothing,
// whatever the file held before, a document finished, closed or still in
// hand (its pages with the workers, an object begun in chunks). The new one
// reads back whole; the one dropped leaves no file, and its handle stays
// refused.
TEST(PdfFile, EachOpenStartsADocumentFromNothing) {
    testing_support::TempRoot root;
    const std::string other = "c:\\vonk\\vk770\\2024\\altra.pdf";
    enum Before { Finished, FinishedAndClosed, InHand };
    for (const Before before : {Finished, FinishedAndClosed, InHand}) {
        SCOPED_TRACE(static_cast<int>(before));
        PdfFile file;
        ASSERT_TRUE(file.open(kOut, 4));
        // The first document has more objects than the second, and pages.
        for (int i = 0; i < 3; ++i) {
            std::string content = "BT /F1 8 Tf (" + std::to_string(i) + ") Tj ET\n";
            const int contents = file.newObject();
            file.page(3, contents, file.newObject(), content);
        }
        for (int i = 0; i < 20; ++i) file.object(file.newObject(), "<</First true>>");
        PdfFile::Object chunks = file.beginObject(file.newObject());
        chunks.put("<</First");
        if (before != InHand) {
            chunks.put(" true>>");
            writeSmallest(file);
            ASSERT_TRUE(file.finish(1, "1.3"));
        }
        if (before == FinishedAndClosed) file.close();

        ASSERT_TRUE(file.open(other, 4));
        EXPECT_THROW(chunks.put(" true>>"), std::logic_error);
        chunks.end();
        const int second = file.newObject();
        EXPECT_EQ(second, 4);
        writeSmallest(file, [&](PdfFile& f) { f.object(second, "<</Second true>>"); });
        ASSERT_TRUE(file.finish(1, "1.3"));
        EXPECT_EQ(file.offsets().size(), 5u);
        expectWhole(file, root.read(other), root.native(other));
        EXPECT_EQ(root.exists(kOut), before != InHand);
        file.close();
        std::filesystem::remove(root.native(kOut));
        std::filesystem::remove(root.native(other));
    }
}

// A page whose compression fails, or whose compressor throws, is written as
// drawn, without a filter, and the pages around it compressed: on the
// caller's thread and on the workers'.
TEST(PdfFile, APageThatCannotBeCompressedIsWrittenAsDrawn) {
    testing_support::TempRoot root;
    // The writer's own zlib streams, but for the page that draws "(2)".
    class FailsOnPage2 : public platform::PageCompressor {
    public:
        explicit FailsOnPage2(bool throws) : throws_(throws) {}
        bool compress(std::string_view data, std::string& out) override {
            if (data.find("(2)") == std::string_view::npos) return deflater_.compress(data, out);
            if (throws_) throw std::runtime_error("no room");
            return false;
        }

    private:
        bool throws_;
        platform::Deflater deflater_;
    };
    for (const bool throws : {false, true}) {
        for (const unsigned workers : {0u, 4u}) {
            SCOPED_TRACE(std::string(throws ? "throws" : "fails") + ", workers " + std::to_string(workers));
            PdfFile file;
            ASSERT_TRUE(file.open(kOut, workers, [throws] { return std::make_unique<FailsOnPage2>(throws); }));
            const int resources = file.newObject();
            file.object(resources, "<<>>");
            std::vector<std::string> drawn;
            std::string kids;
            for (int i = 1; i <= 3; ++i) {
                std::string content;
                for (int row = 0; row < 20; ++row)
                    content +=
                        "BT 1 0 0 1 50 " + std::to_string(100 + 10 * row) + " Tm (" + std::to_string(i) + ") Tj ET\n";
                drawn.push_back(content);
                const int contents = file.newObject(), page = file.newObject();
                file.page(resources, contents, page, content);
                kids += (kids.empty() ? "" : " ") + std::to_string(page) + " 0 R";
            }
            file.object(2, "<</Type/Pages/Count 3/Kids[" + kids + "]>>");
            file.object(1, "<</Type/Catalog/Pages 2 0 R>>");
            ASSERT_TRUE(file.finish(1, "1.3"));
            file.close();

            QPDF pdf;
            pdf.processFile(root.native(kOut).c_str());
            auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
            ASSERT_EQ(pages.size(), 3u);
            for (size_t i = 0; i < pages.size(); ++i) {
                SCOPED_TRACE("page " + std::to_string(i + 1));
                QPDFObjectHandle contents = pages[i].getObjectHandle().getKey("/Contents");
                auto raw = contents.getRawStreamData();
                const std::string stored(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
                if (i == 1) {
                    EXPECT_TRUE(contents.getDict().getKey("/Filter").isNull());
                    EXPECT_EQ(stored, drawn[i]);
                } else {
                    EXPECT_EQ(contents.getDict().getKey("/Filter").unparse(), "/FlateDecode");
                    EXPECT_LT(stored.size(), drawn[i].size());
                    auto data = contents.getStreamData(qpdf_dl_all);
                    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()), drawn[i]);
                }
            }
            std::filesystem::remove(root.native(kOut));
        }
    }
}

}  // namespace
