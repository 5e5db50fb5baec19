#pragma once

#include <string>

namespace skyhop {

// The phone's native side of the app (its class "com.tarnwick.AndroidNativeCode" with the static
// methods "showExitConfirm" and "openSharePanel"), and the system's opening of web addresses.
// Found as the world's NativeCompanion; without one these requests do nothing.
class NativeCompanion {
public:
    virtual ~NativeCompanion() = default;

    // Asks the player whether to quit. Confirming calls the title screen's Quit by name; the
    // answer never comes back through this interface.
    virtual void showExitConfirm() = 0;
    virtual void openSharePanel(const std::string& message) = 0;
    virtual void openUrl(const std::string& url) = 0;
};

} // namespace skyhop
