/*
 * Places small sprites in the fixture's world, draws them and samples the picture at world
 * positions, covering order, tint, mirroring, rotation, scale, greying and visibility. spriteAt()
 * creates the object and returns its renderer, which the test then adjusts; worldAt() gives the
 * colour seen at a point. A test that changes the scene after a first look calls redraw() before
 * sampling again. Tests that loop over cases destroy their sprites and end the frame, so that one
 * case does not show through in the next. Most expectations rest on the "marker" sprite, which has
 * a blue top row, a red column at the left below it, and white elsewhere, so a wrong turn or flip
 * changes a sampled colour.
 */
#include "render_fixture.h"

using namespace render_test;
using engine::Color;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

class SpriteDrawing : public RenderFixture {};

// Layer is compared first, then order, then depth, where the smaller z is in front. In the first
// case A has layer 1 against 0, so it shows although B has order 9 against 0 and the nearer depth
// of -5.
struct SortCase {
    const char* what;
    int layerA, orderA;
    float zA;
    int layerB, orderB;
    float zB;
    Color expected; // red is A (made first), blue is B
};

TEST_F(SpriteDrawing, SortingLayerThenOrderThenDepthDecideWhichSpriteShows) {
    const SortCase cases[] = {
        {"a higher sorting layer wins over order and depth", 1, 0, 5, 0, 9, -5, RED},
        {"a lower sorting layer loses", -1, 0, -5, 0, 0, 5, BLUE},
        {"a higher order in layer wins over depth", 0, 2, 5, 0, 1, -5, RED},
        {"a smaller depth draws in front", 0, 0, -1, 0, 0, 1, RED},
        {"a larger depth draws behind", 0, 0, 1, 0, 0, -1, BLUE},
        {"a tie shows the one made later", 0, 0, 0, 0, 0, 0, BLUE},
    };
    for (const SortCase& c : cases) {
        SpriteRenderer* a = spriteAt("red", {0, 0, c.zA});
        a->sortingLayer = c.layerA;
        a->orderInLayer = c.orderA;
        // B has to be created after A: in the tie case creation order alone decides, and the later
        // sprite covers the earlier.
        SpriteRenderer* b = spriteAt("blue", {0, 0, c.zB});
        b->sortingLayer = c.layerB;
        b->orderInLayer = c.orderB;
        redraw();
        EXPECT_TRUE(near(worldAt({0.5f, 0.5f}), c.expected)) << c.what;
        world.destroy(&a->gameObject());
        world.destroy(&b->gameObject());
        // Destroyed objects stay in the world until the frame ends, so this empties the scene for
        // the next case.
        world.endFrame();
    }
}

TEST_F(SpriteDrawing, DepthIsSummedAlongTheParentChain) {
    engine::GameObject* far = world.create("far");
    far->setLocalPosition({0, 0, 10});
    spriteAt("red", {0, 0, -5}, far); // world depth 5
    // The red sprite's own z of -5 would put it in front of 3; with its parent's 10 added it is at
    // 5 and lies behind.
    spriteAt("blue", {0, 0, 3});
    EXPECT_TRUE(near(worldAt({0.5f, 0.5f}), BLUE));
}

TEST_F(SpriteDrawing, TintMultipliesTheColoursAndAlphaBlendsOverWhatIsBehind) {
    camera->backgroundColor = BLUE;
    SpriteRenderer* yellow = spriteAt("yellow", {-5, 0, 0});
    yellow->color = {1, 0.5f, 1, 1};
    SpriteRenderer* red = spriteAt("red", {5, 0, 0});
    red->color = {1, 1, 1, 0.5f};
    // Yellow (1, 1, 0) times the tint (1, 0.5, 1) gives (1, 0.5, 0).
    EXPECT_TRUE(near(worldAt({-5, 0}), {1, 0.5f, 0, 1}));
    // Half of red plus half of the blue behind it gives (0.5, 0, 0.5), and the result is opaque.
    EXPECT_TRUE(near(worldAt({5, 0}), {0.5f, 0, 0.5f, 1}));
}

// mirrored is true when exactly one of flipX and a negative scaleX applies, since two mirrorings
// cancel.
struct FlipCase {
    const char* what;
    bool flipX;
    float scaleX;
    bool mirrored;
};

TEST_F(SpriteDrawing, FlipXAndANegativeScaleMirrorAboutThePivot) {
    const FlipCase cases[] = {
        {"plain", false, 1, false},
        {"flipX", true, 1, true},
        {"negative scale", false, -1, true},
        {"both cancel", true, -1, false},
    };
    for (const FlipCase& c : cases) {
        SpriteRenderer* centred = spriteAt("marker", {0, 0, 0});
        centred->flipX = c.flipX;
        centred->gameObject().setLocalScale({c.scaleX, 1});
        SpriteRenderer* corner = spriteAt("marker corner", {10, 10, 0});
        corner->flipX = c.flipX;
        corner->gameObject().setLocalScale({c.scaleX, 1});
        redraw();
        // Both samples lie below the top row, at y = -0.5, in the outer columns: the red one is at
        // x = -1.5 unless mirrored, then at 1.5.
        Color left = worldAt({-1.5f, -0.5f});
        Color right = worldAt({1.5f, -0.5f});
        EXPECT_TRUE(near(left, c.mirrored ? WHITE : RED)) << c.what;
        EXPECT_TRUE(near(right, c.mirrored ? RED : WHITE)) << c.what;
        EXPECT_TRUE(near(worldAt({0.5f, 1.5f}), BLUE)) << c.what << ": the top row stays on top";
        // Pivot at the bottom-left: mirrored, the sprite lies left of its position.
        EXPECT_TRUE(near(worldAt({8, 12}), c.mirrored ? WHITE : BLACK)) << c.what;
        // A flip about the sprite's middle instead of its pivot would leave it to the right of x =
        // 10, and this sample and the one before would fail in the mirrored cases.
        EXPECT_TRUE(near(worldAt({12, 12}), c.mirrored ? BLACK : WHITE)) << c.what;
        world.destroy(&centred->gameObject());
        world.destroy(&corner->gameObject());
        world.endFrame();
    }
}

TEST_F(SpriteDrawing, FlipYMirrorsUpsideDown) {
    spriteAt("marker", {0, 0, 0})->flipY = true;
    // The blue row, at y = 1.5 before the flip, lands at y = -1.5.
    EXPECT_TRUE(near(worldAt({0.5f, -1.5f}), BLUE));
    EXPECT_TRUE(near(worldAt({0.5f, 1.5f}), WHITE));
}

TEST_F(SpriteDrawing, RotationTurnsCounterClockwiseAboutThePivot) {
    spriteAt("marker", {0, 0, 0})->gameObject().setLocalRotation(90);
    // The blue top row is now the left column; the red left column is now the bottom row.
    EXPECT_TRUE(near(worldAt({-1.5f, 0.5f}), BLUE));
    // A quarter turn takes (x, y) to (-y, x), so the red texel at (-1.5, -0.5) comes to (0.5,
    // -1.5).
    EXPECT_TRUE(near(worldAt({0.5f, -1.5f}), RED));
    EXPECT_TRUE(near(worldAt({0.5f, 1.5f}), WHITE));
    // A clockwise turn would put the blue row here and the red column at the top, so these two
    // white samples fix the direction.
    EXPECT_TRUE(near(worldAt({1.5f, -0.5f}), WHITE));
}

TEST_F(SpriteDrawing, ScaleSizesTheSpriteAroundItsPivot) {
    spriteAt("red", {0, 0, 0})->gameObject().setLocalScale({2, 0.5f});
    // The sprite is 4 units across. Doubled it reaches x = 4, and halved in height it reaches y =
    // 1, so 3.5 is inside while x = 4.5 and y = 1.5 are outside.
    EXPECT_TRUE(near(worldAt({3.5f, 0.5f}), RED));
    EXPECT_TRUE(near(worldAt({4.5f, 0.5f}), BLACK));
    EXPECT_TRUE(near(worldAt({0.5f, 1.5f}), BLACK));
}

struct ZoomCase {
    const char* what;
    Vec2 position;
    bool flipX;
    Vec2 redAt, whiteAt, blueAt;
};

TEST_F(SpriteDrawing, ASpriteZoomedFarPastTheViewShowsTheTexelsThatReachIntoIt) {
    // Scaled 100 times, each texel of the marker is 100 world units: only the corner of two
    // columns and two rows reaches into the view, the column boundary 5 units from its middle.
    const ZoomCase cases[] = {
        {"plain", {95, -95}, false, {-7, -20}, {-3, -20}, {-7, 20}},
        {"mirrored", {-95, -95}, true, {7, -20}, {3, -20}, {7, 20}},
    };
    for (const ZoomCase& c : cases) {
        SpriteRenderer* zoomed = spriteAt("marker", {c.position.x, c.position.y, 0});
        zoomed->flipX = c.flipX;
        // The marker is now 400 units wide. Centred on x = 95 its left edge is at -105 and the
        // first column ends at -5; centred on y = -95 its top is at 105 and the top row ends at 5.
        // Mirrored about x = -95, the column boundary is at 5.
        zoomed->gameObject().setLocalScale({100, 100});
        redraw();
        EXPECT_TRUE(near(worldAt(c.redAt), RED)) << c.what;
        EXPECT_TRUE(near(worldAt(c.whiteAt), WHITE)) << c.what;
        EXPECT_TRUE(near(worldAt(c.blueAt), BLUE)) << c.what;
        // The two heights, 3 and 7, lie on either side of the row boundary at 5.
        EXPECT_TRUE(near(worldAt({c.whiteAt.x, 3}), WHITE)) << c.what << ": below the top row";
        EXPECT_TRUE(near(worldAt({c.whiteAt.x, 7}), BLUE)) << c.what << ": the top row";
        world.destroy(&zoomed->gameObject());
        world.endFrame();
    }
}

TEST_F(SpriteDrawing, GreyedSpritesAreGreyAndDarker) {
    SpriteRenderer* yellow = spriteAt("yellow", {0, 0, 0});
    EXPECT_TRUE(near(worldAt({0.5f, 0.5f}), YELLOW));
    yellow->greyed = true;
    redraw();
    Color grey = worldAt({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
    // Red and green weights of the grey formula; yellow has both at 1 and no blue, so its grey is
    // 0.886 before the darkening factor.
    float luminance = 0.299f + 0.587f;
    EXPECT_NEAR(grey.r, luminance * engine::GREYED_BRIGHTNESS, 2.0f / 255);
    yellow->greyed = false;
    redraw();
    EXPECT_TRUE(near(worldAt({0.5f, 0.5f}), YELLOW)) << "the normal look comes back";
}

TEST_F(SpriteDrawing, HiddenInactiveAndDestroyedSpritesAreNotDrawn) {
    SpriteRenderer* hidden = spriteAt("red", {-10, 0, 0});
    hidden->visible = false;
    SpriteRenderer* inactive = spriteAt("red", {0, 0, 0});
    inactive->gameObject().setActive(false);
    engine::GameObject* parent = world.create("parent");
    // Switched off before the child is made, so a sprite created under an inactive parent has to
    // stay hidden as well.
    parent->setActive(false);
    spriteAt("red", {0, 10, 0}, parent);
    SpriteRenderer* destroyed = spriteAt("red", {10, 0, 0});
    world.destroy(&destroyed->gameObject()); // still in the world until the frame ends
    SpriteRenderer* transparent = spriteAt("red", {0, -10, 0});
    transparent->color.a = 0;
    for (Vec2 p : {Vec2{-10, 0}, Vec2{0, 0}, Vec2{0, 10}, Vec2{10, 0}, Vec2{0, -10}}) {
        EXPECT_TRUE(near(worldAt(p), BLACK)) << p.x << ", " << p.y;
    }
    // Black pixels alone would not show this: the sprite with alpha 0 is left out of the drawing
    // too, not drawn invisibly.
    EXPECT_EQ(render->lastDrawCount(), 0u);
    inactive->gameObject().setActive(true);
    redraw();
    EXPECT_TRUE(near(worldAt({0, 0}), RED)) << "reactivated";
}

// Equal sprites are ordered by creation, and a trip through setActive() must not count as being
// created again.
TEST_F(SpriteDrawing, ASpriteBackFromADeactivationKeepsItsPlaceAmongEquals) {
    engine::GameObject* chunk = world.create("chunk");
    spriteAt("red", {0, 0, 0}, chunk);
    spriteAt("blue", {0, 0, 0});
    EXPECT_TRUE(near(worldAt({0, 0}), BLUE)) << "the later of two equals is drawn over";
    chunk->setActive(false);
    redraw();
    EXPECT_TRUE(near(worldAt({0, 0}), BLUE));
    chunk->setActive(true);
    redraw();
    EXPECT_TRUE(near(worldAt({0, 0}), BLUE)) << "the reactivated sprite moved to the front";
    // Both were drawn, so blue shows because it covers red, not because red is still missing.
    EXPECT_EQ(render->lastDrawCount(), 2u);
}

TEST_F(SpriteDrawing, ARendererWithoutASpriteDrawsNothing) {
    engine::GameObject* o = world.create("empty");
    o->addComponent<SpriteRenderer>();
    EXPECT_TRUE(near(worldAt({0, 0}), BLACK));
    EXPECT_EQ(render->lastDrawCount(), 0u);
}

TEST_F(SpriteDrawing, AClonedObjectDrawsLikeItsOriginalAndOutlivesIt) {
    SpriteRenderer* original = spriteAt("red", {0, 0, 0});
    original->color = {1, 1, 1, 0.5f};
    engine::GameObject* copy = world.clone(original->gameObject());
    copy->setLocalPosition({10, 0, 0});
    world.destroy(&original->gameObject());
    // The original is really removed before the first picture, so the copy has to hold its own
    // sprite and colour.
    world.endFrame();
    // The copied alpha of 0.5 over the black background halves red to 0.5.
    EXPECT_TRUE(near(worldAt({10, 0}), {0.5f, 0, 0, 1}));
    EXPECT_TRUE(near(worldAt({0, 0}), BLACK));
}

} // namespace
