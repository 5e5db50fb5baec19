/*
 * Checks how a world changes scenes. A load request only marks the scene as pending, and
 * endFrame() does the switch: old objects go, persistent ones stay, and the registered builder
 * fills the new scene. An asynchronous load takes one endFrame() more.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Counts into an integer owned by the test, which stays readable after the scene change has
// destroyed the marker.
class Marker : public Behaviour {
public:
    explicit Marker(int& awakes) : awakes_(awakes) {}
    void awake() override { ++awakes_; }

private:
    int& awakes_;
};
} // namespace

TEST(Scenes, LoadReplacesObjectsButKeepsPersistentOnes) {
    World world;
    int awakes = 0;
    world.registerScene("title screen",
                        [&](World& w) { w.create("title")->addComponent<Marker>(awakes); });
    world.registerScene("game", [](World& w) { w.create("controller"); });
    std::string loaded;
    world.setSceneLoadedListener([&](const std::string& name) { loaded = name; });

    ASSERT_TRUE(world.loadScene("title screen"));
    world.endFrame();
    EXPECT_EQ(world.sceneName(), "title screen");
    EXPECT_EQ(loaded, "title screen");
    EXPECT_EQ(awakes, 1);
    GameObject* keeper = world.create("sound manager");
    keeper->setPersistent(true);
    ObjectRef keeperRef(keeper);
    ObjectRef titleRef(world.findByName("title"));

    // Finishing a step first means the zero expected after the switch shows a reset, not an
    // untouched counter.
    world.finishFixedStep();
    ASSERT_TRUE(world.loadScene("game"));
    EXPECT_EQ(world.sceneName(), "title screen") << "a load waits for the end of the frame";
    world.endFrame();
    EXPECT_EQ(world.sceneName(), "game");
    EXPECT_EQ(world.time().fixedStepsInScene, 0u);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(titleRef);
    EXPECT_NE(world.findByName("controller"), nullptr);
}

TEST(Scenes, UnknownSceneIsRefused) {
    World world;
    // The refusal comes at the call itself, so no pending load is left for endFrame() to trip
    // over.
    EXPECT_FALSE(world.loadScene("nowhere"));
    EXPECT_FALSE(world.sceneLoadPending());
}

TEST(Scenes, AsyncLoadLetsTheOldSceneDrawOneMoreFrame) {
    World world;
    world.registerScene("a", [](World& w) { w.create("a"); });
    world.registerScene("b", [](World& w) { w.create("b"); });
    world.loadScene("a");
    world.endFrame();
    bool done = false;
    ASSERT_TRUE(world.loadSceneAsync("b", [&] { done = true; }));
    // The first endFrame() leaves scene "a" in place; the second switches and then reports through
    // the callback.
    world.endFrame();
    EXPECT_EQ(world.sceneName(), "a");
    EXPECT_FALSE(done);
    world.endFrame();
    EXPECT_EQ(world.sceneName(), "b");
    EXPECT_TRUE(done);
}
