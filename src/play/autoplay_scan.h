#pragma once

#include "engine/core/vec.h"
#include "play/autoplay_flight.h"

#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace skyhop {

// What the built-in player sees around the rider: every platform piece, element, enemy and steam
// jet near a point, as the moving boxes of its flight model.
class AutoplayScan {
public:
    // How far from the point things are looked at: behind, ahead (two jumps) and up or down.
    static constexpr float BEHIND = 200;
    static constexpr float AHEAD = 480;
    static constexpr float VERTICAL = 260;

    // The boxes near `around` among the objects under `roots` (the chunks: everything the rider
    // can meet lives in one); currentGroup is the group the rider stands on, whose crumbling or
    // falling pieces may not survive the next take-off.
    static std::vector<AutoplayFlight::Box> scan(engine::World& world,
                                                 const std::vector<engine::GameObject*>& roots,
                                                 engine::Vec2 around, int currentGroup);

private:
    static void visit(engine::World& world, const engine::GameObject& object, engine::Vec2 around,
                      int currentGroup, std::vector<AutoplayFlight::Box>& boxes);
};

} // namespace skyhop
