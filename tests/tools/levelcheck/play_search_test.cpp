/*
 * Checks that a search over tilts finds a script that finishes a level, and that stored scripts
 * can be replayed as proof, using a small rule-driven level. The level gives PlaySearch a runner,
 * which plays one trial and returns its events, and hints, which say where the coins lie. A script
 * is text giving finger positions by frame, so each landing looks up its tilt there and the rules
 * decide what follows. The scripts a search returns go back into replay, which has to come to the
 * same verdict without searching.
 */
#include "play_search.h"
#include "tilt_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace levelcheck {
namespace {

using Kind = PlayEvent::Kind;

// A stand-in for the game: platform groups in a row, landing k at frame 100k + 10. From group g
// the tilt good[g] lands on g + 1 (after one bounce in place where the group is in waitFirst),
// upright bounces in place, a trap tilt lands two groups on but on a dead end, a coin tilt takes
// that group's coin and dies, and every other tilt dies on a wall (the good tilt before the wait
// dies on an enemy). The tilts are read back from the script's finger, as the game would see
// them.
struct FakeLevel {
    // One tilt per group that must be left, so group good.size() is the finish platform and has no
    // entry.
    std::vector<float> good;
    std::map<int, float> trap;
    std::map<int, float> coinTilt;
    std::set<int> waitFirst;
    // Tilts by landing for the built-in player. Landings past the end of the list keep the last
    // finger position, and an empty list leaves the finger at the centre, which means bouncing in
    // place.
    std::vector<float> autoplay;

    static int frameOf(int landing) { return 100 * landing + 10; }

    // Takes the x of the last line whose frame is not after the asked one, so lines must be in
    // frame order. The finger's distance from the centre is then turned back into a tilt: x 280 on
    // a screen 640 wide gives 10. The snap upright inside the dead zone is not modelled, so the
    // levels below use tilts of 5 or more either way, or 0.
    static float tiltAt(const std::string& script, int frame) {
        std::istringstream in(script);
        float finger = TiltScript::SCREEN_WIDTH / 2;
        int at = 0;
        std::string verb;
        float x = 0;
        float y = 0;
        while (in >> at >> verb >> x >> y) {
            // Equality counts, because a script's move carries the frame of the landing it belongs
            // to.
            if (at <= frame) {
                finger = x;
            }
        }
        return (finger - TiltScript::SCREEN_WIDTH / 2) / TiltScript::SCREEN_WIDTH *
               TiltScript::DRAG_FACTOR;
    }

    PlaySearch::Outcome play(const PlaySearch::Trial& trial) const {
        PlaySearch::Outcome outcome;
        outcome.script = trial.script;
        if (trial.autoplay) {
            std::vector<int> frames;
            for (std::size_t k = 0; k < autoplay.size(); ++k) {
                frames.push_back(frameOf(static_cast<int>(k)));
            }
            // The outcome carries the script that was built, so a finish by the built-in player
            // can be replayed like any other.
            outcome.script = TiltScript::build(frames, autoplay);
        }
        GameRun::Result& result = outcome.result;
        result.ran = true;
        auto& events = result.events;
        int group = 0;
        int waited = 0;
        bool deadEnd = false;
        int landings = 0;
        // The cap ends a run that bounces in place for ever; it returns with neither a finish nor
        // a death.
        for (int k = 0; k < 100; ++k) {
            // Landings count from 0 and the stop comes just before the next one. With
            // stopAtLanding 1, landings 0 and 1 are recorded with their launches and whatever the
            // second launch led to. A negative value plays on.
            if (trial.stopAtLanding >= 0 && landings > trial.stopAtLanding) {
                return outcome;
            }
            events.push_back({Kind::LAND, frameOf(k), group, 100.0f * group});
            ++landings;
            // Rounding to hundredths removes the noise of the float division, so the exact
            // comparisons with the level's tilts below hold.
            float tilt = std::round(tiltAt(outcome.script, frameOf(k)) * 100) / 100;
            events.push_back({Kind::LAUNCH, frameOf(k) + 16, 0, 0, 0, tilt});
            // Any tilt finishes from here. Returning now also keeps the lookups in good below
            // within its range.
            if (group == static_cast<int>(good.size())) {
                events.push_back({Kind::FINISH, frameOf(k) + 16});
                result.finished = true;
                return outcome;
            }
            auto coin = coinTilt.find(group);
            bool mayGo = !waitFirst.count(group) || waited > 0;
            // Tested before the other rules, so a coin tilt ends the run even if it equals the
            // group's good tilt. The coin's x is the one hints() gives, which ties the event to
            // the hint.
            if (coin != coinTilt.end() && coin->second == tilt) {
                events.push_back({Kind::COIN, frameOf(k) + 40, 0, 100.0f * group + 50, 0});
                events.push_back({Kind::DEATH, frameOf(k) + 50});
                return outcome;
            } else if (!deadEnd && tilt == 0) {
                // The continue skips the reset at the end of the loop, so the wait is remembered
                // at the next landing in this group.
                ++waited;
                continue;
            } else if (!deadEnd && tilt == good[static_cast<std::size_t>(group)] && mayGo) {
                ++group;
            } else if (!deadEnd && tilt == good[static_cast<std::size_t>(group)]) {
                events.push_back({Kind::DEATH, frameOf(k) + 50, 0, 0, 0, 0, "HIT_BY_ENEMY"});
                return outcome;
            } else if (!deadEnd && trap.count(group) && trap.at(group) == tilt) {
                // A trap must start at least three groups before the finish, as landing on the
                // finish group would count as a finish. The flag is never cleared: from there each
                // tilt, upright too, ends in a death.
                group += 2;
                deadEnd = true;
            } else {
                events.push_back(
                    {Kind::DEATH, frameOf(k) + 50, 0, 0, 0, 0, "HIT_SIDE_OF_PLATFORM"});
                return outcome;
            }
            waited = 0;
        }
        return outcome;
    }

    // The runner keeps a pointer to this level, so the level must outlive it.
    PlaySearch::Runner runner() const {
        return [this](const PlaySearch::Trial& trial) { return play(trial); };
    }
    PlaySearch::Hints hints() const {
        PlaySearch::Hints hints;
        for (const auto& [group, tilt] : coinTilt) {
            hints.coins.push_back({100.0f * group + 50, 0, 0, 0});
        }
        return hints;
    }
    int coins() const { return static_cast<int>(coinTilt.size()); }
};

TEST(PlaySearchTest, FindsTheFinishWhereverTheGameAllowsOne) {
    struct Case {
        const char* what;
        FakeLevel level;
        bool finished;
        bool byAutoplay;
        const char* failure;
    };
    // In the dead-end case, -5 from group 0 reaches group 2 at once while the good -7.5 reaches
    // only group 1, so a search that just follows the furthest landing gets stuck. In the waiting
    // case, 15 at group 1 dies on the first landing there and works after one upright bounce.
    const Case cases[] = {
        {"the built-in player's own finish is the proof",
         {{10, -20}, {}, {}, {}, {10, -20}},
         true,
         true,
         ""},
        {"the search takes over where the built-in player dies",
         {{10, -20, 30}, {}, {}, {}, {10, 5}},
         true,
         false,
         ""},
        {"it backs out of a dead end that looked further along",
         {{-7.5f, 10, 12.5f}, {{0, -5.0f}}, {}, {}, {}},
         true,
         false,
         ""},
        {"it bounces in place where only waiting lets the rider on",
         {{10, 15, -10}, {}, {}, {1}, {}},
         true,
         false,
         ""},
        {"a level no tilt gets through fails with its reason",
         {{10, 99, 5}, {}, {}, {}, {}},
         false,
         false,
         "the finish cannot be reached in the game"},
    };
    for (const Case& c : cases) {
        PlaySearch::Proof proof = PlaySearch::search(c.level.runner(), c.level.hints(), 0);
        EXPECT_EQ(proof.finished, c.finished) << c.what;
        EXPECT_EQ(proof.byAutoplay, c.byAutoplay) << c.what;
        EXPECT_NE(proof.failure.find(c.failure), std::string::npos)
            << c.what << ": " << proof.failure;
        // The budget holds for the level without a way through as well, where the search has to
        // give up.
        EXPECT_LE(proof.runs, PlaySearch::RUN_BUDGET) << c.what;
        if (c.finished) {
            PlaySearch::Proof again = PlaySearch::replay(c.level.runner(), {proof.winning}, 0);
            EXPECT_TRUE(again.finished) << c.what;
            EXPECT_EQ(again.failure, "") << c.what;
        }
    }
}

TEST(PlaySearchTest, ACoinTheFinishingRunMissesIsTakenInARunOfItsOwn) {
    // The coin over group 1 lies on a jump that kills: no finishing run can take it.
    FakeLevel level{{10, -10, 15}, {}, {{1, 20.0f}}, {}, {}};
    // From group 1, tilt 20 takes the coin at frame 150 and dies at 160, while the finish needs
    // -10 there. One script cannot do both.
    PlaySearch::Proof proof = PlaySearch::search(level.runner(), level.hints(), level.coins());
    ASSERT_TRUE(proof.finished) << proof.failure;
    EXPECT_EQ(proof.failure, "");
    EXPECT_EQ(proof.coins, 1);
    ASSERT_EQ(proof.coinScripts.size(), 1u);

    std::vector<std::string> stored{proof.winning, proof.coinScripts[0]};
    PlaySearch::Proof replayed = PlaySearch::replay(level.runner(), stored, level.coins());
    EXPECT_EQ(replayed.failure, "");
    EXPECT_EQ(replayed.coins, 1);
    // The winning script still finishes, but the missing coin alone is enough to make the replay
    // report a failure.
    PlaySearch::Proof partial = PlaySearch::replay(level.runner(), {proof.winning}, level.coins());
    EXPECT_EQ(partial.failure, "the stored scripts take 0 of 1 coins");
}

TEST(PlaySearchTest, AStoredScriptThatNoLongerFinishesIsReported) {
    FakeLevel level{{10, -20}, {}, {}, {}, {}};
    // The finger moves at the first landing to tilt 25, where the level wants 10, so the run dies
    // on a wall.
    std::string wrong = TiltScript::build({FakeLevel::frameOf(0)}, {25});
    PlaySearch::Proof proof = PlaySearch::replay(level.runner(), {wrong}, 0);
    EXPECT_FALSE(proof.finished);
    EXPECT_EQ(proof.failure, "the stored script does not finish the level");
}

} // namespace
} // namespace levelcheck
