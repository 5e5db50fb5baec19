/*
 * Draws small scenes through RenderSystem and checks what comes out: the pixels of a saved or
 * captured frame, the draw count and the warnings. The first tests use the world, camera and
 * backend of RenderFixture; the RenderSystemLifecycle tests build their own, because there the
 * order in which world, objects and system come and go is itself under test. A screenshot or
 * capture needs a render() before it. With a view of 40x80 world units on 80x160 pixels, one unit
 * is two pixels and world (0, 0) lies at pixel (40, 80).
 */
#include "render_fixture.h"

#include "engine/render/null_render_backend.h"

#include <SDL.h>
#include <SDL_image.h>

using namespace render_test;
using engine::Color;
using engine::RenderSystem;
using engine::SpriteRenderer;

namespace {

class RenderSystemTest : public RenderFixture {};

// The surface must be in SDL_PIXELFORMAT_RGBA32, whose bytes lie in the order R, G, B, A on either
// endianness. Rows are stepped by pitch, not by w * 4, since SDL may pad them. The caller keeps x
// and y inside the surface.
Color surfacePixel(SDL_Surface* rgba, int x, int y) {
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

TEST_F(RenderSystemTest, ScreenshotIsAPngOfTheLastFrameAtScreenSize) {
    std::string path = (dir.path() / "shot.png").string();
    EXPECT_FALSE(render->saveScreenshot(path)) << "nothing drawn yet";
    EXPECT_EQ(log.count("no frame has been drawn"), 1);

    camera->backgroundColor = BLUE;
    spriteAt("red", {0, 0, 0});
    // At two pixels per unit this centre is pixel (40 - 36, 80 - 76) = (4, 4), so the 8x8 block
    // covers pixels 0 to 7 both ways. World y points up while picture rows count down.
    spriteAt("green", {-18, 38, 0}); // the top-left corner of the view
    render->render();
    ASSERT_TRUE(render->saveScreenshot(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A loaded PNG may come in another channel layout. The conversion makes a separate surface, so
    // the loaded one can be freed right after it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, SCREEN_W);
    EXPECT_EQ(rgba->h, SCREEN_H);
    // Rows from the top: the red sprite spans 8x8 screen pixels around the centre.
    EXPECT_TRUE(near(surfacePixel(rgba, 36, 76), RED));
    // Last red pixel: the block starts at (36, 76) and is 8 long, so x = 44 already shows the
    // background.
    EXPECT_TRUE(near(surfacePixel(rgba, 43, 83), RED));
    EXPECT_TRUE(near(surfacePixel(rgba, 44, 83), BLUE));
    EXPECT_TRUE(near(surfacePixel(rgba, 0, 0), GREEN));
    EXPECT_TRUE(near(surfacePixel(rgba, 7, 7), GREEN));
    EXPECT_TRUE(near(surfacePixel(rgba, 8, 8), BLUE));
    EXPECT_TRUE(near(surfacePixel(rgba, SCREEN_W - 1, SCREEN_H - 1), BLUE));
    SDL_FreeSurface(rgba);
}

TEST_F(RenderSystemTest, AScreenshotToAnUnwritablePlaceFailsWithAWarning) {
    render->render();
    EXPECT_FALSE(render->saveScreenshot((dir.path() / "no such folder" / "shot.png").string()));
    EXPECT_EQ(log.count("cannot write"), 1);
}

// An offset of 0.25 units is half a screen pixel, so a sprite drawn straight onto the screen could
// have edges inside a 2x2 block. A canvas with one pixel per unit, enlarged by two, cannot.
TEST_F(RenderSystemTest, TheCanvasHasTheViewsOwnResolution) {
    // 40x80 world units on an 80x160 screen: each world unit is a 2x2 block of equal pixels.
    spriteAt("marker", {0.25f, 0.25f, 0});
    render->render();
    auto screen = render->captureScreen();
    ASSERT_TRUE(screen);
    for (int y = 0; y < SCREEN_H; y += 2) {
        for (int x = 0; x < SCREEN_W; x += 2) {
            Color c = screen->pixel(x, y);
            ASSERT_EQ(c, screen->pixel(x + 1, y));
            ASSERT_EQ(c, screen->pixel(x, y + 1));
            ASSERT_EQ(c, screen->pixel(x + 1, y + 1));
        }
    }
}

// The header string is given its length of 24 because its zero bytes would end a plain C string
// early.
TEST_F(RenderSystemTest, ASheetThatCannotBeDecodedWarnsOnceAndDrawsNothing) {
    // A PNG header with nothing behind it: the index accepts it, drawing cannot.
    dir.write("sprites/broken.png",
              std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24));
    dir.write("sprites/index.tsv", "broken\tbroken.png\t0\t0\t4\t4\t0.5\t0.5\n");
    engine::World other;
    engine::Resources res(dir.str());
    // The index is read when an atlas is built, so a second system is made here, after the files
    // are written. It draws through the fixture's backend.
    RenderSystem system(other, res, *backend);
    engine::GameObject* cam = other.create("camera");
    cam->addComponent<engine::Camera>()->halfHeight = 40;
    other.create("b")->addComponent<SpriteRenderer>(system.sprites().sprite("broken"));
    log.clear();
    system.render();
    // The second frame meets the same undecodable sheet and must not add a warning.
    system.render();
    EXPECT_EQ(log.count("cannot be drawn"), 1);
    ASSERT_EQ(log.lines().size(), 1u) << "the reason is part of the one line";
    EXPECT_NE(log.lines()[0].find("cannot read image"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(system.lastDrawCount(), 0u);
}

TEST(RenderSystemLifecycle, ObjectsMadeBeforeTheSystemAreDrawnToo) {
    TempDir dir;
    LogCapture log;
    engine::Image sheet(4, 4);
    fill(sheet, 0, 0, 4, 4, RED);
    ASSERT_TRUE(sheet.savePng((dir.path() / "sprites" / "s.png").string()));
    dir.write("sprites/index.tsv", "red\ts.png\t0\t0\t4\t4\t0.5\t0.5\n");
    engine::Resources resources(dir.str());
    // This atlas is separate from the system's own. It is declared before the world, so it is
    // destroyed after the renderers that point at its sprites.
    engine::SpriteAtlas atlas(resources);

    engine::World world;
    world.create("camera")->addComponent<engine::Camera>()->halfHeight = 40;
    world.create("red")->addComponent<SpriteRenderer>(atlas.sprite("red"));
    auto backend = engine::SdlRenderBackend::offscreen(80, 160);
    RenderSystem render(world, resources, *backend);
    render.render();
    EXPECT_EQ(render.lastDrawCount(), 1u);
    auto screen = render.captureScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(near(screen->pixel(40, 80), RED));
}

TEST(RenderSystemLifecycle, ObjectsMayOutliveTheSystem) {
    LogCapture log;
    engine::World world;
    engine::Resources resources;
    engine::NullRenderBackend backend(64, 64);
    SpriteRenderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    {
        RenderSystem render(world, resources, backend);
        EXPECT_EQ(world.service<RenderSystem>(), &render);
        EXPECT_EQ(world.service<engine::SpriteAtlas>(), &render.sprites());
        renderer = world.create("sprite")->addComponent<SpriteRenderer>();
        camera = world.create("camera")->addComponent<engine::Camera>();
        // While the system lives, the camera reports the backend's 64x64; once it is gone, the
        // default size returns.
        EXPECT_EQ(camera->pixelSize(), (engine::Vec2{64, 64}));
    }
    EXPECT_EQ(world.service<RenderSystem>(), nullptr);
    EXPECT_EQ(camera->pixelSize(), (engine::Vec2{engine::Camera::DEFAULT_SCREEN_WIDTH,
                                                 engine::Camera::DEFAULT_SCREEN_HEIGHT}));
    world.destroy(&renderer->gameObject());
    world.destroy(&camera->gameObject());
    world.endFrame(); // the address sanitizer guards this: no use of the gone system
}

TEST(RenderSystemLifecycle, TheNullBackendDrawsNothingAndDecodesNoPicture) {
    TempDir dir;
    LogCapture log;
    // Only the header is real: decoding it would warn.
    dir.write("sprites/s.png",
              std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x04", 24));
    dir.write("sprites/index.tsv", "red\ts.png\t0\t0\t4\t4\t0.5\t0.5\n");
    engine::Resources resources(dir.str());
    engine::World world;
    engine::NullRenderBackend backend(640, 1136);
    RenderSystem render(world, resources, backend);
    // The sprite is found although its sheet has no picture data: building the atlas needs just
    // the size in the PNG header.
    const engine::Sprite* red = render.sprites().sprite("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->width, 4);
    world.create("camera")->addComponent<engine::Camera>();
    world.create("red")->addComponent<SpriteRenderer>(red);
    render.render();
    EXPECT_EQ(render.framesRendered(), 0u);
    EXPECT_EQ(render.lastDrawCount(), 0u);
    EXPECT_FALSE(render.captureScreen());
    EXPECT_EQ(log.count("cannot"), 0);
    EXPECT_EQ(render.screenWidth(), 640);
    EXPECT_EQ(render.screenHeight(), 1136);
}

} // namespace
