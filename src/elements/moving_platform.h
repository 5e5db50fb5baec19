#pragma once

#include "elements/entity_on_path.h"
#include "play/carrying_platform.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace skyhop {

// A platform piece that rides its path and carries the rider sideways. The rider passes through it
// from below and while rising, and lands on it when coming down from above. Its cogs turn while
// it moves; once its path reaches a rail-break cell, its whole row run leaves the rail: a jolt, a
// pause, then a drop without end. The orange kind waits for the first bounce before it moves.
class MovingPlatform : public EntityOnPath, public CarryingPlatform {
public:
    static constexpr float PATH_SPEED = 0.8f;
    // The jolt lasts until this step of the fall, followed by FALL_PAUSE steps of stillness.
    static constexpr int JOLT_END = 4;
    static constexpr float JOLT_SPEED = 1.5f;
    static constexpr int FALL_PAUSE = 5;
    static constexpr float DROP_ACCELERATION = 0.4f;
    static constexpr float DROP_MAX = 7;
    // The rider passes through while its tip is more than this below the platform's top.
    static constexpr float PASS_BELOW = 4;
    static constexpr int COG_FRAMES = 10;

    // The cog animation.
    std::vector<const engine::Sprite*> cogSprites;
    int cogAnimTimer = 0;
    // False for the orange kind until its group is first bounced on.
    bool startedMoving = true;
    // 0 on its rail; from 1 the step of the fall.
    int fallenTimer = 0;
    // 0, or the step of the pause within the fall.
    int fallPauseTimer = 0;

    // Before the first update.
    void start() override;
    // The bounce starts a waiting group.
    void jumpOn(bool spread) override;
    // Every fixed step: the path or the fall, the pass-through, the cogs, the rail check.
    void fixedUpdate() override;

    // Leaves the rail for good (the argument is not used).
    void fall(bool spread);

    float riderDriftX() const override;

private:
    void canGoThrough(bool can);
};

} // namespace skyhop
