/*
 * Touches a life element twice through its trigger handler and checks that one life is added, one
 * trace line is written and the object is inactive 17 steps later.
 */
#include "element_world.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

TEST(CollectibleLifeTest, ALifeIsTakenOnceAndTraced) {
    ElementWorld world;
    GlobalSettings& settings = *GlobalSettings::instance;
    int before = settings.totalLives;
    std::vector<std::string> trace;
    world.level.world.trace().setWriter([&](const std::string& line) { trace.push_back(line); });
    LevelController& chunk = world.chunk(chunkText(6, 3, {"-:6", "-:2,life,-:3", "-:6"}));
    world.step();
    auto* life = chunk.gameObject().getComponentInChildren<CollectibleLife>();
    ASSERT_NE(life, nullptr);
    // The 22 sprites change on every second timer value: 43 / 2 gives sprite 21, and 44 / 2 wraps
    // to sprite 0.
    EXPECT_EQ(life->sr->sprite,
              life->sprites[static_cast<std::size_t>((world.level.controller->timer / 2) % 22)]);
    life->onTriggerEnter({});
    life->onTriggerEnter({});
    EXPECT_EQ(settings.totalLives, before + 1);
    ASSERT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& l) {
                                return l.find("\"e\":\"life\"") != std::string::npos;
                            }),
              1);
    // Detached because the local trace is destroyed before the world that would still write to it.
    world.level.world.trace().setWriter({});
    world.step(17);
    EXPECT_FALSE(life->gameObject().activeSelf());
}

} // namespace
} // namespace skyhop
