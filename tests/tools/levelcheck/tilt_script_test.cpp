/*
 * Checks the text that TiltScript::build makes from landing frames and the tilt wanted at each, by
 * comparing whole scripts with a table.
 */
#include "tilt_script.h"

#include <gtest/gtest.h>

namespace levelcheck {
namespace {

TEST(TiltScriptTest, FingerSlidesByTheDragThatGivesEachTilt) {
    struct Case {
        const char* what;
        std::vector<int> frames;
        std::vector<float> tilts;
        const char* script;
    };
    // Each unit of tilt is 4 pixels of drag to the left, so 10 puts the finger at 280. After a
    // tilt of 3 the rider is upright again with the finger at 308, and the next 10 is dragged from
    // there, to 268.
    const Case cases[] = {
        {"no landing yet: the finger only goes down", {}, {}, "0 down 320 568\n"},
        {"right for a clockwise tilt, then across to the other side",
         {30, 90},
         {-10, 20},
         "0 down 320 568\n30 move 360 568\n90 move 240 568\n"},
        {"the same tilt again needs no move",
         {30, 90},
         {15, 15},
         "0 down 320 568\n30 move 260 568\n"},
        {"a tilt inside the dead zone snaps upright at the next landing",
         {30, 90},
         {3, 10},
         "0 down 320 568\n30 move 308 568\n90 move 268 568\n"},
        {"a tilt outside it is kept",
         {30, 90},
         {5, 10},
         "0 down 320 568\n30 move 300 568\n90 move 280 568\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TiltScript::build(c.frames, c.tilts), c.script) << c.what;
    }
}

} // namespace
} // namespace levelcheck
