#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "services/native_companion.h"

#include <functional>
#include <string>

namespace engine {
class World;
} // namespace engine

namespace skyhop {

// The desktop's stand-in for the phone's native companion:
// - the share panel copies the message to the clipboard and says so in a toast;
// - the exit question is a dialog whose "yes" calls the title screen's "Quit" by name;
// - web addresses go to the system's opener, and only the configured store page
//   (GameServices::moreTarnwickURL) ever does.
// It lives on a root object that survives scene loads and is the world's NativeCompanion while
// that object lives.
class DesktopCompanion : public engine::Component, public NativeCompanion {
public:
    static constexpr const char* EXIT_DIALOG_TEMPLATE = "companion_exit_dialog";
    static constexpr const char* TOAST_TEMPLATE = "companion_toast";
    static constexpr const char* TITLE_SCREEN_OBJECT = "TitleScreen";
    static constexpr const char* QUIT_METHOD = "Quit";
    static constexpr const char* COPIED_TEXT = "COPIED TO THE CLIPBOARD";
    static constexpr const char* NOT_COPIED_TEXT = "COULD NOT COPY THE MESSAGE";

    using Copier = std::function<bool(const std::string& text, std::string& error)>;
    using Opener = std::function<bool(const std::string& url, std::string& error)>;

    // A root object named "DesktopCompanion" carrying the companion.
    static DesktopCompanion* create(engine::World& world);

    // The system's clipboard and opener; a test puts its own here.
    Copier copyText;
    Opener openAddress;

    DesktopCompanion();

    // The toast on screen, or empty.
    engine::ObjectRef toast() const { return toast_; }

    void showExitConfirm() override;
    void openSharePanel(const std::string& message) override;
    void openUrl(const std::string& url) override;

protected:
    void attached() override;
    void detached() override;

private:
    void showToast(const std::string& text);

    engine::ObjectRef toast_;
};

} // namespace skyhop
