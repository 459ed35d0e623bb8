#pragma once
// Small archive sets and a scripted list picker for the shell tests.
#include <functional>
#include <string>

#include "archive/files.h"
#include "shell/chooser.h"
#include "store/config.h"
#include "store/picklist.h"
#include "store/state.h"
#include "support/fakes.h"
#include "support/pickerscript.h"

namespace shell_tests {

// Company record 1: active, surname at 21, name at 45, data source at 233.
inline std::string frontespizio(const std::string& surname, const std::string& name, char source = ' ',
                                char mark = '$') {
    std::string r(1200, ' ');
    r[0] = mark;
    r.replace(20, surname.size(), surname);
    r.replace(44, name.size(), name);
    r[232] = source;
    return r;
}

inline const std::string kCounters = "$350  50  100 ";

// Writes the four files of a set: company records 1 and 2, the rest empty.
inline void writeSet(const testing_support::TempRoot& root, const std::string& code, const std::string& record1) {
    root.write(archive::companyFile(code), record1 + kCounters);
    root.write(archive::employeeFile(code), "");
    root.write(archive::selfEmployedFile(code), "");
    root.write(archive::withholdingFile(code), "");
}

// The picker as the user would leave it: row n confirmed, or cancelled.
inline std::function<void()> pickRow(int n) { return testing_support::ScriptedPicker(n); }
inline std::function<void()> cancelPicker() { return testing_support::ScriptedPicker(); }
// The choice such a picker gives the logic, over the pick list as it stands.
inline store::Picked picked(const std::function<void()>& picker) {
    picker();
    return store::pickOutcome();
}

}  // namespace shell_tests
