#pragma once

#include "services/native_companion.h"

#include <string>
#include <vector>

namespace skyhop {

// A native companion that records what the game asks of it and shows nothing.
class ScriptedCompanion : public NativeCompanion {
public:
    // Every request in order: "exit confirm", "share <message>", "open <url>".
    std::vector<std::string> requests;

    void showExitConfirm() override { requests.push_back("exit confirm"); }
    void openSharePanel(const std::string& message) override {
        requests.push_back("share " + message);
    }
    void openUrl(const std::string& url) override { requests.push_back("open " + url); }
};

} // namespace skyhop
