/*
 * Moves a platform along its list of points, one fixed step at a time. Each step converts the
 * object's position to cells, snaps to the target point if it is close enough, picks the next
 * index, and then moves x and y independently. The index, the walking direction and the loop flag
 * together decide the order of the points, so they have to stay consistent with the list.
 */
#include "elements/entity_on_path.h"

#include "engine/core/game_object.h"
#include "level/level_controller.h"

#include <cmath>

namespace skyhop {
namespace {

constexpr float SAME_POINT = 1e-10f;

float squaredDistance(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

void EntityOnPath::addPathPoint(engine::Vec2 point) {
    pathPoints.push_back(point);
    // The size check keeps a lone first point, which trivially equals itself, from counting as a
    // closed circuit.
    if (pathPoints.size() >= 2 &&
        squaredDistance(pathPoints.back(), pathPoints.front()) < SAME_POINT) {
        loop = true;
    }
}

void EntityOnPath::assignPath(const PathMover& source) {
    const std::vector<engine::Vec2>& points = source.getPathPoints();
    if (!pathPoints.empty() || points.empty()) {
        return;
    }
    // The path is copied as a shape, shifted so that its first point lands on this object's
    // present position. Source points (2, 3) and (6, 3) for an object at cell (10, 5) become (10,
    // 5) and (14, 5).
    engine::Vec2 f = points.front();
    engine::Vec3 local = gameObject().localPosition();
    float sx = local.x / LevelController::CELL;
    float sy = local.y / LevelController::CELL;
    for (engine::Vec2 p : points) {
        pathPoints.push_back({sx - f.x + p.x, sy - f.y + p.y});
    }
    if (const auto* mover = dynamic_cast<const EntityOnPath*>(&source)) {
        loop = mover->loop;
    } else {
        loop = points.size() >= 2 && squaredDistance(points.back(), points.front()) < SAME_POINT;
    }
}

void EntityOnPath::fixedUpdate() {
    pathStep();
}

void EntityOnPath::pathStep() {
    if (pathPoints.empty()) {
        return;
    }
    engine::Vec3 local = gameObject().localPosition();
    xPos = local.x / LevelController::CELL;
    yPos = local.y / LevelController::CELL;
    pathTargetControl();
    if (currentPoint < 0 || currentPoint >= static_cast<int>(pathPoints.size())) {
        return;
    }

    engine::Vec2 target = pathPoints[static_cast<std::size_t>(currentPoint)];
    // Read again because the snap may just have moved the object; the older copy would undo it.
    local = gameObject().localPosition();
    if (std::fabs(target.x - xPos) >= REACHED) {
        if (target.x < xPos) {
            local.x -= speed;
            direction = LEFT;
        } else {
            local.x += speed;
            direction = RIGHT;
        }
    }
    target = pathPoints[static_cast<std::size_t>(currentPoint)];
    // The vertical move is handled last, so a diagonal step leaves direction at UP or DOWN. Once
    // one axis is within reach, the other continues alone.
    if (std::fabs(target.y - yPos) >= REACHED) {
        if (target.y < yPos) {
            local.y -= speed;
            direction = UP;
        } else {
            local.y += speed;
            direction = DOWN;
        }
    }
    gameObject().setLocalPosition(local);
}

void EntityOnPath::pathTargetControl() {
    if (pathPoints.empty() || currentPoint < 0 ||
        currentPoint >= static_cast<int>(pathPoints.size())) {
        return;
    }
    engine::Vec2 target = pathPoints[static_cast<std::size_t>(currentPoint)];
    // The window is 0.28 cells wide, about 4.5 units with 16-unit cells. A speed above that could
    // step across it without ever reaching the point.
    if (std::fabs(xPos - target.x) < REACHED && std::fabs(yPos - target.y) < REACHED) {
        engine::Vec3 local = gameObject().localPosition();
        xPos = local.x / LevelController::CELL;
        yPos = local.y / LevelController::CELL;
        gameObject().setLocalPosition(
            {LevelController::CELL * target.x, LevelController::CELL * target.y, local.z});
        findNextPoint();
    }
}

void EntityOnPath::findNextPoint() {
    const int n = static_cast<int>(pathPoints.size());
    const int c = currentPoint;
    if (n < 2) {
        // A single point is a place to stay.
        currentPoint = 0;
        return;
    }
    if (pathOutBound) {
        if (c + 1 < n) {
            currentPoint = c + 1;
        } else if (loop) {
            // In a circuit the last point repeats the first, so index 0 is skipped: with five
            // points, 4 leads to 1, and backwards 0 leads to 3.
            currentPoint = 1;
        } else {
            pathOutBound = false;
            currentPoint = c - 1;
        }
    } else {
        if (c - 1 >= 0) {
            currentPoint = c - 1;
        } else if (loop) {
            currentPoint = n - 2;
        } else {
            pathOutBound = true;
            currentPoint = 1;
        }
    }
}

void EntityOnPath::switchDirection() {
    // The index must change along with the flag. A mover heading out to point 2 turns back to
    // point 1, the one it came from.
    pathOutBound = !pathOutBound;
    findNextPoint();
}

} // namespace skyhop
