/*
 * Turns button presses on the settings window into stored switches and immediate changes to the
 * sound manager. At start the stored values alone decide which button of each pair shows;
 * afterwards update polls the buttons, and each switch writes its key, sets the manager's flag and
 * swaps its pair. The store and the manager are both optional, and either one is used without the
 * other.
 */
#include "frontend/settings.h"

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "frontend/clear_data_popup.h"
#include "services/game_services.h"
#include "ui/simple_button.h"

namespace skyhop {

void Settings::swap(SimpleButton* shown, SimpleButton* hidden) {
    if (hidden) {
        hidden->setActive(false);
    }
    if (shown) {
        shown->setActive(true);
    }
}

void Settings::store(const char* key, int value) {
    if (engine::SettingsStore* settings = world().service<engine::SettingsStore>()) {
        settings->setInt(key, value);
        settings->save();
    }
}

void Settings::start() {
    PopupWindow::start();
    const engine::SettingsStore* settings = world().service<engine::SettingsStore>();
    // Only a stored value other than 1 counts as off: 0 gives off, while 1, a missing key or a
    // missing store gives on.
    auto switchedOff = [settings](const char* key) {
        return settings && settings->hasKey(key) && settings->getInt(key, 1) != 1;
    };
    if (switchedOff(SFX_ENABLED_KEY)) {
        swap(soundEnableButton.get(), soundDisableButton.get());
    } else {
        swap(soundDisableButton.get(), soundEnableButton.get());
    }
    if (switchedOff(MUSIC_ENABLED_KEY)) {
        swap(musicEnableButton.get(), musicDisableButton.get());
    } else {
        swap(musicDisableButton.get(), musicEnableButton.get());
    }
}

void Settings::update() {
    PopupWindow::update();
    SoundManager* sound = SoundManager::instance;
    // The active check keeps a button that has been hidden from acting, and an unset reference
    // counts as not pressed.
    auto pressed = [](const engine::Ref<SimpleButton>& button) {
        return button && button->gameObject().activeInHierarchy() && button->pressed;
    };

    if (pressed(closeButton)) {
        close();
    }
    if (pressed(recycleButton)) {
        if (ClearDataPopup* popup = clearDataPopup.get()) {
            popup->open(true);
        }
        close();
    }
    if (pressed(tarnwickButton)) {
        GameServices::OpenMoreTarnwick();
    }
    if (pressed(musicDisableButton)) {
        store(MUSIC_ENABLED_KEY, 0);
        swap(musicEnableButton.get(), musicDisableButton.get());
        if (sound) {
            // A switched-off manager ignores the stop, so the music is stopped first.
            sound->stopMusic();
            sound->musicEnabled = 0;
        }
    }
    if (pressed(musicEnableButton)) {
        store(MUSIC_ENABLED_KEY, 1);
        // The flag goes up before playMusic, the reverse of switching off, so that the manager is
        // already on when the title music is asked for.
        if (sound) {
            sound->musicEnabled = 1;
        }
        swap(musicDisableButton.get(), musicEnableButton.get());
        if (sound) {
            sound->playMusic(TITLE_MUSIC, 1, 0);
        }
    }
    if (pressed(soundEnableButton)) {
        store(SFX_ENABLED_KEY, 1);
        if (sound) {
            sound->sfxEnabled = 1;
        }
        swap(soundDisableButton.get(), soundEnableButton.get());
    }
    if (pressed(soundDisableButton)) {
        store(SFX_ENABLED_KEY, 0);
        if (sound) {
            sound->sfxEnabled = 0;
        }
        swap(soundEnableButton.get(), soundDisableButton.get());
    }
}

} // namespace skyhop
