/*
 * Switches a behaviour on and off and passes each real change on to the World.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

World& Component::world() const {
    return owner_->world();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the World calls, so isActiveAndEnabled already answers with the new value
    // during them.
    enabled_ = enabled;
    world().recount(*this);
    if (enabled) {
        world().activate(*this);
    } else {
        world().deactivate(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

} // namespace engine
