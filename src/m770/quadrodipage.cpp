#include "m770/quadrodipage.h"

#include "archive/files.h"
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

}  // namespace

bool openQuadroDiPage(QuadroDiPage& page) {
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
    page.tx[2] = store::trimLeft(store::midFit(record1, 21, 24)) + " " + store::trimLeft(store::midFit(record1, 45, 24));
    const std::string record5 = store::readAt(archive::kQuadroDiRecord);
    ok = !store::lastFailed() && ok;
    store::FieldTable& t = s.fieldTable;
    archive::cutQuadroDi(record5, t);
    // A quadro DI not in use leaves the row boxes empty.
    if (archive::isActiveRecord(record5))
        for (int i = 1; i <= archive::kQuadroDiFields; ++i) page.tx[static_cast<size_t>(i + 2)] = t[static_cast<size_t>(i)];
    page.readOk = ok;
    return true;
}

bool saveQuadroDiPage(const QuadroDiPage& page) {
    // The set may have been deleted meanwhile: never make its company file again.
    if (!archive::archiveSetChosen() || !openCompanyFile()) return false;
    store::FieldTable& t = store::shared().fieldTable;
    for (int i = 1; i <= archive::kQuadroDiFields; ++i)
        t[static_cast<size_t>(i)] =
            store::pad(store::trim(page.tx[static_cast<size_t>(i + 2)]), archive::quadroDiField(i).width);
    return store::writeAt(archive::kQuadroDiRecord, archive::buildQuadroDi(t));
}

std::string quadroDiTitle() { return kQuadroDiTitle + store::shared().yearText; }

}  // namespace m770
