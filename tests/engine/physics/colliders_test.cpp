/*
 * Checks collider shapes and settings: which input is refused, how scale and mirroring change a
 * shape, and how a material makes a body bounce. Refused input must log an error and leave the old
 * value in place, which is checked on colliders in a world without physics. Shape tests ask
 * whether chosen points are covered, both through the physics world and on the collider itself.
 * LogCounter objects are made after the setup, so they count only what the tested calls log.
 */
#include "physics_test_support.h"

#include "engine/core/log.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

// Counts the error and warning lines written while it lives.
class LogCounter {
  public:
    LogCounter() {
        setLogToStderr(false);
        // The sink holds a pointer to this object, so the destructor must remove it. Instances
        // should not overlap, since the first one destroyed turns logging to stderr back on.
        id_ = addLogSink([this](LogLevel level, std::string_view) {
            if (level == LogLevel::Error) {
                ++errors;
            } else if (level == LogLevel::Warning) {
                ++warnings;
            }
        });
    }
    ~LogCounter() {
        removeLogSink(id_);
        setLogToStderr(true);
    }
    int errors = 0;
    int warnings = 0;

  private:
    int id_;
};

const std::vector<Vec2> TRIANGLE = {{0, 0}, {10, 0}, {0, 10}};

struct BadPolygon {
    const char* name;
    std::vector<Vec2> points;
};

class PolygonInput : public ::testing::TestWithParam<BadPolygon> {};

TEST_P(PolygonInput, BadPointsAreLoggedAndThePreviousOnesKept) {
    World world;
    auto* polygon = world.create("p")->addComponent<PolygonCollider>(TRIANGLE);
    LogCounter log;
    EXPECT_FALSE(polygon->setPoints(GetParam().points));
    EXPECT_EQ(log.errors, 1);
    EXPECT_EQ(polygon->points(), TRIANGLE);
}

const float NaN = std::numeric_limits<float>::quiet_NaN();

// Box2D allows at most eight corners, so the nine-point shape, though convex, is one too many. In
// "concave" the point (2, 2) lies inside the triangle of the other three; in "crossing" the first
// and third edges meet at (5, 5).
INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonInput,
    ::testing::Values(
        BadPolygon{"twoPoints", {{0, 0}, {1, 0}}},
        BadPolygon{
            "ninePoints",
            {{0, 0}, {1, 0}, {2, 0.5f}, {3, 1.5f}, {3, 3}, {2, 4}, {1, 4.5f}, {0, 4}, {-1, 2}}},
        BadPolygon{"concave", {{0, 0}, {10, 0}, {2, 2}, {0, 10}}},
        BadPolygon{"crossing", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
        BadPolygon{"collinear", {{0, 0}, {5, 0}, {10, 0}}},
        BadPolygon{"repeatedPoint", {{0, 0}, {10, 0}, {10, 0}, {0, 10}}},
        BadPolygon{"notANumber", {{0, 0}, {10, 0}, {NaN, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonInput, EitherWindingIsAccepted) {
    World world;
    auto* polygon = world.create("p")->addComponent<PolygonCollider>();
    // These corners run clockwise, while those of TRIANGLE run counter-clockwise. The long side is
    // x + y = 10, so (2, 2) is inside and (8, 8) is outside.
    EXPECT_TRUE(polygon->setPoints({{0, 0}, {0, 10}, {10, 0}}));
    EXPECT_TRUE(polygon->overlapPoint({2, 2}));
    EXPECT_FALSE(polygon->overlapPoint({8, 8}));
}

TEST(ColliderInput, BadSizesAndMaterialsAreLoggedAndIgnored) {
    World world;
    GameObject* o = world.create("o");
    auto* box = o->addComponent<BoxCollider>(Vec2{4, 6});
    auto* circle = o->addComponent<CircleCollider>(3.0f);
    LogCounter log;
    box->setSize({0, 5});
    box->setSize({NaN, 5});
    circle->setRadius(-1);
    box->setMaterial({-1, 0});
    box->setOffset({NaN, 0});
    // One error for each refused call: a zero width, a NaN width, a negative radius, a negative
    // material value and a NaN offset.
    EXPECT_EQ(log.errors, 5);
    EXPECT_EQ(box->size(), (Vec2{4, 6}));
    EXPECT_EQ(circle->radius(), 3);
    EXPECT_EQ(box->material(), PhysicsMaterial{});
    EXPECT_EQ(box->offset(), (Vec2{0, 0}));
}

struct FlipCase {
    const char* name;
    Vec2 scale;
    Vec2 inside;
    Vec2 outside;
};

class MirroredCollider : public PhysicsTest, public ::testing::WithParamInterface<FlipCase> {};

// A right triangle with its right angle at the origin, shifted 4 along x, then scaled.
TEST_P(MirroredCollider, NegativeScaleFlipsTheShape) {
    // The offset is scaled along with the points. At (-2, 2) the corners land on (-8, 0), (-28, 0)
    // and (-8, 20), so (-20, 6) is inside and (-24, 10) lies beyond the slanted side.
    GameObject* o = world.create("o");
    o->setLocalScale(GetParam().scale);
    auto* polygon = o->addComponent<PolygonCollider>(TRIANGLE);
    polygon->setOffset({4, 0});
    EXPECT_EQ(physics.overlapPoint(GetParam().inside), polygon);
    EXPECT_EQ(physics.overlapPoint(GetParam().outside), nullptr);
    EXPECT_TRUE(polygon->overlapPoint(GetParam().inside));
    EXPECT_FALSE(polygon->overlapPoint(GetParam().outside));
}

INSTANTIATE_TEST_SUITE_P(Scales, MirroredCollider,
                         ::testing::Values(FlipCase{"plain", {1, 1}, {6, 2}, {-6, 2}},
                                           FlipCase{"mirroredX", {-1, 1}, {-6, 2}, {6, 2}},
                                           FlipCase{"mirroredY", {1, -1}, {6, -2}, {6, 2}},
                                           FlipCase{
                                               "doubledMirrored", {-2, 2}, {-20, 6}, {-24, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ColliderScaledFlatLeavesPhysicsWithOneWarningAndComesBack) {
    GameObject* o = world.create("o");
    auto* box = o->addComponent<BoxCollider>(Vec2{10, 10});
    LogCounter log;
    o->setLocalScale({1, 0});
    // Several steps, to show that the warning is not repeated on each one.
    steps(3);
    EXPECT_FALSE(box->simulated());
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(log.warnings, 1);

    o->setLocalScale({1, 2});
    steps(1);
    EXPECT_TRUE(box->simulated());
    // Twice the height reaches y = 10; at the original scale the box would end at 5 and miss this
    // point.
    EXPECT_EQ(physics.overlapPoint({0, 9}), box);
    EXPECT_EQ(log.errors, 0);
}

TEST_F(PhysicsTest, MaterialBouncinessBouncesTheBodyBack) {
    ground(0, 64);
    GameObject* b = ball({0, 40});
    auto* body = b->getComponent<RigidBody>();
    b->getComponent<CircleCollider>()->setMaterial({0.4f, 1.0f});
    auto* log = b->addComponent<engine::testing::ContactLog>();

    float highest = 0;
    // 60 steps are 1.2 seconds. The fall of 36 units takes about half a second and the climb as
    // long again, so the ball is still in the air at the end and there is just one contact.
    for (int i = 0; i < 60; ++i) {
        steps(1);
        // Heights count only on the way up after the contact; the starting height of 40 would
        // otherwise pass the check without a bounce.
        if (!log->contacts.empty() && body->velocity().y > 0) {
            highest = std::max(highest, b->position().y);
        }
    }

    ASSERT_EQ(log->contacts.size(), 1u);
    EXPECT_GT(log->contacts[0].relativeVelocity.y, 100);
    // A full bounce climbs back most of the 36 units it fell.
    EXPECT_GT(highest, 30);
}

} // namespace
