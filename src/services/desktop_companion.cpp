/*
 * Answers the game's requests to the native companion with desktop means: dialogs and toasts built
 * from templates, the clipboard and the browser. Attaching registers the object as the world's
 * NativeCompanion, and calls then arrive through that interface. Failures are logged or shown in a
 * toast rather than returned, because the interface methods return nothing.
 */
#include "services/desktop_companion.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/desktop_shell.h"
#include "services/exit_confirm_dialog.h"
#include "services/game_services.h"
#include "services/native_message_receiver.h"
#include "services/service_screen.h"
#include "services/services_settings.h"
#include "services/share_toast.h"

namespace skyhop {

DesktopCompanion* DesktopCompanion::create(engine::World& world) {
    engine::GameObject* object = world.create("DesktopCompanion");
    object->setPersistent(true);
    return object->addComponent<DesktopCompanion>();
}

DesktopCompanion::DesktopCompanion()
    : copyText(engine::copyToClipboard), openAddress(engine::openInBrowser) {}

void DesktopCompanion::attached() {
    world().setService<NativeCompanion>(this);
}

void DesktopCompanion::detached() {
    // Withdraws only its own registration: if another companion has taken the place since, that
    // one stays.
    if (world().service<NativeCompanion>() == this) {
        world().setService<NativeCompanion>(nullptr);
    }
}

void DesktopCompanion::showExitConfirm() {
    // While a service screen is open no question is put, so dialogs do not pile up on it.
    if (ServiceScreen::anyOpen(world())) {
        return;
    }
    engine::GameObject* root = world().instantiate(EXIT_DIALOG_TEMPLATE);
    if (!root) {
        return;
    }
    auto* dialog = root->getComponentInChildren<ExitConfirmDialog>();
    if (!dialog) {
        engine::logWarning(std::string("template \"") + EXIT_DIALOG_TEMPLATE +
                           "\" has no exit dialog; nothing is asked");
        world().destroy(root);
        return;
    }
    // The callback captures the world and not this companion, so an answer given after the
    // companion is gone still works. The world itself must outlive the dialog.
    engine::World* w = &world();
    dialog->onConfirmed = [w] {
        NativeMessageReceiver::send(*w, TITLE_SCREEN_OBJECT, QUIT_METHOD, "");
    };
}

void DesktopCompanion::openSharePanel(const std::string& message) {
    std::string error;
    // An unset copyText counts as a failed copy, so the player gets the other toast instead of an
    // exception from calling an empty function.
    bool copied = copyText && copyText(message, error);
    if (copied) {
        engine::logDebug("Share: the message is on the clipboard");
    } else {
        engine::logWarning("share: the message could not be copied (" + error + ")");
    }
    showToast(copied ? COPIED_TEXT : NOT_COPIED_TEXT);
}

void DesktopCompanion::openUrl(const std::string& url) {
    // The empty test comes first because an unset store page is an empty string too and would
    // otherwise match.
    if (url.empty() || url != GameServices::moreTarnwickURL ||
        !ServicesSettings::isWebAddress(url)) {
        engine::logWarning("companion: only the configured store page is opened");
        return;
    }
    std::string error;
    if (!openAddress || !openAddress(url, error)) {
        engine::logWarning("companion: the store page could not be opened (" + error + ")");
    }
}

void DesktopCompanion::showToast(const std::string& text) {
    // Only one toast is kept: the old one is destroyed before its successor is built. The
    // reference is cleared at once and set again only when the new toast is complete, so toast()
    // stays empty if the template fails.
    if (engine::GameObject* old = toast_.get()) {
        world().destroy(old);
    }
    toast_.reset();
    engine::GameObject* root = world().instantiate(TOAST_TEMPLATE);
    if (!root) {
        return;
    }
    auto* toast = root->getComponentInChildren<ShareToast>();
    if (!toast) {
        engine::logWarning(std::string("template \"") + TOAST_TEMPLATE +
                           "\" has no toast; nothing is shown");
        world().destroy(root);
        return;
    }
    toast->setText(text);
    toast_ = root;
}

} // namespace skyhop
