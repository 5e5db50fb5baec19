/*
 * Checks the timing of the tutorial hint's animation by calling fixedUpdate by hand and comparing
 * it with a schedule built independently from durations. One test follows the pictures through
 * several loops, the other sets the two timers directly and looks at a single step.
 */
#include "frontend_run.h"

#include "content/template_parts.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/tutorial_animation.h"

#include <gtest/gtest.h>

namespace {

// The steering hint's frames as durations: 39 steps of waiting with the first picture, then
// each frame for 3 steps, frames 13, 22, 31, 36 and 41 for 40; then again from frame 0.
std::vector<int> expectedFrames(int steps) {
    // -1 marks the waiting steps, so a failure tells them from frame 0, though both show the first
    // picture.
    std::vector<int> out(39, -1);
    while (static_cast<int>(out.size()) < steps) {
        for (int frame = 0; frame <= 41; ++frame) {
            bool holds = frame == 13 || frame == 22 || frame == 31 || frame == 36 || frame == 41;
            out.insert(out.end(), holds ? 40 : 3, frame);
        }
    }
    out.resize(static_cast<std::size_t>(steps));
    return out;
}

TEST(TutorialAnimationTest, EachFrameShowsThreeStepsAndTheHoldFramesForty) {
    skyhop_test::FrontendRun run;
    run.start("level selection");
    engine::GameObject* hint = run.world().create("hint");
    skyhop::addSprite(*hint, "tutorial_hint_00");
    auto* animation = hint->addComponent<skyhop::TutorialAnimation>();
    animation->sprites = skyhop::spriteListNamed(run.world(), "tutorial_hint");
    ASSERT_EQ(animation->sprites.size(), 42u);
    animation->start();

    const auto* renderer = hint->getComponent<engine::SpriteRenderer>();
    // A loop takes 37 * 3 + 5 * 40 = 311 steps, so 1400 steps hold the wait of 39, four whole
    // loops (up to 1283) and part of a fifth.
    const int steps = 2 * 700;
    std::vector<int> expected = expectedFrames(steps);
    for (int step = 0; step < steps; ++step) {
        animation->fixedUpdate();
        int want = expected[static_cast<std::size_t>(step)];
        const engine::Sprite* sprite = renderer->sprite;
        const engine::Sprite* wanted =
            animation->sprites[static_cast<std::size_t>(std::max(want, 0))];
        ASSERT_EQ(sprite, wanted) << "step " << step << " should show frame " << want;
    }
}

TEST(TutorialAnimationTest, AHoldStartedFromAnyStepOfItsFrameMovesThreeStepsOn) {
    skyhop_test::FrontendRun run;
    run.start("level selection");
    engine::GameObject* hint = run.world().create("hint");
    auto* animation = hint->addComponent<skyhop::TutorialAnimation>();
    animation->pauseTimer = 0;
    // At three steps a frame, 40 is the middle step of frame 13, a hold frame; 43 is the same step
    // of frame 14.
    animation->timer = 40;
    animation->fixedUpdate();
    EXPECT_EQ(animation->timer, 43);
    EXPECT_EQ(animation->pauseTimer, 1);
    animation->pauseTimer = 0;
    // 125 is the last step of frame 41. Three more would be 128, past the 126 steps of 42 frames,
    // so the timer wraps to 0.
    animation->timer = 125;
    animation->fixedUpdate();
    EXPECT_EQ(animation->timer, 0) << "after the last frame the loop starts again";
}

} // namespace
