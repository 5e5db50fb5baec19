#include "play/autoplay_flight.h"

#include "play/character.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace skyhop {
namespace {

// A touch counts once the outline reaches this far into a box, so that resting on a top is none.
constexpr float PENETRATION = 0.05f;
// Landing contacts this soon after a launch start no compression: the flight goes on.
constexpr int EARLY_CONTACT_STEPS = Character::EARLY_CONTACT_STEPS;
// A flight that has fallen this far below the lowest box seen will land nowhere.
constexpr float FALL_LIMIT = 200;
// Halvings of a step that find where within it a touch begins.
constexpr int TOUCH_SEARCH = 6;
// Circles along the stick, as distances from the tip; together they cover it.
constexpr std::array<float, 5> STICK_CIRCLES{3, 9.5f, 16, 22.5f, 29};

engine::Vec2 axis(float tiltDegrees) {
    float r = tiltDegrees * engine::DEG2RAD;
    return {-std::sin(r), std::cos(r)};
}

bool circleInBox(const AutoplayFlight::Box& box, engine::Vec2 c, float radius) {
    float nx = std::clamp(c.x, box.left, box.right);
    float ny = std::clamp(c.y, box.bottom, box.top);
    float dx = c.x - nx;
    float dy = c.y - ny;
    float reach = radius - PENETRATION;
    if (reach <= 0) {
        return c.x > box.left + PENETRATION && c.x < box.right - PENETRATION &&
               c.y > box.bottom + PENETRATION && c.y < box.top - PENETRATION;
    }
    return dx * dx + dy * dy < reach * reach;
}

// Height of the body's circle above the tip, `t` steps into a flight, as the flight animation
// raises and lowers the rider.
float bodyHeightAt(int t) {
    if (t <= 12) {
        return 20.0f + 13.0f + static_cast<float>(t);
    }
    if (t <= 32) {
        return 45.0f + 0.15f * static_cast<float>(t - 12);
    }
    if (t <= 37) {
        return AutoplayFlight::BODY_HEIGHT;
    }
    return std::max(AutoplayFlight::BODY_REST_HEIGHT,
                    AutoplayFlight::BODY_HEIGHT - 0.15f * static_cast<float>(t - 37));
}

// Whether a touch of this box lands at all, or is passed through.
bool solidFor(const AutoplayFlight::Box& box, engine::Vec2 tip, float vy) {
    if (box.kind != AutoplayFlight::Kind::FROM_ABOVE) {
        return true;
    }
    return tip.y >= box.landTop - box.margin && vy <= 0;
}

// The outline along the stick's axis u (a unit vector from the tip upwards).
bool touchesAlong(const AutoplayFlight::Box& box, engine::Vec2 tip, engine::Vec2 u,
                  float bodyHeight, float bodyRadius) {
    float reach = std::max(bodyHeight, AutoplayFlight::STICK_LENGTH) + bodyRadius;
    float lowest = std::min(tip.y, tip.y + u.y * reach);
    float highest = std::max(tip.y, tip.y + u.y * reach);
    float west = std::min(tip.x, tip.x + u.x * reach) - bodyRadius;
    float east = std::max(tip.x, tip.x + u.x * reach) + bodyRadius;
    if (highest + bodyRadius < box.bottom || lowest - bodyRadius > box.top || east < box.left ||
        west > box.right) {
        return false;
    }
    if (circleInBox(box, tip, 0)) {
        return true;
    }
    for (float d : STICK_CIRCLES) {
        if (circleInBox(box, tip + u * d, AutoplayFlight::STICK_RADIUS)) {
            return true;
        }
    }
    return circleInBox(box, tip + u * bodyHeight, bodyRadius);
}

// Where between two places of the tip within a step the outline first touches the box (it does
// at `to`), found by halving the step.
engine::Vec2 firstTouch(const AutoplayFlight::Box& box, engine::Vec2 from, engine::Vec2 to,
                        engine::Vec2 u, float bodyHeight) {
    float clear = 0;
    float touching = 1;
    for (int i = 0; i < TOUCH_SEARCH; ++i) {
        float mid = (clear + touching) / 2;
        if (touchesAlong(box, from + (to - from) * mid, u, bodyHeight,
                         AutoplayFlight::BODY_RADIUS)) {
            touching = mid;
        } else {
            clear = mid;
        }
    }
    return from + (to - from) * touching;
}

} // namespace

AutoplayFlight::Box AutoplayFlight::Box::at(int steps) const {
    Box moved = *this;
    float n = static_cast<float>(steps);
    float dx = velocity.x * n;
    if (turnLeft < turnRight && velocity.x != 0) {
        // A walker pacing between its turning points: unfold the back-and-forth into one line.
        float centre = (left + right) / 2;
        float length = turnRight - turnLeft;
        float speed = std::fabs(velocity.x);
        float along = velocity.x > 0 ? centre - turnLeft : 2 * length - (centre - turnLeft);
        along = std::fmod(along + speed * n, 2 * length);
        float newCentre = along <= length ? turnLeft + along : turnRight - (along - length);
        dx = newCentre - centre;
    }
    float dy = velocity.y * n;
    moved.left += dx;
    moved.right += dx;
    moved.bottom += dy;
    moved.top += dy;
    moved.landTop += dy;
    return moved;
}

AutoplayFlight::Box AutoplayFlight::Box::placed(int steps, bool afterLaunch) const {
    Box moved = at(steps);
    if (afterLaunch) {
        moved.top -= sinkAfterLaunch;
        moved.bottom -= sinkAfterLaunch;
        moved.landTop -= sinkAfterLaunch;
    }
    return moved;
}

bool AutoplayFlight::Box::moves(bool afterLaunch) const {
    return velocity.x != 0 || velocity.y != 0 || (afterLaunch && sinkAfterLaunch != 0);
}

engine::Vec2 AutoplayFlight::launchVelocity(float tiltDegrees, bool pad) {
    engine::Vec2 v = Character::launchVelocity(tiltDegrees * engine::DEG2RAD);
    if (pad) {
        v.y *= Character::PAD_FACTOR;
    }
    return v;
}

bool AutoplayFlight::touches(const Box& box, engine::Vec2 tip, float tiltDegrees, float bodyHeight,
                             float bodyRadius) {
    return touchesAlong(box, tip, axis(tiltDegrees), bodyHeight, bodyRadius);
}

AutoplayFlight::Outcome AutoplayFlight::fly(const std::vector<Box>& boxes, const Launch& launch,
                                            float gravity) {
    Outcome outcome;
    engine::Vec2 v = launchVelocity(launch.tiltDegrees, launch.pad);
    const engine::Vec2 tilted = axis(launch.tiltDegrees);
    const engine::Vec2 upright{0, 1};
    engine::Vec2 origin = launch.tip + tilted * TIP_TO_ORIGIN;
    float lowest = launch.tip.y;
    std::vector<char> touching(boxes.size(), 0);
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        const Box& box = boxes[b];
        lowest = std::min(lowest, box.bottom);
        touching[b] = !box.goneAfterLaunch && touches(box.at(launch.stepsFromNow - 1), launch.tip,
                                                      launch.tiltDegrees, BODY_REST_HEIGHT);
    }
    engine::Vec2 previous = launch.tip;
    for (int i = 1; i <= MAX_FLIGHT_STEPS; ++i) {
        v.y += gravity * STEP;
        v.y = std::max(v.y, -Character::MAX_FALL_SPEED);
        origin = origin + v * STEP;
        engine::Vec2 u = i == 1 ? tilted : upright;
        engine::Vec2 tip = origin - u * TIP_TO_ORIGIN;
        float bodyHeight = bodyHeightAt(i);
        int when = launch.stepsFromNow + i - 1;
        // The rider's bounds this step, to pass over the boxes far from it at once.
        float reach = std::max(bodyHeight, STICK_LENGTH) + BODY_RADIUS;
        float west = std::min(tip.x, tip.x + u.x * reach) - BODY_RADIUS;
        float east = std::max(tip.x, tip.x + u.x * reach) + BODY_RADIUS;
        float south = tip.y - BODY_RADIUS;
        float north = std::max(tip.y, tip.y + u.y * reach) + BODY_RADIUS;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            const Box& base = boxes[b];
            if (base.goneAfterLaunch) {
                continue;
            }
            Box moved;
            const Box* at = &base;
            if (base.moves(true)) {
                moved = base.placed(when, true);
                at = &moved;
            }
            const Box& box = *at;
            bool near =
                box.right >= west && box.left <= east && box.top >= south && box.bottom <= north;
            bool now = near && solidFor(box, tip, v.y) &&
                       touchesAlong(box, tip, u, bodyHeight, BODY_RADIUS);
            bool began = now && !touching[b];
            touching[b] = now;
            if (!began) {
                continue;
            }
            if (box.kind == Kind::DEADLY) {
                return outcome;
            }
            // The physics stops the rider where the touch first happens within the step: judge
            // the tip there.
            engine::Vec2 judged = firstTouch(box, previous, tip, u, bodyHeight);
            if (judged.y < box.landTop - box.margin + SIDE_SAFETY && box.kind == Kind::SOLID) {
                return outcome;
            }
            if (i < EARLY_CONTACT_STEPS) {
                continue;
            }
            outcome.landed = true;
            outcome.box = static_cast<int>(b);
            outcome.tip = {std::clamp(judged.x, box.left, box.right), box.landTop};
            outcome.steps = i;
            return outcome;
        }
        if (v.y < 0 && tip.y < lowest - FALL_LIMIT) {
            return outcome;
        }
        previous = tip;
    }
    return outcome;
}

bool AutoplayFlight::hitWhilePinned(const std::vector<Box>& boxes, engine::Vec2 tip,
                                    float tiltDegrees, int standing, int fromStep, int toStep,
                                    bool afterLaunch) {
    const engine::Vec2 u = axis(tiltDegrees);
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        const Box& base = boxes[b];
        if (static_cast<int>(b) == standing || base.kind == Kind::FROM_ABOVE ||
            (afterLaunch && base.goneAfterLaunch)) {
            continue;
        }
        float landTop = base.landTop - (afterLaunch ? base.sinkAfterLaunch : 0);
        bool lands = base.kind == Kind::SOLID && tip.y >= landTop - base.margin;
        if (lands) {
            continue;
        }
        int last = base.moves(afterLaunch) ? toStep : std::min(toStep, fromStep + 1);
        for (int s = fromStep; s < last; ++s) {
            Box box = base.placed(s, afterLaunch);
            // The body sinks from rest to squashed and back up during the compression.
            for (float height = BODY_SQUASHED_HEIGHT; height < BODY_REST_HEIGHT + 1;
                 height += BODY_SQUASHED_RADIUS) {
                if (touchesAlong(box, tip, u, height, BODY_SQUASHED_RADIUS)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace skyhop
