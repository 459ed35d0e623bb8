#include "store/config.h"

#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace store {

void setYear() {
    SharedState& s = shared();
    s.yearText = "2024";
    s.fileExtension = "." + s.yearText.substr(1, 3);
}

void readDataDrive() {
    openChannel(10, kDriveFile, 10, true);
    std::string rec = readAt(1);
    closeChannel(10);
    std::string drive = rec.substr(0, 2);
    const bool letter = drive.size() == 2 && drive[1] == ':' &&
                        ((drive[0] >= 'A' && drive[0] <= 'Z') || (drive[0] >= 'a' && drive[0] <= 'z'));
    shared().dataDrive = letter ? drive : "c:";
}

void startUp() {
    setYear();
    readDataDrive();
}

std::string dataFolder() {
    const SharedState& s = shared();
    return s.dataDrive + "\\vonk\\vk770\\" + s.yearText + "\\dati";
}

std::string archivePath(const std::string& prefix, const std::string& code) {
    return dataFolder() + "\\" + prefix + code + shared().fileExtension;
}

std::string companyFile(const std::string& code) { return archivePath("FCU", code); }
std::string employeeFile(const std::string& code) { return archivePath("DCU", code); }
std::string selfEmployedFile(const std::string& code) { return archivePath("ACU", code); }
std::string withholdingFile(const std::string& code) { return archivePath("RCU", code); }

std::string tablePath(const std::string& name) { return shared().dataDrive + "\\vonk\\tabcom\\" + name; }

bool isCuCode(const std::string& code) {
    if (code.empty() || code.size() > 3) return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    const int v = std::stoi(code);
    return v >= 1 && v <= 499;
}

}  // namespace store
