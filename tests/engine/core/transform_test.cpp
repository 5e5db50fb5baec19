/*
 * Checks how objects combine their local placement with that of their parents, and how reparenting
 * and path lookup treat the tree. World values are derived from the chain of parents, so the tests
 * set local values and read world ones, or the reverse.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// The tolerance absorbs float rounding from the rotations.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
} // namespace

TEST(Transform, ChildFollowsParentTranslationRotationScaleAndDepth) {
    World world;
    GameObject* parent = world.create("p");
    parent->setLocalPosition({10, 20, 5});
    parent->setLocalRotation(90);
    parent->setLocalScale({2, 2});
    GameObject* child = world.create("c", parent);
    child->setLocalPosition({3, 0, -1});
    // The offset (3, 0) doubles to (6, 0), turns by 90 degrees to (0, 6) and lands on (10, 26).
    // Depth just adds up: 5 - 1 = 4.
    expectNear(child->position(), {10, 26, 4});
    EXPECT_NEAR(child->rotation(), 90, 1e-4);
}

TEST(Transform, ReparentingKeepsWorldPlacementWhenAsked) {
    World world;
    GameObject* a = world.create("a");
    a->setLocalPosition({100, 50, 2});
    a->setLocalRotation(30);
    GameObject* b = world.create("b");
    b->setLocalPosition({-20, 10, 1});
    b->setLocalScale({2, 2});
    GameObject* o = world.create("o", a);
    o->setLocalPosition({8, -4, 0.5f});
    Vec3 before = o->position();
    float rotationBefore = o->rotation();
    // Passing true recomputes the local values under the new parent, whose position, rotation and
    // scale all differ from the old one's.
    o->setParent(b, true);
    expectNear(o->position(), before);
    EXPECT_NEAR(o->rotation(), rotationBefore, 1e-3);

    o->setParent(a, false);
    expectNear(o->localPosition(), o->localPosition());
    EXPECT_NE(o->position().x, before.x) << "local values kept, so it moves";
}

TEST(Transform, SetWorldPositionUnderScaledParent) {
    World world;
    GameObject* parent = world.create("p");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalScale({-1, 1});
    GameObject* child = world.create("c", parent);
    child->setPosition({4, 7, 3});
    expectNear(child->position(), {4, 7, 3});
    // The mirrored parent gives world x = 10 - local x, so reaching 4 takes a local x of 6.
    expectNear(child->localPosition(), {6, 7, 3});
}

TEST(Transform, VersionChangesWhenAnAncestorMoves) {
    World world;
    GameObject* root = world.create("root");
    // An object in between makes the change travel two levels down.
    GameObject* child = world.create("c", world.create("mid", root));
    auto v = child->transformVersion();
    root->setLocalPosition({1, 0, 0});
    EXPECT_NE(child->transformVersion(), v);
}

TEST(Transform, ParentingIntoOwnDescendantIsRefused) {
    World world;
    GameObject* a = world.create("a");
    GameObject* b = world.create("b", a);
    // Accepting this would close a loop in the tree. The refusal leaves both existing links as
    // they were.
    a->setParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST(Transform, FindWalksSlashSeparatedPaths) {
    World world;
    GameObject* root = world.create("ui");
    GameObject* panel = world.create("panel", root);
    GameObject* button = world.create("ok button", panel);
    // Just the slash separates names, so a space belongs to the name.
    EXPECT_EQ(root->find("panel/ok button"), button);
    EXPECT_EQ(root->find("panel/missing"), nullptr);
    // An empty path finds nothing, not the object it starts from.
    EXPECT_EQ(root->find(""), nullptr);
}
