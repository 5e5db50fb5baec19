/*
 * Plays the intro scene and checks its timing in fixed steps, not in drawn frames. The sounds and
 * their steps are taken from the trace, the end of the intro from the scene name, and the logo's
 * picture from its frame player. One test lets the intro run out; others cut it short with a touch
 * and look at what the title does next.
 */
#include "frontend_run.h"

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/frame_player.h"
#include "frontend/transition_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Fixed steps of the intro at which each sound starts, as the trace reports them: "t" counts the
// steps finished before the one that plays it.
std::vector<std::pair<int, std::string>> soundSteps(const skyhop_test::FrontendRun& run) {
    std::vector<std::pair<int, std::string>> out;
    for (const std::string& line : run.traced("sound")) {
        auto t = line.find("\"t\":");
        auto name = line.find("\"name\":\"");
        // A line that lacks either field is passed over, so it neither throws in the number
        // conversion nor shifts the list.
        if (t == std::string::npos || name == std::string::npos) {
            continue;
        }
        // The offset of 4 skips the key, and the conversion stops at the first character after the
        // number. Adding 1 turns the finished steps into the current one: a "t" of 59 means step
        // 60.
        int step = std::stoi(line.substr(t + 4)) + 1;
        std::string sound = line.substr(name + 8, line.find('"', name + 8) - name - 8);
        out.emplace_back(step, sound);
    }
    return out;
}

TEST(TarnwickIntroTest, TheLogoSoundsPlayOnScheduleAndTheTitleOpensAtStep335) {
    skyhop_test::FrontendRun run;
    run.start("intro");
    ASSERT_TRUE(run.runUntilScene("title screen", 600));
    EXPECT_EQ(run.world().time().fixedStepCount, 335u);
    std::vector<std::pair<int, std::string>> expected{
        {60, "bounce"},          {106, "bounce"},
        {153, "bounce"},         {171, "intro_throw_pogo"},
        {198, "pogo_hit_soft"},  {222, "pogo_hit_soft"},
        {263, "tarnwick_sound"},
    };
    EXPECT_EQ(soundSteps(run), expected);
    // The raw lines are read again because the step list drops the volume. Index 3 is the throw,
    // index 5 the second soft hit.
    auto volumes = run.traced("sound");
    ASSERT_EQ(volumes.size(), 7u);
    EXPECT_NE(volumes[3].find("\"volume\":0.5"), std::string::npos);
    EXPECT_NE(volumes[5].find("\"volume\":0.4"), std::string::npos);
}

TEST(TarnwickIntroTest, AReleasedTouchOpensTheTitleAtOnceAndLaterSoundsNeverPlay) {
    skyhop_test::FrontendRun run;
    run.start("intro");
    // 150 frames stop short of step 153, where the third bounce is due. The check on the step
    // count after the release guards this, should the pace ever change.
    run.frames(150);
    run.pointerDown({0, 0});
    run.frame();
    run.pointerUp();
    run.frame();
    EXPECT_EQ(run.world().sceneName(), "title screen");
    std::uint64_t stepsAtRelease = run.world().time().fixedStepCount;
    EXPECT_LT(stepsAtRelease, 153u);
    // Gives any sound that is still scheduled the time to show up in the trace.
    run.frames(400);
    for (const auto& [step, sound] : soundSteps(run)) {
        EXPECT_EQ(sound, "bounce");
        EXPECT_LE(step, 106);
    }
}

TEST(TarnwickIntroTest, TheTitleAfterTheIntroShowsNoRevealAndLaterScenesDoAgain) {
    skyhop_test::FrontendRun run;
    run.start("intro");
    run.frames(10);
    run.pointerDown({0, 0});
    run.frame();
    run.pointerUp();
    run.frames(3);
    ASSERT_EQ(run.world().sceneName(), "title screen");
    engine::GameObject* frame = run.find("transition");
    engine::GameObject* cover = run.find("transition cover");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(frame->getComponent<engine::SpriteRenderer>()->visible);
    EXPECT_FALSE(cover->getComponent<engine::SpriteRenderer>()->visible);
    // The reveal is skipped once: the title hides both pictures, and the static switch is already
    // on again for the scene after it.
    EXPECT_TRUE(skyhop::TransitionController::seeTransition);
}

TEST(TarnwickIntroTest, TheLogoPlaysOnePictureEveryFourStepsAndHoldsTheLast) {
    skyhop_test::FrontendRun run;
    run.start("intro");
    engine::GameObject* logo = run.find("tarnwick logo");
    ASSERT_NE(logo, nullptr);
    auto* player = logo->getComponent<skyhop::FramePlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->frames.size(), 84u);
    EXPECT_EQ(player->frameAt(0), 0);
    EXPECT_EQ(player->frameAt(3), 0);
    EXPECT_EQ(player->frameAt(4), 1);
    // The picture is the step divided by 4, rounded down: 263 / 4 gives 65. The last picture, 83,
    // comes at step 332 and is held from there on, however large the step.
    EXPECT_EQ(player->frameAt(263), 65);
    EXPECT_EQ(player->frameAt(335), 83);
    EXPECT_EQ(player->frameAt(100000), 83);
    run.frames(120);
    // The step count is read from the world because 120 drawn frames need not be 120 fixed steps.
    int steps = static_cast<int>(run.world().time().fixedStepsInScene);
    EXPECT_EQ(logo->getComponent<engine::SpriteRenderer>()->sprite,
              player->frames[static_cast<std::size_t>(player->frameAt(steps))]);
}

} // namespace
