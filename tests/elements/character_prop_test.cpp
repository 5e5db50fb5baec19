/*
 * Checks the friends that stand on the end platform: how they idle, cheer when the level is
 * finished, and fall when the rider stomps them. The tests lay out one level chunk as text, step
 * the world once so the platform and its props are in place, then call bounces and contacts by
 * hand and read the props' state, the rider's finish count and the static achievement list.
 */
#include "element_world.h"

#include "services/achievements.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

// A chunk 10 cells wide and 9 high, where a count after the colon repeats a cell. The cells of a
// row add up to 10: row 0 has 2 + 1 + 7.
LevelController& endPlatformLevel(ElementWorld& world) {
    std::vector<std::string> rows(9, "-:10");
    rows[0] = "-:2,end_platform,-:7";
    rows[8] = "metal_tile_left,-,metal_tile_middle,-,metal_tile_middle,-,metal_tile_right,-,-:2";
    return world.chunk(chunkText(10, 9, rows));
}

bool reported(Achievements::ACHIEVEMENTS id) {
    const std::string& name = Achievements::achievements[static_cast<std::size_t>(id)];
    return std::find(Achievements::reported.begin(), Achievements::reported.end(), name) !=
           Achievements::reported.end();
}

TEST(CharacterPropTest, AFriendCheersAtTheFirstBounceAndTurnsToTheRider) {
    ElementWorld world;
    LevelController& chunk = endPlatformLevel(world);
    world.step();
    auto* end = chunk.gameObject().getComponentInChildren<EndPlatform>();
    CharacterProp* prop = end->character1.get();
    ASSERT_FALSE(prop->falling);
    world.step(5);
    EXPECT_EQ(prop->victoryTimer, 0);
    // The timer has moved on since the sprite was picked, hence the - 1, and each sprite lasts two
    // ticks: at 5 the index is 4 / 2 = 2, wrapped by the number of sprites.
    EXPECT_EQ(prop->sr->sprite,
              prop->idleSprites[static_cast<std::size_t>((prop->idleTimer - 1) / 2) %
                                prop->idleSprites.size()]);

    world.rider->placeTip({200, 10});
    world.at<Platform>(chunk, 0, 0)->jumpOn(true);
    EXPECT_GE(world.rider->finishes, 1);
    world.step();
    EXPECT_EQ(prop->victoryTimer, 1);
    EXPECT_FLOAT_EQ(prop->gameObject().localScale().x, -1) << "faces the rider on its right";
    world.step();
    EXPECT_EQ(prop->sr->sprite, prop->victorySprites[0]);
}

TEST(CharacterPropTest, StompingAFriendFinishesTheLevelAndReportsItsSide) {
    ElementWorld world;
    // The list is static and outlives a test, so it is emptied here and again at the end.
    Achievements::reported.clear();
    GlobalSettings::instance->characterSelected = 1; // noodle: prop 3 stands on the left
    LevelController& chunk = endPlatformLevel(world);
    world.step();
    auto* end = chunk.gameObject().getComponentInChildren<EndPlatform>();
    CharacterProp* left = end->character3.get();
    ASSERT_TRUE(left->isLeft);

    // One unit above the top counts as a stomp; the contact is given just the rider's id and the
    // position decides, as the test below shows with a tip 3 units under the top.
    world.rider->placeTip({left->gameObject().position().x, left->getYTop() + 1});
    engine::Contact contact;
    contact.other = world.rider->gameObject().id();
    left->onContactBegin(contact);
    EXPECT_TRUE(left->dead);
    EXPECT_TRUE(left->falling);
    EXPECT_EQ(world.rider->finishes, 1);
    EXPECT_TRUE(reported(Achievements::SKYHOP_STOMP_YOUR_FRIEND_LEFT));
    EXPECT_FALSE(reported(Achievements::SKYHOP_STOMP_YOUR_FRIEND_RIGHT));
    EXPECT_NE(world.rider->popAnim.get(), nullptr);

    left->hitOnTop();
    EXPECT_EQ(world.rider->finishes, 1) << "a friend is stomped once";
    world.step(40);
    EXPECT_EQ(left->sr->sprite, left->deathSprite);
    EXPECT_LT(left->gameObject().position().y, -50) << "it falls for good";

    CharacterProp* right = end->character2.get();
    world.rider->placeTip({right->gameObject().position().x, right->getYTop() + 1});
    right->onContactBegin(contact);
    EXPECT_TRUE(reported(Achievements::SKYHOP_STOMP_YOUR_FRIEND_RIGHT));
    Achievements::reported.clear();
}

TEST(CharacterPropTest, ARiderBelowTheTopDoesNotStompIt) {
    ElementWorld world;
    LevelController& chunk = endPlatformLevel(world);
    world.step();
    CharacterProp* prop =
        chunk.gameObject().getComponentInChildren<EndPlatform>()->character1.get();
    world.rider->placeTip({prop->gameObject().position().x, prop->getYTop() - 3});
    engine::Contact contact;
    contact.other = world.rider->gameObject().id();
    prop->onContactBegin(contact);
    EXPECT_FALSE(prop->dead);
    EXPECT_EQ(world.rider->finishes, 0);
}

} // namespace
} // namespace skyhop
