#include "m770/quadrodipage.h"

#include "archive/files.h"
#include "archive/frontespizio770.h"
#include "archive/quadrodi.h"
#include "m770/frontespizio.h"
#include "platform/messages.h"
#include "shell/archives.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace m770 {
namespace {

bool openCompanyFile() {
    return store::openChannel(kCompanyChannel, archive::companyFile(archive::currentCode()), archive::kCompanyLength);
}

// Record 5 cut into `t` as the row boxes name its fields, each at its width.
shell::PageTables recordFive(store::FieldTable& t) { return {.first = t, .width = quadroDiWidth}; }

}  // namespace

int quadroDiWidth(shell::Entry e) { return archive::quadroDiField(e.slot).width; }

bool openQuadroDiPage(QuadroDiPage& page, std::span<const shell::BoxRow> rows) {
    if (!archive::archiveSetChosen()) {
        platform::notice(shell::kNoSetChosen);
        return false;
    }
    store::SharedState& s = store::shared();
    page.tx[0] = s.yearText;
    page.tx[1] = s.currentCuCode;
    if (!openCompanyFile()) return true;  // the store told why; nothing to save over
    const std::string record1 = store::readAt(1);
    bool ok = !store::lastFailed();
    // The substitute's surname and name, cut as every reader of the frontespizio cuts them.
    FrontTable front{};
    archive::cutFrontespizio(record1, {}, front);
    page.tx[2] = store::trimLeft(front[5]) + " " + store::trimLeft(front[6]);
    const std::string record5 = store::readAt(archive::kQuadroDiRecord);
    ok = !store::lastFailed() && ok;
    store::FieldTable& t = s.fieldTable;
    archive::cutQuadroDi(record5, t);
    // A quadro DI not in use leaves the row boxes empty.
    if (archive::isActiveRecord(record5)) shell::showBoxes(rows, recordFive(t), page.tx);
    page.readOk = ok;
    return true;
}

bool saveQuadroDiPage(const QuadroDiPage& page, std::span<const shell::BoxRow> rows) {
    // The set may have been deleted meanwhile: never make its company file again.
    if (!archive::archiveSetChosen() || !openCompanyFile()) return false;
    store::FieldTable& t = store::shared().fieldTable;
    // Every field the rows name is put in; the record holds no other.
    for (int i = 1; i <= archive::kQuadroDiFields; ++i) t[static_cast<size_t>(i)].clear();
    shell::saveBoxes(rows, page.tx, recordFive(t));
    return store::writeAt(archive::kQuadroDiRecord, archive::buildQuadroDi(t));
}

std::string quadroDiTitle() { return kQuadroDiTitle + store::shared().yearText; }

}  // namespace m770
