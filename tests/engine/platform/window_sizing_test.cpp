#include "engine/platform/window_sizing.h"

#include <gtest/gtest.h>

#include <ostream>

using engine::PixelSize;
using engine::WindowSizing;

namespace engine {
// Readable failures.
void PrintTo(PixelSize s, std::ostream* out) {
    *out << s.width << "x" << s.height;
}
} // namespace engine

namespace {

TEST(WindowSizing, LargestScaleIsTheBiggestWholeMultipleThatFits) {
    struct Case {
        PixelSize display;
        int scale;
    };
    const Case cases[] = {
        {{1920, 1016}, 1},                  // a landscape desktop: 568 fits once in its height
        {{1920, 1200}, 2},                  // 1136 fits
        {{2160, 3776}, 6},                  // a tall portrait display
        {{3840, 2096}, 3}, {{300, 500}, 1}, // smaller than the base: still 1
        {{0, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowSizing::largestScale(WindowSizing::BASE, c.display), c.scale)
            << c.display.width << "x" << c.display.height;
    }
}

TEST(WindowSizing, TheScreenIsTheGivenOneElseTheBaseTimesTheScale) {
    struct Case {
        std::optional<PixelSize> given;
        int scale;
        PixelSize display;
        PixelSize screen;
    };
    const Case cases[] = {
        {PixelSize{640, 1136}, 0, {1920, 1016}, {640, 1136}},
        {PixelSize{1080, 1920}, 3, {1920, 1016}, {1080, 1920}}, // given wins over the scale
        {std::nullopt, 0, {1920, 1200}, {640, 1136}},
        {std::nullopt, 0, {1920, 1016}, {320, 568}},
        {std::nullopt, 3, {1920, 1016}, {960, 1704}},    // an explicit scale is taken as asked
        {PixelSize{0, 0}, 0, {1920, 1200}, {640, 1136}}, // an empty size counts as not given
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowSizing::screenSize(c.given, c.scale, c.display), c.screen)
            << c.screen.width << "x" << c.screen.height;
    }
}

TEST(WindowSizing, TheWindowShrinksToTheDisplayKeepingItsAspect) {
    struct Case {
        PixelSize screen;
        int scale;
        PixelSize display;
        PixelSize window;
    };
    const Case cases[] = {
        {{640, 1136}, 0, {1920, 1200}, {640, 1136}}, {{640, 1136}, 0, {1920, 1016}, {572, 1016}},
        {{640, 1136}, 1, {1920, 1016}, {320, 568}}, // the scale sizes the window
        {{960, 1704}, 3, {1920, 1016}, {572, 1016}}, {{320, 568}, 0, {0, 0}, {320, 568}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowSizing::windowSize(c.screen, c.scale, c.display), c.window)
            << c.window.width << "x" << c.window.height;
    }
}

} // namespace
