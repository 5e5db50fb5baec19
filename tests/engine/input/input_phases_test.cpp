/*
 * Feeds short sequences of platform events into Input, frame by frame, and checks what game code
 * would read back: the touch with its phase, position and delta, and the state of the primary
 * mouse button. The sequences stand in one table, and a single parameterized test plays any row of
 * it: start the frame, hand over its events, then compare. State carries over from frame to frame
 * inside one Input, so the rows of a scenario depend on the rows above them. The plain tests at
 * the end cover hovering, the back key, focus, indexes out of range and registration with World.
 */
#include "engine/core/world.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Type = PlatformEvent::Type;

PlatformEvent down(float x, float y) {
    return {Type::PointerDown, x, y};
}
PlatformEvent move(float x, float y) {
    return {Type::PointerMove, x, y};
}
PlatformEvent up(float x, float y) {
    return {Type::PointerUp, x, y};
}
// The zero position is filler. A canceled touch has to stay where the pointer last was: after a
// move to (9, 8) the table expects Canceled at (9, 8), not at (0, 0).
const PlatformEvent PAUSE{Type::FocusLost, 0, 0};

// What a poller sees in one frame. `phase`, `position` and `delta` only count when touches is 1.
struct Seen {
    // Compared first, and a mismatch ends the scenario. With 0 only the three button flags below
    // are compared as well.
    int touches;
    TouchPhase phase;
    Vec2 position;
    // Measured from the position shown in the previous frame: (10, 20) and then (15, 28) gives (5,
    // 8). It stays zero in a Began frame, even when a move follows the press in that frame.
    Vec2 delta;
    // In the table this goes with Began and `wentUp` with Ended. Canceled sets neither, so code
    // waiting for a release doesn't take a lost focus for a click.
    bool wentDown;
    bool wentUp;
    bool held;
};

// An empty event list is a real step: it lets one frame pass, in which a held touch turns
// Stationary or a waiting event gets its turn.
struct Frame {
    std::vector<PlatformEvent> events;
    Seen seen;
};

struct Scenario {
    // Also the source of the test's name, which keeps only letters and digits. Two scenarios must
    // therefore differ in more than spaces and punctuation.
    const char* name;
    std::vector<Frame> frames;
};

// GoogleTest finds this through the namespace of Scenario and uses it to print the parameter;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const Scenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

// Turns the phase into a word so that a failed comparison prints "Moved" and not a number. The
// switch has no default, which lets compilers warn when a phase is added and not handled here.
const char* phaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

// Canceled is only filler here, since the phase isn't compared when there are no touches.
constexpr Seen NONE{0, TouchPhase::Canceled, {}, {}, false, false, false};

// Input shows at most one phase change a frame and keeps the rest waiting. Two taps in one frame
// thus take four frames: Began at (1, 1), Ended at (1, 1), Began at (2, 2), Ended at (3, 3) with
// delta (1, 1). Several moves in one frame count by their net result: from (3, 4) over (6, 8) to
// (9, 12) is one Moved with delta (6, 8), while going to (20, 12) and back to (9, 12) is
// Stationary.
const std::vector<Scenario> SCENARIOS = {
    {"press, hold, drag, hold, release",
     {
         {{down(10, 20)}, {1, TouchPhase::Began, {10, 20}, {}, true, false, true}},
         {{}, {1, TouchPhase::Stationary, {10, 20}, {}, false, false, true}},
         {{move(15, 28)}, {1, TouchPhase::Moved, {15, 28}, {5, 8}, false, false, true}},
         {{}, {1, TouchPhase::Stationary, {15, 28}, {}, false, false, true}},
         {{up(15, 28)}, {1, TouchPhase::Ended, {15, 28}, {}, false, true, false}},
         {{}, NONE},
     }},
    {"press and release within one frame show over two frames",
     {
         {{down(5, 6), up(5, 6)}, {1, TouchPhase::Began, {5, 6}, {}, true, false, true}},
         {{}, {1, TouchPhase::Ended, {5, 6}, {}, false, true, false}},
         {{}, NONE},
     }},
    {"two taps within one frame show one after the other",
     {
         {{down(1, 1), up(1, 1), down(2, 2), up(3, 3)},
          {1, TouchPhase::Began, {1, 1}, {}, true, false, true}},
         {{}, {1, TouchPhase::Ended, {1, 1}, {}, false, true, false}},
         {{}, {1, TouchPhase::Began, {2, 2}, {}, true, false, true}},
         {{}, {1, TouchPhase::Ended, {3, 3}, {1, 1}, false, true, false}},
         {{}, NONE},
     }},
    {"release and new press within one frame",
     {
         {{down(0, 0)}, {1, TouchPhase::Began, {0, 0}, {}, true, false, true}},
         {{up(4, 0), down(30, 40)}, {1, TouchPhase::Ended, {4, 0}, {4, 0}, false, true, false}},
         {{}, {1, TouchPhase::Began, {30, 40}, {}, true, false, true}},
     }},
    {"moves in the frame of the press keep it Began at the last place",
     {
         {{down(0, 0), move(3, 4)}, {1, TouchPhase::Began, {3, 4}, {}, true, false, true}},
         {{move(6, 8), move(9, 12)}, {1, TouchPhase::Moved, {9, 12}, {6, 8}, false, false, true}},
         {{move(9, 12)}, {1, TouchPhase::Stationary, {9, 12}, {}, false, false, true}},
         {{move(20, 12), move(9, 12)},
          {1, TouchPhase::Stationary, {9, 12}, {}, false, false, true}},
     }},
    {"losing the focus cancels the press without a release",
     {
         {{down(8, 8)}, {1, TouchPhase::Began, {8, 8}, {}, true, false, true}},
         {{move(9, 8), PAUSE}, {1, TouchPhase::Canceled, {9, 8}, {1, 0}, false, false, false}},
         {{up(9, 8)}, NONE},
         {{}, NONE},
     }},
    {"focus lost in the frame of the press still shows the press first",
     {
         {{down(8, 8), PAUSE}, {1, TouchPhase::Began, {8, 8}, {}, true, false, true}},
         {{}, {1, TouchPhase::Canceled, {8, 8}, {}, false, false, false}},
         {{}, NONE},
     }},
    {"a release without a press is ignored",
     {
         {{up(3, 3)}, NONE},
     }},
};

class InputPhases : public ::testing::TestWithParam<Scenario> {};

TEST_P(InputPhases, FramesShowThePhasesAPhoneWouldReport) {
    Input input;
    const Scenario& scenario = GetParam();
    for (std::size_t i = 0; i < scenario.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Frame& frame = scenario.frames[i];
        // Has to come before the events, because it closes the previous frame and drops what was
        // only valid there.
        input.beginFrame();
        for (const PlatformEvent& e : frame.events) {
            input.handle(e);
        }
        const Seen& want = frame.seen;
        // Stops the scenario at the first wrong count, as the later frames build on this one and
        // would only add follow-up failures.
        ASSERT_EQ(input.touchCount(), want.touches);
        EXPECT_EQ(input.getMouseButtonDown(0), want.wentDown);
        EXPECT_EQ(input.getMouseButtonUp(0), want.wentUp);
        EXPECT_EQ(input.getMouseButton(0), want.held);
        if (want.touches == 1) {
            Touch t = input.getTouch(0);
            EXPECT_EQ(t.fingerId, 0);
            EXPECT_STREQ(phaseName(t.phase), phaseName(want.phase));
            // Exact comparison works because the table uses small whole numbers, which floats and
            // their differences hold without rounding.
            EXPECT_EQ(t.position.x, want.position.x);
            EXPECT_EQ(t.position.y, want.position.y);
            EXPECT_EQ(t.deltaPosition.x, want.delta.x);
            EXPECT_EQ(t.deltaPosition.y, want.delta.y);
            EXPECT_EQ(input.mousePosition(), t.position) << "the pointer is the first touch";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, InputPhases, ::testing::ValuesIn(SCENARIOS),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "press, hold, drag, hold, release" becomes
                             // "pressholddragholdrelease".
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 // The cast matters where char is signed: isalnum is undefined for
                                 // negative values other than EOF.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

TEST(Input, PointerMovingWithoutPressMovesTheMouseOnly) {
    Input input;
    input.beginFrame();
    input.handle(move(70, 80));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vec2(70, 80));
}

TEST(Input, BackKeyShowsForOneFrame) {
    Input input;
    input.beginFrame();
    input.handle({Type::BackKey, 0, 0});
    EXPECT_TRUE(input.backKeyDown());
    // No event arrives in this second frame; beginFrame alone has to clear the key.
    input.beginFrame();
    EXPECT_FALSE(input.backKeyDown());
}

TEST(Input, OnlyThePrimaryButtonAndFirstTouchExist) {
    Input input;
    input.beginFrame();
    input.handle(down(1, 2));
    EXPECT_FALSE(input.getMouseButtonDown(1));
    EXPECT_FALSE(input.getMouseButton(2));
    // An index past the end or below zero gives a touch with fingerId -1, so a caller can tell it
    // from the real finger, which has 0.
    EXPECT_EQ(input.getTouch(1).fingerId, -1);
    EXPECT_EQ(input.getTouch(-1).fingerId, -1);
}

TEST(Input, FocusIsTrackedAcrossFrames) {
    Input input;
    EXPECT_TRUE(input.hasFocus());
    input.beginFrame();
    input.handle(PAUSE);
    // Unlike the back key, the focus is a lasting state: starting a frame must not reset it, and
    // only FocusGained brings it back.
    input.beginFrame();
    EXPECT_FALSE(input.hasFocus());
    input.handle({Type::FocusGained, 0, 0});
    EXPECT_TRUE(input.hasFocus());
}

TEST(Input, RegistersWithTheWorldWhileItLives) {
    World world;
    {
        Input input(world);
        EXPECT_EQ(world.service<Input>(), &input);
    }
    EXPECT_EQ(world.service<Input>(), nullptr);
}

} // namespace
