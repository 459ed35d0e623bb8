/*
 * Loads, checks and saves the boxes of three pages that edit the same header record. A load reads
 * the record into the shared field table and copies fields from there into the page's boxes; a
 * save has the record reread, puts the boxes over it and writes it back. Each page's readOk links
 * the two: a save is refused until a load or reload has succeeded. Since the table is shared,
 * reading for one page replaces what another had read there.
 */
#include "header/frontpages.h"

#include "archive/cuheader.h"
#include "archive/tables.h"
#include "platform/messages.h"
#include "shell/archives.h"
#include "store/checks.h"
#include "store/state.h"
#include "store/text.h"

namespace header {

std::string pageNameLine(const store::FieldTable& fields) {
    if (store::isBlank(fields[5])) return "Nuova Certificazione";
    return fields[5] + " " + fields[6];
}

bool frontespizioSetChosen() {
    if (archive::archiveSetChosen()) return true;
    platform::notice(shell::kNoSetChosen);
    return false;
}

namespace {

store::FieldTable& fields() { return store::shared().fieldTable; }
int widthOf(int field) { return archive::cuHeaderField(field).width; }

// Record 1 cut into `f` as the pages' boxes name its fields, each at its width
// in the record.
shell::PageTables recordOne(store::FieldTable& f) { return {.first = f, .width = recordOneWidth}; }

}  // namespace

int recordOneWidth(shell::Entry e) { return widthOf(e.slot); }

// ---- Page 1 ---------------------------------------------------------------

const std::vector<std::string>& tipocomRows() {
    // comboCode takes the first character of a row and comboRest drops the first four, so each row
    // needs a one-character code followed by " = ".
    static const std::vector<std::string> rows = {"0 = Normale", "1 = Annullamento", "2 = Sostituzione"};
    return rows;
}
const std::vector<std::string>& tipoditRows() {
    static const std::vector<std::string> rows = {"D = Ditta individuale", "S = Societ\xE0"};
    return rows;
}
const std::vector<std::string>& tipocertRows() {
    static const std::vector<std::string> rows = {"1 = Lavoro Dipendente", "2 = Lavoro Autonomo", "3 = LD + LA"};
    return rows;
}
const std::vector<std::string>& sourceRows() {
    static const std::vector<std::string> rows = {"Velnari Paghe", "Velnari Marittimi", "Brisa Contabilita'"};
    return rows;
}

std::string comboCode(const std::string& row) { return store::mid(row, 1, 1); }
// "1 = Annullamento" leaves "Annullamento". The size test matters because substr throws on a row
// shorter than four characters.
std::string comboRest(const std::string& row) { return row.size() > 4 ? row.substr(4) : std::string(); }

void loadSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows) {
    // The reset also clears readOk, so a page opened with no set chosen cannot be saved.
    page = SubstitutePage{};
    for (int i = 1; i <= archive::kCuHeaderFields; ++i) page.tx[static_cast<size_t>(i)] = store::blanks(widthOf(i));
    if (archive::archiveSetChosen()) reloadSubstitutePage(page, rows);
}

void reloadSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows) {
    page.readOk = archive::readCuHeaderRecord();
    if (!page.readOk) return;
    // Set in the table before the boxes are filled, so that a row showing field 17 gets the mark.
    fields()[17] = "X";
    page.nameLine = pageNameLine(fields());
    shell::showBoxes(rows, recordOne(fields()), page.tx);
    // Comes after showBoxes so that the current code wins over whatever field 47 had stored.
    page.tx[47] = archive::currentCode();
}

bool leaveSubstituteBox(SubstitutePage& page, int index) {
    Boxes& tx = page.tx;
    bool ok = true;
    // Box 2 decides the check: any text but D or S leaves box 3 unchecked.
    if (index == 3 && tx[2] == "D") {
        tx[3] = store::upper(tx[3]);
        ok = store::checkFiscalCode(tx[3]);
    } else if (index == 3 && tx[2] == "S") {
        ok = store::checkVatNumber(tx[3]);
        tx[3] = store::fit(tx[3], 11) + store::blanks(5);
    } else if (index == 9) {
        tx[9] = store::upper(tx[9]);
        ok = store::checkFiscalCode(tx[9]);
    } else if (index == 2) {
        // The kind of firm in capitals, so that box 3 is checked by it as
        // typed in lower case by habit.
        tx[2] = store::upper(tx[2]);
    }
    // Runs even after a failed check, so the box is at its full width when the focus returns to
    // it.
    if (index >= 1 && index <= archive::kCuHeaderFields)
        tx[static_cast<size_t>(index)] = store::pad(tx[static_cast<size_t>(index)], widthOf(index));
    return ok;
}

bool saveSubstitutePage(SubstitutePage& page, std::span<const shell::BoxRow> rows) {
    if (!page.readOk) return false;
    const std::string code = archive::currentCode();
    return archive::rewriteCuHeader([&](store::FieldTable& f) {
        shell::saveBoxes(rows, page.tx, recordOne(f));
        // These two assignments follow saveBoxes because they override what the rows may have put
        // into fields 17 and 47.
        f[17] = "X";
        f[47] = shell::savedText(shell::SaveRule::Trim, code, widthOf(47));
        for (int i = 1; i <= 48; ++i) page.tx[static_cast<size_t>(i)] = f[static_cast<size_t>(i)];
    });
}

// ---- Page 2 ---------------------------------------------------------------

void loadIntermediaryPage(IntermediaryPage& page, std::span<const shell::BoxRow> rows) {
    page = IntermediaryPage{};
    page.tx[1] = archive::currentCode();
    if (!archive::readCuHeaderRecord()) return;
    store::FieldTable& f = fields();
    page.tx[2] = f[5] + " " + f[6];
    // Both defaults go into the table first so that the boxes show them; only a later save stores
    // them.
    f[23] = "X";
    if (store::val(f[21]) == 0) f[21] = "2";
    shell::showBoxes(rows, recordOne(f), page.tx);
    // The register is asked only for a positive number; otherwise, or when the lookup finds
    // nothing, the name box is not filled from it.
    const int number = static_cast<int>(store::intVal(page.tx[18]));
    if (number > 0) {
        if (const auto who = archive::readIntermediary(number)) page.tx[0] = archive::listedName(*who);
    }
    page.tx[7] = tipoImpegnoText(page.tx[21]);
    page.readOk = true;
}

void reloadIntermediaryPage(IntermediaryPage& page, std::span<const shell::BoxRow> rows) {
    if (!page.readOk) {
        loadIntermediaryPage(page, rows);
        return;
    }
    if (!archive::readCuHeaderRecord()) {
        // Blocks saving; the next reload then takes the full load path above and replaces the
        // boxes.
        page.readOk = false;
        return;
    }
    page.tx[2] = fields()[5] + " " + fields()[6];
    page.tx[1] = archive::currentCode();
    page.readOk = true;
}

bool saveIntermediaryPage(const IntermediaryPage& page, std::span<const shell::BoxRow> rows) {
    if (!page.readOk) return false;
    return archive::rewriteCuHeader([&](store::FieldTable& f) { shell::saveBoxes(rows, page.tx, recordOne(f)); });
}

// ---- Page 3 ---------------------------------------------------------------

namespace {
// Page 3 cuts only the fields it may show; 47 to 49 stay as they were.
constexpr int kQuadroCtCut = 46;
}  // namespace

void loadQuadroCtPage(QuadroCtPage& page, std::span<const shell::BoxRow> rows) {
    page = QuadroCtPage{};
    page.tx[1] = archive::currentCode();
    if (!archive::readCuHeaderRecord(kQuadroCtCut)) return;
    store::FieldTable& f = fields();
    page.tx[2] = pageNameLine(f);
    if (store::upper(f[16]) != "X") platform::notice(kNoQuadroCt);
    shell::showBoxes(rows, recordOne(f), page.tx);
    page.tx[33] = store::upper(page.tx[33]);
    // Must follow showBoxes, which would otherwise put the stored office codes back over the
    // rule's.
    applyOfficeCodeRule(page, OfficeMoment::LoadOrFocus);
    page.readOk = true;
}

void reloadQuadroCtPage(QuadroCtPage& page, std::span<const shell::BoxRow> rows) {
    if (!page.readOk) {
        loadQuadroCtPage(page, rows);
        return;
    }
    if (!archive::readCuHeaderRecord(kQuadroCtCut)) {
        page.readOk = false;
        return;
    }
    page.tx[2] = pageNameLine(fields());
    page.tx[1] = archive::currentCode();
    page.readOk = true;
}

void applyOfficeCodeRule(QuadroCtPage& page, OfficeMoment when) {
    Boxes& tx = page.tx;
    const std::string choice = store::upper(tx[33]);
    if (choice != "A" && choice != "B") return;
    // Choice A names box 37 and B box 38. With A, box 37 becomes 000 and box 38 keeps its text on
    // load or focus, but turns into three blanks once the focus is lost.
    std::string& named = choice == "A" ? tx[37] : tx[38];
    std::string& other = choice == "A" ? tx[38] : tx[37];
    named = "000";
    if (when == OfficeMoment::FocusLost) other = store::blanks(3);
}

bool saveQuadroCtPage(const QuadroCtPage& page, std::span<const shell::BoxRow> rows) {
    if (!page.readOk) return false;
    return archive::rewriteCuHeader([&](store::FieldTable& f) { shell::saveBoxes(rows, page.tx, recordOne(f)); });
}

}  // namespace header
