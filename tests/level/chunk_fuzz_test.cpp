// Feeds thousands of mutated chunk files to the reader: whatever the text, building the chunk
// must neither crash nor touch memory it does not own (run it in the sanitizer build).

#include "level/level_world.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace skyhop {
namespace {

using test::LevelWorld;
using test::LogCapture;

// Pieces of chunk syntax that mutations splice in: separators, suffixes, cell names and numbers
// at the edges of what the reader accepts.
const std::array<const char*, 40> SPLICES{",",
                                          ":",
                                          "*",
                                          "+",
                                          "-",
                                          "<",
                                          ">",
                                          "/",
                                          "\"",
                                          "=",
                                          "[",
                                          "]",
                                          "&gt;",
                                          "<t>",
                                          "</t>",
                                          "<level w=\"3\" h=\"2\">",
                                          "</level>",
                                          "<path x=\"0\" y=\"0\" pts=\"[0,0]&gt;[2,0]\"/>",
                                          "<conn sx=\"0\" sy=\"0\" my=\"3\"/>",
                                          "metal_tile_left",
                                          "pipe_right",
                                          "steam_tile_1",
                                          "moving_platform",
                                          "character",
                                          "camera_height",
                                          "decal37",
                                          "crack99",
                                          "coin",
                                          "walker_dog",
                                          "gap",
                                          "-2147483648",
                                          "-1",
                                          "0",
                                          "1",
                                          "63",
                                          "1001",
                                          "2147483647",
                                          "99999999999",
                                          "0x10",
                                          ""};

// Derives damaged chunk texts from a readable one. All choices come from one seeded generator, so
// the same seed and the same order of calls give the same texts again.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    std::string mutate(std::string text) {
        // R leaves out its upper bound, so this is one to three edits. The index draws into
        // SPLICES depend on that too.
        int edits = random_.R(1, 4);
        for (int i = 0; i < edits; ++i) {
            edit(text);
        }
        return text;
    }

private:
    // The result runs from 0 to the text's size inclusive: a text of 3 bytes gives 0 to 3. The end
    // is a valid place for insert, erase, substr and resize, but not for indexing.
    std::size_t position(const std::string& text) {
        return text.empty()
                   ? 0
                   : static_cast<std::size_t>(random_.R(0, static_cast<int>(text.size()) + 1));
    }

    void edit(std::string& text) {
        // Draws 6 and 7 both fall to the default case, so cell names are inserted twice as often
        // as any other edit is made.
        switch (random_.R(0, 8)) {
        case 0: // flip a byte
            if (!text.empty()) {
                // The modulo turns a position at the very end into 0, which keeps the index inside
                // the text.
                std::size_t at = position(text) % text.size();
                text[at] = static_cast<char>(text[at] ^ (1 << random_.R(0, 8)));
            }
            break;
        case 1: // splice in a piece of syntax
            text.insert(
                position(text),
                SPLICES[static_cast<std::size_t>(random_.R(0, static_cast<int>(SPLICES.size())))]);
            break;
        case 2: { // delete a run
            std::size_t at = position(text);
            // erase and substr cut a count that runs past the end down to what is left, so a run
            // needs no length check.
            text.erase(at, static_cast<std::size_t>(random_.R(1, 40)));
            break;
        }
        case 3: { // duplicate a run
            std::size_t at = position(text);
            // The run is copied before the second position is drawn, so the copy may land inside
            // the run it was taken from.
            std::string run = text.substr(at, static_cast<std::size_t>(random_.R(1, 60)));
            text.insert(position(text), run);
            break;
        }
        case 4: { // replace a number
            // The search starts at a random position, which can be inside a number: in "1000" a
            // start at the third digit replaces only the last two. With no digit from there on,
            // the text stays as it is.
            std::size_t at = text.find_first_of("0123456789", position(text));
            if (at != std::string::npos) {
                std::size_t end = text.find_first_not_of("0123456789", at);
                // Entries 30 to 39 of SPLICES are its number section and 19 to 29 its cell names.
                // An entry added or moved in the array means adjusting both draws.
                text.replace(at, end == std::string::npos ? std::string::npos : end - at,
                             SPLICES[static_cast<std::size_t>(random_.R(30, 40))]);
            }
            break;
        }
        case 5: // cut the text short
            text.resize(position(text));
            break;
        default: // change a cell name
            // The name is inserted and the text around it stays, so "gap" at position 2 of "coin"
            // gives "cogapin".
            text.insert(position(text), SPLICES[static_cast<std::size_t>(random_.R(19, 30))]);
            break;
        }
    }

    engine::Random random_;
};

// Each round damages one fixture, builds it as a chunk, steps the world and then clears away what
// was built, so one world serves all rounds.
TEST(ChunkFuzzTest, ThousandsOfMutatedChunksBuildWithoutCrashing) {
    LogCapture quiet;
    LevelWorld level;
    level.startController();
    level.clearController();
    const std::vector<std::string> seeds{test::readFixture("mixed.xml"),
                                         test::readFixture("one_platform.xml"),
                                         test::readFixture("empty.xml")};
    Mutator mutator(20240611);
    // A separate generator for the modes keeps the sequence of texts the same when the mode draws
    // change.
    engine::Random modes(7);
    constexpr int ROUNDS = 2000;
    // Counts the rounds whose chunk got at least one child object. The check at the end wants more
    // than 2000 / 5 = 400 of them.
    int reached = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        // The fixtures take turns: rounds 0, 3 and 6 start from mixed.xml.
        const std::string& seed = seeds[static_cast<std::size_t>(round) % seeds.size()];
        std::string text = mutator.mutate(seed);
        int mode = modes.R(0, 4);
        // Mode 1 is an endless run, mode 2 a background chunk, mode 3 a build followed by three
        // steps instead of one, and mode 0 none of these. Both flags are assigned anew each round,
        // so no mode carries over into the next.
        GlobalSettings::instance->endlessMode = mode == 1;
        LevelController::isBackgroundChunk = mode == 2;
        LevelController& chunk = level.chunk(text, 16, -32, "fuzz");
        // The flag is static and shared by all chunks, so it is switched off before the step runs.
        LevelController::isBackgroundChunk = false;
        reached += chunk.gameObject().childObjects().empty() ? 0 : 1;
        // A few steps: background cells, conveyors and steam run on what was read.
        level.step(mode == 3 ? 3 : 1);
        // The controller's own object and persistent roots stay for the next round; all other
        // roots go, so objects do not pile up over 2000 rounds.
        for (engine::GameObject* root : level.world.roots()) {
            if (root != &level.controller->gameObject() && !root->persistent()) {
                level.world.destroy(root);
            }
        }
        // The controller outlives the chunks, so what it holds from this round is dropped along
        // with them.
        level.controller->character.reset();
        level.controller->tileGroups.clear();
        level.world.endFrame();
    }
    // Enough mutations stay readable for the cell building to be exercised, not only the parser.
    EXPECT_GT(reached, ROUNDS / 5);
}

} // namespace
} // namespace skyhop
