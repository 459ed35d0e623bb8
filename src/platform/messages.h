#pragma once
// Every message box of the program goes through this interface: the windows use
// the Qt boxes, tests install a recording fake that answers as scripted.
#include <string>

namespace platform {

inline constexpr const char* kTitle = "tresko";

class Messages {
public:
    virtual ~Messages() = default;
    // OK box without icon.
    virtual void notice(const std::string& text, const std::string& title) = 0;
    // OK box with the critical icon.
    virtual void critical(const std::string& text, const std::string& title) = 0;
    // Yes/No box with the question icon, Yes the default; true for Yes.
    virtual bool ask(const std::string& text, const std::string& title) = 0;
};

// The installed implementation; until one is installed, messages are dropped
// and questions answered No, so nothing is changed unasked.
Messages& messages();
void setMessages(Messages* m);

// Shorthands with the product title; texts are Windows-1252 bytes.
void notice(const std::string& text, const std::string& title = kTitle);
void critical(const std::string& text, const std::string& title = kTitle);
bool ask(const std::string& text, const std::string& title = kTitle);

}  // namespace platform
