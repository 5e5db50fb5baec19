#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

using engine::Letterbox;
using engine::Vec2;

namespace {

TEST(Letterbox, ThePictureKeepsItsAspectAndIsCentred) {
    struct Case {
        int windowW, windowH;
        float x, y, w, h;
    };
    const Case cases[] = {
        {640, 1136, 0, 0, 640, 1136},    // exact
        {1280, 2272, 0, 0, 1280, 2272},  // twice
        {1000, 1136, 180, 0, 640, 1136}, // too wide: bars left and right
        {640, 1500, 0, 182, 640, 1136},  // too tall: bars above and below
        {320, 1136, 0, 284, 320, 568},   // narrow: shrunk
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::fit(c.windowW, c.windowH, 640, 1136);
        EXPECT_FLOAT_EQ(box.x, c.x) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(box.y, c.y) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(box.width, c.w) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(box.height, c.h) << c.windowW << "x" << c.windowH;
    }
}

TEST(Letterbox, WindowPixelsMapToScreenPixelsFromTheBottomLeft) {
    struct Case {
        int windowW, windowH;
        Vec2 window;
        Vec2 screen;
    };
    const Case cases[] = {
        {640, 1136, {0, 0}, {0, 1136}},           // top-left of the window
        {640, 1136, {640, 1136}, {640, 0}},       // bottom-right
        {320, 568, {160, 142}, {320, 852}},       // half size: doubled
        {1000, 1136, {180, 1136}, {0, 0}},        // picture's bottom-left behind a side bar
        {1000, 1136, {500, 568}, {320, 568}},     // centre
        {1000, 1136, {50, 568}, {0, 568}},        // on the left bar: the picture's edge
        {1000, 1136, {990, 100}, {640, 1036}},    // on the right bar
        {640, 1500, {320, 182 + 1136}, {320, 0}}, // bottom of the picture above the lower bar
        {640, 1500, {320, 10}, {320, 1136}},      // on the upper bar
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::fit(c.windowW, c.windowH, 640, 1136);
        Vec2 s = box.windowToScreen(c.window);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.window.x << ", " << c.window.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.window.x << ", " << c.window.y;
    }
}

TEST(Letterbox, AWindowWithNoAreaMapsEverythingToTheOrigin) {
    Letterbox box = Letterbox::fit(0, 0, 640, 1136);
    EXPECT_EQ(box.windowToScreen({10, 10}), (Vec2{0, 0}));
}

} // namespace
