#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/vec.h"

namespace skyhop {

class LevelController;

// The far background: follows the camera at two thirds of its speed, measured from the play
// controller's current chunk, so the sky and far city drift slowly behind the level. Its place is
// taken from that chunk's origin: when an endless run moves on to the next chunk the background
// moves on with it, so it drifts by a third of the camera's travel over one chunk and never
// further out of view. The step back that the change of chunk asks for is not taken at once but
// eased in over a second. It stays a root object, so it outlives the chunks that are switched off
// at the end of a run.
class BackgroundParallax : public engine::Behaviour {
public:
    // The camera sits this far from the chunk origin (plus the reference) when the background
    // is exactly at its reference place from that origin.
    static constexpr float CAMERA_X_OFFSET = 500;
    static constexpr float CAMERA_Y_OFFSET = -360;
    static constexpr float SLOWDOWN = 1.5f;
    static constexpr float DEPTH = 200;
    // Share of the step left after a change of chunk that remains after each fixed step.
    static constexpr float CATCH_UP_KEEP = 0.93f;

    float xRef = 0;
    float yRef = 0;
    // What is left of the step back after a change of chunk.
    engine::Vec2 catchUp;

    void start() override;
    void fixedUpdate() override;

private:
    // The chunk the place was last taken from.
    engine::Ref<LevelController> chunk_;
};

} // namespace skyhop
