/*
 * Checks that changes to objects reach the physics even when a large inactive group has been
 * skipped for many steps. KeptChunk builds the scene and lets it settle, then each SyncCase makes
 * one change and checks the result through queries or further steps. A last test covers a query
 * made from inside an activation hook.
 */
#include "physics_test_support.h"

#include <string>

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

constexpr int KEPT_COLLIDERS = 70;

// A chunk built switched off and kept for later (more colliders than one bit word holds, and a
// body), then a live ground and a ball resting on it, registered in that order. The ball's layer 1
// does not collide with layer 6.
class KeptChunk : public PhysicsTest {
public:
    // The cases below change and look at the scene from outside.
    using PhysicsTest::physics;
    using PhysicsTest::steps;
    using PhysicsTest::world;

    // The order of creation matters: the chunk's colliders and body register ahead of the floor
    // and the ball, so the live entries come after the skipped ones.
    KeptChunk() {
        physics.setLayersCollide(1, 6, false);
        kept = world.create("kept");
        // Switched off before the children are added, so that no tile is ever active while the
        // scene is built.
        kept->setActive(false);
        for (int i = 0; i < KEPT_COLLIDERS; ++i) {
            GameObject* tile = world.create("tile", kept);
            // Tiles are 8 wide and 20 apart, from x = 1000 to 2380, so a query at one tile's
            // centre can't meet its neighbour.
            tile->setLocalPosition({1000.0f + 20.0f * static_cast<float>(i), 0, 0});
            tile->addComponent<BoxCollider>(Vec2{8, 8});
            tiles.push_back(tile);
        }
        keptBody = world.create("crate", kept);
        keptBody->setLocalPosition({1000, 500, 0});
        keptBody->addComponent<RigidBody>();
        keptBody->addComponent<CircleCollider>(4.0f);
        floor = ground(0, 64);
        rider = ball({0, 20});
        rider->setLayer(1);
        // The ball lands after about 16 steps. The others give the physics many rounds in which
        // the chunk is left out.
        steps(100);
    }

    Collider* colliderOf(GameObject* object) { return object->getComponent<Collider>(); }

    GameObject* kept;
    std::vector<GameObject*> tiles;
    GameObject* keptBody;
    GameObject* floor;
    GameObject* rider;
};

// Plain function pointers, so the lambdas can't capture and get the scene as an argument. That is
// why KeptChunk makes the fixture's protected members public.
struct SyncCase {
    const char* name;
    void (*change)(KeptChunk&);
    void (*check)(KeptChunk&);
};

class SyncSeesChanges : public KeptChunk, public ::testing::WithParamInterface<SyncCase> {};

// The first two checks make sure that the ball is at rest and the chunk unseen before the change
// is made.
TEST_P(SyncSeesChanges, AfterSyncsThatSkippedTheKeptChunk) {
    ASSERT_NEAR(rider->position().y, 4, 0.5f);
    ASSERT_EQ(physics.overlapPoint({1000, 0}), nullptr);
    GetParam().change(*this);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncSeesChanges,
    ::testing::Values(
        SyncCase{"movedStaticCollider",
                 [](KeptChunk& t) {
                     // Keeps y at -8, so the top stays at 0 and the point at -4 is inside the box
                     // at its new place.
                     t.floor->setLocalPosition({300, -8, 0});
                 },
                 [](KeptChunk& t) {
                     EXPECT_EQ(t.physics.overlapPoint({300, -4}), t.colliderOf(t.floor));
                     EXPECT_EQ(t.physics.overlapPoint({0, -4}), nullptr);
                 }},
        SyncCase{"movedBody",
                 [](KeptChunk& t) {
                     t.rider->setLocalPosition({-200, 50, 0});
                 },
                 [](KeptChunk& t) {
                     EXPECT_EQ(t.physics.overlapPoint({-200, 50}), t.colliderOf(t.rider));
                 }},
        SyncCase{"layerChange", [](KeptChunk& t) { t.floor->setLayer(6); },
                 [](KeptChunk& t) {
                     // Layers 1 and 6 don't collide, so the resting ball loses its support and
                     // falls about 56 units in 30 steps.
                     t.steps(30);
                     EXPECT_LT(t.rider->position().y, -20);
                 }},
        SyncCase{"destroyed", [](KeptChunk& t) { t.world.destroy(t.floor); },
                 [](KeptChunk& t) {
                     // No endFrame() has run yet: a destroyed object must vanish from queries
                     // before it is freed.
                     EXPECT_EQ(t.physics.overlapPoint({0, -4}), nullptr);
                 }},
        // Freeing the first entries moves the last ones into their places.
        SyncCase{"freedAheadOfTheLiveOnes",
                 [](KeptChunk& t) {
                     // Takes out the first collider and the first body. The ball's entries may
                     // then sit at other indices, and its move must still be noticed there.
                     t.world.destroy(t.tiles[0]);
                     t.world.destroy(t.keptBody);
                     t.world.endFrame();
                     t.rider->setLocalPosition({-200, 50, 0});
                 },
                 [](KeptChunk& t) {
                     EXPECT_EQ(t.physics.overlapPoint({-200, 50}), t.colliderOf(t.rider));
                 }},
        SyncCase{"activated",
                 [](KeptChunk& t) {
                     t.kept->setActive(true);
                     t.steps(1);
                     // The last tile has index 69, beyond the first 64, so changes past the first
                     // word of bits are covered as well.
                     t.tiles[KEPT_COLLIDERS - 1]->setLocalPosition({-400, 0, 0});
                     t.keptBody->setLocalPosition({-600, 0, 0});
                 },
                 [](KeptChunk& t) {
                     EXPECT_EQ(t.physics.overlapPoint({-400, 0}),
                               t.colliderOf(t.tiles[KEPT_COLLIDERS - 1]));
                     EXPECT_EQ(t.physics.overlapPoint({-600, 0}), t.colliderOf(t.keptBody));
                     // A tile that was only activated, and not moved, must be found where it was
                     // built.
                     EXPECT_EQ(t.physics.overlapPoint({1020, 0}), t.colliderOf(t.tiles[1]));
                 }},
        SyncCase{"deactivatedAgain",
                 [](KeptChunk& t) {
                     t.kept->setActive(true);
                     t.steps(1);
                     t.kept->setActive(false);
                     // Moved after being switched off again, so neither the new place nor the old
                     // ones may show a tile.
                     t.tiles[1]->setLocalPosition({-400, 0, 0});
                 },
                 [](KeptChunk& t) {
                     EXPECT_EQ(t.physics.overlapPoint({-400, 0}), nullptr);
                     EXPECT_EQ(t.physics.overlapPoint({1000, 0}), nullptr);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks for a collider at its object's place as soon as the object becomes active.
class LookOnEnable : public Behaviour {
public:
    // Runs in the middle of setActive(), so the query has to bring the physics up to date itself.
    void onEnable() override {
        found = world().service<PhysicsWorld>()->overlapPoint(gameObject().position().xy());
    }
    Collider* found = nullptr;
};

TEST_F(KeptChunk, AHookHearingOfActivationFirstSeesTheObjectsMovedCollider) {
    // The behaviour is told before the collider on the same object, which moved while away.
    GameObject* sign = world.create("sign");
    // Added before the collider, which makes it the first to hear of the activation.
    auto* look = sign->addComponent<LookOnEnable>();
    auto* box = sign->addComponent<BoxCollider>(Vec2{8, 8});
    sign->setActive(false);
    // The result doesn't matter. The query makes the physics take note of the inactive sign before
    // it is moved.
    physics.overlapPoint({0, 0});
    sign->setLocalPosition({-300, 40, 0});
    // Clears whatever an earlier onEnable() found, so that the check sees only the activation
    // below.
    look->found = nullptr;

    sign->setActive(true);

    EXPECT_EQ(look->found, box);
}

} // namespace
