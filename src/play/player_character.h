#pragma once

#include "engine/core/component.h"

namespace skyhop {

// What the play controller, the level and the world elements read of the player character and
// ask of it. The character's own behaviour (its control, pogo physics and contacts) derives from
// this, so that everything around it can be built and tested without that physics.
class PlayerCharacter : public engine::Behaviour {
public:
    // The cause of a death.
    enum DEATH_TYPE {
        GENERIC = 0,
        TOO_LOW = 1,
        OUTSIDE_BOUNDARIES_OF_LEVEL = 2,
        HIT_SIDE_OF_POGO = 3,
        HIT_SIDE_OF_PLATFORM = 4,
        POGO_NOT_TOUCHING_GROUND = 5,
        HIT_BY_ENEMY = 6,
    };

    // Fixed steps since the death, 0 while alive.
    int deadTimer = 0;
    // Fixed steps since the level was finished, 0 before.
    int finishTimer = 0;
    // Index in the play controller's tileGroups of the platform group last touched.
    int indexTileGroup = 0;
    // The platform group under the start cell (normal play).
    int startIndexTileGroup = 0;

    virtual void die(DEATH_TYPE type) = 0;
    // The level is won; called at the take-off from a finish or game-ending tile.
    virtual void finish() = 0;
};

} // namespace skyhop
