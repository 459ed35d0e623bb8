#pragma once
// Archive sets and templates for the print tests: records built through the
// archive layouts from entry values, dense payees whose every entry holds a
// value of its own, marked page templates in the templates' folder.
#include <map>
#include <string>
#include <vector>

#include "archive/cuheader.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "archive/selfemployed.h"
#include "platform/pdffixture.h"
#include "platform/viewer.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"

namespace print_fixture {

using Values = std::map<int, std::string>;

// A record built from the shared field tables, left as they were found.
template <typename Build>
std::string withTables(const Values& a, const Values& b, Build build) {
    store::SharedState& s = store::shared();
    const store::FieldTable first = s.fieldTable, second = s.secondFieldTable;
    s.fieldTable.fill(std::string());
    s.secondFieldTable.fill(std::string());
    for (const auto& [n, v] : a) s.fieldTable[static_cast<size_t>(n)] = v;
    for (const auto& [n, v] : b) s.secondFieldTable[static_cast<size_t>(n)] = v;
    std::string record = build();
    s.fieldTable = first;
    s.secondFieldTable = second;
    return record;
}

inline std::string employeeRecord(const Values& a, const Values& b = {}) {
    return store::pad(withTables(a, b, [] { return archive::buildEmployeeRecord(); }), archive::kEmployeeLength);
}

inline std::string selfEmployedRecord(const Values& a) {
    return store::pad(withTables(a, {}, [] { return archive::buildSelfEmployedRecord(); }),
                      archive::kSelfEmployedLength);
}

// Company record 1 from its fields, and record 3 (active) from its slots.
inline std::string companyRecord1(const Values& fields) {
    std::string r = store::blanks(archive::kCompanyLength);
    r[0] = '$';
    for (const auto& [n, v] : fields) {
        const store::Field& f = archive::cuHeaderField(n);
        r.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::fit(v, f.width));
    }
    return r;
}
inline std::string companyRecord3(const Values& fields770) {
    std::string r = store::blanks(archive::kCompanyLength);
    r[0] = '$';
    for (const auto& [n, v] : fields770) {
        const store::Field& f = archive::front770Field(n);
        r.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::fit(v, f.width));
    }
    return r;
}
inline std::string counters(const std::string& kind, int employees, int selfEmployed) {
    return store::fit(
        "$" + kind + store::pad(std::to_string(employees), 4) + store::pad(std::to_string(selfEmployed), 4), 14);
}

// A text of `width` that reads as a number other than 0 and tells entry n
// from its neighbours: n, a point, then sevens ("22.777777777").
inline std::string denseValue(int n, int width) {
    if (width == 1) return std::string(1, static_cast<char>('1' + n % 9));
    return store::fit(std::to_string(n) + "." + std::string(16, '7'), width);
}

// Every entry of the employee record holding its dense value.
inline std::string denseEmployee(const Values& overA = {}, const Values& overB = {}) {
    Values a, b;
    for (const store::Field& f : archive::employeeLayout())
        (f.table == store::Table::First ? a : b)[f.slot] = denseValue(f.slot, f.width);
    for (const auto& [n, v] : overA) a[n] = v;
    for (const auto& [n, v] : overB) b[n] = v;
    return employeeRecord(a, b);
}

// The four files of set `code`: company records 1, 2 and 3, the payees.
inline void writeSet(const testing_support::TempRoot& root, const std::string& code, const std::string& record1,
                     const std::string& countersRecord, const std::vector<std::string>& employees,
                     const std::vector<std::string>& selfEmployed = {}, const std::string& record3 = "") {
    root.write(archive::companyFile(code), record1 + store::pad(countersRecord, archive::kCompanyLength) + record3);
    std::string e, s;
    for (const auto& r : employees) e += r;
    for (const auto& r : selfEmployed) s += r;
    root.write(archive::employeeFile(code), e);
    root.write(archive::selfEmployedFile(code), s);
    root.write(archive::withholdingFile(code), "");
}

// The viewer replaced for as long as it lives: records what it was asked to show.
struct FakeViewer {
    std::vector<std::filesystem::path> opened;
    FakeViewer() {
        platform::setViewer([this](const std::filesystem::path& p) {
            opened.push_back(p);
            return true;
        });
    }
    ~FakeViewer() { platform::setViewer({}); }
};

inline void chooseSet(const std::string& code) { store::shared().currentCuCode = code; }

// Marked templates in the templates' folder, `bulk` bytes of drawing each.
inline void writeTemplates(const testing_support::TempRoot& root, const std::vector<std::string>& names,
                           size_t bulk = 0) {
    for (const std::string& n : names)
        pdffixture::writeMarkedTemplate(root.native("c:\\vonk\\vk770\\2024\\" + n), n, bulk);
}

inline const std::vector<std::string>& ordinaryTemplates() {
    // clang-format off
    static const std::vector<std::string> names = {"cuo124.pdf", "cuo224.pdf",  "cuO324.pdf",  "cuo424.pdf",
                                                   "cuo524.pdf", "cuo624.pdf",  "cuo724.pdf",  "cuo824.pdf",
                                                   "cuo924.pdf", "cuo1024.pdf", "cuo1124.pdf", "cuo1224.pdf",
                                                   "cuo1324.pdf"};
    // clang-format on
    return names;
}

// The pages of the summary and provisional CU of employees.
inline const std::vector<std::string>& summaryTemplates() {
    // clang-format off
    static const std::vector<std::string> names = {"cus124.pdf", "cus224.pdf", "cus324.pdf",  "cus424.pdf",
                                                   "cus524.pdf", "cus624.pdf", "cus724.pdf",  "cus1024.pdf",
                                                   "cus1124.pdf"};
    // clang-format on
    return names;
}

// Centimetres from the top-left corner as points of the PDF.
inline double xPoints(double cm) { return cm * 72.0 / 2.54; }
inline double yPoints(double cm) { return 842.0 - cm * 72.0 / 2.54; }

inline std::vector<std::string> markers(const std::vector<pdffixture::PrintedPage>& pages) {
    std::vector<std::string> out;
    for (const auto& p : pages) out.push_back(p.marker);
    return out;
}

}  // namespace print_fixture
