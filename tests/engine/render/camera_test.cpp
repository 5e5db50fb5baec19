/*
 * Draws small scenes through RenderFixture's software backend and reads single pixels back to
 * check camera movement, layer masks, culling, depth order and render textures. The first read
 * after a change renders and captures a frame, and later reads reuse it until redraw drops it, so
 * a test that alters the world after a read must call redraw first. Sprites are 4x4 world units,
 * and worldAt looks through the fixture's own camera even when others draw too. The last test
 * checks the coordinate mapping alone, without drawing.
 */
#include "render_fixture.h"

#include "engine/render/render_texture.h"

using namespace render_test;
using engine::Camera;
using engine::Color;
using engine::SpriteRenderer;
using engine::Vec2;

namespace {

class CameraDrawing : public RenderFixture {};

// Screen pixels of this fixture: the centre is (40, 80) and a world unit is two pixels.
constexpr Vec2 SCREEN_CENTRE{40, 80};

TEST_F(CameraDrawing, MovingTheCameraShiftsTheWorldTheOtherWay) {
    spriteAt("red", {0, 0, 0});
    EXPECT_TRUE(near(screenAt(SCREEN_CENTRE), RED));
    // Moving by (10, -6) units shifts the picture by (-20, +12) pixels, which is where the red
    // sprite is looked for below.
    cameraObject->setLocalPosition({10, -6, -10});
    redraw();
    EXPECT_TRUE(near(screenAt(SCREEN_CENTRE), BLACK));
    EXPECT_TRUE(near(screenAt({SCREEN_CENTRE.x - 20, SCREEN_CENTRE.y + 12}), RED));
}

TEST_F(CameraDrawing, ChildrenOfTheCameraStayPutOnScreenWhileTheWorldMoves) {
    spriteAt("red", {0, 0, 0});
    // The position is relative to the camera: 5 units are 10 pixels from the centre, and z 1 puts
    // the sprite just in front of the camera, at world z -9.
    spriteAt("green", {5, 5, 1}, cameraObject);
    const Vec2 hud{SCREEN_CENTRE.x + 10, SCREEN_CENTRE.y + 10};
    EXPECT_TRUE(near(screenAt(hud), GREEN));
    EXPECT_TRUE(near(screenAt(SCREEN_CENTRE), RED));
    cameraObject->setLocalPosition({7, 3, -10});
    redraw();
    EXPECT_TRUE(near(screenAt(hud), GREEN));
    EXPECT_TRUE(near(screenAt({SCREEN_CENTRE.x - 14, SCREEN_CENTRE.y - 6}), RED));
    EXPECT_TRUE(near(screenAt(SCREEN_CENTRE), BLACK));
}

TEST_F(CameraDrawing, TheCullingMaskPicksLayers) {
    SpriteRenderer* red = spriteAt("red", {0, 0, 0});
    red->gameObject().setLayer(3);
    spriteAt("blue", {10, 0, 0}); // layer 0
    // Bit n of the mask stands for layer n, so this shows each layer except 3. No redraw is
    // needed, as no pixel has been read yet.
    camera->cullingMask = ~(1u << 3);
    EXPECT_TRUE(near(worldAt({0, 0}), BLACK));
    EXPECT_TRUE(near(worldAt({10, 0}), BLUE));
    camera->cullingMask = 1u << 3;
    redraw();
    EXPECT_TRUE(near(worldAt({0, 0}), RED));
    EXPECT_TRUE(near(worldAt({10, 0}), BLACK));
}

TEST_F(CameraDrawing, SpritesOutsideTheViewAreNotDrawnButOnesOverlappingItsEdgeAre) {
    // The view reaches from -20 to 20 in x and from -40 to 40 in y, so both sprites are far
    // outside.
    spriteAt("red", {1000, 0, 0});
    spriteAt("red", {0, -300, 0});
    // Rendered directly, because the draw count is wanted and no pixel is read.
    render->render();
    EXPECT_EQ(render->lastDrawCount(), 0u);
    spriteAt("red", {21, 0, 0});                                        // left half inside
    // Unturned, this sprite would begin at 20.5, outside the view. Turned by 45 degrees its corner
    // reaches 22.5 - 2.83 = 19.67, so culling has to take the rotation into account.
    spriteAt("red", {22.5f, 30, 0})->gameObject().setLocalRotation(45); // only a corner
    redraw();
    EXPECT_TRUE(near(worldAt({19.5f, 0}), RED));
    EXPECT_EQ(render->lastDrawCount(), 2u);
}

TEST_F(CameraDrawing, CamerasDrawInIncreasingDepthAndClearOnlyWhenAsked) {
    spriteAt("red", {0, 0, 0});
    engine::GameObject* second = world.create("second camera");
    // This camera's view is centred on x 100, so the blue sprite at 105 lands 5 units right of the
    // screen's centre, while the red one at 0 is outside its view.
    second->setLocalPosition({100, 0, 0});
    Camera* top = second->addComponent<Camera>();
    top->halfHeight = 40;
    top->depth = 1;
    top->clearFlags = engine::CameraClearFlags::Nothing;
    spriteAt("blue", {105, 0, 0});
    // The second camera draws over the first one's picture without clearing it.
    EXPECT_TRUE(near(worldAt({0, 0}), RED));
    EXPECT_TRUE(near(worldAt({5, 0}), BLUE));
    top->clearFlags = engine::CameraClearFlags::SolidColor;
    top->backgroundColor = GREEN;
    redraw();
    EXPECT_TRUE(near(worldAt({0, 0}), GREEN));
    // The second camera now draws before the fixture's, whose black clear wipes out the green.
    top->depth = -1;
    redraw();
    EXPECT_TRUE(near(worldAt({0, 0}), RED)) << "now drawn first, then covered";
    top->enabled = false;
    camera->enabled = false;
    redraw();
    EXPECT_TRUE(near(worldAt({0, 0}), BLACK)) << "no camera: a black screen";
}

TEST_F(CameraDrawing, ARenderTextureIsDrawnByItsCameraAndShownAsASprite) {
    auto texture = std::make_shared<engine::RenderTexture>(8, 8);
    engine::GameObject* grabObject = world.create("grab camera");
    grabObject->setLocalPosition({100, 100, -10});
    Camera* grab = grabObject->addComponent<Camera>();
    grab->targetTexture = texture;
    // Half the height is 4 units for 8 pixels, so one texture pixel is one world unit and the red
    // sprite fills the middle 4x4.
    grab->halfHeight = 4;
    // Draws before the main camera, so that the texture is filled by the time the display sprite
    // shows it.
    grab->depth = -1;
    grab->backgroundColor = GREEN;
    EXPECT_EQ(grab->pixelSize(), (Vec2{8, 8}));
    spriteAt("red", {100, 100, 0});

    engine::GameObject* display = world.create("display");
    display->setLocalPosition({0, 0, 0});
    display->addComponent<SpriteRenderer>()->renderTexture = texture;
    // The picture covers 8x8 units around the origin: red up to 2 units from the centre, green up
    // to 4, and the black background beyond.
    EXPECT_TRUE(near(worldAt({0.5f, 0.5f}), RED));
    EXPECT_TRUE(near(worldAt({-1.5f, -1.5f}), RED));
    EXPECT_TRUE(near(worldAt({3.5f, 3.5f}), GREEN));
    EXPECT_TRUE(near(worldAt({-3.5f, 0}), GREEN));
    EXPECT_TRUE(near(worldAt({4.5f, 0}), BLACK));
}

TEST_F(CameraDrawing, APartOfARenderTextureIsStretchedOverThePicture) {
    auto texture = std::make_shared<engine::RenderTexture>(8, 8);
    engine::GameObject* grabObject = world.create("grab camera");
    grabObject->setLocalPosition({100, 100, -10});
    Camera* grab = grabObject->addComponent<Camera>();
    grab->targetTexture = texture;
    grab->halfHeight = 4;
    grab->depth = -1;
    grab->backgroundColor = GREEN;
    // Red fills the middle 4 x 4 pixels of the texture, so each quarter holds one red corner.
    spriteAt("red", {100, 100, 0});
    SpriteRenderer* display = world.create("display")->addComponent<SpriteRenderer>();
    display->renderTexture = texture;
    // Shows half the texture each way, so 4x4 texels are stretched over the 8x8 picture and the
    // red corner of 2x2 texels becomes 4x4 units.
    display->textureScale = {0.5f, 0.5f};
    struct Case {
        Vec2 offset;
        // Where the quarter's red corner lands on the 8 x 8 picture around the origin.
        Vec2 red;
    };
    // Offsets are fractions of the texture from its bottom-left. Offset {0, 0} picks the
    // bottom-left quarter, whose red corner is its top-right one, hence {2, 2}. The last offset
    // reaches outside the texture and must act like {0.5, 0}, the nearest quarter inside it.
    for (Case c : {Case{{0, 0}, {2, 2}}, Case{{0.5f, 0.5f}, {-2, -2}}, Case{{0.5f, 0}, {-2, 2}},
                   Case{{0, 0.5f}, {2, -2}}, Case{{0.75f, -1}, {-2, 2}}}) {
        display->textureOffset = c.offset;
        redraw();
        for (Vec2 at : {Vec2{2, 2}, Vec2{-2, -2}, Vec2{-2, 2}, Vec2{2, -2}}) {
            bool red = at.x == c.red.x && at.y == c.red.y;
            EXPECT_TRUE(near(worldAt(at), red ? RED : GREEN))
                << "offset " << c.offset.x << ", " << c.offset.y << " at " << at.x << ", " << at.y;
        }
    }
}

TEST_F(CameraDrawing, ACameraDoesNotDrawItsOwnTextureIntoItself) {
    auto texture = std::make_shared<engine::RenderTexture>(8, 8);
    // The fixture's camera now renders into the texture that the display sprite in its own view
    // shows. That sprite must be skipped, as a texture cannot be read while it is being drawn to.
    camera->targetTexture = texture;
    camera->halfHeight = 4;
    spriteAt("red", {0, 0, 0});
    world.create("display")->addComponent<SpriteRenderer>()->renderTexture = texture;
    render->render();
    EXPECT_EQ(render->lastDrawCount(), 1u) << "the red sprite, not the texture itself";
}

TEST(CameraMapping, ViewIs320UnitsWideWhenTheHalfHeightMatchesTheScreen) {
    engine::World world;
    engine::GameObject* o = world.create("camera");
    o->setLocalPosition({100, 50, -10});
    Camera* camera = o->addComponent<Camera>();
    // This is 284, which makes the half width 284 * 640 / 1136 = 160 and a world unit two pixels.
    // World x 180 is 80 units right of the camera, so it maps to 320 + 160 = 480.
    camera->halfHeight = 160.0f * 1136 / 640;
    EXPECT_EQ(camera->pixelSize(), (Vec2{640, 1136}));
    EXPECT_FLOAT_EQ(camera->halfWidth(), 160);
    struct Case {
        Vec2 world;
        Vec2 screen;
    };
    for (Case c : {Case{{100, 50}, {320, 568}}, Case{{-60, 50 - 284}, {0, 0}},
                   Case{{260, 50 + 284}, {640, 1136}}, Case{{180, 50}, {480, 568}}}) {
        Vec2 s = camera->worldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << ", " << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.x << ", " << c.world.y;
        Vec2 back = camera->screenToWorld(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
    }
}

} // namespace
