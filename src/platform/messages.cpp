/*
 * Sends each message call to the one object installed in a slot, at first a silent one that drops
 * notices and answers No. A HeldMessages takes the slot for its lifetime, queues what it is given
 * and replays it to the object it displaced. Nested ones must therefore end in the reverse order
 * of their making, and the slot owns nothing: an installed object has to stay alive while it is
 * there.
 */
#include "platform/messages.h"

namespace platform {
namespace {

class Silent final : public Messages {
public:
    void notice(const std::string&, const std::string&) override {}
    void critical(const std::string&, const std::string&) override {}
    void criticalWithDetails(const std::string&, const std::string&, const std::string&, const LineCut&,
                             const std::string&) override {}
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

// outer_ is bound before this object takes the slot; the other way round it would refer to itself
// and ask would call itself without end.
HeldMessages::HeldMessages() : outer_(messages()) { setMessages(this); }

HeldMessages::~HeldMessages() {
    // The slot is given back before the replay, so a message raised meanwhile goes to outer_ and
    // cannot grow held_ under the loop.
    setMessages(&outer_);
    for (const Held& m : held_) {
        if (!m.critical)
            outer_.notice(m.text, m.title);
        else if (m.details.empty())
            outer_.critical(m.text, m.title);
        else
            outer_.criticalWithDetails(m.text, m.details, m.ending, m.cut, m.title);
    }
}

void HeldMessages::notice(const std::string& text, const std::string& title) { held_.push_back({false, text, title}); }
void HeldMessages::critical(const std::string& text, const std::string& title) { held_.push_back({true, text, title}); }
void HeldMessages::criticalWithDetails(const std::string& text, const std::string& details, const std::string& ending,
                                       const LineCut& cut, const std::string& title) {
    // Where details is empty, the destructor replays this as a plain critical, without the ending
    // and the cut.
    held_.push_back({true, text, title, details, ending, cut});
}
bool HeldMessages::ask(const std::string& text, const std::string& title) { return outer_.ask(text, title); }

void notice(const std::string& text, const std::string& title) { messages().notice(text, title); }
void critical(const std::string& text, const std::string& title) { messages().critical(text, title); }
void criticalWithDetails(const std::string& text, const std::string& details, const std::string& ending,
                         const LineCut& cut, const std::string& title) {
    messages().criticalWithDetails(text, details, ending, cut, title);
}
bool ask(const std::string& text, const std::string& title) { return messages().ask(text, title); }

}  // namespace platform
