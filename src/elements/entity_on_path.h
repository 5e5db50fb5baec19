#pragma once

#include "elements/platform.h"
#include "engine/core/vec.h"
#include "level/path_mover.h"

#include <vector>

namespace skyhop {

// A platform that follows a path of points given in the chunk file: walked back and forth when
// the path is open, as an endless circuit when its last point is its first. Each axis moves by
// `speed` per fixed step towards the point ahead; within 0.14 cells of it on both axes the mover
// snaps onto the point and heads for the next one.
class EntityOnPath : public Platform, public PathMover {
public:
    // The last move made. Only LEFT and RIGHT carry a rider; the vertical values name the move
    // away from a point that lies below (UP) or above (DOWN) the mover.
    enum DIRECTIONS { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

    // Within this many cells of a point on both axes the point is reached.
    static constexpr float REACHED = 0.14f;

    // In cell units of the chunk, y from the bottom row.
    std::vector<engine::Vec2> pathPoints;
    bool loop = false;
    // Index of the point being headed for.
    int currentPoint = 1;
    // Walking the list forwards.
    bool pathOutBound = true;
    // Current position in cell units (local position / 16).
    float xPos = 0;
    float yPos = 0;
    DIRECTIONS direction = UP;
    // World units per fixed step on each axis.
    float speed = 1;

    void addPathPoint(engine::Vec2 point) override;
    const std::vector<engine::Vec2>& getPathPoints() const override { return pathPoints; }
    void assignPath(const PathMover& source) override;

    // Every fixed step: one step along the path.
    void fixedUpdate() override;

    // Snaps onto the point ahead once it is reached and picks the next one.
    void pathTargetControl();
    void findNextPoint();
    // Walks the path the other way from here.
    void switchDirection();

protected:
    // One step along the path; nothing without points.
    void pathStep();
};

} // namespace skyhop
