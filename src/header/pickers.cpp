#include "header/pickers.h"

#include <algorithm>

#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace header {
namespace {

bool chosen() { return store::shared().resultFlag == 0; }
const std::string& chosenText() { return store::shared().chosenText; }

constexpr int kAtecoChannel = store::channel::kAteco;
constexpr int kRegisterChannel = store::channel::kRegister;

}  // namespace

void fillPickList(const std::vector<std::string>& rows) {
    store::SharedState& s = store::shared();
    const int n = std::min(static_cast<int>(rows.size()), store::kPickRows);
    for (int i = 0; i < n; ++i) s.pickList[static_cast<size_t>(i + 1)] = rows[static_cast<size_t>(i)];
    s.pickCount = n;
}

// ---- Representative roles -------------------------------------------------

const std::vector<std::string>& caricaRows() {
    static const std::vector<std::string> rows = {
        "01 - Rappresentante legale o di fatto",
        "02 - Curatore di eredit\xE0 giacente",
        "03 - Curatore fallimentare",
        "04 - Commissario liquidatore",
        "05 - Commissario giudiziale",
        "06 - Rappresentante di soggetto non residente",
        "07 - Erede del contribuente",
        "08 - Liquidatore",
        "09 - Soggetto per c/o soggetto estinto",
        "10 - Rappresentante di soggetto non residente",
        "11 - Tutore di minore o interdetto",
        "12 - Liquidatore di ditta individuale",
        "13 - Amministratore di condominio",
        "14 - Soggetto per c/o pubblica amministrazione",
        "15 - Liquidatore di pubblica amministrazione",
    };
    return rows;
}

void buildCaricaPick() { fillPickList(caricaRows()); }

bool applyCaricaChoice(SubstitutePage& page) {
    store::SharedState& s = store::shared();
    const bool took = chosen();
    if (took) {
        page.tx[10] = store::mid(chosenText(), 1, 2);
        page.caricaText = store::mid(chosenText(), 6, 60);
    }
    s.chosenText.clear();
    for (int i = 1; i <= s.pickCount && i <= store::kPickRows; ++i) s.pickList[static_cast<size_t>(i)].clear();
    s.pickCount = 0;
    return took;
}

// ---- ATECO table ----------------------------------------------------------

std::string atecoPath() {
    const store::SharedState& s = store::shared();
    return s.dataDrive + "\\vonk\\vk770\\" + s.yearText + "\\ateco.dat";
}

std::vector<std::string> atecoRecords() {
    std::vector<std::string> records;
    if (store::openChannel(kAtecoChannel, atecoPath(), kAtecoRecord, true)) {
        const long long length = store::channelLength(kAtecoChannel);
        for (int n = 1; static_cast<long long>(n - 1) * kAtecoRecord < length; ++n) {
            const std::string rec = store::readAt(n);
            if (store::lastFailed() || rec[0] != '$') break;
            records.push_back(rec);
        }
    }
    store::closeChannel(kAtecoChannel);
    store::shared().recordNumber = 1;
    return records;
}

void buildAtecoPick() {
    store::SharedState& s = store::shared();
    s.pickCount = 0;
    for (const std::string& rec : atecoRecords()) {
        if (s.pickCount >= store::kPickRows) break;
        s.pickList[static_cast<size_t>(++s.pickCount)] = store::midFit(rec, 3, 6) + " - " + store::midFit(rec, 9, 50);
    }
}

bool applyAtecoChoice(SubstitutePage& page) {
    if (!chosen()) {
        page.atecoText.clear();
        return false;
    }
    page.tx[27] = store::mid(chosenText(), 1, 6);
    page.atecoText = store::mid(chosenText(), 10, 50);
    return true;
}

// ---- Intermediary register ------------------------------------------------

std::string registerPath() { return store::tablePath("SOGGETO"); }

std::string readRegisterRecord(int n, int channel) {
    if (n < 1) return {};
    if (!store::openChannel(channel, registerPath(), kRegisterRecord, true)) return {};
    std::string rec = store::readAt(n);
    const bool failed = store::lastFailed();
    store::closeChannel(channel);
    return failed ? std::string() : rec;
}

std::string registerName(const std::string& record) {
    return store::midFit(record, 20, 24) + store::midFit(record, 44, 20);
}

std::string registerListedName(const std::string& record) {
    const bool alternative = record.size() >= 421 && record[420] == '\x01';
    return alternative ? store::midFit(record, 197, 44) : registerName(record);
}

void buildIntermediaryPick() {
    store::SharedState& s = store::shared();
    s.pickCount = 0;
    if (store::openChannel(kRegisterChannel, registerPath(), kRegisterRecord, true)) {
        // Records past the end of the register are blank: never listed.
        const int last = std::min(kRegisterLast, store::recordsHeld(kRegisterChannel));
        for (int n = 1; n <= last; ++n) {
            const std::string rec = store::readAt(n);
            if (store::lastFailed()) break;  // told once; the rest would fail alike
            if (rec[0] != '$') continue;
            const std::string number = (n < 10 ? "0" : "") + store::digits(n);
            s.pickList[static_cast<size_t>(++s.pickCount)] = number + " " + registerListedName(rec);
        }
    }
    store::closeChannel(kRegisterChannel);
}

bool applyIntermediaryChoice(IntermediaryPage& page) {
    if (!chosen()) return false;
    const int n = static_cast<int>(store::intVal(store::mid(chosenText(), 1, 2)));
    const std::string rec = readRegisterRecord(n, kRegisterChannel);
    if (rec.empty()) return false;
    page.tx[18] = store::digits(n);
    page.tx[0] = registerName(rec);
    page.tx[20] = store::midFit(rec, 4, 16);
    page.tx[19] = store::midFit(rec, 2, 2);
    page.tx[39] = store::midFit(rec, 489, 11) + " ";
    page.tx[41] = store::midFit(rec, 434, 45);
    return true;
}

// ---- Tipo impegno ---------------------------------------------------------

const std::vector<std::string>& tipoImpegnoRows() {
    static const std::vector<std::string> rows = {
        "1 = Dichiarazione predisposta dal Contribuente",
        "2 = Dichiarazione predisposta dal Soggetto che invia",
    };
    return rows;
}

void buildTipoImpegnoPick() { fillPickList(tipoImpegnoRows()); }

bool applyTipoImpegnoChoice(IntermediaryPage& page) {
    if (!chosen()) return false;
    page.tx[21] = store::mid(chosenText(), 1, 1);
    page.tx[7] = store::mid(chosenText(), 5, 50);
    return true;
}

std::string tipoImpegnoText(const std::string& code) {
    for (const std::string& row : tipoImpegnoRows())
        if (code.size() == 1 && row[0] == code[0]) return row.substr(4);
    return {};
}

}  // namespace header
