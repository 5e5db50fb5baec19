/*
 * Checks clipToTarget, which trims a DrawQuad in place to the source texels that show on the
 * target, here 100x50, and returns false when none do. Cuts fall on whole texels, so a kept quad
 * may still stick out by part of a texel, and what remains must not move on the target.
 */
#include "engine/render/quad_clip.h"

#include <gtest/gtest.h>

using engine::DrawQuad;

namespace {

// The vertical range 10 to 18 fits the target, so a table case varies the horizontal axis alone.
DrawQuad quad(int srcX, int srcW, float dstX, float dstW, bool flipX = false) {
    DrawQuad q;
    q.srcX = srcX;
    q.srcWidth = srcW;
    q.dstX = dstX;
    q.dstWidth = dstW;
    q.srcY = 3;
    q.srcHeight = 4;
    q.dstY = 10;
    q.dstHeight = 8;
    q.flipX = flipX;
    return q;
}

TEST(QuadClip, KeepsTheWholeTexelsThatShowWhereTheyWere) {
    struct Case {
        const char* what;
        DrawQuad in;
        int srcX, srcW;
        float dstX, dstW;
    };
    // Target 100 wide; the source texels are 10 target pixels wide unless said otherwise.
    const Case cases[] = {
        {"inside: untouched", quad(5, 4, 20, 40), 5, 4, 20, 40},
        {"exactly the target: untouched", quad(0, 10, 0, 100), 0, 10, 0, 100},
        {"past the left edge", quad(0, 10, -35, 100), 3, 7, -5, 70},
        {"past the right edge", quad(0, 10, 75, 100), 0, 3, 75, 30},
        {"past both edges", quad(0, 40, -200, 400), 20, 10, 0, 100},
        {"a texel cut by both edges", quad(7, 1, -50, 200), 7, 1, -50, 200},
        {"mirrored, past the left edge: the far texels go", quad(0, 10, -35, 100, true), 0, 7, -5,
         70},
        {"mirrored, past the right edge: the near texels go", quad(0, 10, 75, 100, true), 7, 3, 75,
         30},
        {"unscaled, past the left edge", quad(2, 8, -3.5f, 8), 5, 5, -0.5f, 5},
    };
    // Past the left edge, -35 hides three whole texels of 10 pixels; the fourth spans -5 to 5 and
    // is kept whole, giving srcX 3, width 7 and dstX -5. Mirrored, the hidden texels are the last
    // ones in the source, so srcX stays 0.
    for (const Case& c : cases) {
        DrawQuad q = c.in;
        ASSERT_TRUE(engine::clipToTarget(q, 100, 50)) << c.what;
        EXPECT_EQ(q.srcX, c.srcX) << c.what;
        EXPECT_EQ(q.srcWidth, c.srcW) << c.what;
        EXPECT_FLOAT_EQ(q.dstX, c.dstX) << c.what;
        EXPECT_FLOAT_EQ(q.dstWidth, c.dstW) << c.what;
        EXPECT_EQ(q.srcY, 3) << c.what << ": the other axis fits and stays";
        EXPECT_EQ(q.srcHeight, 4) << c.what;
        EXPECT_FLOAT_EQ(q.dstY, 10) << c.what;
        EXPECT_FLOAT_EQ(q.dstHeight, 8) << c.what;
    }
}

TEST(QuadClip, BothAxesAreCutAndTheCentreStaysOnItsPoint) {
    DrawQuad q = quad(0, 10, -35, 100);
    q.srcY = 0;
    q.srcHeight = 20;
    q.dstY = 30;
    q.dstHeight = 200; // rows of 10 pixels, the target ends at 50
    q.centerX = 50;
    q.centerY = 100;
    ASSERT_TRUE(engine::clipToTarget(q, 100, 50));
    EXPECT_EQ(q.srcY, 0);
    EXPECT_EQ(q.srcHeight, 2);
    EXPECT_FLOAT_EQ(q.dstHeight, 20);
    // Cutting three texels moves dstX from -35 to -5, so centerX must drop from 50 to 20 to keep
    // the turning point at 15.
    EXPECT_FLOAT_EQ(q.dstX + q.centerX, 15);
    EXPECT_FLOAT_EQ(q.dstY + q.centerY, 130);
}

TEST(QuadClip, AQuadOffTheTargetShowsNothing) {
    // The first two quads just touch an edge, ending at 0 or starting at 100, and that counts as
    // not showing.
    const DrawQuad cases[] = {quad(0, 4, -40, 40), quad(0, 4, 100, 40), quad(0, 4, 300, 40)};
    for (DrawQuad q : cases) {
        EXPECT_FALSE(engine::clipToTarget(q, 100, 50)) << q.dstX;
    }
    DrawQuad below = quad(0, 4, 10, 40);
    below.dstY = 60;
    EXPECT_FALSE(engine::clipToTarget(below, 100, 50));
}

TEST(QuadClip, ATurnedQuadIsLeftAsItIs) {
    DrawQuad q = quad(0, 10, -35, 100);
    // With an angle set the quad comes back uncut although it overhangs by 35 pixels, and the
    // result is still true, meaning it is to be drawn.
    q.angle = 30;
    ASSERT_TRUE(engine::clipToTarget(q, 100, 50));
    EXPECT_EQ(q.srcX, 0);
    EXPECT_EQ(q.srcWidth, 10);
    EXPECT_FLOAT_EQ(q.dstX, -35);
    EXPECT_FLOAT_EQ(q.dstWidth, 100);
}

} // namespace
