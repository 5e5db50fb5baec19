#pragma once

#include "elements/platform.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace skyhop {

// A rock piece that cracks on each of the first three bounces on its group and vanishes on the
// fourth. Every crack throws a little debris and shakes the piece; the vanishing throws big
// debris, shakes the screen and lets the group's shadow shrink away. A continue after a death
// rebuilds it.
class CrumblePlatform : public Platform {
public:
    static constexpr int CRACKS = 3;
    // Steps a shake lasts; its timer ends when it reaches SHAKE_END.
    static constexpr int SHAKE_END = 22;
    // Debris flies this many steps before it shrinks, by PARTICLE_SHRINK per step.
    static constexpr int PARTICLE_FLIGHT = 34;
    static constexpr float PARTICLE_SHRINK = 0.07f;
    // Steps within which the shadow of a vanished group shrinks to nothing.
    static constexpr float SHADOW_STEPS = 7;

    // Crack stages; entries 0, 1, 2 are shown after the first, second and third bounce.
    std::vector<const engine::Sprite*> sprites;
    // The intact picture, remembered at start.
    const engine::Sprite* originalSprite = nullptr;
    int jumps = 0;
    // 0 while present; from 1 the steps since the piece vanished.
    int disappearTimer = 0;
    // Debris thrown by this piece and still alive.
    std::vector<engine::ObjectRef> particles;
    // 0 idle; from 1 the steps since debris was last thrown.
    int particleTimer = 0;
    // 0 still; 1..21 while the piece shakes.
    float shakeTimer = 0;

    // Before the first update.
    void start() override;
    // The bounce: a crack, or at the fourth the vanishing.
    void jumpOn(bool spread) override;
    // Every fixed step: the shadow of a vanished group, the shake and the debris.
    void fixedUpdate() override;

    void disappear();
    // Intact again, with its collider; the shadow and the number plate stay gone.
    void rebuild();

    // Rebuilds the crumbling pieces of the row run that starts at cell (x, y) of the chunk and
    // goes right, up to the first cell outside the grid or of another kind.
    static void rebuildRun(const LevelController& chunk, int x, int y);

private:
    void throwDebris(bool big);
};

} // namespace skyhop
