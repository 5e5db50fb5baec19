#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
class SpriteRenderer;
}

namespace skyhop {

class Platform;

// In endless play: a sign at the right edge of the view that warns of an enemy on the next
// platform while the enemy is still out of sight. It bobs sideways, follows the enemy's height,
// fades in with a "danger" sound the first time it warns of a platform, and fades out once the
// enemy is in view or the next platform carries none. Lives on a child of the camera; its
// position is in the camera's space.
class DangerSign : public engine::Behaviour {
public:
    // Half the width of the view, in world units.
    static constexpr float VIEW_HALF_WIDTH = 160;
    static constexpr float EDGE_MARGIN = 8;
    // An enemy this close to the right edge already counts as in view.
    static constexpr float ENEMY_HALF_WIDTH = 12;
    // The sign sits this far above a walker's feet.
    static constexpr float WALKER_SIGN_HEIGHT = 24;
    static constexpr float FADE_IN_STEP = 0.05f;
    static constexpr float FADE_OUT_STEP = 0.15f;
    static constexpr float BOB_AMPLITUDE = 3;
    static constexpr float BOB_RATE = 0.25f;
    static constexpr float DANGER_VOLUME = 0.9f;

    engine::SpriteRenderer* sr = nullptr;
    float localX = VIEW_HALF_WIDTH - EDGE_MARGIN;
    float xOffset = 0;
    float opacity = 1;
    // Flags: 1 while fading in (or out); never both 1.
    int fadeInTimer = 0;
    int fadeOutTimer = 0;
    // The platform the "danger" sound last played for.
    engine::Ref<Platform> platformEnemyisOn_save;
    // The platform the sign watches.
    engine::Ref<Platform> platformEnemyisOn;

    // After every endless landing: watch the next platform group; the argument is not used.
    void showIfNeeded(const Platform* previousPlatform);
    void fadeIn(float flyingEnemyHeight);
    void fadeOut();

    void start() override;
    // Every fixed step: the fade, the bob, the height and the visibility test.
    void fixedUpdate() override;

private:
    engine::GameObject* cameraObject() const;
};

} // namespace skyhop
