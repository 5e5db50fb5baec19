/*
 * Checks the screen transition, whose FADE_OUT phase is the reveal of a new scene and whose
 * FADE_IN phase covers the old one before the next is loaded. Each test starts a scene, advances
 * it by counted frames and reads the current controller's phase, its renderers or the scene lines
 * of the trace. A request made during a reveal is dropped, so tests that want a cover first run
 * all 46 reveal frames and then call fadeIn.
 */
#include "frontend_run.h"

#include "content/popup_templates.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/transition_controller.h"

#include <gtest/gtest.h>

namespace {

using skyhop::TransitionController;
using PHASE = TransitionController::PHASE;

// Frames of a reveal: the cover fades over 25, the frame shrinks over 3, zooms out over 18.
constexpr int COVER_FRAMES = 25;
constexpr int SHRINK_FRAMES = 3;
// The first zoom frame adds 0.8 to the scale. At that rate 0.85 reaches 14.45 after 17 frames, and
// the 18th would pass 15, where the zoom ends.
constexpr int ZOOM_FRAMES = 18;
constexpr int REVEAL_FRAMES = COVER_FRAMES + SHRINK_FRAMES + ZOOM_FRAMES;

class TransitionControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A scene with a loading indicator, beside the stand-ins without one.
        run.world().registerScene("loading test", [](engine::World& world) {
            engine::GameObject* camera = world.create("Main Camera");
            camera->setTag("MainCamera");
            camera->addComponent<engine::Camera>();
            skyhop::addTransition(world, *camera, true);
        });
    }
    // Read anew at each call, so after a scene change the tests use the controller that is current
    // then.
    TransitionController* transition() { return TransitionController::instance; }
    engine::SpriteRenderer* renderer(const std::string& name) {
        engine::GameObject* object = run.find(name);
        return object ? object->getComponent<engine::SpriteRenderer>() : nullptr;
    }
    // Counts loads since the last clearTrace. The closing quote is part of the search, so "game"
    // does not match a longer name that begins with it.
    int scenesLoaded(const std::string& name) {
        int n = 0;
        for (const std::string& line : run.traced("scene")) {
            n += line.find("\"name\":\"" + name + "\"") != std::string::npos;
        }
        return n;
    }

    skyhop_test::FrontendRun run;
};

TEST_F(TransitionControllerTest, ARevealFadesTheCoverThenShrinksThenZoomsTheFrameOutOfView) {
    run.start("level selection");
    TransitionController* t = transition();
    ASSERT_NE(t, nullptr);
    engine::GameObject& frame = t->gameObject();
    for (int i = 1; i < COVER_FRAMES; ++i) {
        run.frame();
        ASSERT_GT(t->centerOpacity, 0) << "frame " << i;
        EXPECT_FLOAT_EQ(frame.localScale().x, 1);
    }
    run.frame();
    EXPECT_EQ(t->centerOpacity, 0);
    EXPECT_EQ(renderer("transition cover")->color.a, 0);

    const float shrink[] = {0.95f, 0.9f, 0.85f};
    for (float s : shrink) {
        run.frame();
        EXPECT_NEAR(frame.localScale().x, s, 1e-5f);
    }
    EXPECT_FALSE(t->startScaleUp);

    run.frame();
    EXPECT_NEAR(frame.localScale().x, 1.65f, 1e-5f);
    EXPECT_EQ(renderer("transition")->color.a, 1) << "the first zoom frame does not fade";
    run.frame();
    EXPECT_NEAR(renderer("transition")->color.a, 0.85f, 1e-5f);
    // Starts at 3 because two zoom frames have run above; the 18th, after the loop, ends the
    // phase.
    for (int i = 3; i < ZOOM_FRAMES; ++i) {
        run.frame();
        ASSERT_EQ(t->transitionPhase, PHASE::FADE_OUT) << "zoom frame " << i;
    }
    run.frame();
    EXPECT_EQ(t->transitionPhase, PHASE::NONE);
    EXPECT_FLOAT_EQ(frame.localScale().x, 15);
    EXPECT_FALSE(frame.activeSelf());
}

TEST_F(TransitionControllerTest, ACoverAskedForDuringTheRevealIsIgnored) {
    run.start("level selection");
    // Stops one frame short of the end, the last moment at which a request must be refused. The
    // 120 frames that follow would also expose a request that was merely put off.
    run.frames(REVEAL_FRAMES - 1);
    transition()->fadeIn("game");
    EXPECT_EQ(transition()->transitionPhase, PHASE::FADE_OUT);
    EXPECT_FALSE(run.runUntilScene("game", 120));
}

TEST_F(TransitionControllerTest, ACoverLoadsTheSceneOnceTheScreenIsCoveredAbout45FramesLater) {
    run.start("level selection");
    run.frames(REVEAL_FRAMES);
    ASSERT_EQ(transition()->transitionPhase, PHASE::NONE);
    run.clearTrace();
    transition()->fadeIn("game");
    auto sounds = run.traced("sound");
    EXPECT_EQ(transition()->transitionPhase, PHASE::FADE_IN);
    // The reveal switched this object off when it ended, so fadeIn has to switch it on again.
    EXPECT_TRUE(transition()->gameObject().activeSelf());
    int frames = 0;
    while (run.world().sceneName() != "game" && frames < 100) {
        run.frame();
        ++frames;
    }
    // 18 frames of zoom-in, 2 of bounce and 25 of cover, the first on the bounce's third frame.
    EXPECT_EQ(frames, 45);
}

TEST_F(TransitionControllerTest, ADoubleTapChangesTheSceneOnceToTheFirstRequest) {
    run.start("level selection");
    run.frames(REVEAL_FRAMES);
    run.clearTrace();
    transition()->fadeIn("game");
    transition()->fadeIn("title screen");
    run.frames(10);
    transition()->fadeIn("title screen");
    ASSERT_TRUE(run.runUntilScene("game", 100));
    // Long enough to catch a second request kept for later: the new scene's reveal and another
    // cover take 46 + 45 = 91 frames.
    run.frames(100);
    EXPECT_EQ(scenesLoaded("game"), 1);
    EXPECT_EQ(scenesLoaded("title screen"), 0);
}

TEST_F(TransitionControllerTest,
       ADirectLoadWithoutRevealStillKeepsTheSceneQuietUntilTheRevealsEnd) {
    TransitionController::loadDirectly(run.world(), "level selection", false);
    run.world().endFrame();
    run.frame();
    // The false given to loadDirectly hides this one reveal only; the flag is already true again
    // after the first frame.
    EXPECT_TRUE(TransitionController::seeTransition);
    EXPECT_FALSE(renderer("transition")->visible);
    EXPECT_FALSE(renderer("transition cover")->visible);
    // Together with the frame above this makes 45 of the 46, so the hidden reveal still refuses
    // the request and ends on the next frame.
    run.frames(REVEAL_FRAMES - 2);
    transition()->fadeIn("game");
    EXPECT_EQ(transition()->transitionPhase, PHASE::FADE_OUT);
    run.frame();
    EXPECT_EQ(transition()->transitionPhase, PHASE::NONE);
    transition()->fadeIn("game");
    EXPECT_TRUE(renderer("transition")->visible) << "the cover that follows is seen";
    EXPECT_TRUE(run.runUntilScene("game", 60));
}

TEST_F(TransitionControllerTest, WithALoadingIndicatorTheLoadStartsOnceAndTheIndicatorShows) {
    run.start("loading test");
    run.frames(REVEAL_FRAMES);
    engine::SpriteRenderer* loading = renderer("loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->visible);
    run.clearTrace();
    transition()->fadeIn("game");
    // Without an indicator the new scene is there after these 45 frames. Here the load has only
    // been started, which leaves a frame in which the indicator can be seen.
    run.frames(45);
    EXPECT_TRUE(transition()->loadStarted);
    EXPECT_TRUE(loading->visible);
    EXPECT_EQ(run.world().sceneName(), "loading test") << "the current scene draws one more frame";
    ASSERT_TRUE(run.runUntilScene("game", 5));
    run.frames(5);
    EXPECT_EQ(scenesLoaded("game"), 1);
}

TEST_F(TransitionControllerTest, TheLoadingIndicatorAlternatesItsPicturesEveryFourFrames) {
    run.start("loading test");
    engine::SpriteRenderer* loading = renderer("loading");
    TransitionController* t = transition();
    std::vector<const engine::Sprite*> shown;
    for (int i = 0; i < 16; ++i) {
        run.frame();
        shown.push_back(loading->sprite);
    }
    // The counter runs two per frame, so the picture changes every fourth frame.
    for (int i = 0; i < 16; ++i) {
        // The timer is 2, 4 and 6 in the first three frames, so the first picture shows only three
        // times; at 8 the second takes over for four frames, and at 16 the first returns.
        int timer = 2 * (i + 1);
        EXPECT_EQ(shown[static_cast<std::size_t>(i)],
                  t->loadingSprites[static_cast<std::size_t>((timer / 8) % 2)])
            << "frame " << i;
    }
}

} // namespace
