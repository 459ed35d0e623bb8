#include "shell/chooser.h"

#include "header/cuheader.h"
#include "platform/winpath.h"
#include "shell/archives.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace shell {
namespace {

constexpr int kCodeFileLength = 8;

}  // namespace

std::string chooserRow(int code, const std::string& record1) {
    return store::fit(store::digits(code), 3) + " " + store::midFit(record1, 21, 24) + " " +
           store::midFit(record1, 45, 24);
}

int listArchiveSets() {
    store::SharedState& s = store::shared();
    s.pickCount = 0;
    for (int n = 1; n <= kLastCuCode; ++n) {
        const auto rec = readCompanyRecord(store::digits(n), 1);
        if (!rec || rec->empty() || (*rec)[0] != '$') continue;
        s.pickList[static_cast<size_t>(++s.pickCount)] = chooserRow(n, *rec);
    }
    store::closeChannel(1);
    return s.pickCount;
}

void showArchiveSets(const ShowPicker& showPicker) {
    listArchiveSets();
    if (showPicker) showPicker();
}

bool chooseCuCode(const ShowPicker& showPicker) {
    store::SharedState& s = store::shared();
    listArchiveSets();
    // A picker that closes without saying anything counts as a cancel.
    s.resultFlag = 1;
    s.chosenText.clear();
    if (showPicker) showPicker();
    if (s.resultFlag != 0) return false;
    const std::string code = store::digits(store::intVal(store::mid(s.chosenText, 1, 3)));
    if (!store::isCuCode(code)) return false;
    s.currentCuCode = code;
    return true;
}

std::string readCuHeader(const std::string& record1) {
    header::cutCuHeader(record1, 46);
    const store::FieldTable& t = store::shared().fieldTable;
    store::shared().substituteName = store::trim(t[5]) + " " + store::trim(t[6]);
    return t[5] + " " + t[6];
}

bool writeCurrentCodeFile() {
    store::setChannel(10, store::kCurrentCodeFile, kCodeFileLength);
    store::createEmptyFile();
    bool ok = !store::lastFailed() && store::openChannel(10, store::kCurrentCodeFile, kCodeFileLength) &&
              store::writeAt(1, "$" + store::shared().currentCuCode);
    store::closeChannel(10);
    return ok;
}

std::string codeOfCurrentCodeRecord(const std::string& record) {
    // Position 1 is the mark; the code is all that follows it, and only a
    // code from 1 to 499 counts.
    const std::string text = store::trim(store::mid(record, 2, kCodeFileLength - 1));
    return store::isCuCode(text) ? store::digits(store::intVal(text)) : std::string();
}

void readCurrentCodeFile() {
    std::string code;
    // A missing file means no code; reading never creates it.
    if (platform::fileExists(store::kCurrentCodeFile) &&
        store::openChannel(6, store::kCurrentCodeFile, kCodeFileLength, true)) {
        const std::string rec = store::readAt(1);
        if (!store::lastFailed()) code = codeOfCurrentCodeRecord(rec);
    }
    store::closeChannel(6);
    store::shared().currentCuCode = code;
}

}  // namespace shell
