/*
 * Books a taken coin in the settings under its cell, then refreshes the counter, plays the sound
 * and emits a trace event.
 */
#include "elements/coin.h"

#include "elements/element_services.h"
#include "engine/core/world.h"
#include "play/game_controller.h"
#include "services/global_settings.h"

namespace skyhop {

void Coin::onCollected() {
    if (GlobalSettings* settings = GlobalSettings::instance) {
        settings->addCoinCollected(1, true, xT, yT);
    }
    // Runs after the coin is added, so the counter can show the new total.
    if (GameController::instance) {
        GameController::instance->updateCoinCounter();
    }
    ElementServices::playSound("coin", 1);
    engine::Vec3 p = gameObject().position();
    world().trace().emit("coin", {{"x", p.x}, {"y", p.y}});
}

} // namespace skyhop
