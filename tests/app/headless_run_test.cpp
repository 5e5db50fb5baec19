/*
 * Runs the application in headless mode inside the test process and checks its exit status and the
 * files it writes: traces, final state, a screenshot and recorded input. Each test starts it
 * through run(), which puts the common options in front of the test's own. Files go to a directory
 * that SetUp creates empty and TearDown deletes. Several runs within one test share a data
 * directory below it unless a run names another, so saved progress can pass from one to the next.
 */
#include "app/application.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time from
        // sharing a directory.
        dir_ = fs::temp_directory_path() /
               ("skyhop_app_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that ended before its TearDown may have left a
        // directory of the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(std::vector<std::string> args) {
        // The common options come first so that a test can override them; the replay test relies
        // on its later --data-dir taking the place of this one.
        args.insert(args.begin(), {"--headless", "--assets", SKYHOP_ASSETS_DIR, "--data-dir",
                                   (dir_ / "data").string()});
        return app::runApplication(args);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static std::vector<std::string> lines(const std::string& file) {
        // A file that cannot be opened gives no lines, just like an empty one, so a test that
        // needs content has to check for it.
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return out;
    }

    fs::path dir_;
};

} // namespace

TEST_F(HeadlessRun, WritesTraceLinesAndFinalState) {
    ASSERT_EQ(
        run({"--frames", "30", "--trace", path("trace.jsonl"), "--state", path("state.json")}), 0);
    auto trace = lines(path("trace.jsonl"));
    ASSERT_FALSE(trace.empty());
    bool sawScene = false;
    for (const auto& line : trace) {
        // Matching at position 0 makes this a prefix test: each trace line must open with its "f"
        // field.
        ASSERT_EQ(line.rfind("{\"f\":", 0), 0u) << line;
        EXPECT_NE(line.find("\"t\":"), std::string::npos) << line;
        EXPECT_NE(line.find("\"e\":"), std::string::npos) << line;
        EXPECT_EQ(line.back(), '}');
        sawScene = sawScene || line.find("\"e\":\"scene\"") != std::string::npos;
    }
    EXPECT_TRUE(sawScene);
    auto state = lines(path("state.json"));
    // The state is a single line of JSON, and its frame number must equal the count given to
    // --frames.
    ASSERT_EQ(state.size(), 1u);
    EXPECT_NE(state[0].find("\"frame\":30"), std::string::npos) << state[0];
    EXPECT_NE(state[0].find("\"scene\":"), std::string::npos);
    EXPECT_NE(state[0].find("\"timeScale\":"), std::string::npos);
}

TEST_F(HeadlessRun, ScreenshotIsAPngOfTheScreenSize) {
    // The "@3" belongs to the option and not to the file name, since the picture is loaded from
    // plain a.png below.
    ASSERT_EQ(run({"--scene", "sandbox", "--frames", "5", "--screen", "320x568", "--screenshot",
                   path("a.png") + "@3"}),
              0);
    SDL_Surface* image = IMG_Load(path("a.png").c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 568);
    // The sandbox's sky is the camera's background colour (0.16, 0.12, 0.27).
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // RGBA32 stores red, green, blue and alpha in that byte order on any machine, so the bytes of
    // the first pixel, the top left corner, can be read by index.
    const auto* px = static_cast<const unsigned char*>(rgba->pixels);
    // The colour parts times 255 are 40.8, 30.6 and 68.85, hence 41, 31 and 69; the margin of 2
    // leaves room for rounding.
    EXPECT_NEAR(px[0], 41, 2);
    EXPECT_NEAR(px[1], 31, 2);
    EXPECT_NEAR(px[2], 69, 2);
    EXPECT_EQ(px[3], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

TEST_F(HeadlessRun, BadCommandLinesExitWithStatusTwo) {
    // "hop" stands where the other scripts have down, move or up, so this file opens but cannot be
    // parsed, unlike missing.txt, which is never created.
    std::ofstream(path("bad.txt")) << "10 hop 1 2\n";
    EXPECT_EQ(run({"--frames", "x"}), 2);
    EXPECT_EQ(run({"--scene", "no such scene", "--frames", "1"}), 2);
    EXPECT_EQ(run({"--input", path("missing.txt"), "--frames", "1"}), 2);
    EXPECT_EQ(run({"--input", path("bad.txt"), "--frames", "1"}), 2);
    // The parent folders do not exist, so the trace file cannot be created.
    EXPECT_EQ(run({"--trace", (dir_ / "no" / "such" / "dir.jsonl").string(), "--frames", "1"}), 2);
}

TEST_F(HeadlessRun, ScriptedTapReachesTheGame) {
    // A tap on the title screen, once its reveal is over, leads to the level selection.
    std::ofstream(path("tap.txt")) << "90 down 320 568\n92 up\n";
    // The release comes at frame 92, which leaves 148 of the 240 frames for the change of scene to
    // show up in the trace.
    ASSERT_EQ(run({"--scene", "title screen", "--frames", "240", "--input", path("tap.txt"),
                   "--trace", path("trace.jsonl")}),
              0);
    bool reached = false;
    for (const auto& line : lines(path("trace.jsonl"))) {
        reached =
            reached || line.find(R"("e":"scene","name":"level selection")") != std::string::npos;
    }
    EXPECT_TRUE(reached);
}

TEST_F(HeadlessRun, SameSeedAndInputGiveTheSameTrace) {
    std::ofstream(path("in.txt")) << "5 down 300 500\n20 move 500 500\n40 up\n";
    // Both runs use the same data directory, so the traces match only if the first run saves
    // nothing that changes the second.
    for (const char* name : {"one.jsonl", "two.jsonl"}) {
        ASSERT_EQ(run({"--frames", "90", "--seed", "5", "--input", path("in.txt"), "--trace",
                       path(name)}),
                  0);
    }
    EXPECT_EQ(lines(path("one.jsonl")), lines(path("two.jsonl")));
}

TEST_F(HeadlessRun, RecordedInputReplaysToTheSameRun) {
    // The built-in player's touches, recorded, steer a second run exactly as they steered the
    // first; the recording of that replay is the script itself again. The replay gets a data
    // folder of its own: coins the first run took stay taken in its saved progress.
    std::vector<std::string> common{"--scene", "game", "--level", "1", "--frames", "240"};
    std::vector<std::string> played = common;
    played.insert(played.end(), {"--autoplay", "--record-input", path("played.input"), "--trace",
                                 path("played.jsonl")});
    ASSERT_EQ(run(played), 0);
    std::vector<std::string> replayed = common;
    replayed.insert(replayed.end(),
                    {"--data-dir", path("fresh"), "--input", path("played.input"), "--record-input",
                     path("replayed.input"), "--trace", path("replayed.jsonl")});
    ASSERT_EQ(run(replayed), 0);

    std::vector<std::string> script = lines(path("played.input"));
    // Without this, two missing or empty recordings would compare as equal below.
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(lines(path("replayed.input")), script);
    std::vector<std::string> flights;
    for (const auto& line : lines(path("played.jsonl"))) {
        if (line.find(R"("e":"launch")") != std::string::npos) {
            flights.push_back(line);
        }
    }
    // At least two launches show that the built-in player really played, so that equal traces mean
    // more than two idle runs.
    ASSERT_GE(flights.size(), 2u);
    EXPECT_EQ(lines(path("replayed.jsonl")), lines(path("played.jsonl")));
}
