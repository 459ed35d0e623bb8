/*
 * Turns the archive sets on disk into pick-list rows and a picked row back into the current CU
 * code, which travels in the row's first three characters.
 */
#include "shell/chooser.h"

#include <vector>

#include "archive/cuheader.h"
#include "archive/files.h"
#include "platform/winpath.h"
#include "store/config.h"
#include "store/picklist.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace shell {
std::string chooserRow(int code, const std::string& record1) {
    return store::fit(store::digits(code), 3) + " " + store::midFit(record1, 21, 24) + " " +
           store::midFit(record1, 45, 24);
}

int listArchiveSets() {
    std::vector<std::string> rows;
    for (int n = 1; n <= archive::kLastCuCode; ++n) {
        const auto rec = archive::readCompanyRecord(store::digits(n), 1);
        // The empty test comes before the look at the first character, which an empty record does
        // not have.
        if (!rec || rec->empty() || (*rec)[0] != '$') continue;
        rows.push_back(chooserRow(n, *rec));
    }
    store::fillPickList(rows);
    return store::shared().pickCount;
}

bool chooseCuCode(const store::Picked& choice) {
    if (!choice) return false;
    // Going through a number drops the padding of the row: "7  " becomes 7, then "7".
    const std::string code = store::digits(store::intVal(store::mid(choice->text, 1, 3)));
    if (!archive::isCuCode(code)) return false;
    store::shared().currentCuCode = code;
    return true;
}

std::string readCuHeader(const std::string& record1) {
    // The cut comes first: it fills the shared field table from which both names below are read.
    archive::cutCuHeader(record1, 46);
    const store::FieldTable& t = store::shared().fieldTable;
    store::shared().substituteName = store::trim(t[5]) + " " + store::trim(t[6]);
    return t[5] + " " + t[6];
}

}  // namespace shell
