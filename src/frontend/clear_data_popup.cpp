/*
 * Handles the answer to the clear-data question by polling two buttons and the back key each
 * frame. The clearing itself is static and needs only a world, so it can be run without an open
 * popup.
 */
#include "frontend/clear_data_popup.h"

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/settings_store.h"
#include "services/global_settings.h"
#include "ui/simple_button.h"

namespace skyhop {

void ClearDataPopup::clearProgress(engine::World& world) {
    // A live store does its own clearing, since wiping just the saved keys would leave its values
    // in memory.
    if (GlobalSettings* progress = GlobalSettings::instance) {
        progress->clearData();
        return;
    }
    // No store was made in this run: the stored keys are all there is to clear.
    if (engine::SettingsStore* settings = world.service<engine::SettingsStore>()) {
        settings->deleteAll();
        settings->save();
    }
}

void ClearDataPopup::update() {
    PopupWindow::update();
    // The data is cleared before the sound and the closing, so the popup never closes on a yes
    // with the progress still there.
    if (yesButton && yesButton->pressed) {
        clearProgress(world());
        if (SoundManager::instance) {
            SoundManager::instance->playSound("reset_data", RESET_SOUND_VOLUME);
        }
        close();
    }
    if (noButton && noButton->pressed) {
        close();
    }
    const engine::Input* input = world().service<engine::Input>();
    if (input && input->backKeyDown()) {
        close();
    }
}

} // namespace skyhop
