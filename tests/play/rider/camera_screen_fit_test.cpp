// The screen fit: 320 units across whatever the screen, the half-height from its aspect, and the
// interface elements pinned to the edges with a second set of distances for very tall screens.

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "frontend/camera_scale_controller.h"
#include "frontend/ui_element_positioning.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace skyhop::test {
namespace {

// A headless engine with a screen of the given size and a camera object with the screen fit.
class ScreenFit {
public:
    ScreenFit(int width, int height) {
        // The process id keeps test programs running side by side out of each other's data.
        // Fixtures within one process share the name, so the destructor clears the directory for
        // the next one.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("screen_fit_" + std::to_string(::getpid()));
        engine::EngineConfig config;
        config.headless = true;
        config.screenWidth = width;
        config.screenHeight = height;
        config.screenGiven = true;
        config.assetsDir = SKYHOP_ASSETS_DIR;
        config.dataDir = dataDir_.string();
        engine_ = std::make_unique<engine::Engine>(config);
        // These fields are static and outlive a fixture. With -1 in both, the controller added
        // below measures the screen given here; left alone, it would go on using the size of the
        // test before.
        CameraScaleController::ScreenWidth = -1;
        CameraScaleController::ScreenHeight = -1;
        cameraObject = world().create("Main Camera");
        cameraObject->setTag("MainCamera");
        // The camera goes on before the controller. Tests read the fitted half-height straight
        // after construction with no frame run, so the fit happens while the controller is being
        // added.
        camera = cameraObject->addComponent<engine::Camera>();
        controller = cameraObject->addComponent<CameraScaleController>();
    }
    ~ScreenFit() {
        // The engine goes first, so nothing in it still uses the data directory when that is
        // removed. The error code overload keeps a failed removal from throwing out of a
        // destructor.
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    engine::World& world() { return engine_->world(); }

    // An element under the camera at (5, 6) with the given alignments, placed before its first
    // update.
    engine::Vec3 place(UIElementPositioning::ALIGNMENT normal,
                       UIElementPositioning::ALIGNMENT tall = {}) {
        engine::GameObject* element = world().create("element", cameraObject);
        element->setLocalPosition({5, 6, -1});
        auto* positioning = element->addComponent<UIElementPositioning>();
        positioning->normal = normal;
        positioning->tallRatio = tall;
        // Both alignments have to be set by now, since this frame does the placing. The result is
        // local to the camera: 0 is mid-screen, the sides lie at -160 and 160, and the top and
        // bottom at plus and minus the half-height.
        engine_->runFrame();
        return element->localPosition();
    }

    // Borrowed from the engine's world and not deleted here; they dangle once their object is
    // destroyed or the engine is reset.
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    CameraScaleController* controller = nullptr;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST(ScreenFit, TallPhoneShows320By569Units) {
    ScreenFit fit(1080, 1920);
    EXPECT_NEAR(fit.controller->screenRatio, 1.7778f, 0.0001f);
    // The ratio is height over width, 1920 / 1080 = 1.7778, and the half-height is 160 * 1.7778 =
    // 284.44, which brings the half-width back to 160.
    EXPECT_NEAR(fit.controller->cameraZoomNormalSize, 284.44f, 0.01f);
    EXPECT_NEAR(fit.camera->halfHeight, 284.44f, 0.01f);
    EXPECT_NEAR(fit.camera->halfWidth(), 160, 0.001f);
    EXPECT_NEAR(2 * fit.camera->halfHeight, 568.9f, 0.05f);
    EXPECT_EQ(CameraScaleController::ScreenWidth, 1080);
    EXPECT_EQ(CameraScaleController::ScreenHeight, 1920);
}

TEST(ScreenFit, ReferenceScreenShows320By480Units) {
    ScreenFit fit(640, 960);
    // 960 / 640 = 1.5 and 160 * 1.5 = 240.
    EXPECT_FLOAT_EQ(fit.camera->halfHeight, 240);
    EXPECT_NEAR(fit.camera->halfWidth(), 160, 0.001f);
}

TEST(ScreenFit, ScreenIsMeasuredOncePerRun) {
    CameraScaleController::ScreenWidth = -1;
    ScreenFit first(1080, 1920);
    // A later scene keeps the first measure, whatever its own screen says.
    CameraScaleController::ScreenWidth = 1000;
    // 1000 by 1500 plays the part of a measure already taken. The new controller must report 1.5
    // from it, not the 1.7778 of the engine's real screen.
    CameraScaleController::ScreenHeight = 1500;
    engine::GameObject* again = first.world().create("camera again");
    auto* camera = again->addComponent<engine::Camera>();
    // The first controller has to be gone before the next is added, because a second one beside a
    // live one does nothing; hence the destroy and the end of the frame come first.
    first.cameraObject->setActive(false);
    first.world().destroy(first.cameraObject);
    first.world().endFrame();
    auto* controller = again->addComponent<CameraScaleController>();
    EXPECT_EQ(CameraScaleController::instance, controller);
    EXPECT_FLOAT_EQ(controller->screenRatio, 1.5f);
    EXPECT_FLOAT_EQ(camera->halfHeight, 240);
}

TEST(ScreenFit, SecondControllerInTheSceneDoesNothing) {
    ScreenFit fit(1080, 1920);
    // A fit on this screen would give 284.44, so a half-height still at 100 shows that the second
    // controller left the camera alone.
    fit.camera->halfHeight = 100;
    engine::GameObject* other = fit.world().create("second");
    auto* second = other->addComponent<CameraScaleController>();
    EXPECT_EQ(CameraScaleController::instance, fit.controller);
    // Zero means the second controller did not even work out a size.
    EXPECT_EQ(second->cameraZoomNormalSize, 0);
    EXPECT_FLOAT_EQ(fit.camera->halfHeight, 100);
}

struct AlignCase {
    int width;
    int height;
    bool usesTall;
};

class TallScreens : public ::testing::TestWithParam<AlignCase> {};

// The ratios are 2.22, 2.0 and 1.78, so just the first screen is tall. The two alignments name
// opposite edges, which puts a wrong choice on the other side of the screen instead of a few units
// off.
TEST_P(TallScreens, TallAlignmentOnlyAboveTwoPoint16Heights) {
    const AlignCase& c = GetParam();
    ScreenFit fit(c.width, c.height);
    UIElementPositioning::ALIGNMENT normal;
    normal.left = 10;
    normal.top = 20;
    UIElementPositioning::ALIGNMENT tall;
    tall.right = 30;
    tall.bottom = 40;
    engine::Vec3 p = fit.place(normal, tall);
    float halfHeight = fit.camera->halfHeight;
    if (c.usesTall) {
        // On 1080x2400 the half-height is 355.56, so the element lands at x 130, y -315.56.
        EXPECT_NEAR(p.x, 160 - 30, 0.01f);
        EXPECT_NEAR(p.y, 40 - halfHeight, 0.01f);
    } else {
        // On 1080x2160 the half-height is 320, so the element lands at x -150, y 300.
        EXPECT_NEAR(p.x, 10 - 160, 0.01f);
        EXPECT_NEAR(p.y, halfHeight - 20, 0.01f);
    }
    EXPECT_EQ(p.z, -1);
}

INSTANTIATE_TEST_SUITE_P(Screens, TallScreens,
                         ::testing::Values(AlignCase{1080, 2400, true},
                                           AlignCase{1080, 2160, false},
                                           AlignCase{1080, 1920, false}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(ScreenFit, LeftWinsOverRightAndTopOverBottom) {
    ScreenFit fit(1080, 1920);
    UIElementPositioning::ALIGNMENT both;
    both.left = 12;
    both.right = 50;
    both.top = 8;
    both.bottom = 70;
    engine::Vec3 p = fit.place(both);
    // The distances 50 and 70 are ignored: x is -148 and y is 284.44 - 8 = 276.44. Had right and
    // bottom won, they would be 110 and -214.44.
    EXPECT_NEAR(p.x, 12 - 160, 0.01f);
    EXPECT_NEAR(p.y, fit.camera->halfHeight - 8, 0.01f);
}

TEST(ScreenFit, ElementWithoutDistancesStaysWhereTheLayoutPutIt) {
    ScreenFit fit(1080, 2400);
    // A default alignment pins neither axis, so the position has to come back exactly, even on a
    // tall screen.
    engine::Vec3 p = fit.place({}, {});
    EXPECT_EQ(p, (engine::Vec3{5, 6, -1}));
}

TEST(ScreenFit, TallScreenWithoutATallAlignmentUsesTheNormalOne) {
    ScreenFit fit(1080, 2400);
    UIElementPositioning::ALIGNMENT normal;
    normal.bottom = 25;
    engine::Vec3 p = fit.place(normal);
    // Each axis is pinned on its own: with no left or right distance x keeps its 5, while y
    // becomes 25 - 355.56 = -330.56.
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_NEAR(p.y, 25 - fit.camera->halfHeight, 0.01f);
}

} // namespace
} // namespace skyhop::test
