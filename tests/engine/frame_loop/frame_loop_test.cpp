/*
 * Runs a whole engine without a window and checks how frames, fixed steps and physics fit
 * together. Each test registers a scene whose behaviours count or log their hooks, loads it, and
 * then calls runFrame(). The time scale changes how many fixed steps a frame gets but not the
 * number of updates, and contacts are delivered after the fixed updates of the same step.
 */
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

EngineConfig headlessConfig() {
    EngineConfig c;
    c.headless = true;
    c.assetsDir = SKYHOP_ASSETS_DIR;
    // A data directory per process keeps parallel test runs apart.
    c.dataDir = (std::filesystem::temp_directory_path() /
                 ("skyhop_frame_loop_" + std::to_string(::getpid())))
                    .string();
    return c;
}

class StepCounter : public Behaviour {
public:
    int fixed = 0;
    int frames = 0;
    void fixedUpdate() override { ++fixed; }
    void update() override { ++frames; }
};

// Notes the order of its fixed steps and contacts.
class ContactJournal : public Behaviour {
public:
    explicit ContactJournal(std::vector<std::string>& journal) : journal_(journal) {}
    void fixedUpdate() override { journal_.push_back("fixed"); }
    void onContactBegin(const Contact&) override { journal_.push_back("contact"); }

private:
    std::vector<std::string>& journal_;
};

} // namespace

TEST(FrameLoop, TimeScaleSetsHowManyFixedStepsRun) {
    Engine engine(headlessConfig());
    World& world = engine.world();
    world.registerScene("s", [](World& w) { w.create("counter")->addComponent<StepCounter>(); });
    world.loadScene("s");
    // The load is carried out here; before it, the counter does not exist and the lookup below
    // would find nothing.
    world.endFrame();
    auto* counter = world.findComponent<StepCounter>();
    ASSERT_NE(counter, nullptr);

    world.time().timeScale = 1.35;
    for (int i = 0; i < 60; ++i) {
        engine.runFrame();
    }
    // Sixty frames stand for one second, scaled to 1.35 s: 67.5 steps of 0.02 s, so either
    // neighbour passes.
    EXPECT_GE(counter->fixed, 67);
    EXPECT_LE(counter->fixed, 68);
    EXPECT_EQ(counter->frames, 60);

    world.time().timeScale = 0;
    // The counter keeps its total from the first part, so the frozen part is judged by the
    // difference, while frames go from 60 to 90.
    int before = counter->fixed;
    for (int i = 0; i < 30; ++i) {
        engine.runFrame();
    }
    EXPECT_EQ(counter->fixed, before) << "time scale 0 stops fixed steps";
    EXPECT_EQ(counter->frames, 90) << "frame updates go on";
}

TEST(FrameLoop, ContactsArriveAfterThePhysicsStepOfTheirFixedStep) {
    Engine engine(headlessConfig());
    World& world = engine.world();
    std::vector<std::string> journal;
    world.registerScene("s", [&journal](World& w) {
        w.service<PhysicsWorld>()->setGravity({0, -300});
        GameObject* floor = w.create("floor");
        // Without a RigidBody the floor stays put while gravity pulls the ball down.
        floor->addComponent<BoxCollider>(Vec2{200, 16});
        GameObject* ball = w.create("ball");
        ball->setPosition({0, 12, 0});
        ball->addComponent<RigidBody>();
        ball->addComponent<BoxCollider>(Vec2{8, 8});
        ball->addComponent<ContactJournal>(journal);
    });
    world.loadScene("s");
    world.endFrame();
    // Stops at the first frame with a contact, and gives up after 60 so that a missed contact
    // fails the test instead of hanging it.
    for (int i = 0; i < 60 && std::find(journal.begin(), journal.end(), "contact") == journal.end();
         ++i) {
        engine.runFrame();
    }
    auto it = std::find(journal.begin(), journal.end(), "contact");
    ASSERT_NE(it, journal.end()) << "the ball reached the floor";
    // Makes sure there is an entry before the contact, which the next line reads.
    ASSERT_NE(it, journal.begin());
    EXPECT_EQ(*(it - 1), "fixed") << "fixed updates run before the step that found the contact";
}
