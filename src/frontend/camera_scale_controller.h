#pragma once

#include "engine/core/component.h"

namespace skyhop {

// The screen fit: the view is always 320 world units wide and its height follows the screen's
// aspect. Measures the screen once per run, sets the camera's half-height and publishes the
// numbers other screens use to find the edges of the view. Every scene that reads the view size
// holds one, on its camera object; the first one of a scene stays in charge.
class CameraScaleController : public engine::Behaviour {
public:
    // Height over width of the screen the layout was made for: 320 x 480 units.
    static constexpr float REFERENCE_RATIO = 1.5f;
    static constexpr float REFERENCE_HALF_HEIGHT = 240;

    // The controller of the current scene, or nullptr.
    static CameraScaleController* instance;
    // The screen in pixels, measured by the first controller of the run; -1 before.
    static float ScreenWidth;
    static float ScreenHeight;

    float screenRefRatio = REFERENCE_RATIO;
    // ScreenHeight / ScreenWidth.
    float screenRatio = 0;
    // screenRatio / screenRefRatio.
    float ratioCoef = 0;
    // The camera's half-height in world units.
    float cameraZoomNormalSize = 0;

    ~CameraScaleController() override;

    // Created: unless a controller is already in charge, measures the screen (once per run) and
    // sets the half-height of the camera on this object, or else of the main camera.
    void awake() override;
};

} // namespace skyhop
