// The PDF writer's object writer: what keeps a print's file the same bytes
// for every number of threads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/pdffile.h"
#include "support/fakes.h"

namespace {

using platform::PdfFile;

// No object is written while pages are in the workers' hands: whichever way
// an object is written, the pages handed over before it are written first,
// so it follows them in the file as it follows them in the print.
TEST(PdfFile, NoObjectIsWrittenWhilePagesAreInTheWorkersHands) {
    testing_support::TempRoot root;
    const std::vector<std::pair<const char*, std::function<void(PdfFile&, int)>>> ways = {
        {"object", [](PdfFile& f, int n) { f.object(n, "<</Type/Test>>"); }},
        {"stream", [](PdfFile& f, int n) { f.stream(n, "", "data"); }},
        {"in pieces",
         [](PdfFile& f, int n) {
             f.beginObject(n);
             f.put("<<>>\nendobj\n");
         }},
    };
    for (const auto& [way, write] : ways) {
        SCOPED_TRACE(way);
        PdfFile file;
        ASSERT_TRUE(file.open("c:\\vonk\\vk770\\2024\\prova.pdf", 4));
        file.put("%PDF-1.3\n");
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

}  // namespace
