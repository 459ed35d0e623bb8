/*
 * Sets the year, the extension and the data drive in the shared state, then builds paths from them
 * on request. startUp has to run before a path is asked for, because the path functions read the
 * current values and keep nothing.
 */
#include "store/config.h"

#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace store {

void setYear() {
    SharedState& s = shared();
    s.yearText = "2024";
    // Drops the first digit of the year: 2024 gives .024.
    s.fileExtension = "." + s.yearText.substr(1, 3);
}

void readDataDrive() {
    openChannel(channel::kDriveFile, kDriveFile, 10, true);
    std::string rec = readAt(1);
    closeChannel(channel::kDriveFile);
    std::string drive = rec.substr(0, 2);
    // The size is tested first, so an empty or one-character record leads to c: without an index
    // out of range.
    const bool letter = drive.size() == 2 && drive[1] == ':' &&
                        ((drive[0] >= 'A' && drive[0] <= 'Z') || (drive[0] >= 'a' && drive[0] <= 'z'));
    shared().dataDrive = letter ? drive : "c:";
}

void startUp() {
    setYear();
    readDataDrive();
}

std::string programFolder(std::string_view year) { return shared().dataDrive + "\\vonk\\vk770\\" + std::string(year); }
std::string programFolder() { return programFolder(shared().yearText); }
std::string templatePath(const std::string& name) { return programFolder() + "\\" + name; }

std::string dataFolder() { return programFolder() + "\\dati"; }
std::string dataFolderOfSets() { return programFolder() + "\\DATI"; }

std::string tablePath(const std::string& name) { return shared().dataDrive + "\\vonk\\tabcom\\" + name; }

}  // namespace store
