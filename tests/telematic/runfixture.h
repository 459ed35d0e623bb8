#pragma once
// A supply run over a fixture archive set: its output file, its report and
// the check messages that stop it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>

#include "store/config.h"
#include "telematic/fixtures.h"
#include "telematic/supply.h"

namespace telematic_fixtures {

// How a refusal names the amounts of a self-employed payee: the program the
// self-employed menu starts writes them.
inline const std::string kSelfEmployedTaxData = "scritto con \"Dati fiscali\" del \"Men\xF9 CU 2024 Lavoro Autonomo\"";

// What a cancellation or a substitution without its first protocol says.
inline const std::string kEntratel =
    "Manca il numero Identificativo Entratel: casella \"1-Protocollo Identificativo della CU\" di Creazione "
    "Telematico CU vuota";

// What a supply for another says when the frontespizio names no
// intermediary; alone, it says that no file was written.
inline const std::string kIntermediaryMissing =
    "Manca il codice fiscale dell'intermediario: casella \"Codice fiscale intermediario\" di frontespizio pagina 2 "
    "(Dati dell'Intermediario) vuota; inserire i dati dell'intermediario (codice fiscale, tipo e data "
    "dell'impegno) oppure il tipo fornitore 01, se il sostituto invia da se' la propria comunicazione";

// A file of one record that a run may replace, as an earlier run left it.
inline const std::string kPrevious = store::fit("Z previous run", 1897) + "A\r\n";

class SupplyRun : public ::testing::Test {
protected:
    using RunFn = std::function<telematic::RunEnd(const telematic::SupplyRequest&)>;
    SupplyRun(std::string fileName, const std::string& reportName, RunFn run)
        : fileName(std::move(fileName)),
          output(store::dataFolder() + "\\" + this->fileName),
          report(store::dataFolder() + "\\" + reportName),
          runFn(std::move(run)) {}

    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    std::string fileName, output, report;
    RunFn runFn;

    telematic::SupplyRequest request(const std::string& type = "N") const {
        telematic::SupplyRequest r;
        r.cuCode = kCode;
        r.supplyType = type;
        r.folder = store::dataFolder();
        r.fileName = fileName;
        return r;
    }
    // A cancellation ("A") or a substitution ("S") of record 1.
    telematic::SupplyRequest replacing(const std::string& type) const {
        telematic::SupplyRequest r = request(type);
        r.protocol1 = "12345", r.protocol2 = "1", r.record = "1";
        return r;
    }
    std::vector<std::string> file() const { return records(root.read(output)); }
    // Runs and gives the one check message it showed.
    std::string refusal(const telematic::SupplyRequest& r) {
        msgs.clear();
        EXPECT_EQ(runFn(r), telematic::RunEnd::Stopped);
        EXPECT_EQ(msgs.shown.size(), 1u);
        if (msgs.shown.empty()) return "";
        EXPECT_EQ(msgs.shown[0].kind, testing_support::Shown::Critical);
        EXPECT_EQ(msgs.shown[0].title, "Accesso");
        return msgs.shown[0].text;
    }

    struct Check {
        const char* name;
        std::function<void(telematic::SupplyRequest&)> arrange;
        std::string message;
    };
    // Each check, over the set `set` lays out and then arranged, stops the
    // run with its message, leaving the previous file as it was and no report.
    void expectChecks(std::span<const Check> checks, const std::function<void()>& set) {
        for (const Check& c : checks) {
            SCOPED_TRACE(c.name);
            set();
            root.write(output, kPrevious);
            telematic::SupplyRequest r = request();
            c.arrange(r);
            EXPECT_EQ(refusal(r), c.message);
            EXPECT_EQ(root.read(output), kPrevious);
            EXPECT_FALSE(root.exists(report));
        }
    }
    void expectNoTemporaryFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(root.native(store::dataFolder())))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary file left: " << entry.path();
    }
};

}  // namespace telematic_fixtures
