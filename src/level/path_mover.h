#pragma once

#include "engine/core/vec.h"

#include <vector>

namespace skyhop {

// What the chunk reader and grouping need of a thing that follows a path given in a chunk file
// (moving platforms, flying enemies). Points are in cell units of the chunk, y from the bottom.
class PathMover {
public:
    virtual ~PathMover() = default;

    virtual void addPathPoint(engine::Vec2 point) = 0;
    virtual const std::vector<engine::Vec2>& getPathPoints() const = 0;
    // Takes a copy of source's path shifted to start at this mover's own cell, unless this mover
    // has a path of its own.
    virtual void assignPath(const PathMover& source) = 0;
};

} // namespace skyhop
