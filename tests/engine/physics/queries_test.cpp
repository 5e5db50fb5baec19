/*
 * Checks point, circle and ray queries against a fixed scene of a circle, a rotated box and a
 * trigger. No test runs a physics step, so the queries themselves must see the colliders as they
 * were just created, turned or moved. The table-driven cases name the expected shapes by small
 * numbers, which the tests map to the fixture's collider pointers.
 */
#include "physics_test_support.h"

#include <algorithm>
#include <string>

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

// Layer 3 gives 8 and layer 5 gives 32. The layer must lie between 0 and 31, as a wider shift of a
// 32-bit value is undefined.
constexpr std::uint32_t layerBit(int layer) {
    return 1u << layer;
}

// A circle of radius 10 at the origin on layer 3, a 20-unit box turned 45 degrees (a diamond
// reaching 14.14 along the axes) at (100, 0) on layer 5, and a trigger at (0, 100) on layer 3.
class Queries : public PhysicsTest {
  protected:
    Queries() {
        GameObject* c = world.create("circle");
        c->setLayer(3);
        circle = c->addComponent<CircleCollider>(10.0f);
        GameObject* d = world.create("diamond");
        d->setLayer(5);
        d->setLocalPosition({100, 0, 0});
        // Turned, the half side of 10 becomes a reach of 10 * 1.414 = 14.14 along the axes, while
        // the bounds gain corners that the shape doesn't fill.
        d->setLocalRotation(45);
        diamond = d->addComponent<BoxCollider>(Vec2{20, 20});
        GameObject* t = world.create("trigger");
        t->setLayer(3);
        t->setLocalPosition({0, 100, 0});
        trigger = t->addComponent<BoxCollider>(Vec2{10, 10});
        trigger->setTrigger(true);
    }

    Collider* circle;
    Collider* diamond;
    Collider* trigger;
};

struct PointCase {
    const char* name;
    Vec2 point;
    std::uint32_t mask;
    int expected; // 0 none, 1 circle, 2 diamond, 3 trigger
};

class OverlapPoint : public Queries, public ::testing::WithParamInterface<PointCase> {};

TEST_P(OverlapPoint, FindsTheShapeUnderThePointOnAllowedLayers) {
    const PointCase& p = GetParam();
    // The order must match the numbers explained at PointCase::expected.
    Collider* expected[] = {nullptr, circle, diamond, trigger};
    EXPECT_EQ(physics.overlapPoint(p.point, p.mask), expected[p.expected]);
    if (p.expected != 0) {
        // The collider's own test takes no mask and must agree with the world's query.
        EXPECT_TRUE(expected[p.expected]->overlapPoint(p.point));
    }
}

// The bounds cases catch a test that stops at bounding boxes: (8, 8) is 11.3 from the circle's
// centre, over its radius of 10, and (110, 10) has offsets adding up to 20, over the diamond's
// 14.14. The tip at 113 is inside only because the box is turned.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapPoint,
    ::testing::Values(PointCase{"insideCircle", {5, 5}, PhysicsWorld::ALL_LAYERS, 1},
                      PointCase{"circleBoundsCorner", {8, 8}, PhysicsWorld::ALL_LAYERS, 0},
                      PointCase{"circleMaskedOut", {5, 5}, layerBit(5), 0},
                      PointCase{"diamondTip", {113, 0}, layerBit(5), 2},
                      PointCase{"diamondBoundsCorner", {110, 10}, PhysicsWorld::ALL_LAYERS, 0},
                      PointCase{"triggerSeen", {2, 102}, layerBit(3), 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct CircleCase {
    const char* name;
    Vec2 centre;
    float radius;
    std::uint32_t mask;
    std::vector<int> expected; // as in PointCase
};

class OverlapCircle : public Queries, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(OverlapCircle, FindsEveryShapeTheCircleTouchesOnAllowedLayers) {
    const CircleCase& p = GetParam();
    Collider* byIndex[] = {nullptr, circle, diamond, trigger};
    std::vector<Collider*> expected;
    for (int i : p.expected) {
        expected.push_back(byIndex[i]);
    }
    std::vector<Collider*> found = physics.overlapCircle(p.centre, p.radius, p.mask);
    // Sorting both lists by pointer makes the order of the results irrelevant, while a shape
    // reported twice would still fail.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

// The circle at x = 50 with radius 41 reaches from 9 to 91, just past the circle's edge at 10 and
// the diamond's tip at 85.86. A radius of 0 acts as a point.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapCircle,
    ::testing::Values(
        // (9, 9) from the diamond's centre is 2.73 outside its edge, inside its bounds.
        CircleCase{"nearDiamondEdgeMisses", {109, 9}, 2.5f, PhysicsWorld::ALL_LAYERS, {}},
        CircleCase{"reachingDiamondEdgeHits", {109, 9}, 3.0f, PhysicsWorld::ALL_LAYERS, {2}},
        // 10 + 2 from the circle's centre along the diagonal.
        CircleCase{"circleGapMisses", {8.4f, 8.4f}, 1.8f, PhysicsWorld::ALL_LAYERS, {}},
        CircleCase{"circleTouchHits", {8.4f, 8.4f}, 2.2f, PhysicsWorld::ALL_LAYERS, {1}},
        CircleCase{"spanningBoth", {50, 0}, 41, PhysicsWorld::ALL_LAYERS, {1, 2}},
        CircleCase{"spanningBothMasked", {50, 0}, 41, layerBit(5), {2}},
        CircleCase{"zeroRadiusInside", {100, 0}, 0, PhysicsWorld::ALL_LAYERS, {2}},
        CircleCase{"triggerSeen", {0, 94}, 2, layerBit(3), {3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, TriggersCanBeLeftOutOfQueries) {
    physics.setQueriesHitTriggers(false);
    EXPECT_EQ(physics.overlapPoint({0, 100}), nullptr);
    EXPECT_TRUE(physics.overlapCircle({0, 100}, 3).empty());
    // The ray runs from y = 200 to 50, through the trigger at 95 to 105 but short of the circle's
    // top at 10, so only the trigger could be hit.
    EXPECT_FALSE(physics.raycast({0, 200}, {0, -1}, 150).has_value());
}

// Both the world's query and the collider's own must follow the move without a step, and the old
// place must be empty at once.
TEST_F(Queries, QueriesSeeObjectsWhereGameCodeJustPutThem) {
    circle->gameObject().setLocalPosition({-200, 0, 0});
    EXPECT_EQ(physics.overlapPoint({-200, 5}), circle);
    EXPECT_EQ(physics.overlapPoint({0, 5}), nullptr);
    EXPECT_TRUE(circle->overlapPoint({-200, 5}));
    EXPECT_FALSE(circle->overlapPoint({0, 5}));
}

TEST_F(Queries, RaycastStopsAtTheNearestShapeOnAllowedLayers) {
    // The direction has length 2 on purpose: the distance must still come out in world units, from
    // -50 to -10 = 40.
    auto hit = physics.raycast({-50, 0}, {2, 0}, 500);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, circle);
    EXPECT_NEAR(hit->point.x, -10, 0.01f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
    EXPECT_NEAR(hit->distance, 40, 0.01f);

    // At y = 1 the ray crosses the circle too, which the mask makes it ignore. The diamond's
    // slanted edge is met 1 unit further in than its tip.
    auto masked = physics.raycast({-50, 1}, {1, 0}, 500, layerBit(5));
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(masked->collider, diamond);
    EXPECT_NEAR(masked->point.x, 100 - 14.142f + 1, 0.01f);

    // A reach of 30 ends at x = -20, before the circle's edge at -10.
    EXPECT_FALSE(physics.raycast({-50, 0}, {1, 0}, 30).has_value());
}

// Both queries start inside the circle, so a hit would be easy to get if the negative radius or
// the zero direction were let through.
TEST_F(Queries, BadQueryInputFindsNothing) {
    EXPECT_TRUE(physics.overlapCircle({0, 0}, -1).empty());
    EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 10).has_value());
}

} // namespace
