#pragma once
#include "platform/messages.h"

namespace platform {

// Message boxes of Qt: plain text, Italian buttons, Esc on a question means No.
class QtMessages final : public Messages {
public:
    void notice(const std::string& text, const std::string& title) override;
    void critical(const std::string& text, const std::string& title) override;
    void criticalWithDetails(const std::string& text, const std::string& details, const std::string& title) override;
    bool ask(const std::string& text, const std::string& title) override;
};

}  // namespace platform
