/*
 * Builds small 2D scenes, runs them for a fixed number of physics steps and checks which contacts
 * and triggers were reported and where the bodies ended up. Scenes come from the fixture's ground
 * and ball helpers or from makeRider, and a ContactLog on an object records the begin events it
 * hears. A log has to be attached before the steps that matter, since an event is recorded only
 * when it happens. Gravity is 300 and a step lasts 0.02, so a step adds 6 units/s and a free fall
 * from rest covers about 0.06 * n * (n + 1) units in n steps.
 */
#include "physics_test_support.h"

#include <string>

using namespace engine;
using engine::testing::ContactLog;
using engine::testing::PhysicsTest;

namespace {

// A rider on a stick: the stick's polygon on the body's own object reaches 20 units below the
// origin, the rider's circle sits on a child 10 units above it.
struct Rider {
    GameObject* object;
    GameObject* torso;
    PolygonCollider* stick;
    CircleCollider* head;
};

// The one RigidBody sits on the parent, so the stick and the head on the child move as one body.
// Tests rely on the offsets from the origin: the foot at -20, the stick's top at 4 and the head
// from 4 to 16.
Rider makeRider(World& world, Vec2 at) {
    Rider r;
    r.object = world.create("rider");
    // The depth of -1 differs from the ground's 0, so a test can tell whether the physics leaves z
    // alone.
    r.object->setLocalPosition({at, -1});
    // Without this the narrow stick could tip over, and the resting heights the tests expect would
    // not hold.
    r.object->addComponent<RigidBody>()->setFreezeRotation(true);
    r.stick = r.object->addComponent<PolygonCollider>(
        std::vector<Vec2>{{-2, -20}, {2, -20}, {2, 4}, {-2, 4}});
    r.torso = world.create("torso", r.object);
    r.torso->setLocalPosition({0, 10, 0});
    r.head = r.torso->addComponent<CircleCollider>(6.0f);
    return r;
}

} // namespace

// The foot starts at 60 - 20 = 40 above the top and lands after about 26 steps, at roughly 156
// units/s. The remaining steps let the rider settle and would show any repeated contact.
TEST_F(PhysicsTest, LandingReportsOneContactWithTheTouchingColliderAndAPointOnTheTop) {
    GameObject* box = ground(0, 64);
    auto* boxLog = box->addComponent<ContactLog>();
    Rider rider = makeRider(world, {6, 60});
    auto* riderLog = rider.object->addComponent<ContactLog>();
    auto* torsoLog = rider.torso->addComponent<ContactLog>();

    steps(100);

    // Must be an ASSERT, because the next line takes the first element.
    ASSERT_EQ(riderLog->contacts.size(), 1u);
    const Contact& c = riderLog->contacts[0];
    EXPECT_EQ(c.ownCollider, rider.stick);
    EXPECT_EQ(c.otherCollider, box->getComponent<BoxCollider>());
    EXPECT_EQ(c.other, box->id());
    ASSERT_GE(c.pointCount, 1);
    for (int i = 0; i < c.pointCount; ++i) {
        EXPECT_NEAR(c.points[i].y, 0, 0.5f);
        // The stick is 4 wide around x = 6, so its corners touch at 4 and 8, both within 2.5 of
        // the middle.
        EXPECT_NEAR(c.points[i].x, 6, 2.5f);
    }
    EXPECT_NEAR(c.normal.x, 0, 1e-3f);
    // The normal points from the log's own collider towards the other one: down for the rider, and
    // up for the box further below.
    EXPECT_NEAR(c.normal.y, -1, 1e-3f);
    // Seen from the falling rider, the box comes up at the speed of the fall.
    EXPECT_GT(c.relativeVelocity.y, 100);

    ASSERT_EQ(boxLog->contacts.size(), 1u);
    EXPECT_EQ(boxLog->contacts[0].ownCollider, box->getComponent<BoxCollider>());
    EXPECT_EQ(boxLog->contacts[0].otherCollider, rider.stick);
    EXPECT_EQ(boxLog->contacts[0].other, rider.object->id());
    EXPECT_NEAR(boxLog->contacts[0].normal.y, 1, 1e-3f);
    // The head never gets lower than 4 above the foot's 20 units of stick, so its object has
    // nothing to hear.
    EXPECT_TRUE(torsoLog->contacts.empty());

    // Resting on the box: the stick's foot on the top, depth untouched.
    EXPECT_NEAR(rider.object->position().y, 20, 0.5f);
    // Compared exactly, since the physics has no reason to write the depth at all.
    EXPECT_EQ(rider.object->position().z, -1);
}

// A collider on a child without a body of its own belongs to the parent's body. The contact goes
// to the object holding the collider and to the one holding the body, and both are told that the
// head is the collider that touched.
TEST_F(PhysicsTest, ContactOfAChildColliderReachesTheChildAndTheBodysObject) {
    ground(0, 64);
    Rider rider = makeRider(world, {0, 60});
    // With the stick off only the head can land. The origin then sinks to -4 and the disabled foot
    // to -24, straight through the box.
    rider.stick->setEnabled(false);
    auto* riderLog = rider.object->addComponent<ContactLog>();
    auto* torsoLog = rider.torso->addComponent<ContactLog>();

    steps(100);

    ASSERT_EQ(torsoLog->contacts.size(), 1u);
    ASSERT_EQ(riderLog->contacts.size(), 1u);
    EXPECT_EQ(torsoLog->contacts[0].ownCollider, rider.head);
    EXPECT_EQ(riderLog->contacts[0].ownCollider, rider.head);
    // The head's bottom (10 - 6 above the origin) rests on the top.
    EXPECT_NEAR(rider.object->position().y, -4, 0.5f);
}

// The zone spans -20 to 20, so a ball of radius 4 overlaps it from y = 24 down to -24. In 40 steps
// the ball falls about 98 units, which takes it in and out again, and one entry is expected for
// the whole passage.
TEST_F(PhysicsTest, TriggerReportsOnceWhileOverlappedAndNeverPushes) {
    GameObject* zone = world.create("zone");
    zone->setLocalPosition({0, 0, 0});
    auto* box = zone->addComponent<BoxCollider>(Vec2{40, 40});
    box->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    GameObject* b = ball({0, 40});
    auto* ballLog = b->addComponent<ContactLog>();

    steps(40);

    ASSERT_EQ(zoneLog->triggers.size(), 1u);
    EXPECT_EQ(zoneLog->triggers[0].ownCollider, box);
    EXPECT_EQ(zoneLog->triggers[0].other, b->id());
    ASSERT_EQ(ballLog->triggers.size(), 1u);
    EXPECT_EQ(ballLog->triggers[0].otherCollider, box);
    EXPECT_TRUE(zoneLog->contacts.empty());
    // Free fall straight through: 40 steps of 300 units/s² give 240 units/s.
    EXPECT_NEAR(b->getComponent<RigidBody>()->velocity().y, -240, 0.5f);
}

// Switching a trigger off ends its overlaps, so switching it on counts as a new entry for a ball
// that never moved.
TEST_F(PhysicsTest, ReenablingATriggerReportsWhatIsInsideAgain) {
    GameObject* zone = world.create("zone");
    auto* box = zone->addComponent<BoxCollider>(Vec2{40, 40});
    box->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    GameObject* b = ball({0, 0});
    // Weightless, the ball stays inside, so only the toggling can cause the second report.
    b->getComponent<RigidBody>()->setGravityScale(0);

    steps(5);
    box->setEnabled(false);
    steps(5);
    EXPECT_FALSE(box->simulated());
    box->setEnabled(true);
    steps(5);

    EXPECT_EQ(zoneLog->triggers.size(), 2u);
}

// A second entry in the log would mean that the resize had ended the contact and begun a new one.
TEST_F(PhysicsTest, InPlaceShapeChangesKeepTheContactGoing) {
    GameObject* box = ground(0, 64);
    auto* collider = box->getComponent<BoxCollider>();
    GameObject* b = ball({0, 20});
    auto* log = b->addComponent<ContactLog>();
    steps(60);
    ASSERT_EQ(log->contacts.size(), 1u);

    // A platform element that shifts and widens its collider every step, its top kept.
    for (int i = 1; i <= 10; ++i) {
        // Offset and width grow together so that the left edge stays at -32 while the right one
        // moves out: at i = 10 the box spans 5 - 37 = -32 to 5 + 37 = 42. The height of 16 keeps
        // the top at 0.
        collider->setOffset({0.5f * static_cast<float>(i), 0});
        collider->setSize({64 + static_cast<float>(i), 16});
        steps(1);
    }
    steps(20);

    EXPECT_EQ(log->contacts.size(), 1u);
    EXPECT_NEAR(b->position().y, 4, 0.5f);
}

struct MovedGroundCase {
    const char* name;
    bool moveParent;
};

class StaticColliderFollowsTransform : public PhysicsTest,
                                       public ::testing::WithParamInterface<MovedGroundCase> {};

// Moves a collider that has no RigidBody, either directly or through its parent, and expects the
// ball to land at the new place.
TEST_P(StaticColliderFollowsTransform, IsHitWhereItNowIs) {
    GameObject* holder = world.create("holder");
    GameObject* box = ground(0, 32, holder);
    GameObject* b = ball({0, 30});
    auto* log = b->addComponent<ContactLog>();
    GameObject* moved = GetParam().moveParent ? holder : box;
    // The box has a local y of -8 and the holder 0, so moving relative to this value lowers the
    // top to -40 in both cases.
    float baseY = moved->localPosition().y;
    // First out of the ball's way...
    moved->setLocalPosition({200, baseY, 0});
    // This step runs with the box at x = 200, so the physics has to take up two separate moves.
    steps(1);
    // ...then back under it, 40 units lower, before it falls there.
    moved->setLocalPosition({0, baseY - 40, 0});

    steps(100);

    ASSERT_EQ(log->contacts.size(), 1u);
    EXPECT_NEAR(log->contacts[0].points[0].y, -40, 0.5f);
    EXPECT_NEAR(b->position().y, -36, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Moves, StaticColliderFollowsTransform,
                         ::testing::Values(MovedGroundCase{"itself", false},
                                           MovedGroundCase{"parent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LayerCase {
    const char* name;
    bool collide;
};

class LayerMatrix : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

// The pair is set as (5, 2) and read as (2, 5), so the matrix must be symmetric.
TEST_P(LayerMatrix, DecidesWhetherLayersTouch) {
    GameObject* box = ground(0, 64);
    box->setLayer(2);
    GameObject* b = ball({0, 20});
    b->setLayer(5);
    auto* log = b->addComponent<ContactLog>();
    physics.setLayersCollide(5, 2, GetParam().collide);
    EXPECT_EQ(physics.layersCollide(2, 5), GetParam().collide);
    EXPECT_TRUE(physics.layersCollide(5, 5));

    steps(60);

    EXPECT_EQ(log->contacts.size(), GetParam().collide ? 1u : 0u);
    if (GetParam().collide) {
        EXPECT_NEAR(b->position().y, 4, 0.5f);
    } else {
        // Unhindered, 60 steps of falling take the ball to about -200.
        EXPECT_LT(b->position().y, -50);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrix,
                         ::testing::Values(LayerCase{"colliding", true},
                                           LayerCase{"ignoring", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ball lands while both objects are on layer 0. Changing its layer must also drop the contact
// it is resting on, after which 30 steps take it to about -52.
TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersItsCollider) {
    physics.setLayersCollide(1, 0, false);
    GameObject* box = ground(0, 64);
    GameObject* b = ball({0, 20});
    steps(30);
    ASSERT_NEAR(b->position().y, 4, 0.5f);

    b->setLayer(1);
    steps(30);

    EXPECT_LT(b->position().y, -20);
    EXPECT_EQ(box->layer(), 0);
}

TEST_F(PhysicsTest, InactiveObjectsCollidersAndBodiesTakeNoPart) {
    GameObject* box = ground(0, 64);
    box->setActive(false);
    GameObject* b = ball({0, 20});
    auto* log = b->addComponent<ContactLog>();
    auto* boxLog = box->addComponent<ContactLog>();
    EXPECT_FALSE(box->getComponent<BoxCollider>()->simulated());
    // The point is the centre of the box, so only its being inactive hides it.
    EXPECT_EQ(physics.overlapPoint({0, -8}), nullptr);

    steps(30);
    EXPECT_TRUE(log->contacts.empty());
    EXPECT_TRUE(boxLog->contacts.empty());
    EXPECT_LT(b->position().y, -20);

    // A body on an inactive object stays put, and goes on from where it is put.
    b->setActive(false);
    b->setLocalPosition({0, 30, 0});
    steps(10);
    // Exact, because an inactive body must not gain even one step of gravity.
    EXPECT_EQ(b->position().y, 30);
    box->setActive(true);
    b->setActive(true);
    steps(60);
    EXPECT_EQ(log->contacts.size(), 1u);
    EXPECT_NEAR(b->position().y, 4, 0.5f);
}

// Which of the two hears first is left open, so only the sum of both logs is checked.
TEST_F(PhysicsTest, DestroyingTheOtherPartyInAContactCallbackIsSafe) {
    GameObject* box = ground(0, 64);
    GameObject* b = ball({0, 20});
    auto* boxLog = box->addComponent<ContactLog>();
    auto* ballLog = b->addComponent<ContactLog>();
    // Whichever hears first destroys the other, which must then hear nothing.
    boxLog->onContact = [&](const Contact&) { world.destroy(b); };
    ballLog->onContact = [&](const Contact&) { world.destroy(box); };
    std::size_t before = physics.bodyCount();

    steps(40);
    EXPECT_EQ(boxLog->contacts.size() + ballLog->contacts.size(), 1u);
    // Destroyed objects are freed here, after which one body fewer must be left.
    world.endFrame();
    steps(5);

    EXPECT_EQ(physics.bodyCount(), before - 1);
}

// The support must stop counting from destroy() on, although endFrame() comes 20 steps later. In
// those steps the ball falls about 25 units.
TEST_F(PhysicsTest, DestroyedSupportStopsHoldingTheBodyBeforeItIsFreed) {
    GameObject* box = ground(0, 64);
    GameObject* b = ball({0, 20});
    auto* log = b->addComponent<ContactLog>();
    steps(40);
    ASSERT_NEAR(b->position().y, 4, 0.5f);

    world.destroy(box);
    steps(20);
    EXPECT_LT(b->position().y, -10);
    world.endFrame();
    steps(1);

    EXPECT_EQ(log->contacts.size(), 1u);
    EXPECT_EQ(physics.bodyCount(), 1u);
}

// One step must both take up the new position and find the overlap, with no step of delay.
TEST_F(PhysicsTest, ShapeMovedOntoABodyTouchesItInTheSameStep) {
    GameObject* zone = world.create("zone");
    zone->setLocalPosition({200, 0, 0});
    zone->addComponent<BoxCollider>(Vec2{20, 20})->setTrigger(true);
    auto* log = zone->addComponent<ContactLog>();
    ball({0, 0})->getComponent<RigidBody>()->setGravityScale(0);
    steps(1);

    zone->setLocalPosition({0, 0, 0});
    steps(1);

    EXPECT_EQ(log->triggers.size(), 1u);
}

TEST_F(PhysicsTest, SleepingBodyFallsWhenItsSupportMovesAway) {
    GameObject* box = ground(0, 64);
    GameObject* b = ball({0, 20});
    auto* log = b->addComponent<ContactLog>();
    // Long enough at rest for Box2D to put the ball to sleep.
    steps(100);
    ASSERT_NEAR(b->position().y, 4, 0.5f);

    // Lowers the top from 0 to -10, so the ball has to wake, fall 10 units and rest at -6. Landing
    // again is a new contact, hence two entries.
    box->setLocalPosition({0, -18, 0});
    steps(60);

    EXPECT_NEAR(b->position().y, -6, 0.5f);
    EXPECT_EQ(log->contacts.size(), 2u);
}
