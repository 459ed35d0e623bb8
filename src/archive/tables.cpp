/*
 * Reads the ATECO table and the intermediary register, each on its own channel, and turns their
 * records into structs of strings. Each reader opens its table, reads by record number, checks for
 * failure after each read and closes the channel before returning. The ATECO list stops at the
 * first unused record, while the list of intermediaries steps over unused ones.
 */
#include "archive/tables.h"

#include <algorithm>
#include <array>

#include "archive/files.h"
#include "store/channels.h"
#include "store/commontable.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"

namespace archive {
namespace {

constexpr std::array<store::Field, 3> kAteco = {{{1, 2, 1}, {2, 3, 6}, {3, 9, 65}}};
// Positions are written out because the fields leave gaps: 64 to 196, for example, belong to none
// of them.
constexpr std::array<store::Field, 8> kRegister = {
    {{1, 2, 2}, {2, 4, 16}, {3, 20, 24}, {4, 44, 20}, {5, 197, 44}, {6, 421, 1}, {7, 434, 45}, {8, 489, 11}}};

constexpr int kAtecoChannel = store::channel::kAteco;
constexpr int kRegisterChannel = store::channel::kRegister;

bool openRegister() {
    return store::openCommonTable(kRegisterChannel,
                                  {registerPath(), kRegisterRecord,
                                   "la lista degli intermediari resta vuota, il codice fiscale "
                                   "dell'intermediario va scritto a mano e gli impegni alla trasmissione non ne "
                                   "stampano il nome"});
}

}  // namespace

// ---- ATECO table ----------------------------------------------------------

std::span<const store::Field> atecoLayout() { return kAteco; }

Ateco parseAteco(const std::string& record) {
    // Slots start at 1, so three fields need four entries and entry 0 stays empty.
    std::array<std::string, 4> t{};
    store::cutFields(record, kAteco, t);
    return {t[1], t[2], t[3]};
}

std::string atecoPath() { return store::programFolder() + "\\ateco.dat"; }

std::vector<Ateco> readAtecoTable() {
    std::vector<Ateco> entries;
    if (store::openCommonTable(
            kAtecoChannel,
            {atecoPath(), kAtecoRecord, "la lista dei codici attivita' resta vuota, il codice va scritto a mano"})) {
        const long long length = store::channelLength(kAtecoChannel);
        // Record n starts at byte (n - 1) * 80, so a file of 200 bytes has records 1 to 3 tried,
        // the last one partial. The product is computed as long long to keep it from overflowing
        // int.
        for (int n = 1; static_cast<long long>(n - 1) * kAtecoRecord < length; ++n) {
            const std::string& rec = store::readAt(n);
            if (store::lastFailed() || !isActiveRecord(rec)) break;
            entries.push_back(parseAteco(rec));
        }
    }
    store::closeChannel(kAtecoChannel);
    // Set on both paths, even when the table could not be opened.
    store::shared().recordNumber = 1;
    return entries;
}

// ---- Intermediary register ------------------------------------------------

std::span<const store::Field> registerLayout() { return kRegister; }

Intermediary parseIntermediary(const std::string& record) {
    std::array<std::string, 9> t{};
    store::cutFields(record, kRegister, t);
    return {t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]};
}

std::string registerPath() { return store::tablePath("SOGGETO"); }

std::optional<Intermediary> readIntermediary(int n) {
    if (n < 1) return std::nullopt;
    if (!openRegister()) return std::nullopt;
    // The text is copied and the failure flag saved before the channel closes, so the result does
    // not depend on what closing does to the store's state. The active mark is not tested here.
    const std::string rec = store::readAt(n);
    const bool failed = store::lastFailed();
    store::closeChannel(kRegisterChannel);
    if (failed) return std::nullopt;
    return parseIntermediary(rec);
}

std::vector<std::pair<int, Intermediary>> activeIntermediaries() {
    std::vector<std::pair<int, Intermediary>> found;
    if (openRegister()) {
        // With 12 records held the loop ends at 12, with 150 at 99.
        const int last = std::min(kRegisterLast, store::recordsHeld(kRegisterChannel));
        for (int n = 1; n <= last; ++n) {
            const std::string& rec = store::readAt(n);
            if (store::lastFailed()) break;  // told once; the rest would fail alike
            // An unused record leaves a gap in the numbers: with 1 and 3 active, the pairs carry 1
            // and 3, which readIntermediary accepts as they are.
            if (!isActiveRecord(rec)) continue;
            found.emplace_back(n, parseIntermediary(rec));
        }
    }
    store::closeChannel(kRegisterChannel);
    return found;
}

std::string fullName(const Intermediary& who) { return who.firstName + who.secondName; }

std::string listedName(const Intermediary& who) {
    // The flag is compared with the byte of value 1, so the digit "1" selects the two-part name.
    return who.alternativeFlag == "\x01" ? who.alternativeName : fullName(who);
}

}  // namespace archive
