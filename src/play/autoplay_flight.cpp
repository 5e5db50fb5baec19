#include "play/autoplay_flight.h"

#include "play/character.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

// A box's extent, or all of it that a moving box sweeps over a number of steps.
struct Extent {
    float left;
    float right;
    float bottom;
    float top;
};

// The rider's bounds at a step, or over a number of steps.
struct Bounds {
    float west;
    float east;
    float south;
    float north;
};

Extent extentOf(const AutoplayFlight::Box& box) {
    return {box.left, box.right, box.bottom, box.top};
}

bool overlaps(const Extent& e, const Bounds& b) {
    return e.right >= b.west && e.left <= b.east && e.top >= b.south && e.bottom <= b.north;
}

Bounds merged(const Bounds& a, const Bounds& b) {
    return {std::min(a.west, b.west), std::max(a.east, b.east), std::min(a.south, b.south),
            std::max(a.north, b.north)};
}

// The outline's bounds along the stick's axis u as far as `reach` from the tip, as touchesAlong
// passes over a box far from it.
Bounds boundsAlong(engine::Vec2 tip, engine::Vec2 u, float reach, float radius) {
    float lowest = std::min(tip.y, tip.y + u.y * reach);
    float highest = std::max(tip.y, tip.y + u.y * reach);
    float west = std::min(tip.x, tip.x + u.x * reach) - radius;
    float east = std::max(tip.x, tip.x + u.x * reach) + radius;
    return {west, east, lowest - radius, highest + radius};
}

// Beyond the reach of every body height the pinned rider squashes to.
constexpr float PINNED_REACH =
    AutoplayFlight::BODY_REST_HEIGHT + 1 + AutoplayFlight::BODY_SQUASHED_RADIUS;

// All of the box's places over the steps [from, to]. A box moving in a straight line is furthest
// out at either end (rounding keeps the order of the places); a walker turning back between
// them may be anywhere sideways.
Extent sweptExtent(const AutoplayFlight::Box& box, int from, int to, bool afterLaunch = true) {
    AutoplayFlight::Box a = box.placed(from, afterLaunch);
    AutoplayFlight::Box b = box.placed(to, afterLaunch);
    Extent e{std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.bottom, b.bottom),
             std::max(a.top, b.top)};
    if (box.turnLeft < box.turnRight && box.velocity.x != 0) {
        e.left = -std::numeric_limits<float>::infinity();
        e.right = std::numeric_limits<float>::infinity();
    }
    return e;
}

// A box as the flight follows it: where it stands still (sunk already when the take-off sinks
// it) or all it sweeps while it moves, and whether it touches the rider so far.
struct Followed {
    const AutoplayFlight::Box* base;
    AutoplayFlight::Box still;
    Extent swept;
    int index;
    bool moving;
    bool touching;
};

// A flight flown a block of steps at a time, without the boxes: the boxes are followed over a
// block only where they may meet the rider in it, and no further than the block of the first
// touch that ends the flight.
class Flight {
public:
    static constexpr int BLOCK = 16;

    Flight(const AutoplayFlight::Launch& launch, engine::Vec2 tilted, float gravity, float lowest);

    // Flies the steps [from, from + BLOCK), or up to where the flight has fallen far below the
    // lowest box or has gone on for the longest flight; returns the last step flown, or 0 when
    // the flight is over. Sets `bounds` to the rider's bounds over those steps.
    int flyBlock(int from, Bounds& bounds);

    // Follows one box over the steps [from, to]. At a touch that ends the flight, writes how it
    // ends and returns the step before; otherwise returns `to`.
    int follow(Followed& f, int from, int to, AutoplayFlight::Outcome& outcome) const;

    // Whether the last block flown ends the flight.
    bool over() const { return over_; }

private:
    struct Pose {
        engine::Vec2 tip;
        // The stick's axis.
        engine::Vec2 u;
        float bodyHeight;
        // The vertical speed.
        float vy;
        Bounds bounds;
    };

    // Flies step i.
    void fly(int i);
    int stepsFromNow_;
    engine::Vec2 v_;
    engine::Vec2 origin_;
    engine::Vec2 tilted_;
    float gravity_;
    float lowest_;
    bool over_ = false;
    // Index 0 holds the tip at the launch.
    std::array<Pose, AutoplayFlight::MAX_FLIGHT_STEPS + 1> poses_;
};

Flight::Flight(const AutoplayFlight::Launch& launch, engine::Vec2 tilted, float gravity,
               float lowest)
    : stepsFromNow_(launch.stepsFromNow),
      v_(AutoplayFlight::launchVelocity(launch.tiltDegrees, launch.pad)),
      origin_(launch.tip + tilted * AutoplayFlight::TIP_TO_ORIGIN), tilted_(tilted),
      gravity_(gravity), lowest_(lowest) {
    poses_[0].tip = launch.tip;
}

void Flight::fly(int i) {
    using F = AutoplayFlight;
    v_.y += gravity_ * F::STEP;
    v_.y = std::max(v_.y, -Character::MAX_FALL_SPEED);
    origin_ = origin_ + v_ * F::STEP;
    Pose& p = poses_[static_cast<std::size_t>(i)];
    p.u = i == 1 ? tilted_ : engine::Vec2{0, 1};
    p.tip = origin_ - p.u * F::TIP_TO_ORIGIN;
    p.bodyHeight = bodyHeightAt(i);
    p.vy = v_.y;
    float reach = std::max(p.bodyHeight, F::STICK_LENGTH) + F::BODY_RADIUS;
    p.bounds = {std::min(p.tip.x, p.tip.x + p.u.x * reach) - F::BODY_RADIUS,
                std::max(p.tip.x, p.tip.x + p.u.x * reach) + F::BODY_RADIUS,
                p.tip.y - F::BODY_RADIUS,
                std::max(p.tip.y, p.tip.y + p.u.y * reach) + F::BODY_RADIUS};
    over_ = i == F::MAX_FLIGHT_STEPS || (v_.y < 0 && p.tip.y < lowest_ - FALL_LIMIT);
}

int Flight::flyBlock(int from, Bounds& bounds) {
    if (over_) {
        return 0;
    }
    fly(from);
    bounds = poses_[static_cast<std::size_t>(from)].bounds;
    int i = from;
    while (!over_ && i + 1 < from + BLOCK) {
        fly(++i);
        bounds = merged(bounds, poses_[static_cast<std::size_t>(i)].bounds);
    }
    return i;
}

int Flight::follow(Followed& f, int from, int to, AutoplayFlight::Outcome& outcome) const {
    using F = AutoplayFlight;
    for (int i = from; i <= to; ++i) {
        const Pose& p = poses_[static_cast<std::size_t>(i)];
        if (!overlaps(f.swept, p.bounds)) {
            f.touching = false;
            continue;
        }
        F::Box moved;
        const F::Box* at = &f.still;
        if (f.moving) {
            moved = f.base->placed(stepsFromNow_ + i - 1, true);
            at = &moved;
        }
        const F::Box& box = *at;
        bool now = overlaps(extentOf(box), p.bounds) && solidFor(box, p.tip, p.vy) &&
                   touchesAlong(box, p.tip, p.u, p.bodyHeight, F::BODY_RADIUS);
        bool began = now && !f.touching;
        f.touching = now;
        if (!began) {
            continue;
        }
        if (box.kind == F::Kind::DEADLY) {
            outcome = {};
            return i - 1;
        }
        // The physics stops the rider where the touch first happens within the step: judge the
        // tip there.
        engine::Vec2 judged =
            firstTouch(box, poses_[static_cast<std::size_t>(i - 1)].tip, p.tip, p.u, p.bodyHeight);
        if (judged.y < box.landTop - box.margin + F::SIDE_SAFETY && box.kind == F::Kind::SOLID) {
            outcome = {};
            return i - 1;
        }
        if (i < EARLY_CONTACT_STEPS) {
            continue;
        }
        outcome.landed = true;
        outcome.box = f.index;
        outcome.tip = {std::clamp(judged.x, box.left, box.right), box.landTop};
        outcome.steps = i;
        return i - 1;
    }
    return to;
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
    const engine::Vec2 tilted = axis(launch.tiltDegrees);
    const int first = launch.stepsFromNow;
    float lowest = launch.tip.y;
    std::vector<Followed> followed;
    followed.reserve(boxes.size());
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        const Box& box = boxes[b];
        lowest = std::min(lowest, box.bottom);
        if (box.goneAfterLaunch) {
            continue;
        }
        Followed f{&box, box, extentOf(box), static_cast<int>(b), false, false};
        if (box.velocity.x != 0 || box.velocity.y != 0) {
            f.moving = true;
            f.swept = sweptExtent(box, first, first + MAX_FLIGHT_STEPS - 1);
            f.touching =
                touchesAlong(box.at(first - 1), launch.tip, tilted, BODY_REST_HEIGHT, BODY_RADIUS);
        } else {
            // Only sunk by the take-off, if at all: in the same place through the whole flight.
            f.touching = touchesAlong(box, launch.tip, tilted, BODY_REST_HEIGHT, BODY_RADIUS);
            if (box.sinkAfterLaunch != 0) {
                f.still = box.placed(first, true);
                f.swept = extentOf(f.still);
            }
        }
        followed.push_back(f);
    }
    // Each box's touches follow from the flight alone, so the earliest touch that ends it wins,
    // the lower index first within a step: once one is found in a block, later boxes are
    // followed only up to the step before it, and the flight goes no further.
    Flight flight(launch, tilted, gravity, lowest);
    Outcome outcome;
    Bounds bounds{};
    for (int from = 1; int to = flight.flyBlock(from, bounds); from += Flight::BLOCK) {
        int limit = to;
        for (Followed& f : followed) {
            if (limit < from) {
                break;
            }
            if (!overlaps(f.swept, bounds)) {
                f.touching = false;
                continue;
            }
            limit = flight.follow(f, from, limit, outcome);
        }
        if (limit < to || flight.over()) {
            return outcome;
        }
    }
    return outcome;
}

bool AutoplayFlight::hitWhilePinned(const std::vector<Box>& boxes, engine::Vec2 tip,
                                    float tiltDegrees, int standing, int fromStep, int toStep,
                                    bool afterLaunch) {
    const engine::Vec2 u = axis(tiltDegrees);
    // The outline's bounds at the highest squash height, which hold the lower ones too.
    const Bounds pinned = boundsAlong(tip, u, PINNED_REACH, BODY_SQUASHED_RADIUS);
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
        if (last <= fromStep ||
            !overlaps(sweptExtent(base, fromStep, last - 1, afterLaunch), pinned)) {
            continue;
        }
        for (int s = fromStep; s < last; ++s) {
            Box box = base.placed(s, afterLaunch);
            if (!overlaps(extentOf(box), pinned)) {
                continue;
            }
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
