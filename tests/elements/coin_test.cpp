/*
 * Checks that a coin is counted and traced once however often it is touched, that a taken coin is
 * remembered per level and cell, and that its sprite follows the controller's timer. The tests
 * build a chunk from level text, step the world, then call the trigger handler directly instead of
 * moving a collider into the coin. Totals and taken coins sit in the global settings, which the
 * chunks of a test share.
 */
#include "element_world.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

// Rows are written from the top while y counts from the bottom, so y = 3 of h = 10 lands in
// rows[6]. For x = 4 and w = 16 that row reads -:4,coin,-:11, which adds up to 16 cells.
std::string coinAt(int x, int y, int w = 16, int h = 10) {
    std::vector<std::string> rows(static_cast<std::size_t>(h), "-:" + std::to_string(w));
    rows[static_cast<std::size_t>(h - 1 - y)] =
        "-:" + std::to_string(x) + ",coin,-:" + std::to_string(w - x - 1);
    return chunkText(w, h, rows);
}

TEST(CoinTest, TwoCollidersInOneStepTakeItOnce) {
    ElementWorld world;
    GlobalSettings& settings = *GlobalSettings::instance;
    int before = settings.totalCoins;
    std::vector<std::string> trace;
    world.level.world.trace().setWriter([&](const std::string& line) { trace.push_back(line); });
    LevelController& chunk = world.chunk(coinAt(4, 3));
    world.step();
    Coin* coin = world.at<Coin>(chunk, 4, 3);
    ASSERT_EQ(coin, nullptr) << "coins leave no tile";
    coin = chunk.gameObject().getComponentInChildren<Coin>();
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->gameObject().localPosition().x, 64 + 16);
    EXPECT_FLOAT_EQ(coin->gameObject().localPosition().y, 48 - 16);
    coin->onTriggerEnter({});
    coin->onTriggerEnter({});
    EXPECT_EQ(settings.totalCoins, before + 1);
    int coinLines = 0;
    for (const std::string& line : trace) {
        coinLines += line.find("\"e\":\"coin\"") != std::string::npos;
    }
    EXPECT_EQ(coinLines, 1);
    // The writer refers to the local trace, which is destroyed before the world, so it is detached
    // here.
    world.level.world.trace().setWriter({});

    world.step(16);
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_EQ(coin->sr->sprite, coin->collectSprites[7]);
    world.step();
    EXPECT_EQ(coin->sr->sprite, coin->collectSprites[8]);
    EXPECT_FALSE(coin->gameObject().activeSelf()) << "gone after 17 steps of pickup";
}

TEST(CoinTest, AllCoinsSpinInStepWithTheController) {
    ElementWorld world;
    LevelController& chunk = world.chunk(coinAt(2, 2));
    world.level.controller->timer = 37;
    world.step();
    Coin* coin = chunk.gameObject().getComponentInChildren<Coin>();
    // Read after the step, so that the expected frame uses the value the step left. A timer of 38
    // gives sprite 19, and 40 starts over at sprite 0.
    int t = world.level.controller->timer;
    EXPECT_EQ(coin->sr->sprite, coin->sprites[static_cast<std::size_t>((t / 2) % 20)]);
}

TEST(CoinTest, ATakenCoinOfAHandMadeLevelIsNotPlacedAgain) {
    ElementWorld world;
    GlobalSettings::instance->levelSelected = 3;
    LevelController& first = world.chunk(coinAt(12, 7));
    world.step();
    Coin* coin = first.gameObject().getComponentInChildren<Coin>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->xT, 12);
    EXPECT_EQ(coin->yT, 7);
    coin->onTriggerEnter({});
    // The value 1 marks the coin as taken; the next chunk of level 3 leaves this cell empty.
    EXPECT_EQ(GlobalSettings::instance->getCoinPresentInLevel(3, 12, 7), 1);

    LevelController& again = world.chunk(coinAt(12, 7));
    EXPECT_EQ(again.gameObject().getComponentInChildren<Coin>(), nullptr);
    GlobalSettings::instance->levelSelected = 4;
    LevelController& other = world.chunk(coinAt(12, 7));
    EXPECT_NE(other.gameObject().getComponentInChildren<Coin>(), nullptr)
        << "another level's coin at the same cell";
}

} // namespace
} // namespace skyhop
