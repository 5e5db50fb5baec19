/*
 * Checks how a list of command-line words turns into an options record or an error text. The parse
 * tests call parseOptions on literal lists and read `options`, which is set on success, or
 * `error`, which explains a refusal. The last test leaves the parser aside and edits the process
 * environment to see which folder defaultDataDir derives from it.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>

using app::parseOptions;

TEST(Options, DefaultsAreAPlainWindowedStart) {
    auto r = parseOptions({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->frames, -1);
    EXPECT_EQ(r.options->screenWidth, 640);
    EXPECT_EQ(r.options->screenHeight, 1136);
    // Width and height hold usable defaults either way, so this flag is what tells a requested
    // size from the default one.
    EXPECT_FALSE(r.options->screenGiven);
}

TEST(Options, EveryOptionIsRead) {
    auto r = parseOptions({"--headless",
                           "--frames",
                           "600",
                           "--screen",
                           "1080x1920",
                           "--data-dir",
                           "/tmp/d",
                           "--scene",
                           "title screen",
                           "--level",
                           "12",
                           "--level-file",
                           "x.xml",
                           "--seed",
                           "99",
                           "--input",
                           "in.txt",
                           "--record-input",
                           "rec.txt",
                           "--autoplay",
                           "--trace",
                           "-",
                           "--state",
                           "s.json",
                           "--screenshot",
                           "a.png@10",
                           "--screenshot",
                           "b@c.png@20",
                           "--scale",
                           "3",
                           "--fullscreen",
                           "--assets",
                           "/a"});
    ASSERT_TRUE(r.options) << r.error;
    const auto& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 1920);
    EXPECT_EQ(o.scene, "title screen");
    EXPECT_EQ(o.level, 12);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.recordInputFile, "rec.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].path, "b@c.png");
    EXPECT_EQ(o.screenshots[1].frame, 20);
    EXPECT_EQ(o.scale, 3);
    EXPECT_TRUE(o.fullscreen);
}

TEST(Options, MalformedValuesAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Several values are near misses: 12abc starts like a number but has a tail, 51 is refused
    // where 12 passes above, and the 23-digit seed exceeds 64 bits. The fragment is the option's
    // name or a few words of the explanation, so the wording around it may change.
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12abc"}, "--frames"},
        {{"--level", "0"}, "--level"},
        {{"--level", "51"}, "--level"},
        {{"--screen", "640"}, "--screen"},
        {{"--screen", "0x100"}, "--screen"},
        {{"--screen", "640x1136x2"}, "--screen"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--screenshot", "shot.png"}, "FILE@FRAME"},
        {{"--screenshot", "@5"}, "FILE@FRAME"},
        {{"--scale", "0"}, "--scale"},
        {{"--scene", ""}, "non-empty"},
        {{"--record-input", ""}, "non-empty"},
        {{"--record-input"}, "needs a value"},
        {{"--level", "3", "--endless"}, "exclude"},
        {{"--bogus"}, "unknown option"},
    };
    for (const Case& c : cases) {
        auto r = parseOptions(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

// The steps build on each other: HOME set for the second check is still in place for the third,
// where XDG_DATA_HOME is gone altogether.
TEST(Options, DefaultDataDirFollowsXdgThenHome) {
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(app::defaultDataDir(), "/xdg/skyhop");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(app::defaultDataDir(), "/home/p/.local/share/skyhop")
        << "a relative XDG path is ignored";
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(app::defaultDataDir(), "/home/p/.local/share/skyhop");
}
