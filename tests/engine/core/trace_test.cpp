/*
 * Checks the JSON lines a world's trace writes: frame, finished fixed steps and event name, then
 * the fields in the order given.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Trace, LinesCarryFrameStepEventAndEscapedFields) {
    World world;
    std::vector<std::string> lines;
    EXPECT_FALSE(world.trace().enabled());
    // With no writer set the event is dropped, not queued, so two lines are expected below.
    world.trace().emit("ignored");
    world.trace().setWriter([&](const std::string& line) { lines.push_back(line); });
    world.time().frameCount = 12;
    world.finishFixedStep();
    world.trace().emit("log", {{"text", "say \"hi\"\n"}});
    world.trace().emit("land", {{"group", 3}, {"x", 12.5}, {"y", -4.0f}, {"ok", true}});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"f":12,"t":1,"e":"log","text":"say \"hi\"\n"})");
    EXPECT_EQ(lines[1], R"({"f":12,"t":1,"e":"land","group":3,"x":12.5,"y":-4,"ok":true})");
}
