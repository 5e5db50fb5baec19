#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace skyhop {

// The steering hint of the play scene: a looping picture of a finger dragging sideways, shown
// until the player has steered once (the play controller places it and fades it out). Each frame
// shows for 3 fixed steps, except frames 13, 22, 31, 36 and 41, which hold for 40; after frame
// 41 it starts again at frame 0, and a new animation waits 39 steps before its first frame.
class TutorialAnimation : public engine::Behaviour {
public:
    static constexpr int STEPS_PER_FRAME = 3;
    // pauseTimer counts a hold up to this value, where it ends.
    static constexpr int HOLD_END = 40;
    static constexpr int LAST_FRAME = 41;

    std::vector<const engine::Sprite*> sprites;
    int timer = 0;
    // 0 while playing, counting while a hold lasts.
    int pauseTimer = 1;

    // Whether showing `frame` begins a hold.
    static bool holdsAt(int frame);

    // Before the first update: takes its own sprite renderer.
    void start() override;
    // Every fixed step: a step of the hold, or the next picture.
    void fixedUpdate() override;

private:
    engine::SpriteRenderer* renderer_ = nullptr;
};

} // namespace skyhop
