/*
 * Turns each landing into one planned tilt and then into finger movement. While the character
 * compresses, update starts a plan from a predicted launch point, advances it over the following
 * frames and stores the resulting tilt; when the planner finds nothing, a simpler aim at the next
 * group takes its place. Steering runs after this in the same update and compares the stored tilt
 * with the character's current one. The flight simulation near the top serves that simpler aim.
 */
#include "play/autoplay.h"

#include "elements/conveyor_platform.h"
#include "elements/walker.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_event.h"
#include "engine/render/camera.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/autoplay_scan.h"
#include "play/carrying_platform.h"
#include "play/character.h"
#include "play/game_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skyhop {
namespace {

// The flight is followed as the physics moves the rider: the speed first, then the place.
constexpr float STEP = 0.02f;
// A flight is followed for at most this many fixed steps.
constexpr int MAX_FLIGHT_STEPS = 500;
// Tilts closer than this count as reached.
constexpr float TILT_TOLERANCE = 0.01f;
// In the last steps of a compression an unfinished plan is finished at once.
constexpr int LATE_STEPS = 2;
// The compression step from which the plan starts.
constexpr int PLAN_START = 2;

// Where a flight comes down through the target's top, and how high it passes over the near
// edge of the target; each read by straight lines between the fixed steps.
struct Flight {
    std::optional<float> landing;
    std::optional<float> heightAtEdge;
};

// A landing counts only after the path has been above top, so a tip starting level with or below
// it must rise past it first. The edge is tested before the landing, so a crossing within the
// final step is still recorded; one beyond the landing stays empty.
Flight fly(engine::Vec2 tip, float tiltDegrees, float top, float gravity, float edgeX) {
    engine::Vec2 v = Character::launchVelocity(tiltDegrees * engine::DEG2RAD);
    engine::Vec2 p = tip;
    Flight flight;
    bool above = p.y > top;
    for (int i = 0; i < MAX_FLIGHT_STEPS; ++i) {
        // Gravity is added and the fall speed capped before the move; another order would shift
        // every predicted landing.
        v.y += gravity * STEP;
        if (v.y < -Character::MAX_FALL_SPEED) {
            v.y = -Character::MAX_FALL_SPEED;
        }
        engine::Vec2 next = p + v * STEP;
        // The product is zero or negative when the two positions lie on opposite sides of the edge
        // or touch it. Excluding equal x values avoids a division by zero in a vertical flight.
        bool crossesEdge = (p.x - edgeX) * (next.x - edgeX) <= 0 && next.x != p.x;
        if (crossesEdge && !flight.heightAtEdge) {
            float f = (edgeX - p.x) / (next.x - p.x);
            flight.heightAtEdge = p.y + (next.y - p.y) * f;
        }
        if (next.y > top) {
            above = true;
        } else if (above && v.y < 0) {
            // The divisor is positive here, since p.y is above top and next.y is not. Falling from
            // 6 to 2 past a top of 4 gives f = 0.5, halfway along the step.
            float f = (p.y - top) / (p.y - next.y);
            flight.landing = p.x + (next.x - p.x) * f;
            return flight;
        }
        p = next;
    }
    return flight;
}

} // namespace

std::optional<float> Autoplay::landingX(engine::Vec2 tip, float tiltDegrees, float top,
                                        float gravity) {
    // The edge argument has no influence on the landing, so the tip's own x fills it.
    return fly(tip, tiltDegrees, top, gravity, tip.x).landing;
}

// Tries the tilts from one limit to the other and keeps the lowest score, which is the distance
// between landing and aim. If no flight lands, the initial 0 is returned.
float Autoplay::chooseTilt(engine::Vec2 tip, const Target& target, float gravity) {
    float aim = (target.left + target.right) / 2;
    bool rightwards = aim >= tip.x;
    float nearEdge = rightwards ? target.left - EDGE_CLEARANCE : target.right + EDGE_CLEARANCE;
    // The edge matters only if it still lies ahead. With the tip at 100 and a target from 140 to
    // 200, the widened edge is at 130 and must be cleared; from a tip at 135 it is already behind.
    bool edgeBetween = rightwards ? nearEdge > tip.x : nearEdge < tip.x;
    float best = 0;
    float bestScore = std::numeric_limits<float>::infinity();
    for (float tilt = -Character::MAX_ANGLE; tilt <= Character::MAX_ANGLE + 0.001f;
         tilt += TILT_STEP) {
        Flight flight = fly(tip, tilt, target.top, gravity, nearEdge);
        if (!flight.landing) {
            continue;
        }
        float score = std::fabs(*flight.landing - aim);
        bool clipsEdge = edgeBetween && flight.heightAtEdge && *flight.heightAtEdge < target.top;
        if (clipsEdge) {
            // The penalty outweighs ordinary misses, so a flight that clips the edge wins only
            // when the clear ones are far worse or absent.
            score += 1000;
        }
        // Scores within 0.001 count as equal, and the smaller tilt then wins.
        if (score < bestScore - 0.001f ||
            (std::fabs(score - bestScore) <= 0.001f && std::fabs(tilt) < std::fabs(best))) {
            best = tilt;
            bestScore = score;
        }
    }
    return best;
}

float Autoplay::screenWidth() const {
    const auto* platform = world().service<engine::Platform>();
    return platform && platform->screenWidth() > 0
               ? static_cast<float>(platform->screenWidth())
               : static_cast<float>(engine::Camera::DEFAULT_SCREEN_WIDTH);
}

float Autoplay::screenHeight() const {
    const auto* platform = world().service<engine::Platform>();
    return platform && platform->screenHeight() > 0
               ? static_cast<float>(platform->screenHeight())
               : static_cast<float>(engine::Camera::DEFAULT_SCREEN_HEIGHT);
}

void Autoplay::press(float x) {
    if (auto* input = world().service<engine::Input>()) {
        input->handle({engine::PlatformEvent::Type::PointerDown, x, screenHeight() / 2});
    }
    pressed_ = true;
    fingerX_ = x;
}

void Autoplay::moveTo(float x) {
    if (auto* input = world().service<engine::Input>()) {
        input->handle({engine::PlatformEvent::Type::PointerMove, x, screenHeight() / 2});
    }
    fingerX_ = x;
}

// Harmless to repeat: without a finger down no event is sent. The lift happens at the last x given
// to press or moveTo.
void Autoplay::release() {
    if (!pressed_) {
        return;
    }
    if (auto* input = world().service<engine::Input>()) {
        input->handle({engine::PlatformEvent::Type::PointerUp, fingerX_, screenHeight() / 2});
    }
    pressed_ = false;
}

void Autoplay::update() {
    const Character* character = gameObject().getComponent<Character>();
    if (!character) {
        return;
    }
    // Leaving early keeps the plan and the wanted tilt as they are; only the finger is lifted.
    if (character->deadTimer > 0 || character->finishTimer > 0) {
        release();
        return;
    }
    int t = character->prepareJumpTimer;
    if (t == 0) {
        // planning_ is still set only in the first update after the compression, so the tilt is
        // reset to upright once per launch.
        if (planning_ && character->jumpTimer > 0) {
            wantedTilt_ = 0;
        }
        planning_ = false;
    } else if (!planning_) {
        // The landing's own step is busy with the landing: the look around waits a step.
        if (t >= PLAN_START) {
            startPlan(*character);
            planning_ = true;
        }
    } else if (!planner_.done()) {
        // The launch must not come before the choice: the last frames finish it whole.
        bool late = t >= Character::COMPRESSION_END - LATE_STEPS;
        planner_.advance(late ? std::numeric_limits<int>::max() : AutoplayPlanner::SLICE_FLIGHTS);
        if (planner_.done()) {
            finishPlan(*character);
        }
    }
    steer(*character);
}

float Autoplay::gravity(const Character& character) const {
    float g = -9.81f * engine::PhysicsWorld::UNITS_PER_METRE;
    if (const auto* physics = world().service<engine::PhysicsWorld>()) {
        g = physics->gravity().y;
    }
    if (character.body) {
        g *= character.body->gravityScale();
    }
    return g;
}

// Predicts where the tip will be at launch instead of using its present place, because the ground
// may carry or lower it until then. A drift of 0.5 per step over 8 steps moves the tip 4 units.
void Autoplay::startPlan(const Character& character) {
    AutoplayPlanner::Situation situation;
    // At least one step remains, even if the timer has reached the end of the compression.
    situation.stepsToLaunch = std::max(1, Character::COMPRESSION_END - character.prepareJumpTimer);
    float drift = 0;
    if (const auto* moving =
            dynamic_cast<const CarryingPlatform*>(character.movingPlatform.get())) {
        drift = moving->riderDriftX();
    } else if (character.conveyorPlatform) {
        drift = character.conveyorPlatform->movingSpeed;
    }
    // A stomped walker lowers the pinned tip with it in the first steps of the stomp.
    float sink = 0;
    if (character.stomping) {
        // Counts the sinking steps still to come: at timer 2 one is already done, leaving
        // STOMP_SINK - 1. Once the sinking is over the result would turn negative, hence the clamp
        // to 0.
        int left = Walker::STOMP_SINK - (character.prepareJumpTimer - 1);
        sink = Walker::SINK_STEP * static_cast<float>(std::max(0, left));
    }
    situation.tip = character.tipLockedPosition.xy() +
                    engine::Vec2{drift * static_cast<float>(situation.stepsToLaunch), -sink};
    situation.group = character.indexTileGroup;
    situation.pad = character.nextJumpIsPad;
    situation.waits = waits_;
    std::vector<engine::GameObject*> chunks;
    if (const GameController* controller = GameController::instance) {
        for (const engine::Ref<LevelController>& chunk : controller->levels) {
            if (chunk) {
                chunks.push_back(&chunk->gameObject());
            }
        }
    }
    // This frame carries the look around; the flights start in the next one.
    planner_.begin(AutoplayScan::scan(world(), chunks, situation.tip, situation.group), situation,
                   gravity(character));
}

void Autoplay::finishPlan(const Character& character) {
    const AutoplayPlanner::Choice& choice = planner_.choice();
    const GameController* controller = GameController::instance;
    if (choice.found) {
        wantedTilt_ = choice.tilt;
        // Counts landings in a row whose choice made no progress, and the next plan receives the
        // count. The fallback leaves it unchanged.
        waits_ = choice.movesOn || choice.advances ? 0 : waits_ + 1;
    } else {
        wantedTilt_ = controller ? fallbackTilt(character, *controller, gravity(character)) : 0;
    }
}

float Autoplay::fallbackTilt(const Character& character, const GameController& controller,
                             float g) const {
    // An index of -1 leads to group 0. Anything lower would wrap to a huge unsigned value, and the
    // last group has no successor; both cases give an upright tilt.
    std::size_t next = static_cast<std::size_t>(character.indexTileGroup + 1);
    if (character.indexTileGroup < -1 || next >= controller.tileGroups.size()) {
        return 0;
    }
    const Tile* group = controller.tileGroups[next].get();
    engine::GameObject* first = group ? group->go.get() : nullptr;
    if (!first) {
        return 0;
    }
    engine::Vec3 at = first->position();
    // The first tile's x serves as the left end, at 16 units a cell: x = 100 and a width of 3 give
    // 100 to 148.
    Target target{at.x, at.x + 16 * static_cast<float>(group->groupWidth), at.y};
    return chooseTilt(character.tipLockedPosition.xy(), target, g);
}

// Does one finger action per frame at most. A press or a lift uses up the frame, so dragging
// resumes in a later one.
void Autoplay::steer(const Character& character) {
    float width = screenWidth();
    float difference = wantedTilt_ - character.lockedAngle;
    if (!pressed_) {
        press(width / 2);
        return;
    }
    if (std::fabs(difference) <= TILT_TOLERANCE) {
        return;
    }
    // Converts the missing tilt into finger travel, where a drag across the full width is worth
    // DRAG_FACTOR. On a screen 1000 wide, a tenth of that factor moves the finger by 100.
    float x = fingerX_ + difference / Character::DRAG_FACTOR * width;
    // At a width of 1000 the finger stays between 50 and 950. Past that it is lifted, and the next
    // steering call puts it down in the middle with room to drag again.
    if (x < width * FINGER_MARGIN || x > width * (1 - FINGER_MARGIN)) {
        release();
        return;
    }
    moveTo(x);
}

} // namespace skyhop
