// The fixed-step and frame passes skip stretches of switched-off behaviours; these tests check
// that whatever is switched on, off, moved or destroyed, a pass still runs exactly the behaviours
// that are on, in creation order.

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// Enough behaviours per chunk to fill several stretches of the list on their own.
constexpr int CHUNK = 300;

// Notes its number on every fixed step and pause.
class Tick : public Behaviour {
public:
    Tick(std::vector<int>& out, int number) : number(number), out_(&out) {}
    void fixedUpdate() override { out_->push_back(number); }
    void onApplicationPause(bool) override { out_->push_back(number); }
    std::unique_ptr<Component> clone() const override { return std::make_unique<Tick>(*this); }

    int number;

private:
    std::vector<int>* out_;
};

// Runs its action on its first fixed step, after noting its number.
class Trigger : public Tick {
public:
    Trigger(std::vector<int>& out, int number, std::function<void()> action)
        : Tick(out, number), action_(std::move(action)) {}
    void fixedUpdate() override {
        Tick::fixedUpdate();
        if (action_) {
            auto action = std::move(action_);
            action_ = nullptr;
            action();
        }
    }

private:
    std::function<void()> action_;
};

// A parent with CHUNK children, each with a Tick numbered first, first + 1, ...
GameObject* chunk(World& world, std::vector<int>& out, int first, bool active = true) {
    GameObject* parent = world.create("chunk");
    parent->setActive(active);
    for (int i = 0; i < CHUNK; ++i) {
        world.create("piece", parent)->addComponent<Tick>(out, first + i);
    }
    return parent;
}

// What a pass should run: whole chunks by their first number, and single numbers.
struct Expect {
    std::vector<int> numbers;
    Expect& chunk(int first) {
        for (int i = 0; i < CHUNK; ++i) {
            numbers.push_back(first + i);
        }
        return *this;
    }
    Expect& chunkWithout(int first, int missing) {
        for (int i = 0; i < CHUNK; ++i) {
            if (first + i != missing) {
                numbers.push_back(first + i);
            }
        }
        return *this;
    }
    Expect& one(int number) {
        numbers.push_back(number);
        return *this;
    }
};

std::vector<int> pass(World& world, std::vector<int>& out) {
    out.clear();
    world.runFixedUpdates();
    return out;
}

} // namespace

TEST(WorldPass, ChunksSwitchedOffAndBackOnRunInCreationOrder) {
    std::vector<int> out;
    World world;
    GameObject* a = chunk(world, out, 1000);
    GameObject* b = chunk(world, out, 2000);
    GameObject* c = chunk(world, out, 3000);

    b->setActive(false);
    EXPECT_EQ(pass(world, out), Expect{}.chunk(1000).chunk(3000).numbers);

    a->setActive(false);
    c->setActive(false);
    EXPECT_EQ(pass(world, out), Expect{}.numbers);

    // Back on in another order than they were made.
    c->setActive(true);
    EXPECT_EQ(pass(world, out), Expect{}.chunk(3000).numbers);
    a->setActive(true);
    b->setActive(true);
    EXPECT_EQ(pass(world, out), Expect{}.chunk(1000).chunk(2000).chunk(3000).numbers);
}

TEST(WorldPass, SwitchingDuringAPassCountsForWhatThePassHasNotReachedYet) {
    std::vector<int> out;
    World world;
    GameObject* early = chunk(world, out, 1000);
    GameObject* later = nullptr;
    GameObject* neverAwake = nullptr;
    world.create("trigger")->addComponent<Trigger>(out, 1, [&] {
        early->setActive(false);
        neverAwake->setActive(true);
        later->setActive(false);
        chunk(world, out, 5000);
    });
    neverAwake = chunk(world, out, 2000, false);
    later = chunk(world, out, 3000);

    EXPECT_EQ(pass(world, out), Expect{}.chunk(1000).one(1).chunk(2000).numbers)
        << "the early chunk had run already; the new one joins from the next pass";
    EXPECT_EQ(pass(world, out), Expect{}.one(1).chunk(2000).chunk(5000).numbers);
}

TEST(WorldPass, DestroyedDuringAPassStopAtOnceAndTheRestKeepTheirPlaces) {
    std::vector<int> out;
    World world;
    GameObject* early = chunk(world, out, 1000);
    GameObject* doomed = nullptr;
    GameObject* last = nullptr;
    world.create("trigger")->addComponent<Trigger>(out, 1, [&] {
        world.destroy(doomed);
        world.destroy(last->childObjects()[7]);
    });
    doomed = chunk(world, out, 2000);
    GameObject* dark = chunk(world, out, 3000, false);
    last = chunk(world, out, 4000);

    EXPECT_EQ(pass(world, out), Expect{}.chunk(1000).one(1).chunkWithout(4000, 4007).numbers);
    out.clear();
    world.broadcastApplicationPause(true);
    EXPECT_EQ(out, Expect{}.chunk(1000).one(1).chunkWithout(4000, 4007).numbers)
        << "gone from every pass before the frame ends";
    world.endFrame();
    EXPECT_EQ(world.objectCount(), 1u + 2u * (CHUNK + 1) + CHUNK);
    EXPECT_EQ(pass(world, out), Expect{}.chunk(1000).one(1).chunkWithout(4000, 4007).numbers);

    dark->setActive(true);
    early->setActive(false);
    EXPECT_EQ(pass(world, out), Expect{}.one(1).chunk(3000).chunkWithout(4000, 4007).numbers);
}

TEST(WorldPass, EnablingAndDisablingSingleBehaviours) {
    std::vector<int> out;
    World world;
    GameObject* a = chunk(world, out, 1000);
    std::vector<Behaviour*> ticks = a->getComponentsInChildren<Behaviour>();
    ASSERT_EQ(ticks.size(), static_cast<std::size_t>(CHUNK));

    for (Behaviour* t : ticks) {
        t->setEnabled(false);
    }
    EXPECT_EQ(pass(world, out), Expect{}.numbers);
    ticks[150]->setEnabled(true);
    EXPECT_EQ(pass(world, out), Expect{}.one(1150).numbers);

    // Flipped while the object is off: only the state it is left in counts.
    a->setActive(false);
    ticks[150]->setEnabled(false);
    ticks[150]->setEnabled(true);
    ticks[151]->setEnabled(true);
    ticks[151]->setEnabled(false);
    ticks[152]->setEnabled(true);
    a->setActive(true);
    EXPECT_EQ(pass(world, out), Expect{}.one(1150).one(1152).numbers);

    ticks[152]->setEnabled(false);
    ticks[150]->setEnabled(false);
    EXPECT_EQ(pass(world, out), Expect{}.numbers);
    for (Behaviour* t : ticks) {
        t->setEnabled(true);
    }
    EXPECT_EQ(pass(world, out), Expect{}.chunk(1000).numbers);
}

TEST(WorldPass, MovingBetweenActiveAndInactiveParentsKeepsCreationOrder) {
    std::vector<int> out;
    World world;
    GameObject* on = chunk(world, out, 1000);
    GameObject* off = chunk(world, out, 2000, false);
    GameObject* loner = world.create("loner");
    loner->addComponent<Tick>(out, 9);

    GameObject* moved = on->childObjects()[10];
    moved->setParent(off);
    loner->setParent(off);
    EXPECT_EQ(pass(world, out), Expect{}.chunkWithout(1000, 1010).numbers);

    // Made last, the loner runs last wherever it sits in the tree.
    moved->setParent(nullptr);
    loner->setParent(on);
    EXPECT_EQ(pass(world, out), Expect{}.chunk(1000).one(9).numbers);

    // Moved into a chunk that is then switched on, it runs at its own place, ahead of the chunk.
    on->setActive(false);
    moved->setParent(off);
    off->setActive(true);
    EXPECT_EQ(pass(world, out), Expect{}.one(1010).chunk(2000).numbers);
}

TEST(WorldPass, ACloneAmongSwitchedOffBehavioursRuns) {
    std::vector<int> out;
    World world;
    GameObject* original = world.create("original");
    original->addComponent<Tick>(out, 1);
    chunk(world, out, 1000, false);
    chunk(world, out, 2000, false);
    GameObject* copy = world.clone(*original);
    copy->getComponent<Tick>()->number = 2;
    EXPECT_EQ(pass(world, out), Expect{}.one(1).one(2).numbers);
}
