#include "platform/messages.h"

namespace platform {
namespace {

class Silent final : public Messages {
public:
    void notice(const std::string&, const std::string&) override {}
    void critical(const std::string&, const std::string&) override {}
    bool ask(const std::string&, const std::string&) override { return false; }
};

Messages*& slot() {
    static Silent silent;
    static Messages* current = &silent;
    return current;
}

}  // namespace

Messages& messages() { return *slot(); }

void setMessages(Messages* m) {
    static Silent silent;
    slot() = m ? m : &silent;
}

void notice(const std::string& text, const std::string& title) { messages().notice(text, title); }
void critical(const std::string& text, const std::string& title) { messages().critical(text, title); }
bool ask(const std::string& text, const std::string& title) { return messages().ask(text, title); }

}  // namespace platform
