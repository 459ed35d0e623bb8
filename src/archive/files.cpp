/*
 * Builds the paths of an archive set's files, decides whether a CU code is valid, and keeps the
 * current code in step with its small file. The current code lives in the shared state:
 * readCurrentCodeFile sets it, writeCurrentCodeFile stores it, and currentCode and
 * archiveSetChosen consult it. File access goes through numbered channels, which the functions
 * here close again before returning.
 */
#include "archive/files.h"

#include "platform/winpath.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"

namespace archive {

bool isActiveRecord(std::string_view record) { return !record.empty() && record[0] == kActiveMark; }

bool isCuCode(const std::string& code) {
    // Limiting the length first keeps std::stoi from overflowing. Signs and blanks are refused, so
    // callers trim beforehand; "007" passes as 7, while "000" and "500" do not.
    if (code.empty() || code.size() > 3) return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    const int v = std::stoi(code);
    return v >= 1 && v <= kLastCuCode;
}

std::string archivePath(const std::string& prefix, const std::string& code, Spelling spelling) {
    const std::string folder = spelling == Spelling::Pages ? store::dataFolder() : store::dataFolderOfSets();
    // The code goes in as given, neither trimmed nor padded: FCU with "12" becomes FCU12 plus the
    // shared extension.
    return folder + "\\" + prefix + code + store::shared().fileExtension;
}

std::string companyFile(const std::string& code, Spelling spelling) { return archivePath("FCU", code, spelling); }
std::string employeeFile(const std::string& code, Spelling spelling) { return archivePath("DCU", code, spelling); }
std::string selfEmployedFile(const std::string& code, Spelling spelling) { return archivePath("ACU", code, spelling); }
std::string withholdingFile(const std::string& code, Spelling spelling) { return archivePath("RCU", code, spelling); }

std::array<ArchiveFile, 4> archiveFiles(const std::string& code) {
    return {{{companyFile(code), kCompanyLength},
             {employeeFile(code), kEmployeeLength},
             {selfEmployedFile(code), kSelfEmployedLength},
             {withholdingFile(code), kWithholdingLength}}};
}

std::string currentCode() { return store::trim(store::shared().currentCuCode); }

bool archiveSetChosen() {
    const std::string code = currentCode();
    // The code is checked first, so a blank or invalid one never becomes part of a path.
    return isCuCode(code) && platform::fileExists(companyFile(code));
}

std::optional<std::string> readCompanyRecord(const std::string& code, int n, Spelling spelling) {
    const std::string path = companyFile(code, spelling);
    if (!platform::fileExists(path)) return std::nullopt;
    std::optional<std::string> rec;
    if (store::openChannel(store::channel::kCompanyFile, path, kCompanyLength, true)) {
        std::string text = store::readAt(n);
        if (!store::lastFailed()) rec = std::move(text);
    }
    // Runs after a failed open or read too. A caller that had the company channel open for its own
    // work must open it again afterwards.
    store::closeChannel(store::channel::kCompanyFile);
    return rec;
}

bool writeCurrentCodeFile() {
    store::setChannel(store::channel::kCurrentCode, kCurrentCodeFile, kCurrentCodeLength);
    store::createEmptyFile();
    // Each step runs only if the one before succeeded. The file has already been emptied by then,
    // so a failure here leaves no earlier code to fall back on.
    bool ok = !store::lastFailed() &&
              store::openChannel(store::channel::kCurrentCode, kCurrentCodeFile, kCurrentCodeLength) &&
              store::writeAt(1, "$" + store::shared().currentCuCode);
    store::closeChannel(store::channel::kCurrentCode);
    return ok;
}

std::string codeOfCurrentCodeRecord(const std::string& record) {
    // Position 1 is the mark; the code stands in the next three, and only a
    // code from 1 to 499 counts.
    const std::string text = store::trim(store::mid(record, 2, 3));
    // "$12 " yields 12, while "$500" and a blank record yield an empty code.
    return isCuCode(text) ? store::digits(store::intVal(text)) : std::string();
}

void readCurrentCodeFile() {
    std::string code;
    // A missing file means no code; reading never creates it.
    if (platform::fileExists(kCurrentCodeFile) &&
        store::openChannel(store::channel::kCurrentCode, kCurrentCodeFile, kCurrentCodeLength, true)) {
        const std::string rec = store::readAt(1);
        if (!store::lastFailed()) code = codeOfCurrentCodeRecord(rec);
    }
    store::closeChannel(store::channel::kCurrentCode);
    // Assigned on every path, so a missing file or failed read clears the code held before.
    store::shared().currentCuCode = code;
}

}  // namespace archive
