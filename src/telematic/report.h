#pragma once
// The quadrature totals of a run and the report files that print them.
#include <array>
#include <bit>
#include <string>
#include <vector>

namespace telematic {

inline constexpr int kTotals = 30;

// Bit k of a mask of totals: quadrature total k.
constexpr unsigned total(int k) { return 1u << k; }

// Totals 1 to 30 of a run, each a plain sum of rounded amounts.
struct QuadratureTotals {
    std::array<double, kTotals + 1> value{};  // slot 0 unused
    // Adds `amount` to every total whose bit is set in `mask` (bit k: total k).
    void add(unsigned mask, double amount) {
        // The bits set only, lowest first: most amounts feed no total.
        for (unsigned m = mask & ~1u; m != 0; m &= m - 1) {
            const auto k = static_cast<size_t>(std::countr_zero(m));
            if (k <= static_cast<size_t>(kTotals)) value[k] += amount;
        }
    }
    double operator[](int k) const { return value.at(static_cast<size_t>(k)); }
};

// A total as the reports print it: a blank or "-", the shortest decimal text
// with `separator` as decimal separator, and `after` behind it.
std::string reportNumber(double total, char separator, const char* after);

std::string hyphens(int n);

// Writes the lines, each ended by CR LF, as the file at the Windows path
// `path`, replacing it only once it is complete. False when it could not be
// written (the previous file then stays as it was).
bool writeReportFile(const std::string& path, const std::vector<std::string>& lines);

// "rept" (employees) or "repa" (self-employed), the code and ".txt" in the
// data folder.
std::string reportPath(const std::string& prefix, const std::string& cuCode);
// The message that tells where the report went: its folder with the drive,
// and where that lies on disk.
std::string reportCreatedMessage(const std::string& prefix, const std::string& cuCode);
// Said when the report could not be written; the telematic file stays.
std::string reportFailedMessage(const std::string& path);

// The employee report's values.
struct EmployeeReport {
    std::string cuCode;      // the code box
    std::string surname;     // F5, 24 characters as held
    std::string name;        // F6
    std::string fiscalCode;  // F3
    std::string supplyType;  // the supply-type box
    std::string protocol1;   // F42 as held at the end of the run
    std::string protocol2;   // F43
    std::string outputPath;  // folder box & "\" & file-name box
    QuadratureTotals totals;
};
// Its lines, in order, without line ends.
std::vector<std::string> employeeReportLines(const EmployeeReport& r);

// The self-employed report's values.
struct SelfEmployedReport {
    std::string substituteName;  // its characters 1-24 and 25-48 are printed
    std::string fiscalCode;      // F3
    std::string supplyType;      // the supply-type box
    std::string protocol1;       // 17 characters
    std::string protocol2;       // 6 characters
    std::string outputPath;      // folder box & "\" & file-name box
    std::string payees;          // the records D of the file
    QuadratureTotals totals;
};
std::vector<std::string> selfEmployedReportLines(const SelfEmployedReport& r);

}  // namespace telematic
