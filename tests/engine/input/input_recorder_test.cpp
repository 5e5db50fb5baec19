/*
 * Checks that InputRecorder writes platform events as lines that InputScript can read back, and
 * that Input passes each event to its recorder at the moment it is handled. Together they cover
 * the way from a live session to a replay.
 */
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Type = PlatformEvent::Type;

TEST(InputRecorder, EachEventBecomesItsScriptLine) {
    struct Case {
        PlatformEvent event;
        const char* line;
    };
    // The release drops its position, since the script's "up" takes none. Events without a script
    // verb give an empty line.
    const Case cases[] = {
        {{Type::PointerDown, 320, 568}, "7 down 320 568"},
        {{Type::PointerMove, 0.1f, -2.5f}, "7 move 0.1 -2.5"},
        {{Type::PointerUp, 5, 5}, "7 up"},
        {{Type::BackKey}, "7 back"},
        {{Type::FocusLost}, "7 pause"},
        {{Type::FocusGained}, "7 resume"},
        {{Type::Quit}, ""},
        {{Type::ToggleFullscreen}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputRecorder::line(7, c.event), c.line) << c.line;
    }
}

TEST(InputRecorder, PositionsReadBackAsTheSameFloats) {
    const float xs[] = {1.0f / 3.0f, 123.456789f, 1e-7f, -0.0f, 16383.999f, 3.4e38f};
    std::string text;
    for (float x : xs) {
        // All lines share frame 2 and a frame keeps its written order, so entry i belongs to
        // xs[i].
        text += InputRecorder::line(2, {Type::PointerMove, x, x / 7}) + "\n";
    }
    std::string error;
    auto script = InputScript::parse(text, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->entries().size(), std::size(xs));
    for (std::size_t i = 0; i < std::size(xs); ++i) {
        EXPECT_EQ(script->entries()[i].event.x, xs[i]) << i;
        EXPECT_EQ(script->entries()[i].event.y, xs[i] / 7) << i;
    }
}

TEST(InputRecorder, InputRecordsEveryHandledEventOnceEvenWhenItWaits) {
    // A tap within one frame shows its release only in the next frame; the recording still holds
    // the release once, in the frame it was handed over, which is what a replay needs.
    std::vector<std::string> lines;
    // The recorder hands each finished line, without a newline, to this callback.
    InputRecorder recorder([&lines](const std::string& line) { lines.push_back(line); });
    Input input;
    input.setRecorder(&recorder);
    input.beginFrame();
    input.handle({Type::PointerDown, 10, 20});
    input.handle({Type::PointerUp, 10, 20});
    input.beginFrame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    // Detaching takes effect at once: the back key that follows must not appear among the lines.
    input.setRecorder(nullptr);
    input.handle({Type::BackKey});
    EXPECT_EQ(lines, (std::vector<std::string>{"0 down 10 20", "0 up"}));
}
