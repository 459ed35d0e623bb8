#pragma once
// Every message box of the program goes through this interface: the windows use
// the Qt boxes, tests install a recording fake that answers as scripted.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* kTitle = "tresko";

// How a message that lists the lines of its details is cut on a screen too
// small for it: as many whole lines of the details as fit, at most `most`,
// then, on a line of its own, `more` followed by how many lines are left
// out, then the message's ending.
struct LineCut {
    size_t most = 0;
    std::string more;
};

class Messages {
public:
    virtual ~Messages() = default;
    // OK box without icon.
    virtual void notice(const std::string& text, const std::string& title) = 0;
    // OK box with the critical icon.
    virtual void critical(const std::string& text, const std::string& title) = 0;
    // The same with `details` behind a button of the box, for a text too
    // long to show whole: `text` lists the first lines of the details and
    // ends with `ending`; where it does not fit the screen, the box shows it
    // cut as `cut` says.
    virtual void criticalWithDetails(const std::string& text, const std::string& details, const std::string& ending,
                                     const LineCut& cut, const std::string& title) = 0;
    // Yes/No box with the question icon, Yes the default; true for Yes.
    virtual bool ask(const std::string& text, const std::string& title) = 0;
};

// The installed implementation; until one is installed, messages are dropped
// and questions answered No, so nothing is changed unasked.
Messages& messages();
void setMessages(Messages* m);

// Holds the notices shown while it lives and shows them in order when it
// ends, so that a step holding what other instances wait for never waits for
// the user meanwhile. Questions are asked at once.
class HeldMessages final : public Messages {
public:
    HeldMessages();
    ~HeldMessages() override;
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;
    void notice(const std::string& text, const std::string& title) override;
    void critical(const std::string& text, const std::string& title) override;
    void criticalWithDetails(const std::string& text, const std::string& details, const std::string& ending,
                             const LineCut& cut, const std::string& title) override;
    bool ask(const std::string& text, const std::string& title) override;

private:
    struct Held {
        bool critical;
        std::string text, title;
        std::string details = {}, ending = {};
        LineCut cut = {};
    };
    Messages& outer_;
    std::vector<Held> held_;
};

// Shorthands with the product title; texts are Windows-1252 bytes.
void notice(const std::string& text, const std::string& title = kTitle);
void critical(const std::string& text, const std::string& title = kTitle);
void criticalWithDetails(const std::string& text, const std::string& details, const std::string& ending,
                         const LineCut& cut, const std::string& title = kTitle);
bool ask(const std::string& text, const std::string& title = kTitle);

}  // namespace platform
