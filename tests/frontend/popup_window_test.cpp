/*
 * Checks the window that the dialogs are built on: its opening pop, the layout of its pieces, its
 * overlay and its trace lines. Each test makes a bare window whose pieces come from named
 * templates, opens it and runs frames, then reads the scale or looks up the built children by
 * name. Pieces are built for the first opening and kept for later ones, so sizes and template
 * names have to be set before it.
 */
#include "frontend_run.h"

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/popup_window.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using skyhop::PopupWindow;

// A bare window over the real window pieces, on a scene that holds only a camera.
class PopupWindowTest : public ::testing::Test {
protected:
    void SetUp() override { run.start("level selection"); }

    // The window is wB by hB in units of the centre piece's scale. It is returned closed, ready
    // for its first opening.
    PopupWindow* makeWindow(float wB, float hB) {
        GameObject* object = run.world().create("test window");
        auto* window = object->addComponent<PopupWindow>();
        window->center_pref = "popup_center_pref";
        window->top_left_corner_pref = "popup_top_left_corner_pref";
        window->bottom_left_corner_pref = "popup_bottom_left_corner_pref";
        window->top_middle_pref = "popup_top_middle_pref";
        window->bottom_middle_pref = "popup_bottom_middle_pref";
        window->left_middle_pref = "popup_left_middle_pref";
        window->overlay_pref = "popup_overlay_pref";
        window->wB = wB;
        window->hB = hB;
        window->popupName = "test";
        // Done last, so that the window starts out closed and the first open has to activate it.
        object->setActive(false);
        return window;
    }

    // The children made from one template, in the order they were built.
    std::vector<GameObject*> pieces(const PopupWindow& window, const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* child : window.gameObject().childObjects()) {
            if (child->name() == name) {
                out.push_back(child);
            }
        }
        return out;
    }

    skyhop_test::FrontendRun run;
};

TEST_F(PopupWindowTest, OpeningPopsFromThirteenPercentTooLargeToNormalSizeInThreeFrames) {
    PopupWindow* window = makeWindow(10, 6);
    window->open(true);
    EXPECT_TRUE(window->isOpen());
    EXPECT_FLOAT_EQ(window->gameObject().localScale().x, 1.13f);
    // The scale drops by 0.05 a frame: 1.13, 1.08, 1.03. A further full step would give 0.98, so
    // the third frame stops at 1.0, and the fourth shows that it stays there.
    const float expected[] = {1.08f, 1.03f, 1.0f, 1.0f};
    for (float scale : expected) {
        run.frame();
        EXPECT_NEAR(window->gameObject().localScale().x, scale, 1e-5f);
        EXPECT_NEAR(window->gameObject().localScale().y, scale, 1e-5f);
    }
    // A timer of 0 means that no opening is under way.
    EXPECT_EQ(window->openTimer, 0);
}

TEST_F(PopupWindowTest, ASecondOpenDuringTheOpeningChangesOnlyTheOverlayFlag) {
    PopupWindow* window = makeWindow(10, 6);
    window->open(true);
    run.frame();
    window->open(false);
    // The second open does not jump back to 1.13: the scale and timer stay where the first frame
    // left them, and two more frames finish the pop.
    EXPECT_NEAR(window->scale, 1.08f, 1e-5f);
    EXPECT_EQ(window->openTimer, 2);
    EXPECT_FALSE(window->hasOverlay);
    // The overlay was built at the first opening and stays.
    EXPECT_EQ(pieces(*window, "popup_overlay").size(), 1u);
    run.frames(2);
    EXPECT_FLOAT_EQ(window->scale, 1.0f);
}

TEST_F(PopupWindowTest, AWindowClosedDuringItsOpeningOpensAgainWithAFreshPop) {
    PopupWindow* window = makeWindow(10, 6);
    window->open(true);
    run.frame();
    window->close();
    EXPECT_FALSE(window->isOpen());
    // Closing has to clear the timer. Were it still running, the next open would count as a second
    // one during the opening and skip the fresh pop.
    EXPECT_EQ(window->openTimer, 0);
    run.frame();
    window->open(true);
    EXPECT_TRUE(window->isOpen());
    EXPECT_FLOAT_EQ(window->scale, 1.13f);
    run.frame();
    EXPECT_NEAR(window->scale, 1.08f, 1e-5f);
}

TEST_F(PopupWindowTest, PiecesSurroundTheCentreWithTheRightHandOnesMirrored) {
    PopupWindow* window = makeWindow(10, 6);
    window->open(true);
    run.frame();
    // Half-width 6 × wB, half-height 6 × hB.
    auto corners = pieces(*window, "popup_top_left_corner");
    ASSERT_EQ(corners.size(), 2u);
    // From wB 10 and hB 6 the corners lie at 60 across and 36 up. The right-hand piece reuses the
    // left one's template, with an x scale of -1 to flip it.
    EXPECT_EQ(corners[0]->localPosition(), (engine::Vec3{-60, 36, 0}));
    EXPECT_EQ(corners[0]->localScale(), (engine::Vec2{1, 1}));
    EXPECT_EQ(corners[1]->localPosition(), (engine::Vec3{60, 36, 0}));
    EXPECT_EQ(corners[1]->localScale(), (engine::Vec2{-1, 1}));
    auto bottom = pieces(*window, "popup_bottom_left_corner");
    ASSERT_EQ(bottom.size(), 2u);
    EXPECT_EQ(bottom[1]->localPosition(), (engine::Vec3{60, -36, 0}));
    EXPECT_EQ(bottom[1]->localScale(), (engine::Vec2{-1, 1}));
    auto sides = pieces(*window, "popup_left_middle");
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0]->localPosition(), (engine::Vec3{-60, 0, 0}));
    // Edge pieces stretch along one axis only: the sides by hB, which is 6, and the top by wB,
    // which is 10. Corners keep their size.
    EXPECT_EQ(sides[0]->localScale(), (engine::Vec2{1, 6}));
    EXPECT_EQ(sides[1]->localScale(), (engine::Vec2{-1, 6}));
    auto top = pieces(*window, "popup_top_middle");
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]->localPosition(), (engine::Vec3{0, 36, 0}));
    EXPECT_EQ(top[0]->localScale(), (engine::Vec2{10, 1}));
    ASSERT_EQ(pieces(*window, "popup_bottom_middle").size(), 1u);
    auto centre = pieces(*window, "popup_center");
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_EQ(centre[0]->localScale(), (engine::Vec2{10, 6}));

    auto overlay = pieces(*window, "popup_overlay");
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0]->localScale(), (engine::Vec2{27, 65}));
    // Black at 65 percent, so the scene behind is dimmed but still visible.
    EXPECT_EQ(overlay[0]->getComponent<engine::SpriteRenderer>()->color,
              (engine::Color{0, 0, 0, 0.65f}));
}

TEST_F(PopupWindowTest, APlacedCentreGivesTheWindowItsSize) {
    PopupWindow* window = makeWindow(10, 6);
    GameObject* placed = run.world().create("placed centre", &window->gameObject());
    // Differs from the 10 by 6 given to the window, so the test shows which of the two sizes wins.
    placed->setLocalScale({8, 5});
    window->center = placed;
    window->open(false);
    run.frame();
    EXPECT_FLOAT_EQ(window->wB, 8);
    EXPECT_FLOAT_EQ(window->hB, 5);
    // The placed object serves as the centre, so none is made from the template.
    EXPECT_TRUE(pieces(*window, "popup_center").empty());
    auto corners = pieces(*window, "popup_top_left_corner");
    ASSERT_EQ(corners.size(), 2u);
    // Laid out from the placed size: 6 × 8 is 48 and 6 × 5 is 30.
    EXPECT_EQ(corners[1]->localPosition(), (engine::Vec3{48, 30, 0}));
}

TEST_F(PopupWindowTest, TheFirstOpeningDecidesWhetherThereIsAnOverlay) {
    PopupWindow* window = makeWindow(10, 6);
    window->open(false);
    run.frames(4);
    window->close();
    // Asks for an overlay, but the pieces already exist and are not built again, which the single
    // centre piece below confirms.
    window->open(true);
    run.frames(4);
    EXPECT_TRUE(pieces(*window, "popup_overlay").empty());
    EXPECT_EQ(pieces(*window, "popup_center").size(), 1u);
}

TEST_F(PopupWindowTest, EveryOpenAndCloseIsTracedOnce) {
    PopupWindow* window = makeWindow(10, 6);
    window->open(true);
    run.frames(4);
    // Opening an open window and closing a closed one change nothing and must not be traced, so
    // these four calls leave two lines.
    window->open(true);
    window->close();
    window->close();
    auto lines = run.traced("popup");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"name\":\"test\",\"open\":true"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"name\":\"test\",\"open\":false"), std::string::npos) << lines[1];
}

} // namespace
