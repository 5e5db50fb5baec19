/*
 * Checks how rigid bodies move game objects: gravity, mass, teleports, rotation, child colliders,
 * cloning, and joining or leaving a physics world. Tests set up objects, advance the simulation by
 * a fixed number of steps and compare positions and speeds with values worked out by hand. A step
 * is 0.02 seconds, so 50 steps make one second. Many tests set gravity to zero first, so that the
 * velocity or impulse they give is the only cause of movement.
 */
#include "physics_test_support.h"

#include <cmath>
#include <string>

using namespace engine;
using engine::testing::PhysicsTest;

struct FallCase {
    const char* name;
    float gravityScale;
};

class FreeFall : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FreeFall, MatchesGravityInWorldUnits) {
    GameObject* debris = world.create("debris");
    debris->setLocalPosition({0, 0, 3});
    auto* body = debris->addComponent<RigidBody>();
    body->setGravityScale(GetParam().gravityScale);
    const int n = 50;

    steps(n);

    // At scale 1 the speed after one second is 300, and the distance is 300 * 0.0004 * 1275 = 153
    // units, not the 150 of the continuous formula. The tolerances grow with the expected values,
    // so both scales are held to the same relative error.
    float g = 300 * GetParam().gravityScale;
    float t = static_cast<float>(n * STEP);
    EXPECT_NEAR(body->velocity().y, -g * t, 1e-3f * g);
    // Each step adds g·dt to the speed, then moves by the new speed.
    float fallen = g * static_cast<float>(STEP * STEP) * n * (n + 1) / 2;
    EXPECT_NEAR(debris->position().y, -fallen, 1e-3f * fallen);
    // Physics works in x and y only, so the depth must come through exactly.
    EXPECT_EQ(debris->position().z, 3);
}

INSTANTIATE_TEST_SUITE_P(Scales, FreeFall,
                         ::testing::Values(FallCase{"plain", 1}, FallCase{"debris", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SixteenUnitsMakeOneBox2DMetre) {
    EXPECT_EQ(PhysicsWorld::UNITS_PER_METRE, 16);
    physics.setGravity({0, 0});
    // Box2D moves a body at most two metres per step: 32 units here, so 20 must pass whole.
    GameObject* fast = ball({0, 0});
    // 1000 units per second for 0.02 seconds is 20 units, or 1.25 metres. If a unit were a metre,
    // Box2D's limit would stop the ball after 2 units.
    fast->getComponent<RigidBody>()->setVelocity({1000, 0});
    // Mass from area: a 32-unit square is four square metres, four kilograms at density 1.
    GameObject* heavy = world.create("heavy");
    heavy->setLocalPosition({0, 500, 0});
    auto* heavyBody = heavy->addComponent<RigidBody>();
    // A mass of 0 asks for the mass to come from the collider's area. The impulse of 32 on 4
    // kilograms then gives a speed of 8.
    heavyBody->setMass(0);
    heavy->addComponent<BoxCollider>(Vec2{32, 32});
    heavyBody->addImpulse({32, 0});

    steps(1);

    EXPECT_NEAR(fast->position().x, 20, 1e-3f);
    EXPECT_NEAR(heavyBody->velocity().x, 8, 1e-3f);
    EXPECT_NEAR(physics.gravity().y, 0, 1e-6f);
}

TEST_F(PhysicsTest, FixedMassIgnoresColliderArea) {
    physics.setGravity({0, 0});
    GameObject* o = world.create("o");
    auto* body = o->addComponent<RigidBody>();
    body->setMass(2);
    o->addComponent<BoxCollider>(Vec2{64, 64});
    // 10 divided by the fixed mass of 2 gives 5; taken from the 64-unit square, the mass would be
    // 16 and the speed far lower.
    body->addImpulse({10, 0});
    EXPECT_NEAR(body->velocity().x, 5, 1e-4f);
}

TEST_F(PhysicsTest, MovingABodysObjectTeleportsItAndKeepsItsVelocity) {
    physics.setGravity({0, 0});
    GameObject* b = ball({0, 0});
    auto* body = b->getComponent<RigidBody>();
    body->setVelocity({50, 0});
    steps(10);
    ASSERT_NEAR(b->position().x, 10, 1e-3f);

    // Moved through the object, not the body. The next ten steps must start from the new place and
    // add the same 10 units as before, which gives 110.
    b->setLocalPosition({100, 40, 0});
    steps(10);
    EXPECT_NEAR(b->position().x, 110, 1e-3f);
    EXPECT_NEAR(b->position().y, 40, 1e-3f);

    body->setPosition({-30, 0});
    // Checked before any step: setPosition() moves the object at once.
    EXPECT_EQ(b->position().x, -30);
    steps(10);
    EXPECT_NEAR(b->position().x, -20, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 50, 1e-3f);
}

TEST_F(PhysicsTest, FrozenRotationKeepsTheTurnGameCodeGives) {
    ground(0, 64);
    // Lands on one corner: free, it would tip over; frozen, it keeps the tilt it was given.
    GameObject* free = world.create("free");
    free->setLocalPosition({-16, 20, 0});
    free->setLocalRotation(30);
    free->addComponent<RigidBody>();
    free->addComponent<BoxCollider>(Vec2{8, 8});
    GameObject* frozen = world.create("frozen");
    frozen->setLocalPosition({16, 20, 0});
    frozen->setLocalRotation(30);
    auto* frozenBody = frozen->addComponent<RigidBody>();
    frozenBody->setFreezeRotation(true);
    // Asked for after the freeze, so it must have no effect; the body reports 0 and the object
    // stays at 30 degrees.
    frozenBody->setAngularVelocity(90);
    frozen->addComponent<BoxCollider>(Vec2{8, 8});

    steps(80);

    EXPECT_GT(std::fabs(free->rotation() - 30), 10);
    EXPECT_NEAR(frozen->rotation(), 30, 1e-3f);
    EXPECT_EQ(frozenBody->angularVelocity(), 0);
}

TEST_F(PhysicsTest, KinematicBodyMovesByItsVelocityAndCarriesNothingButItself) {
    GameObject* lift = world.create("lift");
    auto* body = lift->addComponent<RigidBody>(BodyType::Kinematic);
    lift->addComponent<BoxCollider>(Vec2{64, 16});
    // Gravity is left on here. A kinematic body ignores it, so the lift climbs 30 units in one
    // second and its speed does not change.
    body->setVelocity({0, 30});

    steps(50);

    EXPECT_NEAR(lift->position().y, 30, 1e-2f);
    EXPECT_NEAR(body->velocity().y, 30, 1e-3f);
}

TEST_F(PhysicsTest, ACollidersChildPlacementFollowsTheBodyThroughItsRelativeTransform) {
    physics.setGravity({0, 0});
    GameObject* root = world.create("root");
    root->setLocalPosition({50, 0, 0});
    root->setLocalRotation(90);
    auto* body = root->addComponent<RigidBody>();
    GameObject* arm = world.create("arm", root);
    arm->setLocalPosition({10, 0, 0});
    arm->setLocalScale({2, 2});
    // The local radius 2 doubles with the arm's scale, so the hand reaches up to y = 14 and covers
    // 13.5. The point (60, 0) is where the arm would be if the root's rotation were ignored.
    auto* hand = arm->addComponent<CircleCollider>(2.0f);

    // Turned a quarter, the arm points up: the hand is at (50, 10) with radius 4.
    EXPECT_EQ(physics.overlapPoint({50, 13.5f}), hand);
    EXPECT_EQ(physics.overlapPoint({60, 0}), nullptr);
    EXPECT_EQ(hand->attachedRigidBody(), body);

    body->setVelocity({100, 0});
    // 100 units per second for 0.1 seconds moves the root from x = 50 to 60, and the hand with it.
    steps(5);
    EXPECT_EQ(physics.overlapPoint({60, 13.5f}), hand);

    // Game code moves the arm itself: the shape goes along, the body stays.
    arm->setLocalPosition({-10, 0, 0});
    EXPECT_EQ(physics.overlapPoint({60, -10}), hand);
    EXPECT_NEAR(root->position().x, 60, 1e-3f);
}

TEST_F(PhysicsTest, AddingABodyTakesOverTheStaticCollidersBelowIt) {
    GameObject* crate = world.create("crate");
    crate->setLocalPosition({0, 40, 0});
    // With no rigid body above it, the collider is static: gravity is on, yet ten steps leave it
    // at exactly 40.
    auto* box = crate->addComponent<BoxCollider>(Vec2{8, 8});
    steps(10);
    ASSERT_EQ(crate->position().y, 40);
    ASSERT_EQ(box->attachedRigidBody(), nullptr);

    crate->addComponent<RigidBody>();
    // At once: the box's own static body is gone, its shape rides on the new one.
    EXPECT_EQ(physics.bodyCount(), 1u);
    steps(10);

    EXPECT_LT(crate->position().y, 40);
    EXPECT_TRUE(box->simulated());
    EXPECT_EQ(physics.bodyCount(), 1u);
}

TEST_F(PhysicsTest, ClonedBodyIsSimulatedOnItsOwnWithTheSameSettings) {
    physics.setGravity({0, 0});
    GameObject* original = ball({0, 0});
    auto* body = original->getComponent<RigidBody>();
    body->setVelocity({0, 20});
    body->setGravityScale(3);
    original->getComponent<CircleCollider>()->setMaterial({0.1f, 0.5f});

    // Cloned after the settings were changed, so the copy must carry them over. The two then get
    // different velocities, and each must move 4 units along its own axis only, which shows that
    // they share no body.
    GameObject* copy = world.clone(*original);
    copy->setLocalPosition({100, 0, 0});
    auto* copyBody = copy->getComponent<RigidBody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_NEAR(copyBody->velocity().y, 20, 1e-3f);
    copyBody->setVelocity({20, 0});
    steps(10);

    EXPECT_EQ(physics.bodyCount(), 2u);
    EXPECT_EQ(copyBody->gravityScale(), 3);
    EXPECT_EQ(copy->getComponent<CircleCollider>()->material().bounciness, 0.5f);
    EXPECT_NEAR(copy->position().x, 104, 1e-3f);
    EXPECT_NEAR(original->position().y, 4, 1e-3f);
    EXPECT_NEAR(original->position().x, 0, 1e-3f);
}

TEST(PhysicsWorldLifetime, ComponentsAddedBeforeThePhysicsWorldJoinIt) {
    World world;
    GameObject* o = world.create("o");
    auto* body = o->addComponent<RigidBody>();
    // Set while no physics world exists, so it must be held in the component and handed to the
    // body made later. Half a second at 16 then gives 8 units.
    body->setVelocity({0, 16});
    auto* box = o->addComponent<BoxCollider>();
    EXPECT_FALSE(box->simulated());
    {
        PhysicsWorld physics(world);
        physics.setGravity({0, 0});
        EXPECT_EQ(world.service<PhysicsWorld>(), &physics);
        EXPECT_TRUE(box->simulated());
        physics.step(0.5);
        EXPECT_NEAR(o->position().y, 8, 1e-3f);
    }
    // Without physics the settings hold what the body had.
    EXPECT_EQ(world.service<PhysicsWorld>(), nullptr);
    EXPECT_FALSE(box->simulated());
    EXPECT_NEAR(body->velocity().y, 16, 1e-3f);
}
