/*
 * Feeds text straight to parseSpriteIndex() and checks the entries it returns, the warnings it
 * logs and the names it reports as skipped; no files are needed. A line has eight tab-separated
 * fields: name, sheet, x, y, width, height and the two pivot values. Bad lines are dropped while
 * those around them are kept, and one call gives at most one warning in these tests, worded for a
 * single bad line or as a summary of several. The second argument is a label used in those
 * messages.
 */
#include "render_test_support.h"

#include "engine/render/sprite_index.h"

using engine::parseSpriteIndex;
using render_test::LogCapture;

namespace {

TEST(SpriteIndex, ReadsEveryFieldOfWellFormedLines) {
    LogCapture log;
    auto entries = parseSpriteIndex("# generated\n"
                                    "\n"
                                    "coin_00\tobjects.png\t16\t32\t8\t9\t0.5\t0\n"
                                    "title screen frames/title_screen_07\ttitle.png\t0\t0\t320\t568"
                                    "\t0.25\t1\r\n",
                                    "index.tsv");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "coin_00");
    EXPECT_EQ(entries[0].sheet, "objects.png");
    EXPECT_EQ(entries[0].x, 16);
    EXPECT_EQ(entries[0].y, 32);
    EXPECT_EQ(entries[0].width, 8);
    EXPECT_EQ(entries[0].height, 9);
    EXPECT_FLOAT_EQ(entries[0].pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(entries[0].pivot.y, 0.0f);
    // Line numbers start at 1 and include the comment and the blank line, so they match what an
    // editor shows.
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[1].name, "title screen frames/title_screen_07");
    EXPECT_FLOAT_EQ(entries[1].pivot.y, 1.0f) << "a CRLF line end is not part of the number";
    EXPECT_TRUE(log.lines().empty());
}

TEST(SpriteIndex, AMalformedLineIsOneWarningWithItsNumberAndIsSkipped) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The cases go through the fields from left to right: first a wrong field count, then one bad
    // field at a time. Zero is allowed as a position but not as a size, trailing characters as in
    // "4x" spoil a number, and 99999999999 is beyond a 32-bit int.
    const Case cases[] = {
        {"a\ts.png\t0\t0\t4\t4\t0.5", "expected 8"},
        {"a\ts.png\t0\t0\t4\t4\t0.5\t0.5\textra", "expected 8"},
        {"a s.png 0 0 4 4 0.5 0.5", "expected 8"},
        {"\ts.png\t0\t0\t4\t4\t0.5\t0.5", "empty sprite name"},
        {"a\t\t0\t0\t4\t4\t0.5\t0.5", "bad sheet"},
        {"a\t../s.png\t0\t0\t4\t4\t0.5\t0.5", "bad sheet"},
        {"a\ts.png\t-1\t0\t4\t4\t0.5\t0.5", "bad position"},
        {"a\ts.png\t0\tten\t4\t4\t0.5\t0.5", "bad position"},
        {"a\ts.png\t0\t0\t0\t4\t0.5\t0.5", "bad size"},
        {"a\ts.png\t0\t0\t4\t4x\t0.5\t0.5", "bad size"},
        {"a\ts.png\t0\t0\t99999999999\t4\t0.5\t0.5", "bad size"},
        {"a\ts.png\t0\t0\t4\t4\tnan\t0.5", "bad pivot"},
        {"a\ts.png\t0\t0\t4\t4\t0.5\t", "bad pivot"},
    };
    for (const Case& c : cases) {
        // Made inside the loop so that each case starts with an empty log.
        LogCapture log;
        // The bad line sits second between two good ones, which fixes the expected number at 2 and
        // shows that reading goes on after it.
        std::string text = std::string("good\ts.png\t0\t0\t4\t4\t0.5\t0.5\n") + c.line +
                           "\nlater\ts.png\t4\t0\t4\t4\t0.5\t0.5\n";
        auto entries = parseSpriteIndex(text, "sprites/index.tsv");
        ASSERT_EQ(entries.size(), 2u) << c.line;
        EXPECT_EQ(entries[1].name, "later") << c.line;
        ASSERT_EQ(log.lines().size(), 1u) << c.line;
        EXPECT_NE(log.lines()[0].find("sprites/index.tsv:2:"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
}

TEST(SpriteIndex, ARepeatedNameKeepsTheFirstLine) {
    LogCapture log;
    auto entries = parseSpriteIndex("a\ts.png\t0\t0\t4\t4\t0.5\t0.5\n"
                                    "a\ts.png\t8\t8\t2\t2\t0\t0\n",
                                    "idx");
    ASSERT_EQ(entries.size(), 1u);
    // An x of 0 is the first line's value; the second line would have given 8.
    EXPECT_EQ(entries[0].x, 0);
    EXPECT_EQ(log.count("idx:2: sprite \"a\" already defined"), 1);
}

TEST(SpriteIndex, ADamagedIndexIsOneWarningThatCountsItsBadLines) {
    LogCapture log;
    std::vector<std::string> skipped;
    auto entries = parseSpriteIndex("good\ts.png\t0\t0\t4\t4\t0.5\t0.5\n"
                                    "short\ts.png\t0\t0\n"
                                    "huge\ts.png\t0\t0\t99999999999\t4\t0.5\t0.5\n"
                                    "\x01\x02junk\x7f\n"
                                    "\ts.png\t0\t0\t4\t4\t0.5\t0.5\n"
                                    "good\ts.png\t1\t1\t4\t4\t0.5\t0.5\n"
                                    "later\ts.png\t4\t0\t4\t4\t0.5\t0.5\n",
                                    "sprites/index.tsv", &skipped);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "later");
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find("sprites/index.tsv: 5 lines skipped"), std::string::npos) << line;
    EXPECT_NE(line.find("line 2: expected 8"), std::string::npos) << line;
    EXPECT_NE(line.find("line 3: bad size"), std::string::npos) << line;
    EXPECT_EQ(line.find("line 5"), std::string::npos) << "only the first few are described";
    // Control bytes from the file must not reach the log as they are, though the skipped list
    // below keeps them so that names can be compared exactly.
    EXPECT_EQ(line.find_first_of("\x01\x02\x7f"), std::string::npos) << "control bytes shown";
    EXPECT_EQ(skipped, (std::vector<std::string>{"short", "huge", "\x01\x02junk\x7f"}))
        << "a repeated name is already defined, and a line without a name names nothing";
}

TEST(SpriteIndex, EmptyAndCommentOnlyTextGivesNothing) {
    LogCapture log;
    EXPECT_TRUE(parseSpriteIndex("", "idx").empty());
    // The last comment has no line end, and the blank line between the two is no error.
    EXPECT_TRUE(parseSpriteIndex("# only\n\n# comments", "idx").empty());
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
