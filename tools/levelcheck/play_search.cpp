/*
 * Plays a level in the game until some run finishes it and its coins have been taken across runs.
 * A Search starts with the built-in player, then goes depth first over landings, picking one tilt
 * at each; a trial replays the whole input from the start of the level. Every trial goes through
 * play(), which gathers new coins whatever the run was for, and chooseCoinScripts() later picks
 * the scripts worth keeping. PlaySearch::replay() checks stored scripts without searching, and
 * gameRunner() supplies the function that starts the game for one trial.
 */
#include "play_search.h"

#include "tilt_script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace levelcheck {
namespace {

// Frames a run may take: the longest level, with waiting, is far shorter.
constexpr int PLAY_FRAMES = 12000;
// A tilt inside the dead zone launches straight up: the search tries upright instead.
constexpr float DEAD_ZONE = 4.5f;
// Landings of the built-in player and of the route this close (world units) to one of the
// search's give their tilt as the first guess there.
constexpr float GUESS_DISTANCE = 12;
// Landings nearest a missing coin whose every tilt is tried to take it.
constexpr int COIN_NODES = 4;
// A landing this close (world units) to a missing coin tries the short hops from there too.
constexpr float COIN_REACH = 48;
// Upright first, then by growing angle; 5 is already outside the dead zone of 4.5.
constexpr float COIN_HOPS[] = {0, -5, 5, -7.5f, 7.5f, -10, 10};

using CoinKey = std::pair<int, int>;

CoinKey coinKey(const PlayEvent& event) {
    return {static_cast<int>(std::lround(event.x)), static_cast<int>(std::lround(event.y))};
}

// The frame places a tilt in a script, the group measures progress through the level, and x is in
// world units.
struct Landing {
    int frame = 0;
    int group = 0;
    float x = 0;
};

// Finds the landing with this zero-based index. A death before it ends the scan and sets
// diedBefore; an empty result with diedBefore false means the run simply had too few landings.
std::optional<Landing> landingAt(const std::vector<PlayEvent>& events, int index,
                                 bool& diedBefore) {
    diedBefore = false;
    int seen = 0;
    for (const PlayEvent& event : events) {
        if (event.kind == PlayEvent::Kind::DEATH) {
            diedBefore = true;
            return std::nullopt;
        }
        // The counter moves on LAND events only, because && skips the increment for any other
        // kind.
        if (event.kind == PlayEvent::Kind::LAND && seen++ == index) {
            return Landing{event.frame, event.group, event.x};
        }
    }
    return std::nullopt;
}

// A tilt of 3 becomes 0, -6 stays, and 42 becomes 30.
float normalised(float tilt) {
    return std::fabs(tilt) < DEAD_ZONE ? 0.0f : std::clamp(tilt, -30.0f, 30.0f);
}

// Everything one level's search knows: the coins seen so far and the runs that found them.
class Search {
public:
    // Runner and hints are kept by reference and must outlive the Search.
    Search(const PlaySearch::Runner& runner, const PlaySearch::Hints& hints, int expected)
        : runner_(runner), hints_(hints), expected_(expected) {}

    PlaySearch::Proof run();

private:
    // One landing on the current path. Candidates are used up first, through next; tilts that
    // landed without reaching a higher group wait in fallbacks. The count in waits grows with each
    // fallback step in a row and starts again at 0 after progress.
    struct Node {
        Landing at;
        std::vector<float> candidates;
        std::size_t next = 0;
        std::vector<std::pair<float, Landing>> fallbacks;
        std::size_t nextFallback = 0;
        int waits = 0;
        float chosen = 0;
        // Tilts whose death another moment may avoid: after a bounce in place only they (and
        // the guesses) are tried again; a tilt that hit a wall of a still platform hits it again.
        std::vector<float> timed;
    };

    // Coins count even when the run dies, so a failed trial can still supply a coin script.
    // Calling the runner directly would lose both the run count and the coins.
    PlaySearch::Outcome play(const PlaySearch::Trial& trial) {
        ++proof_.runs;
        PlaySearch::Outcome outcome = runner_(trial);
        bool added = false;
        for (const PlayEvent& event : outcome.result.events) {
            if (event.kind == PlayEvent::Kind::COIN && seen_.insert(coinKey(event)).second) {
                added = true;
            }
        }
        if (added) {
            coinRuns_.push_back(outcome);
        }
        return outcome;
    }
    // A death that another moment may avoid: an enemy or a steam jet, or, where platforms move,
    // a fall past a platform that was not there yet.
    bool worthWaitingFor(const std::vector<PlayEvent>& events) const {
        return std::any_of(events.begin(), events.end(), [this](const PlayEvent& event) {
            if (event.kind != PlayEvent::Kind::DEATH) {
                return false;
            }
            bool fell = event.cause == "TOO_LOW" || event.cause == "OUTSIDE_BOUNDARIES_OF_LEVEL";
            return event.cause == "HIT_BY_ENEMY" || event.cause == "GENERIC" ||
                   (fell && hints_.hasMovers);
        });
    }
    // Only the search loops ask this, so the opening run of depthFirst() and the final replay in
    // chooseCoinScripts() may go past the budget.
    bool budgetLeft() const { return proof_.runs < hints_.budget; }
    std::string script(const std::vector<Node>& path, std::size_t upTo, float tilt) const;
    // The built-in player's tilt and the route's near this landing, then the whole spread.
    std::vector<float> guessesAt(const Landing& at) const;
    std::vector<float> candidatesAt(const Landing& at) const;
    bool depthFirst();
    void collectMissingCoins();
    // The level's coins no run has taken yet, with the world x of each.
    std::vector<std::pair<CoinPlace, float>> missingCoins() const;
    void chooseCoinScripts();

    const PlaySearch::Runner& runner_;
    const PlaySearch::Hints& hints_;
    int expected_;
    PlaySearch::Proof proof_;
    std::set<CoinKey> seen_;
    // Runs that took a coin not seen before, in the order they were played.
    std::vector<PlaySearch::Outcome> coinRuns_;
    std::vector<PlayEvent> autoplayEvents_;
    // Filled by depthFirst() alone; it stays empty while the built-in player's finish is the only
    // one.
    std::vector<Node> winningPath_;
    // World x of the first landing, which ties the chunk's units to the world.
    float spawnWorldX_ = 0;
    std::string lostWhy_;
};

// Keeps the chosen tilts before upTo, puts the given tilt at upTo and drops everything later. With
// three nodes, upTo 1 and tilt 5, the script holds node 0's chosen tilt and then 5 at node 1's
// frame.
std::string Search::script(const std::vector<Node>& path, std::size_t upTo, float tilt) const {
    std::vector<int> frames;
    std::vector<float> tilts;
    for (std::size_t i = 0; i <= upTo && i < path.size(); ++i) {
        frames.push_back(path[i].at.frame);
        tilts.push_back(i == upTo ? tilt : path[i].chosen);
    }
    return TiltScript::build(frames, tilts);
}

// Gives at most two tilts: that of the built-in player's first matching landing, then that of the
// route. The order matters, since candidatesAt() sorts the spread around the first.
std::vector<float> Search::guessesAt(const Landing& at) const {
    std::vector<float> guesses;
    for (std::size_t i = 0; i < autoplayEvents_.size(); ++i) {
        const PlayEvent& land = autoplayEvents_[i];
        if (land.kind != PlayEvent::Kind::LAND || land.group != at.group ||
            std::fabs(land.x - at.x) > GUESS_DISTANCE) {
            continue;
        }
        // The first launch after the landing is the jump made from it.
        for (std::size_t j = i + 1; j < autoplayEvents_.size(); ++j) {
            if (autoplayEvents_[j].kind == PlayEvent::Kind::LAUNCH) {
                guesses.push_back(normalised(autoplayEvents_[j].tilt));
                break;
            }
        }
        break;
    }
    // The route's take-offs are in chunk units; the first landing ties them to the world.
    const RouteStep* nearest = nullptr;
    for (const RouteStep& step : hints_.route) {
        // With a spawn at 100 in the chunk and 108 in the world, a step at 130 lies at 138. The
        // nearest step by x is used at any distance, so only an empty route gives no guess.
        float x = step.x - hints_.spawnX + spawnWorldX_;
        if (!nearest ||
            std::fabs(x - at.x) < std::fabs(nearest->x - hints_.spawnX + spawnWorldX_ - at.x)) {
            nearest = &step;
        }
    }
    if (nearest) {
        guesses.push_back(normalised(nearest->tilt));
    }
    return guesses;
}

// With a single guess of 10 the order is 10, 7.5, 12.5, 5, 15 and so on; with no guess the spread
// is sorted around upright.
std::vector<float> Search::candidatesAt(const Landing& at) const {
    std::vector<float> guesses = guessesAt(at);
    float aim = guesses.empty() ? 0.0f : guesses.front();
    std::vector<float> rest = PlaySearch::spread();
    // The stable sort keeps the spread's own order for equally distant tilts, which makes the
    // search repeatable.
    std::stable_sort(rest.begin(), rest.end(),
                     [aim](float a, float b) { return std::fabs(a - aim) < std::fabs(b - aim); });
    std::vector<float> all;
    for (float tilt : guesses) {
        all.push_back(tilt);
    }
    all.insert(all.end(), rest.begin(), rest.end());
    std::vector<float> unique;
    for (float tilt : all) {
        if (std::none_of(unique.begin(), unique.end(),
                         [tilt](float u) { return std::fabs(u - tilt) < 0.01f; })) {
            unique.push_back(tilt);
        }
    }
    return unique;
}

// The path is a stack of landings. Progress pushes a node, an exhausted node first tries its
// fallbacks and is then popped, and its parent goes on with its next tilt. Success fills the
// winning script, path and landing count; failure leaves its reason in lostWhy_.
bool Search::depthFirst() {
    PlaySearch::Outcome first = play({false, TiltScript::build({}, {}), 0});
    bool died = false;
    std::optional<Landing> start = landingAt(first.result.events, 0, died);
    if (!start) {
        lostWhy_ = "the rider, dropped at the start, lands on no platform in the game";
        return false;
    }
    // Must be set before candidatesAt() is called, because guessesAt() shifts the route by it.
    spawnWorldX_ = start->x;
    std::vector<Node> path;
    path.push_back({*start, candidatesAt(*start)});
    int deepest = 0;
    Landing furthest = *start;
    while (!path.empty() && budgetLeft()) {
        // This reference dies when path grows, so both branches finish with node before they push
        // a child.
        Node& node = path.back();
        std::size_t k = path.size() - 1;
        if (node.next < node.candidates.size()) {
            float tilt = node.candidates[node.next++];
            std::string text = script(path, k, tilt);
            // The trial is read at landing k + 1; the limit of k + 2 keeps the run from being cut
            // short before it.
            PlaySearch::Outcome outcome = play({false, text, static_cast<int>(k) + 2});
            if (!outcome.result.ran) {
                lostWhy_ = "game: " + outcome.result.failure;
                return false;
            }
            std::optional<Landing> again =
                landingAt(outcome.result.events, static_cast<int>(k), died);
            // Scripts tie tilts to frames, so the prefix must bring the rider back to landing k at
            // the same frame. If it does not, the stored frames mean nothing and the search gives
            // up.
            if (!again || again->frame != node.at.frame) {
                lostWhy_ =
                    "the same input gave a different run (landing " + std::to_string(k) + ")";
                return false;
            }
            // Tested before the next landing is looked up, since a finishing run may have no
            // further landing.
            if (outcome.result.finished) {
                // Set before path is copied, so that winningPath_ carries the last tilt as well.
                node.chosen = tilt;
                proof_.winning = text;
                winningPath_ = path;
                proof_.landings = static_cast<int>(path.size()) + 1;
                return true;
            }
            std::optional<Landing> next =
                landingAt(outcome.result.events, static_cast<int>(k) + 1, died);
            if (!next) {
                // Only deaths that depend on the moment are kept for a retry after a bounce; other
                // tilts without a landing are dropped.
                if (died && worthWaitingFor(outcome.result.events)) {
                    node.timed.push_back(tilt);
                }
                continue;
            }
            // Only a higher group counts as progress. Landing on the same or a lower one is kept
            // as a way to let time pass.
            if (next->group > node.at.group) {
                node.chosen = tilt;
                Node child{*next, candidatesAt(*next)};
                path.push_back(std::move(child));
                deepest = std::max(deepest, static_cast<int>(path.size()));
                if (next->group > furthest.group) {
                    furthest = *next;
                }
            } else {
                node.fallbacks.emplace_back(tilt, *next);
            }
        } else if (node.nextFallback < std::min(node.fallbacks.size(), PlaySearch::MAX_FALLBACKS) &&
                   node.waits < PlaySearch::MAX_WAITS) {
            // Reached once every candidate of the node has been tried. The pair is copied, so it
            // stays valid when path grows.
            auto [tilt, next] = node.fallbacks[node.nextFallback++];
            node.chosen = tilt;
            // The tilts that failed by timing come first, then the guesses for the new landing. If
            // there are neither, the child has nothing to try and is popped on the next pass.
            std::vector<float> order = node.timed;
            for (float candidate : guessesAt(next)) {
                if (std::find(order.begin(), order.end(), candidate) == order.end()) {
                    order.push_back(candidate);
                }
            }
            Node child{next, order};
            child.waits = node.waits + 1;
            path.push_back(std::move(child));
        } else {
            path.pop_back();
        }
    }
    // When the built-in player has already finished, its landing count stays in place even if this
    // search fails.
    if (!proof_.finished) {
        proof_.landings = deepest;
    }
    lostWhy_ = path.empty() ? "the finish cannot be reached in the game (every tilt tried at " +
                                  std::to_string(deepest) + " landings)"
                            : "the finish was not reached in the game within " +
                                  std::to_string(hints_.budget) + " runs (" +
                                  std::to_string(deepest) + " landings deep)";
    lostWhy_ += "; furthest: group " + std::to_string(furthest.group) +
                " at x=" + std::to_string(static_cast<int>(std::floor(furthest.x / 16)));
    return false;
}

std::vector<std::pair<CoinPlace, float>> Search::missingCoins() const {
    // Tie the level's coins to the world by the shift that puts most of them on coins seen.
    std::map<int, int> votes;
    // The true shift collects a vote from each matching pair. Level coins at 10 and 50 seen at 18
    // and 58 vote for 8 twice and for -32 and 48 once each, so 8 wins.
    for (const CoinKey& coin : seen_) {
        for (const CoinPlace& place : hints_.coins) {
            ++votes[coin.first - static_cast<int>(std::lround(place.x))];
        }
    }
    // The spawn gives the shift only when there are no votes; on a tie the smallest shift wins, as
    // the map is ordered.
    int shift = static_cast<int>(std::lround(spawnWorldX_ - hints_.spawnX));
    int best = 0;
    for (const auto& [candidate, count] : votes) {
        if (count > best) {
            best = count;
            shift = candidate;
        }
    }
    std::vector<std::pair<CoinPlace, float>> missing;
    for (const CoinPlace& place : hints_.coins) {
        float x = place.x + static_cast<float>(shift);
        // Rounding of the key and the shift can add up to 1.5 units, which the limit of 2 absorbs.
        bool taken = std::any_of(seen_.begin(), seen_.end(), [x](const CoinKey& coin) {
            return std::fabs(static_cast<float>(coin.first) - x) < 2;
        });
        if (!taken) {
            missing.emplace_back(place, x);
        }
    }
    return missing;
}

// Varies the winning run near each missing coin: another tilt at one of the closest landings, then
// perhaps one short hop more. It needs winningPath_, and work on a coin ends as soon as any new
// coin turns up.
void Search::collectMissingCoins() {
    for (const auto& [place, coinX] : missingCoins()) {
        if (static_cast<int>(seen_.size()) >= expected_) {
            return;
        }
        std::vector<std::size_t> order(winningPath_.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::fabs(winningPath_[a].at.x - coinX) <
                   std::fabs(winningPath_[b].at.x - coinX);
        });
        order.resize(std::min<std::size_t>(order.size(), COIN_NODES));
        std::size_t before = seen_.size();
        for (std::size_t k : order) {
            for (float tilt : PlaySearch::spread()) {
                // This leaves only the tilt loop; the same test then ends the remaining landings
                // at their first tilt.
                if (seen_.size() > before || !budgetLeft()) {
                    break;
                }
                PlaySearch::Outcome outcome =
                    play({false, script(winningPath_, k, tilt), static_cast<int>(k) + 2});
                bool died = false;
                std::optional<Landing> next =
                    landingAt(outcome.result.events, static_cast<int>(k) + 1, died);
                if (seen_.size() > before || !next || std::fabs(next->x - coinX) > COIN_REACH) {
                    continue;
                }
                // Landed near the coin: one more jump from there, the short ones first.
                std::vector<Node> path(winningPath_.begin(),
                                       winningPath_.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                // script() reads the chosen tilt of every node before the last, so the changed
                // tilt has to be stored before the extra landing is added.
                path.back().chosen = tilt;
                // No candidates are needed here: script() uses only the landing's frame.
                path.push_back({*next, {}});
                for (float second : COIN_HOPS) {
                    if (seen_.size() > before || !budgetLeft()) {
                        break;
                    }
                    // The result is not needed, because play() has already recorded any coin.
                    play({false, script(path, k + 1, second), static_cast<int>(k) + 3});
                }
            }
        }
    }
}

// Plays the winning script again without a landing limit, the way replay() will run it later, and
// fails the proof if it no longer finishes.
void Search::chooseCoinScripts() {
    PlaySearch::Outcome winning = play({false, proof_.winning, -1});
    std::set<CoinKey> covered;
    for (const PlayEvent& event : winning.result.events) {
        if (event.kind == PlayEvent::Kind::COIN) {
            covered.insert(coinKey(event));
        }
    }
    if (!winning.result.finished) {
        proof_.finished = false;
        proof_.failure = "the winning script did not finish the level when played again";
        return;
    }
    // Keeps a run only if it adds to what is covered so far. If the winning run takes A and B, a
    // run with A is skipped and one with A and C is kept.
    for (const PlaySearch::Outcome& run : coinRuns_) {
        bool adds = false;
        for (const PlayEvent& event : run.result.events) {
            if (event.kind == PlayEvent::Kind::COIN && covered.insert(coinKey(event)).second) {
                adds = true;
            }
        }
        if (adds) {
            proof_.coinScripts.push_back(run.script);
        }
    }
}

// Callers must judge the proof by its failure text: finished can be true while coins are still
// missing.
PlaySearch::Proof Search::run() {
    PlaySearch::Outcome autoplay = play({true, {}, -1});
    // Stored before any search, since guessesAt() reads the built-in player's landings and
    // launches from here.
    autoplayEvents_ = autoplay.result.events;
    if (!autoplay.result.ran) {
        proof_.failure = "game: " + autoplay.result.failure;
        return proof_;
    }
    if (autoplay.result.finished) {
        proof_.finished = true;
        proof_.byAutoplay = true;
        // The trial had no script of its own; the outcome carries the input recorded while the
        // built-in player ran.
        proof_.winning = autoplay.script;
        for (const PlayEvent& event : autoplay.result.events) {
            proof_.landings += event.kind == PlayEvent::Kind::LAND ? 1 : 0;
        }
    }
    if (!proof_.finished) {
        proof_.finished = depthFirst();
    }
    if (!proof_.finished) {
        proof_.failure = lostWhy_;
        proof_.coins = static_cast<int>(seen_.size());
        return proof_;
    }
    if (static_cast<int>(seen_.size()) < expected_ && !winningPath_.empty()) {
        collectMissingCoins();
    }
    if (static_cast<int>(seen_.size()) < expected_ && winningPath_.empty()) {
        // The built-in player's finish gives no landings of our own to search from.
        if (depthFirst()) {
            // depthFirst() has replaced the winning script and the landing count with its own, so
            // the flag has to follow. Had it failed, the built-in player's finish would still
            // stand.
            proof_.byAutoplay = false;
            collectMissingCoins();
        }
    }
    chooseCoinScripts();
    // Counted after the last replay, which also goes through play() and may add to seen_.
    proof_.coins = static_cast<int>(seen_.size());
    if (proof_.failure.empty() && proof_.coins != expected_) {
        proof_.failure = "only " + std::to_string(proof_.coins) + " of " +
                         std::to_string(expected_) + " coins were taken in any run of the game";
        std::string cells;
        for (const auto& [place, x] : missingCoins()) {
            cells += (cells.empty() ? "" : ", ") + std::string("x=") + std::to_string(place.cellX) +
                     " y=" + std::to_string(place.cellY);
        }
        if (!cells.empty()) {
            proof_.failure += " (missed: the coin at " + cells + ")";
        }
    }
    return proof_;
}

} // namespace

// Gives 0, -5, 5, -7.5, 7.5 up to -30, 30, which makes 23 tilts. The first step lies just beyond
// the dead zone.
std::vector<float> PlaySearch::spread() {
    std::vector<float> tilts{0};
    for (float t = 5; t <= 30.01f; t += 2.5f) {
        tilts.push_back(-t);
        tilts.push_back(t);
    }
    return tilts;
}

PlaySearch::Proof PlaySearch::search(const Runner& runner, const Hints& hints, int expectedCoins) {
    return Search(runner, hints, expectedCoins).run();
}

// The first script must finish the level; the later ones only add coins and may end in any way. An
// empty list fails as unfinished, and a run that did not start ends the replay at once.
PlaySearch::Proof PlaySearch::replay(const Runner& runner, const std::vector<std::string>& scripts,
                                     int expectedCoins) {
    Proof proof;
    std::set<CoinKey> coins;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        Outcome outcome = runner({false, scripts[i], -1});
        ++proof.runs;
        if (!outcome.result.ran) {
            proof.failure = "game: " + outcome.result.failure;
            return proof;
        }
        for (const PlayEvent& event : outcome.result.events) {
            if (event.kind == PlayEvent::Kind::COIN) {
                coins.insert(coinKey(event));
            }
            // Landings are counted for the finishing script alone.
            proof.landings += i == 0 && event.kind == PlayEvent::Kind::LAND ? 1 : 0;
        }
        if (i == 0) {
            proof.finished = outcome.result.finished;
            proof.winning = scripts[i];
        } else {
            proof.coinScripts.push_back(scripts[i]);
        }
    }
    proof.coins = static_cast<int>(coins.size());
    if (!proof.finished) {
        proof.failure = "the stored script does not finish the level";
    } else if (proof.coins != expectedCoins) {
        proof.failure = "the stored scripts take " + std::to_string(proof.coins) + " of " +
                        std::to_string(expectedCoins) + " coins";
    }
    return proof;
}

PlaySearch::Runner PlaySearch::gameRunner(const std::string& game, const std::string& levelFile,
                                          int levelNumber) {
    // The strings are captured by value, so the runner does not depend on the caller's arguments
    // staying alive.
    return [game, levelFile, levelNumber](const Trial& trial) {
        GameRun::Request request;
        request.levelFile = levelFile;
        request.levelNumber = levelNumber;
        request.frames = PLAY_FRAMES;
        request.autoplay = trial.autoplay;
        std::string scriptFile = GameRun::freshFile(".input");
        if (trial.autoplay) {
            request.recordFile = scriptFile;
        } else {
            // The temporary stream closes at the end of this statement, so the script is fully
            // written before the game opens it.
            std::ofstream(scriptFile) << trial.script;
            request.inputFile = scriptFile;
        }
        int stopAt = trial.stopAtLanding;
        // A finish or a death stops the run in any case. A negative limit means no stop at
        // landings; a limit of 2 stops once events holds three of them.
        request.stopAfter = [stopAt](const PlayEvent& event, const std::vector<PlayEvent>& events) {
            if (event.kind == PlayEvent::Kind::FINISH || event.kind == PlayEvent::Kind::DEATH) {
                return true;
            }
            if (event.kind != PlayEvent::Kind::LAND || stopAt < 0) {
                return false;
            }
            return std::count_if(events.begin(), events.end(), [](const PlayEvent& e) {
                       return e.kind == PlayEvent::Kind::LAND;
                   }) > stopAt;
        };
        Outcome outcome{GameRun::run(game, request), trial.script};
        if (trial.autoplay) {
            // The recording can be read only after the run and before the file is removed below.
            std::ifstream in(scriptFile);
            outcome.script.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::error_code error;
        std::filesystem::remove(scriptFile, error);
        return outcome;
    };
}

} // namespace levelcheck
