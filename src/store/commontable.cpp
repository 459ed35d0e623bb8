/*
 * Opens a shared table read only on a given channel and tells the user about an absent one. The
 * path is the key of the session's told list, so a later open of the same missing table returns
 * false without a second notice.
 */
#include "store/commontable.h"

#include <algorithm>

#include "platform/messages.h"
#include "platform/winpath.h"
#include "store/recordstore.h"
#include "store/state.h"

namespace store {

std::string missingTableText(const CommonTable& table) {
    const size_t cut = table.path.find_last_of('\\');
    const std::string folder = cut == std::string::npos ? table.path : table.path.substr(0, cut);
    const std::string name = cut == std::string::npos ? table.path : table.path.substr(cut + 1);
    return "Manca la tabella " + name + " nella cartella " + platform::shownPath(folder).value_or(folder) + ": " +
           table.without;
}

bool openCommonTable(int channel, const CommonTable& table) {
    setChannel(channel, table.path, table.recordLength);
    if (!platform::nameExists(table.path)) {
        // The channel was set before the test for the file, so it is closed again before the early
        // return.
        closeChannel(channel);
        std::vector<std::string>& told = shared().tablesToldMissing;
        if (std::find(told.begin(), told.end(), table.path) == told.end()) {
            told.push_back(table.path);
            platform::notice(missingTableText(table));
        }
        return false;
    }
    openBinaryReadOnly();
    return !lastFailed();
}

}  // namespace store
