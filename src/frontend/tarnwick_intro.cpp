/*
 * Counts fixed steps to fire the logo's sounds and to leave for the title, while the per-frame
 * update watches for a released touch or mouse button; both ways out meet in openTitle.
 */
#include "frontend/tarnwick_intro.h"

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "frontend/transition_controller.h"
#include "services/game_services_wrapper.h"

namespace skyhop {
namespace {

// One sound of the schedule; step is compared with the timer after it has been incremented, so the
// first fixed step is number 1.
struct Cue {
    int step;
    const char* sound;
    float volume;
};

// Timed to the logo: three hops, the throw of the stick, its two landings, the jingle.
constexpr Cue CUES[] = {
    {60, "bounce", 0.8f},          {106, "bounce", 0.8f},
    {153, "bounce", 0.8f},         {171, "intro_throw_pogo", 0.5f},
    {198, "pogo_hit_soft", 0.8f},  {222, "pogo_hit_soft", 0.4f},
    {263, "tarnwick_sound", 1.0f},
};

} // namespace

void TarnwickIntro::start() {
    if (GameServicesWrapper::exists()) {
        GameServicesWrapper::Init();
    }
}

// The timeout and a release can both ask for the title, and the flag lets just the first request
// load it.
void TarnwickIntro::openTitle() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    TransitionController::loadDirectly(world(), TITLE_SCREEN, false);
}

void TarnwickIntro::fixedUpdate() {
    ++timer;
    for (const Cue& cue : CUES) {
        if (cue.step == timer && SoundManager::instance) {
            SoundManager::instance->playSound(cue.sound, cue.volume);
        }
    }
    if (timer == TITLE_STEP) {
        openTitle();
    }
}

void TarnwickIntro::update() {
    const engine::Input* input = world().service<engine::Input>();
    if (!input) {
        return;
    }
    bool touchEnded =
        input->touchCount() > 0 && (input->getTouch(0).phase == engine::TouchPhase::Ended);
    if (input->getMouseButtonUp(0) || touchEnded) {
        openTitle();
    }
}

} // namespace skyhop
