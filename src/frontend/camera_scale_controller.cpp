/*
 * Fits the camera to the screen's shape when a scene's controller wakes. The first controller to
 * wake takes the instance slot and later ones return at once, until its destructor frees the slot.
 * The screen size is static and so outlasts the scene, while the ratios are worked out anew by
 * each controller in charge.
 */
#include "frontend/camera_scale_controller.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "ui/main_camera.h"

namespace skyhop {

CameraScaleController* CameraScaleController::instance = nullptr;
float CameraScaleController::ScreenWidth = -1;
float CameraScaleController::ScreenHeight = -1;

CameraScaleController::~CameraScaleController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void CameraScaleController::awake() {
    if (instance) {
        return;
    }
    instance = this;
    if (ScreenWidth < 0) {
        const auto* platform = world().service<engine::Platform>();
        bool measured = platform && platform->screenWidth() > 0 && platform->screenHeight() > 0;
        ScreenWidth = measured ? static_cast<float>(platform->screenWidth())
                               : static_cast<float>(engine::Camera::DEFAULT_SCREEN_WIDTH);
        ScreenHeight = measured ? static_cast<float>(platform->screenHeight())
                                : static_cast<float>(engine::Camera::DEFAULT_SCREEN_HEIGHT);
    }
    screenRefRatio = REFERENCE_RATIO;
    // A 1080 x 1920 screen gives 1.778, a coefficient of 1.185 and a half-height of 284.4;
    // dividing that by 1.778 gives back the fixed half-width of 160.
    screenRatio = ScreenHeight / ScreenWidth;
    ratioCoef = screenRatio / screenRefRatio;
    cameraZoomNormalSize = ratioCoef * REFERENCE_HALF_HEIGHT;
    engine::Camera* camera = gameObject().getComponent<engine::Camera>();
    if (!camera) {
        camera = findMainCamera(world());
    }
    if (camera) {
        camera->halfHeight = cameraZoomNormalSize;
    }
}

} // namespace skyhop
