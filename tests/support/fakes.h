#pragma once
// Test helpers: a recording message fake that answers questions as scripted,
// and a temporary data root laid out like a fresh installation.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace testing_support {

struct Shown {
    enum Kind { Notice, Critical, Question } kind;
    std::string text;
    std::string title;
    std::string details = {};  // a critical box's details, when it has them
    // With the details: the ending of the text and how a box may cut it.
    std::string ending = {};
    platform::LineCut cut = {};
};

class RecordingMessages final : public platform::Messages {
public:
    RecordingMessages();
    ~RecordingMessages() override;
    void notice(const std::string& text, const std::string& title) override;
    void critical(const std::string& text, const std::string& title) override;
    void criticalWithDetails(const std::string& text, const std::string& details, const std::string& ending,
                             const platform::LineCut& cut, const std::string& title) override;
    bool ask(const std::string& text, const std::string& title) override;

    // Answers for the next questions, in order; unscripted questions answer No.
    void answer(std::initializer_list<bool> yes);
    std::vector<std::string> texts() const;
    void clear() { shown.clear(); }

    std::vector<Shown> shown;
    std::deque<bool> answers;
    // Runs as each message is shown: what happens while the user reads it.
    std::function<void(const Shown&)> onShown;
};

// A fresh temporary root: the program's installation laid out, shared state
// reset, start-up run. Removed at the end.
class TempRoot {
public:
    explicit TempRoot(bool layOut = true);
    ~TempRoot();
    const std::filesystem::path& path() const { return dir_; }
    // Native path of a Windows path under this root.
    std::filesystem::path native(const std::string& winPath) const;
    void write(const std::string& winPath, const std::string& bytes) const;
    std::string read(const std::string& winPath) const;
    bool exists(const std::string& winPath) const;
    // The line a message naming a file of the program ends with: its native path.
    std::string onDisk(const std::string& winPath) const;

private:
    std::filesystem::path dir_;
};

}  // namespace testing_support
