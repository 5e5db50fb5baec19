#include "frontend/exclamation_bob.h"

#include "engine/core/game_object.h"

#include <cmath>

namespace skyhop {
namespace {

constexpr float AMPLITUDE = 5;
constexpr float PERIOD_DIVISOR = 3;
// A pause counter that would reach this ends the pause.
constexpr int PAUSE_END = 30;
// The timer a new bob starts from: past the first crest, so it goes straight down.
constexpr int BOB_RESTART = 9;
constexpr int MIN_TIMER_FOR_TROUGH = 10;
constexpr float TROUGH = -0.96f;

} // namespace

void bobExclamation(engine::GameObject& exclamation, int& timer, int& pauseTimer, int& bobCount,
                    float baseHeight) {
    if (pauseTimer > 0) {
        pauseTimer = pauseTimer + 1 == PAUSE_END ? 0 : pauseTimer + 1;
        return;
    }
    int t = timer;
    float wave = std::cos(static_cast<float>(t) / PERIOD_DIVISOR);
    engine::Vec3 p = exclamation.localPosition();
    p.y = baseHeight + AMPLITUDE * wave;
    exclamation.setLocalPosition(p);
    if (t > MIN_TIMER_FOR_TROUGH && wave < TROUGH) {
        if (bobCount == 1) {
            bobCount = 2;
        } else {
            pauseTimer = 1;
            bobCount = 1;
        }
        t = BOB_RESTART;
    }
    timer = t + 1;
}

} // namespace skyhop
