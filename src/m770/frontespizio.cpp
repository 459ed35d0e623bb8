#include "m770/frontespizio.h"

#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "platform/messages.h"
#include "shell/menus.h"
#include "store/birthdata.h"
#include "store/checks.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace m770 {

int slotWidth(int slot) { return archive::front770Field(slot).width; }

int slotEntryWidth(shell::Entry e) { return slotWidth(e.slot); }

shell::PageTables slotsOf(FrontTable& table) { return {.own = table, .width = slotEntryWidth}; }

namespace {

// The page-file channel on the company file of the current set, opened only
// when the file is there.
bool openCompanyFile() {
    if (!archive::archiveSetChosen()) return false;
    return store::openChannel(kCompanyChannel, archive::companyFile(archive::currentCode()), archive::kCompanyLength);
}

bool onCompanyFile() {
    const store::SharedState& s = store::shared();
    return store::isOpen(kCompanyChannel) &&
           s.pathTable[kCompanyChannel] == archive::companyFile(archive::currentCode()) &&
           s.recordLength[kCompanyChannel] == archive::kCompanyLength;
}

}  // namespace

namespace {

// What the 770 side takes from the cut of records 1 and 3: the substitute
// name := slot 5 & slot 6 and, for the substitute page, the legal nature of
// record 1.
void takeFrontespizio(FrontTable& table, LegalNature legalNature, bool record3InUse) {
    store::shared().substituteName = table[5] + table[6];
    if (!record3InUse) return;
    // Record 1's field 49 when it holds a code; a blank one would hide the
    // code the page saved into record 3, and the next save wipe it. (A NUL
    // shows as a blank.)
    const bool code49 = table[49].find_first_not_of(std::string_view(" \0", 2)) != std::string::npos;
    if (legalNature == LegalNature::FromRecord1 && code49) table[56] = table[49];
}

// Records 1 and 3 read on the page-file channel, open on the company file, and cut.
bool readOpenFrontespizio(FrontTable& table, LegalNature legalNature, bool* record3InUse) {
    store::SharedState& s = store::shared();
    s.currentChannel = kCompanyChannel;
    const std::string record1 = store::readAt(1);
    bool ok = !store::lastFailed();
    const std::string record3 = store::readAt(archive::kFront770Record);
    ok = !store::lastFailed() && ok;
    const bool inUse = archive::cutFrontespizio(record1, record3, table);
    takeFrontespizio(table, legalNature, inUse);
    if (record3InUse) *record3InUse = inUse;
    s.currentChannel = kCompanyChannel;
    s.recordNumber = 1;
    return ok;
}

}  // namespace

bool loadFrontespizioTable(FrontTable& table, LegalNature legalNature, bool* record3InUse) {
    if (record3InUse) *record3InUse = false;
    if (!openCompanyFile()) return false;
    return readOpenFrontespizio(table, legalNature, record3InUse);
}

bool rewriteFrontespizio(FrontTable& table, LegalNature legalNature, const std::function<bool()>& rewrite) {
    if (!openCompanyFile()) return false;
    store::SharedState& s = store::shared();
    s.currentChannel = kCompanyChannel;
    s.recordNumber = 1;
    // Records 1 to 3, held against another instance's save from the read to
    // the write.
    store::RecordLock held(archive::kFront770Record);
    if (held.busy() || !readOpenFrontespizio(table, legalNature, nullptr)) return false;
    return rewrite();
}

bool rewriteFrontespizio(TablePage& page, LegalNature legalNature, std::span<const shell::BoxRow> rows) {
    return rewriteFrontespizio(page.table, legalNature, [&] {
        shell::saveBoxes(rows, page.tx, slotsOf(page.table));
        return saveFrontespizioRecords(page.table);
    });
}

bool readFrontespizioTable(FrontTable& table, LegalNature legalNature, bool* record3InUse) {
    if (record3InUse) *record3InUse = false;
    if (!archive::archiveSetChosen()) return false;
    const archive::FrontespizioRead read =
        archive::readFrontespizio(archive::currentCode(), archive::Spelling::Pages, table);
    if (!read.read) return false;
    takeFrontespizio(table, legalNature, read.record3InUse);
    if (record3InUse) *record3InUse = read.record3InUse;
    return true;
}

bool saveFrontespizioRecords(const FrontTable& table) {
    // Esc on a page above closes every file; the file is opened again, but a
    // set deleted meanwhile is never made again.
    if (!onCompanyFile() && !openCompanyFile()) return false;
    store::shared().currentChannel = kCompanyChannel;
    // Record 3 first: on a new set it makes the file grow, and when that fails
    // record 1 stays as it was.
    if (!store::writeAt(archive::kFront770Record, archive::buildFront770Record3(table))) return false;
    return store::writeAt(1, archive::buildFront770Record1(table));
}

bool openDeclarationSet() { return openDeclarationSet(shell::kNoDeclarationChosen); }

bool openDeclarationSet(const char* refusal) {
    store::SharedState& s = store::shared();
    store::readDataDrive();
    s.fileExtension = "." + store::mid(s.yearText, 2, 3);
    archive::readCurrentCodeFile();
    if (archive::archiveSetChosen()) return true;
    platform::notice(refusal);
    return false;
}

ComboClick comboClick(const ComboDecl& combo, const std::string& row) {
    return {store::mid(row, 1, 1), store::mid(row, 3, combo.keep)};
}

bool checkFiscalCodeBox(Boxes& tx, int index) {
    std::string& box = tx.at(static_cast<size_t>(index));
    box = store::upper(box);
    return store::checkFiscalCode(box);
}

std::optional<Birth> birthOf(const std::string& fiscalCode) {
    const bool found = [&] {
        const store::KeepPlace place;
        return store::birthDataFromFiscalCode(fiscalCode);
    }();
    if (!found) return std::nullopt;
    const store::SharedState& s = store::shared();
    return Birth{s.sex, s.comuneName, s.comuneProvince, s.birthDay + s.birthMonth + s.birthYear};
}

}  // namespace m770
