#pragma once

#include "engine/core/component.h"
#include "engine/core/vec.h"

namespace engine {
class Camera;
}

namespace skyhop {

// Pins an interface element to the edges of the view, with a second set of distances for very
// tall screens. The element's parent is expected to be centred on the view (a child of the
// camera).
class UIElementPositioning : public engine::Behaviour {
public:
    // Distances in world units from the edges of the view; -1 where not set.
    struct ALIGNMENT {
        float left = -1;
        float right = -1;
        float top = -1;
        float bottom = -1;

        bool IsUsed() const { return left >= 0 || right >= 0 || top >= 0 || bottom >= 0; }
    };

    // Width over height below which a screen counts as tall (height above 2.16 widths).
    static constexpr float TALL_ASPECT = 0.46296296f;
    static constexpr bool isLandscape = false;
    static constexpr float pixelsPerUnit = 1;

    ALIGNMENT normal;
    ALIGNMENT tallRatio;

    // The aligned local position for the given camera; an axis without a distance, or an element
    // without any alignment, keeps its current value.
    engine::Vec3 GetPosition(const engine::Camera& camera) const;

    // Before the first update: moves the element to its place for the main camera.
    void start() override;
};

} // namespace skyhop
