#pragma once

#include "elements/platform_element.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace skyhop {

// One of the rider's friends on the end platform. It idles until its platform is first bounced
// on, then cheers, turning to face the rider. The rider coming down on it stomps it: it pops,
// falls away, throws its piece, and the level is finished with an achievement.
class CharacterProp : public PlatformElement {
public:
    static constexpr float POP_HEIGHT = 15;
    static constexpr float PIECE_HEIGHT = 24;

    std::vector<const engine::Sprite*> idleSprites;
    std::vector<const engine::Sprite*> victorySprites;
    const engine::Sprite* deathSprite = nullptr;
    // 1-based index of its piece in the character-prop particle pool; 0 = none.
    int id = 0;
    // It is the left-hand friend.
    bool isLeft = false;
    int idleTimer = 1;
    int victoryTimer = 0;

    // Every fixed step: the common ride, the idle or cheering frames, the start of the cheer.
    void fixedUpdate() override;
    // The stomp; once only.
    void hitOnTop() override;

    Kind elementKind() const override { return Kind::CHARACTER_PROP; }
};

} // namespace skyhop
