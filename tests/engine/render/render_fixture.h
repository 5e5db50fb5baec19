#pragma once

#include "render_test_support.h"

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <memory>

namespace render_test {

// A software-drawn 80x160 screen whose camera shows 40x80 world units, so the canvas is 40x80
// and is doubled onto the screen. The sheet "test.png" holds 4x4 sprites, pivot at the centre:
// "red", "blue", "green", "yellow", and "marker" (top row blue, left column below it red, the
// rest white); "marker corner" is the marker with its pivot at the bottom-left.
class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int SCREEN_W = 80;
    static constexpr int SCREEN_H = 160;

    void SetUp() override {
        writeSheet();
        backend = engine::SdlRenderBackend::offscreen(SCREEN_W, SCREEN_H);
        ASSERT_TRUE(backend);
        render = std::make_unique<engine::RenderSystem>(world, resources, *backend);
        cameraObject = world.create("camera");
        cameraObject->setLocalPosition({0, 0, -10});
        camera = cameraObject->addComponent<engine::Camera>();
        camera->halfHeight = 40;
        camera->backgroundColor = BLACK;
    }

    void writeSheet() {
        engine::Image sheet(20, 4);
        fill(sheet, 0, 0, 4, 4, RED);
        fill(sheet, 4, 0, 4, 4, BLUE);
        fill(sheet, 8, 0, 4, 4, GREEN);
        fill(sheet, 12, 0, 4, 4, YELLOW);
        fill(sheet, 16, 0, 4, 4, WHITE);
        fill(sheet, 16, 0, 4, 1, BLUE);
        fill(sheet, 16, 1, 1, 3, RED);
        ASSERT_TRUE(sheet.savePng((dir.path() / "sprites" / "test.png").string()));
        dir.write("sprites/index.tsv", "# name\tsheet\tx\ty\tw\th\tpivotX\tpivotY\n"
                                       "red\ttest.png\t0\t0\t4\t4\t0.5\t0.5\n"
                                       "blue\ttest.png\t4\t0\t4\t4\t0.5\t0.5\n"
                                       "green\ttest.png\t8\t0\t4\t4\t0.5\t0.5\n"
                                       "yellow\ttest.png\t12\t0\t4\t4\t0.5\t0.5\n"
                                       "marker\ttest.png\t16\t0\t4\t4\t0.5\t0.5\n"
                                       "marker corner\ttest.png\t16\t0\t4\t4\t0\t0\n");
    }

    engine::SpriteRenderer* spriteAt(const std::string& name, engine::Vec3 position,
                                     engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.create(name, parent);
        o->setLocalPosition(position);
        return o->addComponent<engine::SpriteRenderer>(render->sprites().sprite(name));
    }

    // The screen pixel containing a screen point (origin bottom-left) after drawing a frame.
    engine::Color screenAt(engine::Vec2 screen) {
        if (!shot) {
            render->render();
            shot = render->captureScreen();
        }
        if (!shot) {
            ADD_FAILURE() << "no screen";
            return {};
        }
        return shot->pixel(static_cast<int>(std::floor(screen.x)),
                           SCREEN_H - 1 - static_cast<int>(std::floor(screen.y)));
    }
    // Where a world point shows with the camera where it is now.
    engine::Color worldAt(engine::Vec2 world) { return screenAt(camera->worldToScreen(world)); }
    // The next read draws a new frame.
    void redraw() { shot.reset(); }

    TempDir dir;
    LogCapture log;
    engine::World world;
    engine::Resources resources{dir.str()};
    std::unique_ptr<engine::SdlRenderBackend> backend;
    std::unique_ptr<engine::RenderSystem> render;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::optional<engine::Image> shot;
};

} // namespace render_test
