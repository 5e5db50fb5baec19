// The game camera: its limits, the easing and the centring divisor, the shake, the bouncing
// number, the level-number overlay and the pan up to the end screen, in the real game scene.

#include "engine/render/sprite_renderer.h"
#include "play/overlay_text.h"
#include "play/rider/rider_scene.h"
#include "ui/text_component.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skyhop::test {
namespace {

// The scene with the camera placed over the rider's start, and the rider hovering where it is
// put, so that no landing changes what the camera is told.
struct CameraScene {
    // The first frames let the scene start up. Gravity is then switched off, because a falling
    // rider would keep changing the target the camera follows.
    explicit CameraScene(RiderSceneOptions options = {}) : scene(std::move(options)) {
        scene.frame(3);
        scene.character().body->setGravityScale(0);
        hover({scene.characterPosition().x, scene.characterPosition().y});
    }
    // Also clears the velocity, so the rider stays at the given spot during the steps that follow.
    void hover(engine::Vec2 at) {
        scene.character().gameObject().setPosition({at.x, at.y, -1});
        scene.character().body->setVelocity({0, 0});
    }
    engine::Vec3 camera() { return scene.cameraObject().position(); }

    RiderScene scene;
};

TEST(CameraLimits, NeverLeftOf104) {
    CameraScene s;
    // The camera aims 80 ahead of the rider, so -20 asks for x = 60, which is left of the limit.
    // The 50 units of height stay below the 170 at which the camera is pulled up.
    s.hover({-20, s.camera().y + 50});
    for (int i = 0; i < 60; ++i) {
        s.scene.fixedSteps(1);
        // Checked in each step, since the easing must not pass the limit on its way either.
        ASSERT_GE(s.camera().x, 104);
    }
    EXPECT_FLOAT_EQ(s.camera().x, 104);
}

TEST(CameraLimits, NormalPlayStopsSeventyTwoShortOfTheEndCell) {
    CameraScene s;
    // plain_row.xml: the end cell is column 46 of a chunk at x 0.
    const float limit = 46 * 16 - 72;
    // The target would be 700 + 80 = 780, well beyond the limit of 46 * 16 - 72 = 664.
    s.hover({700, s.camera().y + 50});
    for (int i = 0; i < 60; ++i) {
        s.scene.fixedSteps(1);
        ASSERT_LE(s.camera().x, limit + 0.001f);
    }
    EXPECT_FLOAT_EQ(s.camera().x, limit);
}

TEST(CameraLimits, EndlessPlayHasNoRightLimit) {
    CameraScene s;
    // The limit follows the play mode as the camera reads it each step.
    GlobalSettings::instance->endlessMode = true;
    s.hover({5000, s.camera().y + 50});
    s.scene.fixedSteps(60);
    // A dead rider stops the camera's sideways movement, so this rules out a failure of the next
    // check for that reason.
    EXPECT_EQ(s.scene.character().deadTimer, 0);
    EXPECT_NEAR(s.camera().x, 5080, 1);
}

TEST(CameraLimits, NeverTargetsBelowTheLowestPointOfTheRun) {
    CameraScene s;
    GameCamera& camera = s.scene.camera();
    // plain_row.xml: lowest row 2 = start row, so the limit is the character offset below it.
    EXPECT_FLOAT_EQ(camera.cameraLowerLimit, -15);
    // Asks for a height far below the limit. The camera then eases towards -15 instead, covering a
    // twentieth of the remaining distance per step.
    camera.cameraYLocked = -1000;
    float before = s.camera().y;
    s.scene.fixedSteps(1);
    EXPECT_NEAR(s.camera().y, before + (-15 - before) / 20, 0.001f);
    s.scene.fixedSteps(200);
    EXPECT_NEAR(s.camera().y, -15, 0.01f);
}

TEST(CameraLimits, RiderMoreThan170AboveTheCameraPullsItUpAtOnce) {
    CameraScene s;
    float riderY = s.camera().y + 300;
    s.hover({200, riderY});
    s.scene.fixedSteps(1);
    // The rider is 300 above the camera, so the camera rises by 130 within this one step, without
    // easing.
    EXPECT_FLOAT_EQ(s.camera().y, riderY - 170);
}

TEST(CameraFollow, LeadsTheRiderBy80AndEasesByAFifth) {
    CameraScene s;
    s.hover({200, s.camera().y + 50});
    float before = s.camera().x;
    s.scene.fixedSteps(1);
    // The target is 200 + 80 = 280. From x = 180, for example, one step would cover a fifth of 100
    // and reach 200.
    EXPECT_NEAR(s.camera().x, before + (280 - before) / 5, 0.001f);
}

TEST(CameraFollow, CentringChangeSlowsTheFollowSixfoldFor48StepsThenRecovers) {
    CameraScene s;
    GameCamera& camera = s.scene.camera();
    camera.cameraCenterChange(true);
    // A repeated change in the same step neither raises the divisor beyond 30 nor lengthens the 48
    // steps.
    camera.cameraCenterChange(true);
    for (int step = 1; step <= 48; ++step) {
        s.scene.fixedSteps(1);
        ASSERT_FLOAT_EQ(camera.cameraXSpeedCoef, 30) << "step " << step;
    }
    float expected = 30;
    // The divisor falls by 0.5 per step, so it needs 50 steps to get from 30 back to its normal 5,
    // where it stays.
    for (int step = 49; step <= 98; ++step) {
        s.scene.fixedSteps(1);
        expected -= 0.5f;
        ASSERT_FLOAT_EQ(camera.cameraXSpeedCoef, expected) << "step " << step;
    }
    EXPECT_FLOAT_EQ(camera.cameraXSpeedCoef, 5);
    s.scene.fixedSteps(1);
    EXPECT_FLOAT_EQ(camera.cameraXSpeedCoef, 5);
    EXPECT_TRUE(camera.cameraCentered);
}

TEST(CameraFollow, DeadRiderKeepsTheCameraXButNotItsHeight) {
    CameraScene s;
    s.scene.fixedSteps(40);
    s.scene.character().die(PlayerCharacter::GENERIC);
    // A new shake replaces the running one, so zero strengths clear whatever shake is active and x
    // can be compared exactly.
    s.scene.camera().screenShake(0, 0);
    float x = s.camera().x;
    s.scene.camera().cameraYLocked = s.camera().y + 100;
    float y = s.camera().y;
    s.scene.fixedSteps(5);
    EXPECT_FLOAT_EQ(s.camera().x, x);
    EXPECT_GT(s.camera().y, y + 10);
}

TEST(CameraShake, SwingsWithTheControllerTimerAndDecays) {
    CameraScene s;
    // Lets the easing settle first, so the shake is the sole cause of the movement measured below.
    s.scene.fixedSteps(120);
    GameCamera& camera = s.scene.camera();
    engine::Vec3 before = s.camera();
    int timer = s.scene.controller->timer;
    camera.screenShake(7, 7);
    s.scene.fixedSteps(1);
    // The controller counts its step before the camera moves.
    float d = std::sin(static_cast<float>(timer + 1) * 3.14f / 2.8f);
    EXPECT_NEAR(s.camera().x - before.x, 7 * d, 0.01f);
    EXPECT_NEAR(s.camera().y - before.y, 7 * d, 0.01f);
    EXPECT_FLOAT_EQ(camera.screenShakeXValue, 6.8f);
    s.scene.fixedSteps(3);
    // The strength drops by 0.2 per step: 7 - 4 * 0.2 = 6.2 after four steps.
    EXPECT_NEAR(camera.screenShakeYValue, 6.2f, 0.0001f);
    // A weaker shake replaces a stronger one.
    camera.screenShake(1, 0.5f);
    EXPECT_FLOAT_EQ(camera.screenShakeXValue, 1);
    // A strength of 1 is used up after five steps. The 0.5 would pass zero on its third step, so
    // the check for exactly 0 also shows that it stops there.
    s.scene.fixedSteps(10);
    EXPECT_EQ(camera.screenShakeXValue, 0);
    EXPECT_EQ(camera.screenShakeYValue, 0);
}

TEST(CameraBounce, NewBestNumberGrowsShrinksSoundsAndEnds) {
    CameraScene s;
    engine::GameObject* plate = s.scene.world().create("plate");
    plate->addComponent<engine::SpriteRenderer>();
    auto* text = plate->addComponent<TextComponent>();
    text->setStringValue("7");
    GameCamera& camera = s.scene.camera();
    camera.startBouncingTextEffect(text);
    // The scale climbs by 0.125 per step to 1.5 at step 4 and is back at 1 by step 8. The sound
    // comes once, at step 7, just before the number settles.
    const float scales[] = {1.125f, 1.25f, 1.375f, 1.5f, 1.375f, 1.25f, 1.125f, 1, 1};
    for (int t = 1; t <= 9; ++t) {
        s.scene.fixedSteps(1);
        ASSERT_FLOAT_EQ(plate->localScale().x, scales[t - 1]) << "step " << t;
        EXPECT_EQ(s.scene.soundsNamed("score_inc"), t >= 7 ? 1 : 0) << "step " << t;
    }
    s.scene.fixedSteps(10);
    // The timer starts at 1, so the 9 + 10 = 19 steps so far bring it to 20. One more step ends
    // the effect and lets go of the text.
    EXPECT_EQ(camera.bouncingTextTimer, 20);
    s.scene.fixedSteps(1);
    EXPECT_EQ(camera.bouncingTextTimer, 0);
    EXPECT_FALSE(camera.bouncingText);
}

OverlayText& overlayOf(RiderScene& scene) {
    return *scene.cameraObject().find("overlay")->getComponent<OverlayText>();
}

TEST(CameraOverlay, LevelNumberWobbles105StepsThenPartsFadesAndGoes) {
    RiderSceneOptions options;
    options.levelSelected = 6;
    RiderScene scene(options);
    OverlayText& overlay = overlayOf(scene);
    scene.fixedSteps(1);
    ASSERT_TRUE(overlay.number1);
    // The selected level is counted from zero, so 6 is shown as 7.
    EXPECT_EQ(overlay.number1->getStringValue(), "7");
    EXPECT_FLOAT_EQ(overlay.number1->gameObject().localScale().x, 1.4f);
    // Together with the first step this makes 104, one short of the step at which the two copies
    // begin to part.
    scene.fixedSteps(103);
    EXPECT_EQ(overlay.separateTimer, 0);
    scene.fixedSteps(1);
    EXPECT_EQ(overlay.separateTimer, 1);
    float x1 = overlay.number1->gameObject().localPosition().x;
    scene.fixedSteps(9);
    EXPECT_NEAR(overlay.number1->gameObject().localPosition().x - x1, 9 * 1.5f, 0.001f);
    // s = 11: the copies swap sides at growing speed.
    scene.fixedSteps(1);
    EXPECT_NEAR(overlay.number1->gameObject().localPosition().x - x1, 9 * 1.5f - 1.5f, 0.001f);
    EXPECT_FLOAT_EQ(overlay.speed, 2.5f);
    scene.fixedSteps(1);
    EXPECT_FLOAT_EQ(overlay.opacity, 1);
    // The opacity falls by 0.02 per step from here. The next 48 steps leave 0.98 - 0.96 = 0.02, so
    // the overlay is still active, and the two after them finish it.
    scene.fixedSteps(1);
    EXPECT_NEAR(overlay.opacity, 0.98f, 0.0001f);
    scene.fixedSteps(48);
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    scene.fixedSteps(2);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    EXPECT_EQ(overlay.opacity, 0);
}

TEST(CameraOverlay, EndlessPlayShowsTheGlyphAtItsOwnSize) {
    RiderSceneOptions options;
    options.endless = true;
    RiderScene scene(options);
    OverlayText& overlay = overlayOf(scene);
    scene.fixedSteps(1);
    EXPECT_EQ(overlay.number2->getStringValue(), "A");
    EXPECT_FLOAT_EQ(overlay.number2->gameObject().localScale().x, 1);
}

TEST(CameraPan, PansUpToTheEndScreenThenParksAndPutsThePlayAway) {
    CameraScene s;
    GameController& controller = *s.scene.controller;
    engine::GameObject* screen = s.scene.world().create("end screen");
    float start = s.camera().y;
    screen->setPosition({s.camera().x, start + 1500, -5});
    controller.endScreenMenu = screen;
    controller.cameraPanningTimer = 1;
    s.scene.camera().screenShake(7, 7);
    float x = s.camera().x;
    float expected = start;
    for (int t = 1; t <= 34; ++t) {
        s.scene.fixedSteps(1);
        // The speed grows by 1.2 per step until it is capped at 22: step 18 moves 21.6, and step
        // 19 would move 22.8. The 34 steps cover about 557 of the 680 units to the parking height,
        // so the check ends before the camera arrives.
        expected += std::min(1.2f * static_cast<float>(t), 22.0f);
        ASSERT_NEAR(s.camera().y, expected, 0.01f) << "step " << t;
        // The shake started above has no effect during the pan, otherwise x would swing.
        ASSERT_FLOAT_EQ(s.camera().x, x);
    }
    ASSERT_TRUE(s.scene.frameUntil([&] { return controller.cameraPanningTimer == 0; }, 600));
    // The camera parks 820 below the end screen's own position, which is 1500 - 820 = 680 above
    // where it started.
    EXPECT_FLOAT_EQ(s.camera().y, start + 1500 - 820);
    EXPECT_EQ(controller.bottomButtonsTimer >= 1, true);
    EXPECT_FALSE(controller.level->gameObject().activeSelf());
    EXPECT_FALSE(s.scene.character().gameObject().activeSelf());
    EXPECT_LT(s.scene.camera().railFadingOpacity, 1);
    // Parked: nothing moves it any more, shakes included.
    s.scene.camera().screenShake(7, 7);
    s.scene.fixedSteps(5);
    EXPECT_FLOAT_EQ(s.camera().y, start + 1500 - 820);
}

} // namespace
} // namespace skyhop::test
