/*
 * Checks when a world calls the hooks of its behaviours and when objects come and go. Recorders
 * append each hook to a journal shared by the test, and frame() drives the world in a set order:
 * fixed steps, updates, end of frame. Awake and enable come as soon as a component is added to an
 * active object, start waits for the first pass that reaches it, and destruction waits for
 * endFrame(). Other tests cover handles, delayed calls, templates and clones built on the same
 * rules.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal.
class Recorder : public Behaviour {
public:
    // The journal is held by reference, so it must be declared before the world in each test.
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

private:
    void note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

// One frame the way the frame loop runs it, without physics.
void frame(World& world, int fixedSteps) {
    // Finishing a step advances game time and fires due invoke() calls, so it follows the fixed
    // updates of that step.
    for (int i = 0; i < fixedSteps; ++i) {
        world.runFixedUpdates();
        world.finishFixedStep();
    }
    world.runUpdates();
    world.endFrame();
}

} // namespace

TEST(WorldLifecycle, HooksRunInCreationOrderWithStartBeforeFirstFixedStep) {
    std::vector<std::string> log; // outlives the world, whose teardown still calls onDisable
    World world;
    world.create("a")->addComponent<Recorder>(log, "a");
    world.create("b")->addComponent<Recorder>(log, "b");
    // Drops the awake and enable entries already logged by addComponent().
    log.clear();
    frame(world, 2);
    // Start is called per behaviour just before its own first step, so "b:start" comes after
    // "a:fixed". Code in one start() cannot count on every other start() having run.
    std::vector<std::string> expected = {"a:start", "a:fixed", "b:start",  "b:fixed",
                                         "a:fixed", "b:fixed", "a:update", "b:update"};
    EXPECT_EQ(log, expected);
}

TEST(WorldLifecycle, StartRunsBeforeFirstUpdateWhenNoFixedStepRan) {
    std::vector<std::string> log; // outlives the world, whose teardown still calls onDisable
    World world;
    world.create("a")->addComponent<Recorder>(log, "a");
    log.clear();
    frame(world, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update"}));
}

TEST(WorldLifecycle, BuildScopeDefersAwakeUntilTheTreeIsWired) {
    std::vector<std::string> log; // outlives the world, whose teardown still calls onDisable
    World world;
    {
        // Awake is held back until the scope's destructor runs at the closing brace. Without it,
        // "a:awake" would come ahead of "wired".
        World::BuildScope scope(world);
        world.create("a")->addComponent<Recorder>(log, "a");
        log.push_back("wired");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"wired", "a:awake", "a:enable"}));
}

TEST(WorldLifecycle, InactiveObjectGetsNoHooksUntilActivated) {
    std::vector<std::string> log; // outlives the world, whose teardown still calls onDisable
    World world;
    GameObject* parent = world.create("parent");
    parent->setActive(false);
    GameObject* child = world.create("child", parent);
    child->addComponent<Recorder>(log, "c");
    frame(world, 1);
    // The child's own flag is on, but an inactive parent is enough to hold back even awake.
    EXPECT_TRUE(log.empty());
    parent->setActive(true);
    frame(world, 1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:fixed", "c:update"}));
    log.clear();
    parent->setActive(false);
    // The disable hook runs inside setActive(), with no frame needed.
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable"}));
}

// Notes, as each hook of a flip arrives, whether a flip was being told.
class FlipWitness : public Behaviour {
public:
    // The count is static, shared by all objects, and above zero while a flip is delivering its
    // hooks.
    void onEnable() override { told.push_back(GameObject::activeFlagChanging() > 0); }
    void onDisable() override { told.push_back(GameObject::activeFlagChanging() > 0); }
    std::vector<bool> told;
};

TEST(WorldLifecycle, AFlipIsBeingToldOnlyWhileItsHooksRun) {
    World world;
    GameObject* parent = world.create("parent");
    GameObject* child = world.create("child", parent);
    auto* witness = child->addComponent<FlipWitness>();
    // Removes the entry from the enable that came with addComponent(), leaving just the three
    // flips below.
    witness->told.clear();
    parent->setActive(false);
    EXPECT_EQ(GameObject::activeFlagChanging(), 0);
    parent->setActive(true);
    EXPECT_EQ(GameObject::activeFlagChanging(), 0);
    child->setActive(false);
    EXPECT_EQ(GameObject::activeFlagChanging(), 0);
    // One entry per flip: parent off, parent on, child off. The first two reach the witness
    // through its parent.
    EXPECT_EQ(witness->told, (std::vector<bool>{true, true, true}));
}

TEST(WorldLifecycle, DestructionTakesEffectAtEndOfFrameAndHandlesReadEmpty) {
    std::vector<std::string> log; // outlives the world, whose teardown still calls onDisable
    World world;
    GameObject* a = world.create("a");
    GameObject* child = world.create("child", a);
    auto* rec = child->addComponent<Recorder>(log, "c");
    ObjectRef ref(a);
    ObjectRef childRef(child);
    Ref<Recorder> recRef(rec);
    world.destroy(a);
    EXPECT_EQ(ref.get(), a) << "still there until the frame ends";
    // Cleared after destroy(), so the disable entry expected below must come from the frame
    // itself.
    log.clear();
    frame(world, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable"})) << "no hooks once marked";
    EXPECT_FALSE(ref);
    // The child was not destroyed by name; it goes with its parent, and its component with it.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    // The slot is reused, but the old handle must not see the new object.
    GameObject* reused = world.create("new");
    // Two slots were freed and either may be taken first. With a matching index, the old handle
    // can read empty only if it compares more than the index.
    EXPECT_TRUE(reused->id().index == ref.id().index || reused->id().index == childRef.id().index);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST(WorldLifecycle, DisabledBehaviourSkipsHooksButStaysAwake) {
    std::vector<std::string> log; // outlives the world, whose teardown still calls onDisable
    World world;
    auto* rec = world.create("a")->addComponent<Recorder>(log, "a");
    rec->setEnabled(false);
    log.clear();
    frame(world, 1);
    // Not even start runs while the behaviour is disabled; it stays due for a later pass.
    EXPECT_EQ(log, (std::vector<std::string>{}));
    rec->setEnabled(true);
    // No second awake: that hook already ran when the component was added.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enable"}));
}

TEST(WorldLifecycle, ApplicationPauseReachesActiveBehaviours) {
    std::vector<std::string> log; // outlives the world, whose teardown still calls onDisable
    World world;
    world.create("a")->addComponent<Recorder>(log, "a");
    // Switched off before the log is cleared, so its disable entry is gone and any later "b" entry
    // would be a wrongly delivered pause.
    world.create("b")->addComponent<Recorder>(log, "b")->gameObject().setActive(false);
    log.clear();
    world.broadcastApplicationPause(true);
    world.broadcastApplicationPause(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a:pause", "a:resume"}));
}

TEST(WorldLifecycle, InvokeRunsAfterItsGameTimeUnlessOwnerIsGone) {
    World world;
    int ran = 0;
    int orphan = 0;
    GameObject* owner = world.create("owner");
    world.invoke(
        0.1, [&] { ++ran; }, owner);
    world.invoke(
        0.1, [&] { ++orphan; }, world.create("doomed"));
    world.destroy(world.findByName("doomed"));
    // Removes the doomed owner before its call is due. Game time does not move here, so the count
    // of steps starts at zero.
    world.endFrame();
    for (int i = 0; i < 4; ++i) {
        world.finishFixedStep();
    }
    // Four steps of 0.02 s make 0.08 s, still short of 0.1 s.
    EXPECT_EQ(ran, 0);
    world.finishFixedStep();
    EXPECT_EQ(ran, 1) << "0.1 s is five fixed steps";
    EXPECT_EQ(orphan, 0);
    world.finishFixedStep();
    // The call is dropped once it has run, so a further step does not repeat it.
    EXPECT_EQ(ran, 1);
}

TEST(WorldLifecycle, TemplatesInstantiateByNameAndUnknownYieldsNothing) {
    World world;
    // The builder returns the root of what it made, which instantiate() then hangs under the given
    // parent.
    world.registerTemplate("coin_pref", [](World& w) {
        GameObject* o = w.create("coin");
        w.create("sparkle", o);
        return o;
    });
    GameObject* parent = world.create("chunk");
    parent->setLocalPosition({100, 0, 0});
    GameObject* coin = world.instantiate("coin_pref", parent);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->parent(), parent);
    EXPECT_NE(coin->find("sparkle"), nullptr);
    EXPECT_EQ(world.instantiate("no_such_pref"), nullptr);
}

namespace {
class Counter : public Behaviour {
public:
    int value = 0;
    int awakes = 0;
    void awake() override { ++awakes; }
    // The copy constructor takes every field along, including the count of awakes.
    std::unique_ptr<Component> clone() const override { return std::make_unique<Counter>(*this); }
};
} // namespace

TEST(WorldLifecycle, CloneCopiesTreeAndComponentsAsNewBehaviours) {
    World world;
    GameObject* original = world.create("lamp");
    original->setTag("street");
    original->setLocalPosition({5, 6, 10});
    original->addComponent<Counter>()->value = 7;
    // Switched off so that the clone has an inactive flag to carry over.
    world.create("light", original)->setActive(false);
    GameObject* copy = world.clone(*original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->tag(), "street");
    EXPECT_EQ(copy->localPosition(), (Vec3{5, 6, 10}));
    ASSERT_NE(copy->getComponent<Counter>(), nullptr);
    EXPECT_EQ(copy->getComponent<Counter>()->value, 7);
    // The original's 1 is copied, and the copy's own awake makes it 2. A clone that skipped awake
    // would show 1.
    EXPECT_EQ(copy->getComponent<Counter>()->awakes, 2) << "copied state, then its own awake";
    ASSERT_NE(copy->find("light"), nullptr);
    EXPECT_FALSE(copy->find("light")->activeSelf());
}
