/*
 * Stands in for the user and the disk: messages are recorded instead of displayed, and Windows
 * paths lead into a directory of the test's own. A RecordingMessages registers itself with the
 * platform for its lifetime, stores each message and then runs onShown. A TempRoot points the
 * platform at its new directory before it resets the shared state and runs start-up, so start-up
 * works on that directory. Its file methods all find their path through native.
 */
#include "support/fakes.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/winpath.h"
#include "store/config.h"
#include "store/state.h"

namespace fs = std::filesystem;

namespace testing_support {

RecordingMessages::RecordingMessages() { platform::setMessages(this); }
// Leaves no handler registered, not the one before it, so two of these must not overlap.
RecordingMessages::~RecordingMessages() { platform::setMessages(nullptr); }

void RecordingMessages::notice(const std::string& text, const std::string& title) {
    shown.push_back({Shown::Notice, text, title});
    if (onShown) onShown(shown.back());
}
void RecordingMessages::critical(const std::string& text, const std::string& title) {
    shown.push_back({Shown::Critical, text, title});
    if (onShown) onShown(shown.back());
}
void RecordingMessages::criticalWithDetails(const std::string& text, const std::string& details,
                                            const std::string& ending, const platform::LineCut& cut,
                                            const std::string& title) {
    shown.push_back({Shown::Critical, text, title, details, ending, cut});
    if (onShown) onShown(shown.back());
}
bool RecordingMessages::ask(const std::string& text, const std::string& title) {
    shown.push_back({Shown::Question, text, title});
    // The hook runs before the queue is looked at, so it can still script the answer to this very
    // question.
    if (onShown) onShown(shown.back());
    if (answers.empty()) return false;
    bool a = answers.front();
    answers.pop_front();
    return a;
}
void RecordingMessages::answer(std::initializer_list<bool> yes) {
    for (bool b : yes) answers.push_back(b);
}
std::vector<std::string> RecordingMessages::texts() const {
    std::vector<std::string> t;
    for (const auto& s : shown) t.push_back(s.text);
    return t;
}

TempRoot::TempRoot(bool layOut) {
    std::random_device rd;
    // Two random numbers in the name keep test processes running side by side out of each other's
    // directory.
    dir_ = fs::temp_directory_path() / ("tresko-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    platform::setRoot(dir_);
    store::resetShared();
    if (layOut) {
        platform::layOutInstallation();
        store::startUp();
    }
}

TempRoot::~TempRoot() {
    store::resetShared();
    std::error_code ec;
    // The error_code form reports a failed removal without throwing; an exception leaving a
    // destructor would end the test program.
    fs::remove_all(dir_, ec);
}

fs::path TempRoot::native(const std::string& winPath) const {
    auto p = platform::resolve(winPath);
    if (!p) throw std::runtime_error("not a drive path: " + winPath);
    return *p;
}

void TempRoot::write(const std::string& winPath, const std::string& bytes) const {
    fs::path p = native(winPath);
    // An ofstream creates a missing file but not a missing directory.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempRoot::onDisk(const std::string& winPath) const {
    return "\nSul disco: " + native(winPath).lexically_normal().string();
}

std::string TempRoot::read(const std::string& winPath) const {
    // A file that can't be opened reads as an empty string, just like an empty file; exists tells
    // them apart.
    std::ifstream in(native(winPath), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempRoot::exists(const std::string& winPath) const { return fs::exists(native(winPath)); }

}  // namespace testing_support
