#pragma once

#include "game_run.h"
#include "reach_search.h"

#include <functional>
#include <string>
#include <vector>

namespace levelcheck {

// Proves a level by playing it in the game itself: first the game's built-in player rides it;
// where that fails, a depth-first search with backtracking over the tilt at each landing, each
// try a whole headless run of an input script that holds the finger down and slides it to the
// tilt. A try is good when the next landing is on a later platform group and no death comes
// before it; landing on the same or an earlier group (bouncing in place to wait for a mover, a
// walker or a steam jet) is tried only when nothing gets further, a few times in a row at most.
// Every run's coins count: a coin taken in any run is proved collectable, and the runs that took
// coins the finishing run misses are kept as scripts of their own.
class PlaySearch {
public:
    struct Trial {
        bool autoplay = false;
        // The input script's text (empty with autoplay).
        std::string script;
        // The run stops at the landing with this index (0 = the first), at a death or at the
        // finish; -1 stops only at a death or the finish.
        int stopAtLanding = -1;
    };
    struct Outcome {
        GameRun::Result result;
        // What the run's input was, as a script: the trial's own, or the built-in player's touches.
        std::string script;
    };
    using Runner = std::function<Outcome(const Trial&)>;

    struct Proof {
        bool finished = false;
        // Empty when it passed.
        std::string failure;
        std::string winning;
        // Runs that take the coins the winning one misses.
        std::vector<std::string> coinScripts;
        int coins = 0;
        int runs = 0;
        // Landings of the winning run, or of the deepest try when none won.
        int landings = 0;
        bool byAutoplay = false;
    };

    // The coins of the level in chunk units, to aim the search at a missing one.
    struct Hints {
        std::vector<RouteStep> route;
        std::vector<CoinPlace> coins;
        float spawnX = 0;
        // Moving platforms make a missed landing worth trying again after a bounce in place.
        bool hasMovers = false;
        int budget = RUN_BUDGET;
    };

    // At most this many runs are spent on one level, unless told otherwise.
    static constexpr int RUN_BUDGET = 1500;
    // Landings in a row that get no further before a try counts as lost.
    static constexpr int MAX_WAITS = 3;
    // Of the tries at one landing that got no further, this many are followed.
    static constexpr std::size_t MAX_FALLBACKS = 2;
    // The tilts tried at a landing besides the guesses, in degrees: upright and the whole range
    // outside the dead zone.
    static std::vector<float> spread();

    static Proof search(const Runner& runner, const Hints& hints, int expectedCoins);
    // Replays stored scripts: the first must finish, and all together must take every coin.
    static Proof replay(const Runner& runner, const std::vector<std::string>& scripts,
                        int expectedCoins);

    // Runs the game on one chunk file.
    static Runner gameRunner(const std::string& game, const std::string& levelFile,
                             int levelNumber);
};

} // namespace levelcheck
