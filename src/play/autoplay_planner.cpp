/*
 * Picks the tilt for the next launch by simulating every tilt in the range, scoring the ones that
 * end safely and looking one jump further from the best few. begin() stores the boxes and the
 * situation and resets all progress; repeated advance() calls then walk the phases FLY, SCORE,
 * ONWARD and DONE, spending a budget of flights so that the work can be spread over several calls.
 * Results pass through flown_, one entry per tilt in order, and scored_, which refers back into
 * flown_ by index. choose() runs the same phases to the end in one call.
 */
#include "play/autoplay_planner.h"

#include "play/character.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skyhop {
namespace {

using Box = AutoplayFlight::Box;

// Neighbouring tilts within this many steps that land on the same group make a launch robust.
constexpr int ROBUST_NEIGHBOURS = 4;
// Room on the landing group beyond which more does not count.
constexpr float ENOUGH_ROOM = 20;
// A landing on the same group counts as waiting unless it gets at least this much nearer the next
// group; more than MAX_ADVANCE nearer counts no more.
constexpr float MIN_ADVANCE = 8;
constexpr float MAX_ADVANCE = 150;
// Score weights: moving on beats waiting, a working further jump beats everything but moving on,
// a walker's head is a last resort.
constexpr float MOVES_ON = 2000;
constexpr float WAITS = 1000;
constexpr float ONWARD = 1500;
constexpr float ON_A_WALKER = 600;
// Going back to an earlier group is a last resort; waiting on a falling group lets it sink
// towards its drop.
constexpr float GOES_BACK = 100;
constexpr float SINKS = 500;
constexpr float PER_SKIPPED_GROUP = 30;

// Landings on the same group as this box at the same height form its landing surface.
std::pair<float, float> surfaceAround(const std::vector<Box>& boxes, const Box& landed, int when) {
    Box self = landed.at(when);
    float left = self.left;
    float right = self.right;
    // Group -1 means no group, so boxes sharing it are unrelated and the box's own sides are the
    // whole surface.
    if (landed.group < 0) {
        return {left, right};
    }
    for (const Box& other : boxes) {
        if (other.group != landed.group || other.avoid ||
            other.kind == AutoplayFlight::Kind::DEADLY ||
            std::fabs(other.landTop - landed.landTop) > 1) {
            continue;
        }
        Box o = other.at(when);
        left = std::min(left, o.left);
        right = std::max(right, o.right);
    }
    return {left, right};
}

int tiltCount(float step) {
    // Both ends of the range count, hence the +1. The 0.001 keeps a quotient that rounding left
    // just under a whole number from losing the last tilt: 119.9999 still gives 121.
    return static_cast<int>(std::floor(2 * Character::MAX_ANGLE / step + 0.001f)) + 1;
}

float tiltAt(int i, float step) {
    return -Character::MAX_ANGLE + static_cast<float>(i) * step;
}

} // namespace

AutoplayPlanner::Flown AutoplayPlanner::flyOne(const std::vector<Box>& boxes, engine::Vec2 tip,
                                               float tilt, int stepsToLaunch, bool pad,
                                               float gravity) {
    Flown f;
    f.tilt = tilt;
    // A hit during the wait returns the default result, with safe false and group -1, and no
    // flight is flown.
    if (AutoplayFlight::hitWhilePinned(boxes, tip, tilt, -1, 0, stepsToLaunch)) {
        return f;
    }
    f.outcome = AutoplayFlight::fly(boxes, {tip, tilt, stepsToLaunch, pad}, gravity);
    if (!f.outcome.landed) {
        return f;
    }
    const Box& landed = boxes[static_cast<std::size_t>(f.outcome.box)];
    f.group = landed.group;
    // Flight step 1 is the launch step itself, hence the -1: a launch 10 steps away that lands on
    // flight step 30 lands 39 steps from now.
    f.landsAt = stepsToLaunch + f.outcome.steps - 1;
    // The end of the range is exclusive, so the 19 compression steps plus 2 check landsAt up to
    // landsAt + 20, the step on which onwardJump() launches again.
    f.safe =
        !AutoplayFlight::hitWhilePinned(boxes, f.outcome.tip, 0, f.outcome.box, f.landsAt,
                                        f.landsAt + AutoplayFlight::COMPRESSION_STEPS + 2, true);
    return f;
}

void AutoplayPlanner::begin(std::vector<Box> boxes, const Situation& situation, float gravity) {
    boxes_ = std::move(boxes);
    situation_ = situation;
    gravity_ = gravity;
    flown_.clear();
    scored_.clear();
    onward_ = 0;
    onwardTilt_ = 0;
    onwardCount_ = 0;
    choice_ = {};
    ahead_.reset();
    // The middle of the nearest later group: a landing on the same group counts by how much
    // closer to it it gets.
    int aheadGroup = std::numeric_limits<int>::max();
    // Finds the lowest group above the current one, whatever the order of the boxes: from group 4,
    // boxes of groups 7, 5 and 6 leave 5. The first usable box of that group sets the height of
    // the surface measured.
    for (const Box& b : boxes_) {
        if (b.group > situation_.group && b.group < aheadGroup && !b.avoid &&
            b.kind != AutoplayFlight::Kind::DEADLY) {
            aheadGroup = b.group;
            auto [left, right] = surfaceAround(boxes_, b, 0);
            ahead_ = (left + right) / 2;
        }
    }
    phase_ = Phase::FLY;
}

// Only simulated launches use up the budget; scoring and finishing are free. Before begin() the
// phase is IDLE and this returns false without doing anything.
bool AutoplayPlanner::advance(int flights) {
    while (flights > 0 && phase_ != Phase::DONE && phase_ != Phase::IDLE) {
        switch (phase_) {
        case Phase::FLY: {
            int total = tiltCount(TILT_STEP);
            int i = static_cast<int>(flown_.size());
            // The next tilt index is the size of flown_, so failed flights must be stored too:
            // score() relies on adjacent entries being adjacent tilts.
            flown_.push_back(flyOne(boxes_, situation_.tip, tiltAt(i, TILT_STEP),
                                    situation_.stepsToLaunch, situation_.pad, gravity_));
            --flights;
            if (i + 1 == total) {
                phase_ = Phase::SCORE;
            }
            break;
        }
        case Phase::SCORE:
            score();
            phase_ = Phase::ONWARD;
            break;
        case Phase::ONWARD:
            // Also reached at once when no launch was safe, as scored_ is then empty.
            if (onward_ >= std::min(scored_.size(), ONWARD_CANDIDATES)) {
                finish();
                break;
            }
            if (onwardJump(flown_[scored_[onward_].index], onwardTilt_)) {
                ++onwardCount_;
            }
            --flights;
            if (++onwardTilt_ == tiltCount(ONWARD_TILT_STEP)) {
                if (onwardCount_ > 0) {
                    // One working tilt adds 1510, three add 1530, and ten or more add 1600.
                    scored_[onward_].score +=
                        ONWARD + 10.0f * static_cast<float>(std::min(onwardCount_, 10));
                }
                ++onward_;
                onwardTilt_ = 0;
                onwardCount_ = 0;
            }
            break;
        case Phase::IDLE:
        case Phase::DONE:
            break;
        }
    }
    return done();
}

AutoplayPlanner::Choice AutoplayPlanner::choose(std::vector<Box> boxes, const Situation& situation,
                                                float gravity) {
    AutoplayPlanner planner;
    planner.begin(std::move(boxes), situation, gravity);
    while (!planner.advance(std::numeric_limits<int>::max())) {
    }
    return planner.choice();
}

float AutoplayPlanner::advanceOf(const Flown& f) const {
    if (!ahead_) {
        return 0;
    }
    // Positive when the landing is nearer sideways: from 100 towards 300, landing at 140 gives 200
    // - 160 = 40.
    return std::fabs(situation_.tip.x - *ahead_) - std::fabs(f.outcome.tip.x - *ahead_);
}

void AutoplayPlanner::score() {
    for (std::size_t i = 0; i < flown_.size(); ++i) {
        const Flown& f = flown_[i];
        // Only a landed flight can be safe, so the box index used below is valid.
        if (!f.safe) {
            continue;
        }
        const Box& landed = boxes_[static_cast<std::size_t>(f.outcome.box)];
        bool movesOn = f.group > situation_.group;
        float score = MOVES_ON;
        if (f.group < situation_.group) {
            score = GOES_BACK;
        } else if (!movesOn) {
            float advance = advanceOf(f);
            bool stuck = situation_.waits >= PATIENCE && advance < MIN_ADVANCE;
            // Landing 40 nearer scores 1080, and the cap is 1300. Once stuck, the base is 0, so
            // even the full onward bonus of 1600 stays below the 2000 for moving on.
            score = stuck ? 0.0f : WAITS + 2 * std::clamp(advance, 0.0f, MAX_ADVANCE);
            if (landed.sinkAfterLaunch > 0) {
                score -= SINKS;
            }
        }
        auto [left, right] = surfaceAround(boxes_, landed, f.landsAt);
        // The smaller distance to either edge counts, at the step of the landing, because the
        // surface may have moved since now.
        float room = std::min(f.outcome.tip.x - left, right - f.outcome.tip.x);
        score += 4 * std::clamp(room, 0.0f, ENOUGH_ROOM);
        int robust = 0;
        // Four neighbours each side at 0.5 degrees cover 2 degrees either way, worth up to 64
        // points. Tilts at the ends of the range have fewer neighbours.
        for (int d = -ROBUST_NEIGHBOURS; d <= ROBUST_NEIGHBOURS; ++d) {
            auto j = static_cast<std::ptrdiff_t>(i) + d;
            if (d != 0 && j >= 0 && j < static_cast<std::ptrdiff_t>(flown_.size()) &&
                flown_[static_cast<std::size_t>(j)].safe &&
                flown_[static_cast<std::size_t>(j)].group == f.group) {
                ++robust;
            }
        }
        score += 8 * static_cast<float>(robust);
        if (movesOn) {
            // Going from group 4 to 7 skips two groups and costs 60.
            score -= PER_SKIPPED_GROUP * static_cast<float>(f.group - situation_.group - 1);
        } else {
            score -= 0.2f * std::fabs(f.tilt);
        }
        if (landed.avoid) {
            score -= ON_A_WALKER;
        }
        scored_.push_back({i, score});
    }
    // The order decides which candidates ONWARD looks beyond. Ties go to the lower index because
    // std::sort does not keep equal elements in order.
    std::sort(scored_.begin(), scored_.end(), [](const Scored& a, const Scored& b) {
        return a.score > b.score || (a.score == b.score && a.index < b.index);
    });
}

bool AutoplayPlanner::onwardJump(const Flown& from, int tiltIndex) const {
    Flown next = flyOne(boxes_, from.outcome.tip, tiltAt(tiltIndex, ONWARD_TILT_STEP),
                        from.landsAt + AutoplayFlight::COMPRESSION_STEPS + 1, false, gravity_);
    // Progress is measured from the group landed on, not from the one the rider stands on now.
    return next.safe && next.group > from.group;
}

void AutoplayPlanner::finish() {
    phase_ = Phase::DONE;
    // The onward bonuses came after the sort, so the best must be searched for again. Later
    // entries cannot win: they scored no higher than these before the bonuses, which only add.
    std::size_t looked = std::min(scored_.size(), ONWARD_CANDIDATES);
    const Scored* best = nullptr;
    for (std::size_t k = 0; k < looked; ++k) {
        if (!best || scored_[k].score > best->score) {
            best = &scored_[k];
        }
    }
    // With no candidate, choice_ keeps the defaults from begin() and found stays false.
    if (!best) {
        return;
    }
    const Flown& f = flown_[best->index];
    choice_.tilt = f.tilt;
    choice_.found = true;
    choice_.movesOn = f.group > situation_.group;
    choice_.advances = !choice_.movesOn && advanceOf(f) >= MIN_ADVANCE;
}

} // namespace skyhop
