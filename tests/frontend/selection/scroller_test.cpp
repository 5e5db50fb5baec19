/*
 * Feeds hand-made pointer events to a scroller in a bare world, without an engine, and reads the
 * row's position after each frame. The helpers deliver one event and run one frame, so expected
 * positions can be worked out frame by frame. With limits of -115 and 115 and a row 400 units
 * long, the row rests between -285, where its right end meets the right limit, and -115, where its
 * left end meets the left one.
 */
#include "frontend/scroller.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform_event.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PlatformEvent;
using engine::Vec2;
using skyhop::Scroller;

// A row of 10 elements 40 apart under a camera at the origin that shows 320 x 568 units on a
// 640 x 1136 screen; the row's touch band is 100 units high around y = 0. Pointer positions are
// given in units relative to the view's centre.
class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* cameraObject = world.create("camera");
        cameraObject->setTag("MainCamera");
        cameraObject->setLocalPosition({0, 0, -10});
        camera = cameraObject->addComponent<engine::Camera>();
        engine::GameObject* row = world.create("row");
        scroller = row->addComponent<Scroller>();
        scroller->setLimits(-115, 115, 10, 40, 100, false, false);
        scroller->setPosition(0, 0);
        frame();
    }

    float x() const { return scroller->gameObject().localPosition().x; }
    void setX(float value) { scroller->gameObject().setLocalPosition({value, 0, 0}); }

    // Events go in after the input has begun its frame and before the updates run, so the scroller
    // sees them in this same frame. Without events the frame still advances coasting, springing
    // back and gliding.
    void frame(std::vector<PlatformEvent> events = {}) {
        input.beginFrame();
        for (const PlatformEvent& e : events) {
            input.handle(e);
        }
        world.runUpdates();
        world.endFrame();
    }
    // The view maps 320 units to 640 pixels, so one unit is two pixels: a move of 10 units reaches
    // the input as 20.
    Vec2 screen(Vec2 at) const { return camera->worldToScreen(at); }
    void down(Vec2 at) {
        Vec2 s = screen(at);
        frame({{PlatformEvent::Type::PointerDown, s.x, s.y}});
    }
    void move(Vec2 at) {
        Vec2 s = screen(at);
        frame({{PlatformEvent::Type::PointerMove, s.x, s.y}});
    }
    void up(Vec2 at) {
        Vec2 s = screen(at);
        frame({{PlatformEvent::Type::PointerUp, s.x, s.y}});
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            frame();
        }
    }

    engine::World world;
    // Keeps a reference to the world, so it has to be declared after it: members are built in this
    // order and destroyed in reverse.
    engine::Input input{world};
    engine::Camera* camera = nullptr;
    Scroller* scroller = nullptr;
};

TEST_F(ScrollerTest, DragInsideTheRowMovesItWithTheFinger) {
    // Two elements to the left of the limit, well inside the range, so that neither end slows the
    // drag.
    setX(-195);
    down({0, 0});
    move({-20, 0});
    EXPECT_NEAR(x(), -215, 1e-3);
    EXPECT_TRUE(scroller->scrolling);
    EXPECT_TRUE(scroller->hasScrolled);
}

TEST_F(ScrollerTest, DragBeyondTheLeftEndMovesOnlyAFractionOfTheFinger) {
    down({0, 0});
    move({10, 0});
    EXPECT_NEAR(x(), -115 + 10, 1e-3);
    // Already 10 past the limit: the next 22 units move the row by 22 / 11.
    move({32, 0});
    EXPECT_NEAR(x(), -105 + 2, 1e-3);
}

TEST_F(ScrollerTest, DraggingBackFromPastTheLimitIsNotResisted) {
    // Starts 20 units past the left limit. Moving 12 back towards it counts in full and leaves the
    // row at -107, still 8 past.
    setX(-95);
    down({0, 0});
    move({-12, 0});
    EXPECT_NEAR(x(), -107, 1e-3);
}

TEST_F(ScrollerTest, ReleasePastTheLimitSpringsBackByAThirdOfTheOvershootPerFrame) {
    setX(-85);
    frame();
    // The overshoot of 30 loses a third, 10, and the next frame takes a third of the remaining 20.
    // Two thirds are left after each frame, so 60 frames bring it far below the tolerance.
    EXPECT_NEAR(x(), -85 - 30.0f / 3, 1e-3);
    frame();
    EXPECT_NEAR(x(), -95 - 20.0f / 3, 1e-3);
    idle(60);
    EXPECT_NEAR(x(), -115, 0.01);
}

TEST_F(ScrollerTest, TouchOutsideTheBandChangesNothing) {
    // The band reaches 50 units to either side of y = 0, so a press at 80 misses it, and the move
    // that follows is ignored too.
    down({0, 80});
    move({40, 80});
    EXPECT_FALSE(scroller->scrolling);
    EXPECT_NEAR(x(), -115, 1e-3);
}

TEST_F(ScrollerTest, ReleaseAfterADragKeepsHasScrolledUntilTheNextTouchDownInTheBand) {
    setX(-195);
    down({0, 0});
    move({-10, 0});
    up({-10, 0});
    idle(3);
    EXPECT_TRUE(scroller->hasScrolled);
    // This press is outside the band and must not clear the flag. Buttons read the flag to tell a
    // drag from a tap, so it has to outlast the release.
    down({0, 90});
    EXPECT_TRUE(scroller->hasScrolled);
    up({0, 90});
    down({0, 0});
    EXPECT_FALSE(scroller->hasScrolled);
}

TEST_F(ScrollerTest, MovementWithinFourUnitsIsATapNotADrag) {
    down({0, 0});
    move({-3, 0});
    EXPECT_FALSE(scroller->hasScrolled);
}

TEST_F(ScrollerTest, ReleaseCoastsAndStops) {
    setX(-195);
    down({0, 0});
    move({-3, 0});
    // Together the two moves shift the row by 6, from -195 to -201, and the last one sets the
    // speed of 3 for the release.
    move({-6, 0});
    up({-6, 0});
    float released = x();
    frame();
    EXPECT_LT(x(), released);
    idle(200);
    EXPECT_EQ(scroller->scrollingSpeed, 0);
    // 3 units a frame at the release, losing 8 % a frame: about 30 units more.
    EXPECT_NEAR(x(), -201 - 30, 6);
}

TEST_F(ScrollerTest, TapWithTapToMoveGlidesTheTappedElementToTheLeftLimit) {
    scroller->setTouchElement(true);
    // Element 3 sits at -115 + 120 = 5.
    down({5, 0});
    up({5, 0});
    EXPECT_EQ(scroller->autoMoveElement, 3);
    // The glide is already under way in the frame of the release; a timer of 0 means that none is
    // running.
    EXPECT_EQ(scroller->autoMoveTimer, 1);
    idle(80);
    EXPECT_EQ(scroller->autoMoveTimer, 0);
    EXPECT_NEAR(x(), -115 - 120, 1.5);
    // With the sentinel the element is looked up at the left limit and not under a finger, which
    // is where the glide puts element 3.
    EXPECT_EQ(scroller->getSelectedElement(Scroller::SENTINEL), 3);
}

TEST_F(ScrollerTest, TapWithoutTapToMoveMovesNothing) {
    down({5, 0});
    up({5, 0});
    idle(20);
    EXPECT_NEAR(x(), -115, 1e-3);
    EXPECT_EQ(scroller->autoMoveTimer, 0);
}

TEST_F(ScrollerTest, SnappingSettlesOnTheNearestElement) {
    scroller->snap = true;
    // The row starts at -210, which is 95 / 40 = 2.375 widths from the limit, so element 2 is the
    // nearest and the row moves right to -195.
    setX(-115 - 40 * 2 - 15);
    idle(120);
    EXPECT_NEAR(x(), -195, 0.05);
}

TEST_F(ScrollerTest, SetPositionPutsTheElementAtTheOffsetWithinTheLimits) {
    // Element 4 starts 160 units into the row, so the row goes to -115 + 20 - 160 = -255. The next
    // call asks for -25, past the left limit, and is held at -115.
    scroller->setPosition(4, 20);
    EXPECT_NEAR(x(), -115 + 20 - 160, 1e-3);
    scroller->setPosition(0, 90);
    EXPECT_NEAR(x(), -115, 1e-3);
    // The right end may not come left of the right limit: 115 - 400.
    scroller->setPosition(10, 0);
    EXPECT_NEAR(x(), -285, 1e-3);
}

struct SelectedCase {
    float widths; // how many element widths the row sits left of the probe
    int expected;
};

class ScrollerRounding : public ScrollerTest, public ::testing::WithParamInterface<SelectedCase> {};

TEST_P(ScrollerRounding, GetSelectedElementRoundsHalvesToEvenAndClamps) {
    setX(-115 - 40 * GetParam().widths);
    EXPECT_EQ(scroller->getSelectedElement(Scroller::SENTINEL), GetParam().expected);
}

// Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4. The result is held between 0 and
// 10, so the upper end is the number of elements, one more than the last index.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollerRounding,
                         ::testing::Values(SelectedCase{2.5f, 2}, SelectedCase{3.5f, 4},
                                           SelectedCase{2.4f, 2}, SelectedCase{2.6f, 3},
                                           SelectedCase{0.5f, 0}, SelectedCase{-3, 0},
                                           SelectedCase{14, 10}));

TEST_F(ScrollerTest, GetSelectedElementWithATouchXNamesTheElementUnderTheFinger) {
    // Element 2 sits at -115 + 80 = -35.
    EXPECT_EQ(scroller->getSelectedElement(-35), 2);
    // (-20 + 115) / 40 = 2.375, which still rounds to element 2.
    EXPECT_EQ(scroller->getSelectedElement(-20), 2);
}

TEST_F(ScrollerTest, ScrollPastLimitIsSignedBySide) {
    setX(-100);
    // Positive past the left limit, negative past the right one. At -300 the row's right end is at
    // 100, 15 short of the limit, which gives -15; at -200 both ends are beyond their limits and
    // the result is 0.
    EXPECT_NEAR(scroller->getScrollPastLimit(), 15, 1e-4);
    setX(-300);
    EXPECT_NEAR(scroller->getScrollPastLimit(), -300 + 400 - 115, 1e-4);
    setX(-200);
    EXPECT_EQ(scroller->getScrollPastLimit(), 0);
}

} // namespace
