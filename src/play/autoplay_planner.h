#pragma once

#include "engine/core/vec.h"
#include "play/autoplay_flight.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace skyhop {

// The built-in player's choice of a launch. It flies every tilt against the boxes around the
// rider, keeps the launches after which the rider is safe until its next one, prefers those that
// move on to a later group (or get nearer it on the same one), leave room on both sides, are
// robust to a slightly different tilt and from where a further jump works, and otherwise waits by
// bouncing in place. The work comes in small slices, so that no frame carries all of it.
class AutoplayPlanner {
public:
    // Where the rider is when it plans: the tip at the coming launch, how many fixed steps away
    // that launch is, the group it stands on and how many times in a row it has waited there.
    struct Situation {
        engine::Vec2 tip;
        int stepsToLaunch = 0;
        int group = 0;
        int waits = 0;
        bool pad = false;
    };
    // The chosen launch: its tilt, whether it lands on a later group, or nearer to one.
    struct Choice {
        float tilt = 0;
        bool found = false;
        bool movesOn = false;
        bool advances = false;
    };

    // Consecutive waits after which moving on, even riskily, wins over waiting once more.
    static constexpr int PATIENCE = 3;
    // Tilts flown at a landing, and the coarser ones flown from a promising landing spot.
    static constexpr float TILT_STEP = 0.5f;
    static constexpr float ONWARD_TILT_STEP = 3;
    // Landing spots looked beyond.
    static constexpr std::size_t ONWARD_CANDIDATES = 5;
    // Flights a slice may fly.
    static constexpr int SLICE_FLIGHTS = 16;

    // Starts a new choice.
    void begin(std::vector<AutoplayFlight::Box> boxes, const Situation& situation, float gravity);
    // Does one slice of the work; true once the choice is made.
    bool advance(int flights = SLICE_FLIGHTS);
    bool done() const { return phase_ == Phase::DONE; }
    const Choice& choice() const { return choice_; }

    // The whole choice at once.
    static Choice choose(std::vector<AutoplayFlight::Box> boxes, const Situation& situation,
                         float gravity);

    // One launch flown: where it lands, and whether the rider is safe there until its next
    // launch (and while it waits for this one).
    struct Flown {
        float tilt = 0;
        AutoplayFlight::Outcome outcome;
        int group = -1;
        bool safe = false;
        // Fixed steps from now to the landing.
        int landsAt = 0;
    };
    static Flown flyOne(const std::vector<AutoplayFlight::Box>& boxes, engine::Vec2 tip, float tilt,
                        int stepsToLaunch, bool pad, float gravity);

private:
    enum class Phase { IDLE, FLY, SCORE, ONWARD, DONE };
    struct Scored {
        std::size_t index = 0;
        float score = 0;
    };

    void score();
    // Whether the coarse tilt of this index moves on safely from the landing spot.
    bool onwardJump(const Flown& from, int tiltIndex) const;
    void finish();
    float advanceOf(const Flown& f) const;

    std::vector<AutoplayFlight::Box> boxes_;
    Situation situation_;
    float gravity_ = 0;
    Phase phase_ = Phase::IDLE;
    std::vector<Flown> flown_;
    std::vector<Scored> scored_;
    // The landing spot looked beyond, the tilt flown next from it and the ones that worked.
    std::size_t onward_ = 0;
    int onwardTilt_ = 0;
    int onwardCount_ = 0;
    std::optional<float> ahead_;
    Choice choice_;
};

} // namespace skyhop
