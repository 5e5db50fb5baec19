/*
 * Plays whole endless runs for six seeds and judges the chunks they produce. run() listens to the
 * world's trace while the frames go by, turns each playing chunk's line into a MadeChunk, and at
 * the end checks which chunks are still active. The test then checks the choice of chunks over all
 * the runs, since a single run makes too few to show a proportion.
 */
#include "app/headless_game.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "level/level_controller.h"
#include "level/procedural_level_generator.h"
#include "play/game_controller.h"
#include "play/player_character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skyhop {
namespace {

// One chunk of the playing chain as it was made.
struct MadeChunk {
    // Empty for a generated chunk, otherwise the name of a hand-made one.
    std::string name;
    // platformNumber when the chunk was chosen.
    int platformsBefore = 0;
    // Stays false when there is no controller or rider yet at the time the chunk is made.
    bool riderDead = false;
};

// Endless runs of the "game" scene under the built-in player, headless without drawing; every
// playing chunk is recorded as it is made.
class EndlessChunksTest : public ::testing::Test {
protected:
    static constexpr int FRAMES = 1100;

    // The log switch is global, so it is set back for whichever test comes next.
    void TearDown() override { engine::setLogToStderr(true); }

    std::vector<MadeChunk> run(std::uint64_t seed) {
        app::HeadlessGame::Setup setup;
        setup.assetsDir = SKYHOP_ASSETS_DIR;
        setup.seed = seed;
        app::HeadlessGame game(setup);
        engine::World& world = game.world();
        std::vector<MadeChunk> made;
        int platformsBefore = 0;
        // Set before the scene is loaded so that the first chunk is caught too. The writer holds
        // references to made and platformsBefore, which are destroyed before game, so it has to be
        // cleared before returning.
        world.trace().setWriter([&](const std::string& line) {
            if (line.find("\"e\":\"chunk\"") == std::string::npos ||
                line.find("\"background\":true") != std::string::npos) {
                return;
            }
            const std::string key = "\"name\":\"";
            const std::size_t at = line.find(key) + key.size();
            MadeChunk chunk;
            // Takes the text up to the next quote, which gives an empty string when the name is
            // empty.
            chunk.name = line.substr(at, line.find('"', at) - at);
            chunk.platformsBefore = platformsBefore;
            GameController* controller = GameController::instance;
            const PlayerCharacter* rider =
                controller != nullptr ? controller->character.get() : nullptr;
            chunk.riderDead = rider != nullptr && rider->deadTimer > 0;
            made.push_back(chunk);
            // Read after the chunk is recorded and kept for the next one, so each chunk carries
            // the count reached when its predecessor was reported, and the first carries 0.
            platformsBefore = ProceduralLevelGenerator::platformNumber;
        });
        game.loadScene("game");
        for (int frame = 0; frame < FRAMES; ++frame) {
            game.engine().runFrame();
        }
        GameController* controller = GameController::instance;
        if (controller != nullptr) {
            const int current = controller->currentLevel;
            for (int i = 0; i < static_cast<int>(controller->levels.size()); ++i) {
                LevelController* chunk = controller->levels[static_cast<std::size_t>(i)].get();
                // Chunks are kept for the whole run; only those two behind stop.
                EXPECT_NE(chunk, nullptr) << "seed " << seed << " chunk " << i;
                if (chunk != nullptr) {
                    // With current at 3, chunks 0 and 1 must be inactive and those from 2 on
                    // active.
                    EXPECT_EQ(chunk->gameObject().activeSelf(), i > current - 2)
                        << "seed " << seed << " chunk " << i << " current " << current;
                }
            }
        }
        world.trace().setWriter({});
        return made;
    }
};

// With an odd number of names the middle one belongs to the hard half, because the division rounds
// down.
bool hardHalf(const std::string& name) {
    for (std::size_t i = GameController::chunkNames.size() / 2;
         i < GameController::chunkNames.size(); ++i) {
        if (name == GameController::chunkNames[i]) {
            return true;
        }
    }
    return false;
}

TEST_F(EndlessChunksTest, ChunksAreChosenAndRetiredAsTheRunGoesOn) {
    int later = 0;
    int handMade = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const std::vector<MadeChunk> made = run(seed);
        ASSERT_GE(made.size(), 2u) << "seed " << seed;
        EXPECT_EQ(made[0].name, "") << "the first chunk of a run is generated, seed " << seed;
        // Starts at 1 because the first chunk is always generated and would distort the share of
        // hand-made ones.
        for (std::size_t i = 1; i < made.size(); ++i) {
            ++later;
            handMade += made[i].name.empty() ? 0 : 1;
            if (made[i].platformsBefore <= 7) {
                EXPECT_FALSE(hardHalf(made[i].name)) << made[i].name << ", seed " << seed;
            }
            EXPECT_FALSE(made[i].riderDead) << "seed " << seed << " chunk " << i;
        }
    }
    EXPECT_GT(later, 12);
    // One chunk in four is hand-made.
    EXPECT_GT(handMade, 0);
    // Hand-made chunks must be fewer than half: of 16 later chunks, at most 7. The bound is loose
    // because the choice is random.
    EXPECT_LT(handMade * 2, later);
}

} // namespace
} // namespace skyhop
