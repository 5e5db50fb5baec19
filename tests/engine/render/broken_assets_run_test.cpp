// The whole game, headless, on a copy of its assets with one thing broken: each break must be one
// clear log line, and the game must still start, play its first level and show the title screen
// (missing pictures drawn as nothing, missing sounds silent).

#include "app/application.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a mirrored file by a real one with these bytes.
void replace(const fs::path& file, const std::string& bytes) {
    // The mirror holds symbolic links, and writing through one would overwrite the built asset it
    // points to. Removing the link first makes the write create a separate file.
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

// The first `keep` bytes of the original.
void cut(const fs::path& file, std::size_t keep) {
    // The original is read through the link before replace removes it. A keep beyond the file's
    // size leaves the whole content.
    replace(file, readBytes(file).substr(0, keep));
}

// Rewrites the lines of the sprite index whose name starts with `prefix`.
void editIndex(const fs::path& index, const std::string& prefix,
               const std::function<std::string(const std::string&)>& edit) {
    std::string text = readBytes(index);
    std::string out;
    std::size_t start = 0;
    // A last line without a newline is taken up to the end of the text. Each line is written back
    // with one, so a file that already ended in a newline gains no empty line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        // rfind with position 0 can match just at the start, which makes it a starts-with test.
        out += (line.rfind(prefix, 0) == 0 ? edit(line) : line) + "\n";
    }
    replace(index, out);
}

// The fields of an index line, tab-separated.
std::vector<std::string> fields(const std::string& line) {
    // Starting with one empty field means n tabs give n + 1 fields, with empty ones kept: "a\t\tb"
    // becomes "a", "" and "b".
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Undoes fields. It relies on a first field that is not empty, because the tab is left out while
// the output is empty; lines picked by a name prefix satisfy this.
std::string joined(const std::vector<std::string>& f) {
    std::string out;
    for (const std::string& field : f) {
        out += (out.empty() ? "" : "\t") + field;
    }
    return out;
}

// One test case. The warnings must account for the complete log of a run, not a part of it. The
// heard name must not be null, since the test turns it into a string unconditionally; silent may
// be null.
struct Break {
    const char* what;
    std::function<void(const fs::path& assets)> apply;
    // One warning line each, in any order, in each run.
    std::vector<const char*> warnings;
    // A sound the level must still play, or that must stay silent.
    const char* heard;
    const char* silent;
};

void PrintTo(const Break& b, std::ostream* os) {
    *os << b.what;
}

const Break BREAKS[] = {
    {"a sheet removed",
     [](const fs::path& a) { fs::remove(a / "sprites" / "sheet_02.png"); },
     {"sprites/sheet_02.png"},
     "bounce",
     nullptr},
    {"a sound cut short and another cut inside its header",
     [](const fs::path& a) {
         // Half of the file still has its header and the first samples, so the sound is reported
         // as cut short but must still play.
         cut(a / "sfx" / "bounce.wav", fs::file_size(a / "sfx" / "bounce.wav") / 2);
         // A plain WAV header takes 44 bytes, so 30 leave nothing to decode and the sound stays
         // silent.
         cut(a / "sfx" / "coin.wav", 30);
     },
     {"bounce.wav\" is cut short", "cannot decode audio \"" /* coin */},
     "bounce",
     "coin"},
    {"a sound replaced by garbage",
     [](const fs::path& a) { replace(a / "sfx" / "coin.wav", std::string(5000, '\x5a')); },
     {"coin.wav\": neither WAV nor Ogg Vorbis"},
     "bounce",
     "coin"},
    {"index lines damaged: missing columns, huge numbers, regions off the sheet",
     [](const fs::path& a) {
         // Several lines are damaged in different ways, yet two warnings are expected: complaints
         // of one kind are summed up in one line.
         fs::path index = a / "sprites" / "index.tsv";
         editIndex(index, "coin_spin_0", [](const std::string& line) {
             std::vector<std::string> f = fields(line);
             // Keeps the columns from the name to the width and drops the height and the pivot.
             f.resize(5);
             return joined(f);
         });
         editIndex(index, "character_locked_normal", [](const std::string& line) {
             std::vector<std::string> f = fields(line);
             // This is the width column, given a number too large for a 32-bit integer.
             f[4] = "99999999999";
             return joined(f);
         });
         editIndex(index, "button_", [](const std::string& line) {
             std::vector<std::string> f = fields(line);
             // Moves x and y far off the sheet while the line itself stays well formed.
             f[2] = f[3] = "5000";
             return joined(f);
         });
         // Appending has to come after the edits, which have turned the index into a real file;
         // through the link it would write to the built asset.
         std::ofstream(index, std::ios::app) << "not a sprite line\n";
     },
     {"lines skipped", "sprite regions lie partly or wholly outside their sheets"},
     "bounce",
     nullptr},
};

class BrokenAssetsRun : public ::testing::TestWithParam<Break> {
protected:
    void SetUp() override {
        // The name of a parameterised test contains a slash, as in
        // "OneLinePerBreakAndTheGameStillPlays/break0", which would otherwise split the directory
        // name in two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        // Process id and test name keep runs in parallel apart. A leftover directory under the
        // same name is removed next, because process ids are reused.
        dir_ = fs::temp_directory_path() /
               ("skyhop_broken_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir_);
        // A mirror of the built assets made of links, so that breaking one file copies only it.
        fs::path from = SKYHOP_ASSETS_DIR;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
            fs::path to = assets() / fs::relative(e.path(), from);
            if (e.is_directory()) {
                fs::create_directories(to);
            } else {
                fs::create_directories(to.parent_path());
                // The link stores the path as iterated, so SKYHOP_ASSETS_DIR has to be absolute
                // for the links to resolve from inside the mirror.
                fs::create_symlink(e.path(), to);
            }
        }
        engine::setLogToStderr(false);
        // Whatever is logged above Debug is collected, so an unexpected informational line fails
        // the test too. The sink captures this and must therefore be removed before the fixture is
        // destroyed, which TearDown does.
        sink_ = engine::addLogSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Debug) {
                warnings_.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
        fs::remove_all(dir_);
    }

    fs::path assets() const { return dir_ / "assets"; }

    // Runs the game headless; the warnings it wrote.
    std::vector<std::string> run(std::vector<std::string> args) {
        // The sink keeps appending, so without this the second run would report the first one's
        // warnings again. Removing the data directory likewise lets each run start without saved
        // data.
        warnings_.clear();
        fs::remove_all(dir_ / "data");
        args.insert(args.begin(), {"--headless", "--assets", assets().string(), "--data-dir",
                                   (dir_ / "data").string(), "--trace", trace().string()});
        EXPECT_EQ(app::runApplication(args), 0);
        return warnings_;
    }
    fs::path trace() const { return dir_ / "trace.jsonl"; }
    // Counts trace lines, not occurrences: a line holding the fragment twice counts once. A
    // missing trace gives 0.
    int events(const std::string& fragment) const {
        std::ifstream in(trace());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            n += line.find(fragment) != std::string::npos;
        }
        return n;
    }

    static void expectOneLineEach(const std::vector<std::string>& got,
                                  const std::vector<const char*>& expected) {
        std::string all;
        for (const std::string& line : got) {
            all += "\n  " + line;
        }
        // The size check catches extra lines, the count per fragment missing or repeated ones.
        // Both messages list the whole log.
        EXPECT_EQ(got.size(), expected.size()) << all;
        for (const char* fragment : expected) {
            int n = 0;
            for (const std::string& line : got) {
                n += line.find(fragment) != std::string::npos;
            }
            EXPECT_EQ(n, 1) << fragment << all;
        }
    }

    fs::path dir_;
    int sink_ = -1;
    std::vector<std::string> warnings_;
};

TEST_P(BrokenAssetsRun, OneLinePerBreakAndTheGameStillPlays) {
    const Break& b = GetParam();
    b.apply(assets());

    expectOneLineEach(run({"--scene", "game", "--level", "1", "--autoplay", "--frames", "330"}),
                      b.warnings);
    // The events are counted before the second run, which is given the same trace path.
    EXPECT_GE(events("\"e\":\"land\""), 2) << "the rider plays the level";
    EXPECT_GE(events("\"e\":\"coin\""), 1) << "coins are collected";
    EXPECT_GT(events("\"name\":\"" + std::string(b.heard) + "\""), 0);
    if (b.silent) {
        EXPECT_EQ(events("\"name\":\"" + std::string(b.silent) + "\""), 0);
    }

    // Drawn, so that the sheets are opened too; small, to keep the test quick.
    expectOneLineEach(run({"--scene", "title screen", "--frames", "60", "--screen", "160x284",
                           "--screenshot", (dir_ / "title.png").string() + "@50"}),
                      b.warnings);
    EXPECT_TRUE(fs::exists(dir_ / "title.png"));
}

// Names the cases break0 to break3, because the descriptions contain spaces and commas, which test
// names do not allow.
INSTANTIATE_TEST_SUITE_P(Breaks, BrokenAssetsRun, ::testing::ValuesIn(BREAKS),
                         [](const ::testing::TestParamInfo<Break>& info) {
                             return "break" + std::to_string(info.index);
                         });

} // namespace
