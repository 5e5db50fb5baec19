/*
 * Adds a taken life to the settings, then refreshes the counter, plays the sound and emits a trace
 * event.
 */
#include "elements/collectible_life.h"

#include "elements/element_services.h"
#include "engine/core/world.h"
#include "play/game_controller.h"
#include "services/global_settings.h"

namespace skyhop {

void CollectibleLife::onCollected() {
    if (GlobalSettings* settings = GlobalSettings::instance) {
        settings->addLifeCollected(1);
    }
    // Runs after the life is added, so the counter can show the new number.
    if (GameController::instance) {
        GameController::instance->updateLifeCounter();
    }
    ElementServices::playSound("pickup_life", 1);
    engine::Vec3 p = gameObject().position();
    world().trace().emit("life", {{"x", p.x}, {"y", p.y}});
}

} // namespace skyhop
