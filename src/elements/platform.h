#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <memory>

namespace engine {
class BoxCollider;
class SpriteRenderer;
} // namespace engine

namespace skyhop {

class FlyingEnemy;
class LevelController;
class Tile;
class Walker;

// A piece of a platform: ties its object to its tile record and chunk, takes the bounce of the
// pogo stick, passes it along the row of like pieces and finishes the level on a finish tile.
// The links other parts hang on a group (shadow, number plate, walker, flying enemy) are kept on
// the group's first piece.
class Platform : public engine::Behaviour {
public:
    // Above this height difference to the next group a piece counts as too low.
    static constexpr float TOO_LOW_DISTANCE = 105;

    // The piece's own collider and renderer (components of this object), found at start.
    engine::BoxCollider* col = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    std::shared_ptr<Tile> tile;
    bool hasBeenJumpedOn = false;
    engine::Ref<LevelController> level;
    engine::ObjectRef shadowContainer;
    engine::ObjectRef numberPlate;
    engine::Ref<Walker> walkerOnIt;
    engine::Ref<FlyingEnemy> flyingEnemyOnIt;

    void init(LevelController* l, std::shared_ptr<Tile> t);

    // Before the first update.
    void start() override;
    // The character has bounced off this piece; spread passes the bounce to the like pieces of
    // the row (the character calls it with true, the spread itself with false).
    virtual void jumpOn(bool spread);

    // An empty child "shadow" one cell below the piece, holding the group's shadow pieces. A
    // crumbling piece hands it to its chunk at once, so that it does not shake with the piece.
    void addShadowContainer();
    // The world y of the next platform group after the one the character last stood on; this
    // piece's own y when there is no such group.
    float getNextPlatformHeight() const;
    bool isTooLow() const;
    const std::shared_ptr<Tile>& getTile() const { return tile; }
};

} // namespace skyhop
