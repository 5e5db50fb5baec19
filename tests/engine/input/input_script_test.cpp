/*
 * Checks the text format that describes pointer, key and focus events by frame number. Parsing
 * turns each line into an entry, sorts the entries by frame and gives every release the last
 * position of the pointer; eventsAt then returns the events of one frame. Bad input yields no
 * script but a one-line reason with its line number, and loading from a file adds the path to it.
 * Size and line limits can be passed to both ways in.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

using namespace engine;
using Type = PlatformEvent::Type;

namespace {

// For scripts that are meant to be valid. ASSERT can't be used in a function that returns a value,
// so a parse error is recorded as a failure and the test goes on with an empty script.
InputScript parseOrFail(std::string_view text) {
    std::string error;
    auto script = InputScript::parse(text, error);
    EXPECT_TRUE(script.has_value()) << error;
    return script ? *script : InputScript{};
}

} // namespace

TEST(InputScript, EveryVerbBecomesItsPlatformEvent) {
    // Line i carries frame i, which lets the loop below check frames and types with one index.
    InputScript script = parseOrFail("0 down 10 20\n"
                                     "1 move 11.5 -3\n"
                                     "2 up\n"
                                     "3 back\n"
                                     "4 pause\n"
                                     "5 resume\n");
    const auto& entries = script.entries();
    ASSERT_EQ(entries.size(), 6u);
    Type expected[] = {Type::PointerDown, Type::PointerMove, Type::PointerUp,
                       Type::BackKey,     Type::FocusLost,   Type::FocusGained};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].frame, i);
        EXPECT_EQ(entries[i].event.type, expected[i]) << "line " << i + 1;
    }
    EXPECT_EQ(entries[0].event.x, 10.0f);
    EXPECT_EQ(entries[0].event.y, 20.0f);
    EXPECT_EQ(entries[1].event.x, 11.5f);
    EXPECT_EQ(entries[1].event.y, -3.0f);
    EXPECT_EQ(script.lastFrame(), 5u);
}

// "up" has no coordinates of its own. Sorted by frame the script reads down (5, 5), move (40, 60),
// up, so the release lands on (40, 60). Filling in the position in written order would fail here,
// because the release is written before the press.
TEST(InputScript, ReleaseHappensWhereThePointerLastWasInPlayOrder) {
    // Written out of order: the move at frame 3 comes before the release at frame 4.
    InputScript script = parseOrFail("4 up\n"
                                     "1 down 5 5\n"
                                     "3 move 40 60\n");
    auto events = script.eventsAt(4);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::PointerUp);
    EXPECT_EQ(events[0].x, 40.0f);
    EXPECT_EQ(events[0].y, 60.0f);
}

// The sort has to be stable: within frame 7 the order back, pause, resume is the order in which
// the events take effect.
TEST(InputScript, FramesAreSortedKeepingTheWrittenOrderWithinAFrame) {
    InputScript script = parseOrFail("7 back\n"
                                     "2 down 1 1\n"
                                     "7 pause\n"
                                     "2 up\n"
                                     "7 resume\n");
    auto seven = script.eventsAt(7);
    ASSERT_EQ(seven.size(), 3u);
    EXPECT_EQ(seven[0].type, Type::BackKey);
    EXPECT_EQ(seven[1].type, Type::FocusLost);
    EXPECT_EQ(seven[2].type, Type::FocusGained);
    auto two = script.eventsAt(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].type, Type::PointerDown);
    EXPECT_EQ(two[1].type, Type::PointerUp);
    // Frame 3 lies in a gap and frame 8 past the end; both give an empty list, so a player can ask
    // for any frame.
    EXPECT_TRUE(script.eventsAt(3).empty());
    EXPECT_TRUE(script.eventsAt(8).empty());
}

TEST(InputScript, BlankLinesCommentsTabsAndCarriageReturnsAreAccepted) {
    // Covers a comment line, an empty line, a line of blanks, leading and repeated separators, a
    // comment after the fields, CRLF endings, and a last line without a newline.
    InputScript script = parseOrFail("# a tap\r\n"
                                     "\n"
                                     "   \t \n"
                                     "\t3\tdown  12 34   # finger on the play button\r\n"
                                     "5 up");
    ASSERT_EQ(script.entries().size(), 2u);
    EXPECT_EQ(script.entries()[0].frame, 3u);
    EXPECT_EQ(script.entries()[0].event.y, 34.0f);
    EXPECT_EQ(script.entries()[1].frame, 5u);
}

TEST(InputScript, EmptyScriptHasNoEvents) {
    InputScript script = parseOrFail("# nothing\n\n");
    EXPECT_TRUE(script.entries().empty());
    // The same value as for a script whose events are all in frame 0; only entries() tells the two
    // apart.
    EXPECT_EQ(script.lastFrame(), 0u);
}

struct BadScript {
    // A std::string and not a char pointer, because one case contains a zero byte.
    std::string text;
    // A part of the expected message, so a case can leave out wording it doesn't depend on.
    std::string fragment;
};

// Prints the fragment, as the script text itself can span several lines.
void PrintTo(const BadScript& bad, std::ostream* os) {
    *os << bad.fragment;
}

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, MalformedLineFailsWithItsLineNumberAndReason) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(GetParam().text, error).has_value());
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
    // The message has to stay on one line even when the script has many.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, InputScriptErrors,
    ::testing::Values(BadScript{"0 jump", "line 1: unknown verb \"jump\""},
                      BadScript{"0 down 1 1\n1 DOWN 1 1", "line 2: unknown verb \"DOWN\""},
                      BadScript{"# c\n\n5", "line 3: missing verb"},
                      BadScript{"0 down 1", "line 1: \"down\" needs x and y"},
                      BadScript{"0 move", "line 1: \"move\" needs x and y"},
                      BadScript{"0 down 1 2 3", "line 1: unexpected field \"3\""},
                      BadScript{"0 up 4 5", "line 1: unexpected field \"4\""},
                      BadScript{"0 back now", "line 1: unexpected field \"now\""},
                      BadScript{"-1 back", "line 1: frame \"-1\" is negative"},
                      BadScript{"1.5 back", "line 1: frame \"1.5\" is not a whole number"},
                      BadScript{"x back", "frame \"x\" is not a whole number"},
                      BadScript{"99999999999999999999999 back", "line 1: frame"},
                      BadScript{"0 down abc 1", "line 1: x \"abc\" is not a number"},
                      BadScript{"0 down 1 2px", "line 1: y \"2px\" is not a number"},
                      BadScript{"0 down +1 2", "line 1: x \"+1\" is not a number"},
                      BadScript{"0 down nan 2", "line 1: x \"nan\" is not finite"},
                      BadScript{"0 move 1 inf", "line 1: y \"inf\" is not finite"},
                      BadScript{"0 move 1 -infinity", "is not finite"},
                      BadScript{"0 move 1e60 0", "line 1: x \"1e60\" is out of range"},
                      BadScript{std::string("0 back\n3 ba\0ck\n", 15),
                                "line 2: unknown verb \"ba\\x00ck\""},
                      BadScript{"0 " + std::string(100, 'w'),
                                "unknown verb \"" + std::string(40, 'w') + "...\""}));

TEST(InputScript, SizeAndLineLimitsRefuseOversizedScripts) {
    std::string error;
    InputScript::Limits limits;
    limits.maxBytes = 10;
    // Each line has 7 bytes with its newline, 14 in all, which exceeds the limit of 10.
    EXPECT_FALSE(InputScript::parse("0 back\n1 back\n", error, limits));
    EXPECT_NE(error.find("larger than 10 bytes"), std::string::npos) << error;

    // Back to the defaults, so that the byte limit can't be what refuses the next scripts.
    limits = {};
    limits.maxLines = 2;
    // The newline at the end doesn't open a third line, so this script is exactly at the limit.
    EXPECT_TRUE(InputScript::parse("0 back\n1 back\n", error, limits));
    EXPECT_FALSE(InputScript::parse("0 back\n1 back\n2 back\n", error, limits));
    EXPECT_NE(error.find("more than 2 lines"), std::string::npos) << error;
}

class InputScriptFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests apart that run at the same time in several
        // processes.
        dir_ = std::filesystem::temp_directory_path() /
               ("skyhop_input_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // Runs after a failed assertion as well, so no folder is left behind.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        std::filesystem::path path = dir_ / name;
        // Binary mode keeps the bytes as given. The unnamed stream closes at the end of the
        // statement, so the file is complete before load opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(InputScriptFile, LoadsAScriptFromAFile) {
    std::string error;
    auto script = InputScript::load(write("tap.txt", "10 down 1 2\n12 up\n"), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->eventsAt(12).size(), 1u);
}

TEST_F(InputScriptFile, ErrorsNameTheFileAndLine) {
    std::string error;
    std::string path = write("bad.txt", "1 back\n2 hop\n");
    EXPECT_FALSE(InputScript::load(path, error));
    EXPECT_EQ(error, "input script \"" + path + "\" line 2: unknown verb \"hop\"");

    // `error` still holds the previous message here, so the check below also shows that a failed
    // load replaces it.
    EXPECT_FALSE(InputScript::load((dir_ / "missing.txt").string(), error));
    EXPECT_NE(error.find("cannot open input script"), std::string::npos) << error;

    InputScript::Limits limits;
    limits.maxBytes = 4;
    EXPECT_FALSE(InputScript::load(write("long.txt", "0 back\n"), error, limits));
    EXPECT_NE(error.find("larger than 4 bytes"), std::string::npos) << error;
}
