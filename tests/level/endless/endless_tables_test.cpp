/*
 * Checks the endless mode's random planning without building any objects. A seeded random source
 * and a set of counters go into plan, which returns steps, platform starts and cells, and the
 * tests check rules over those lists. Most rules are checked over hundreds of chunks, because a
 * single draw could meet them by luck. Some tests make new counters for each chunk to hold the
 * platform number still, while others carry them along as a run does. The last test compares each
 * gap with the distance a jump can cover.
 */
#include "engine/core/random.h"
#include "level/endless_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace skyhop {
namespace {

using Kind = EndlessTables::Kind;

int countNamed(const EndlessTables::Plan& plan, const std::string& name) {
    return static_cast<int>(std::count_if(plan.cells.begin(), plan.cells.end(),
                                          [&](const auto& c) { return c.name == name; }));
}

TEST(EndlessTablesTest, TheFirstChunkStartsWithAPlainFourPiecePlatformWithoutCoins) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        EndlessTables::Counters counters;
        const EndlessTables::Plan plan = EndlessTables::plan(random, counters, true);
        const EndlessTables::Step& s = plan.steps[0];
        EXPECT_EQ(s.kind, Kind::NORMAL);
        EXPECT_EQ(s.n, 4);
        EXPECT_EQ(s.b, 2);
        EXPECT_EQ(s.a, 0);
        EXPECT_EQ(plan.starts[0].x, 0);
        EXPECT_EQ(plan.starts[0].y, 9);
        for (const auto& c : plan.cells) {
            if (c.name == "coin" || c.name == "life") {
                // No coin or life may lie before the second platform's start, which keeps the
                // whole opening platform bare.
                EXPECT_GE(c.x, plan.starts[1].x) << "seed " << seed;
            }
        }
    }
}

// The draws sit on the edges between kinds: 5 is the last normal one, 6 and 10 bound the falling
// ones, and 11 is the first crumbling one. With the flag set, 16 gives a normal platform.
TEST(EndlessTablesTest, KindsByTheDraw) {
    EXPECT_EQ(EndlessTables::kindFor(5, false), Kind::NORMAL);
    EXPECT_EQ(EndlessTables::kindFor(6, false), Kind::FALLING);
    EXPECT_EQ(EndlessTables::kindFor(10, false), Kind::FALLING);
    EXPECT_EQ(EndlessTables::kindFor(11, false), Kind::CRUMBLE);
    EXPECT_EQ(EndlessTables::kindFor(16, true), Kind::NORMAL);
}

TEST(EndlessTablesTest, NoWalkersOrCratesBeforePlatformFourAndDogsOnlyFromTwelveOnLongPlatforms) {
    struct Case {
        int p;
        bool walkers;
        bool dogs;
    };
    // The values stand on both sides of each limit: 3 and 4 for walkers and crates, 11 and 12 for
    // dogs.
    for (const Case& c : {Case{0, false, false}, Case{3, false, false}, Case{4, true, false},
                          Case{11, true, false}, Case{12, true, true}}) {
        engine::Random random(99);
        int walkers = 0;
        int crates = 0;
        int dogs = 0;
        for (int chunk = 0; chunk < 400; ++chunk) {
            // New counters for each chunk keep the platform number at p for all 400 plans; carried
            // over, they could drift past the limit under test.
            EndlessTables::Counters counters;
            counters.platformNumber = c.p;
            const EndlessTables::Plan plan = EndlessTables::plan(random, counters, false);
            walkers += countNamed(plan, "walker_basic");
            // skippedCrates is added because those crates have no cell to count, yet they still
            // show that crates were possible at this number.
            crates += countNamed(plan, "crate_normal") + plan.skippedCrates;
            dogs += countNamed(plan, "walker_dog");
        }
        // The comparison works both ways: where the table says false, not one may turn up in 400
        // chunks, and where it says true, at least one must.
        EXPECT_EQ(walkers > 0, c.walkers) << c.p;
        EXPECT_EQ(crates > 0, c.walkers) << c.p;
        EXPECT_EQ(dogs > 0, c.dogs) << c.p;
    }
}

TEST(EndlessTablesTest, ExtrasStandOnTheirPlatformAndDogsOnAtLeastSixPieces) {
    engine::Random random(5);
    for (int chunk = 0; chunk < 500; ++chunk) {
        EndlessTables::Counters counters;
        counters.platformNumber = 20;
        const EndlessTables::Plan plan = EndlessTables::plan(random, counters, false);
        for (const auto& c : plan.cells) {
            if (c.name != "walker_basic" && c.name != "walker_dog" && c.name != "crate_normal") {
                continue;
            }
            bool onOne = false;
            // Looks for the platform by position, not by the cell's own platform index, so an
            // extra placed over the wrong platform is caught.
            for (std::size_t k = 0; k < plan.starts.size(); ++k) {
                const auto& start = plan.starts[k];
                const int n = plan.steps[k].n;
                // A piece is two cells wide, so n pieces cover offsets 0 to 2n - 1. Stopping at 2n
                // - 3 keeps extras off the last piece: with n = 6 they may use offsets 0 to 9 of 0
                // to 11. They stand one to three rows above the platform.
                if (c.x >= start.x && c.x <= start.x + 2 * n - 3 && c.y > start.y &&
                    c.y <= start.y + 3) {
                    onOne = true;
                    if (c.name == "walker_dog") {
                        EXPECT_GE(n, 6);
                    }
                }
            }
            EXPECT_TRUE(onOne) << c.name << " at " << c.x << "," << c.y;
        }
    }
}

TEST(EndlessTablesTest, ACratePlatformGetsOneCoinThirteenRowsUpAndNoCoinRow) {
    engine::Random random(11);
    int crates = 0;
    for (int chunk = 0; chunk < 300; ++chunk) {
        EndlessTables::Counters counters;
        counters.platformNumber = 8;
        const EndlessTables::Plan plan = EndlessTables::plan(random, counters, false);
        for (const auto& crate : plan.cells) {
            if (crate.name != "crate_normal") {
                continue;
            }
            ++crates;
            // The cell's platform index leads back to the start that its height is measured from.
            const int base = plan.starts[static_cast<std::size_t>(crate.platform)].y;
            int coins = 0;
            for (const auto& c : plan.cells) {
                // Either a coin or a life may fill the single place above the crate, so both are
                // counted together.
                if (c.platform == crate.platform && (c.name == "coin" || c.name == "life")) {
                    ++coins;
                    EXPECT_EQ(c.y, base + 13);
                    EXPECT_GE(c.x, crate.x);
                    EXPECT_LE(c.x, crate.x + 3);
                }
            }
            EXPECT_EQ(coins, 1);
        }
    }
    // The checks above run only when a crate turns up, so without this the test would pass on
    // chunks that have none.
    EXPECT_GT(crates, 20);
}

TEST(EndlessTablesTest, PlainPlatformsAtTwentyHaveTwoOrThreePiecesAndGapsOfThreeToEight) {
    engine::Random random(3);
    // Indexed directly by the gap. The range checks on s.b are ASSERTs so that a bad gap ends the
    // test before it can index outside the array.
    int seen[10] = {};
    for (int i = 0; i < 2000; ++i) {
        const EndlessTables::Step s = EndlessTables::drawStep(random, Kind::NORMAL, 20, false, 0);
        EXPECT_GE(s.n, 2);
        EXPECT_LE(s.n, 3);
        ASSERT_GE(s.b, 3);
        ASSERT_LE(s.b, 8);
        ++seen[s.b];
        EXPECT_GE(s.a, 0);
        EXPECT_LE(s.a, 2);
    }
    // Each gap from 3 to 8 has to occur, so a draw stuck in a narrower range fails too.
    for (int b = 3; b <= 8; ++b) {
        EXPECT_GT(seen[b], 0) << b;
    }
}

TEST(EndlessTablesTest, FallingStepsAreBoundedByTheStartHeight) {
    engine::Random random(4);
    for (int i = 0; i < 500; ++i) {
        // The last argument is the height already gained, and the step leads back: 1 - 1 = 0 here,
        // and -1 + 1 = 0 for the next draw. From 5, the step goes down by one or two.
        const EndlessTables::Step one = EndlessTables::drawStep(random, Kind::FALLING, 3, false, 1);
        EXPECT_EQ(one.a, -1);
        const EndlessTables::Step up = EndlessTables::drawStep(random, Kind::FALLING, 3, false, -1);
        EXPECT_EQ(up.a, 1);
        const EndlessTables::Step high =
            EndlessTables::drawStep(random, Kind::FALLING, 3, false, 5);
        EXPECT_TRUE(high.a == -1 || high.a == -2);
    }
}

TEST(EndlessTablesTest, ALifeNeedsEightPlatformsSinceTheLastOne) {
    engine::Random random(21);
    // Kept across all chunks, because the distance between two lives can span several of them.
    EndlessTables::Counters counters;
    counters.platformNumber = 2;
    int lives = 0;
    for (int chunk = 0; chunk < 400; ++chunk) {
        // Read before planning, since plan changes the counter in place.
        const int before = counters.lifeCollectibleCounter;
        const EndlessTables::Plan plan = EndlessTables::plan(random, counters, false);
        ASSERT_LE(countNamed(plan, "life"), 1);
        const auto life = std::find_if(plan.cells.begin(), plan.cells.end(),
                                       [](const auto& c) { return c.name == "life"; });
        if (life == plan.cells.end()) {
            // Without a life, the chunk's four platforms are simply added.
            EXPECT_EQ(counters.lifeCollectibleCounter, before + 4);
            continue;
        }
        ++lives;
        // The life's own platform counts as well. With 5 before and a life on platform 2, 5 + 2 +
        // 1 = 8 have passed, and the counter restarts at 3 - 2 = 1 for the one platform after it.
        EXPECT_GE(before + life->platform + 1, EndlessTables::LIFE_INTERVAL);
        EXPECT_EQ(counters.lifeCollectibleCounter, 3 - life->platform);
    }
    EXPECT_GT(lives, 10);
}

// Horizontal reach of a full-tilt launch (135 across, 234 up, gravity 300) landing `climb` units
// higher.
double reach(double climb) {
    const double up = 234;
    const double g = 300;
    // Landing solves climb = up * t - g * t * t / 2, and the larger root is the way down. A level
    // jump lasts 468 / 300 = 1.56 and reaches 210.6; a climb of 32 reaches about 190. Above about
    // 91 units disc is negative, the jump never gets that high, and the reach is 0.
    const double disc = up * up - 2 * g * climb;
    return disc < 0 ? 0 : 135 * (up + std::sqrt(disc)) / g;
}

TEST(EndlessTablesTest, GeneratedChunksAreAlwaysCrossable) {
    engine::Random random(2024);
    EndlessTables::Counters counters;
    const double cell = 16;
    double worst = 1e9;
    for (int chunk = 0; chunk < 400; ++chunk) {
        const EndlessTables::Plan plan = EndlessTables::plan(random, counters, chunk == 0);
        // Moves the number on by one chunk, so the later plans are drawn at ever higher platform
        // numbers.
        counters.platformNumber += EndlessTables::NUMBER_OF_PLATFORMS;
        for (std::size_t k = 0; k < plan.steps.size(); ++k) {
            const EndlessTables::Step& s = plan.steps[k];
            // The next chunk's first platform lies the controller's 2 cells further away.
            const int gap = s.b + (k + 1 == plan.steps.size() ? 2 : 0);
            const double climb = s.a * cell;
            ASSERT_LE(s.a, 2);
            // In world units: a level gap of 8 cells leaves 210.6 - 128 = 82.6, and the same gap
            // at the chunk's end, 10 cells, leaves 50.6.
            const double margin = reach(climb) - gap * cell;
            worst = std::min(worst, margin);
            // At least one full cell must be left over, so that a jump need not be perfect.
            EXPECT_GT(margin, 16) << "chunk " << chunk << " platform " << k;
        }
        for (const auto& c : plan.cells) {
            // Coins and lives are not held to the grid's bounds; the one above a crate stands 13
            // rows over its platform.
            if (c.name != "coin" && c.name != "life") {
                EXPECT_GE(c.y, 0);
                EXPECT_LT(c.y, EndlessTables::GRID_HEIGHT) << c.name;
                EXPECT_LT(c.x, EndlessTables::GRID_WIDTH) << c.name;
            }
        }
    }
    // The tightest jump must come within four cells of the limit, which shows that the run did
    // include demanding gaps.
    EXPECT_LT(worst, 64);
}

} // namespace
} // namespace skyhop
