/*
 * Loads the level selection in the harness with prepared settings, then reads the row of buttons,
 * the scroller and the popup back through the screen's static instance. Stored keys and the level
 * being unlocked are set before loading, because the row is built from them. Taps and drags are
 * aimed at the buttons' current positions, and their outcome is read from the scene name, the
 * settings and the screen's own fields.
 */
#include "frontend/level_selection.h"

#include "level_selection_harness.h"

#include "content/template_parts.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_sheet.h"
#include "frontend/out_of_lives_popup.h"
#include "frontend/scroller.h"
#include "services/global_settings.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using skyhop::GlobalSettings;
using skyhop::LevelSelection;
using skyhop_test::SelectionHarness;

// Depth is dropped because the harness takes its gestures as points in the plane.
engine::Vec2 at(const engine::GameObject& object) {
    engine::Vec3 p = object.position();
    return {p.x, p.y};
}

class LevelSelectionTest : public ::testing::Test {
protected:
    LevelSelection& screen() { return *LevelSelection::instance; }
    // Levels count from 0. The checked access throws for a level outside the row, so a row that
    // came out too short fails the test there.
    skyhop::SimpleButton& button(int level) {
        return *screen().buttons.at(static_cast<std::size_t>(level)).get();
    }
    // Walks the button's object and everything below it with a stack of its own, and stops at the
    // first object that has the tag. Hidden objects are found as well, which the tests need to
    // check that a lock or a marker is switched off. The result is null when nothing has the tag.
    engine::GameObject* tagged(int level, const std::string& tag) {
        engine::GameObject* found = nullptr;
        std::vector<engine::GameObject*> open{&button(level).gameObject()};
        while (!open.empty() && !found) {
            engine::GameObject* o = open.back();
            open.pop_back();
            if (o->tag() == tag) {
                found = o;
            }
            for (engine::GameObject* child : o->childObjects()) {
                open.push_back(child);
            }
        }
        return found;
    }

    SelectionHarness harness;
};

TEST_F(LevelSelectionTest, FortyButtonsWhileTheFirstExtremeLevelIsLocked) {
    harness.load("level selection");
    ASSERT_NE(LevelSelection::instance, nullptr);
    EXPECT_EQ(screen().buttons.size(), 40u);
    EXPECT_EQ(screen().scroller->numberOfElements, 40);
    // Elements are 68 units wide, so 40 of them make a row of 2720.
    EXPECT_FLOAT_EQ(screen().scroller->totalLength, 40 * 68);
    EXPECT_FLOAT_EQ(harness.world().time().timeScale, 1.35f);
}

TEST_F(LevelSelectionTest, FiftyButtonsOnceTheFirstExtremeLevelIsUnlocked) {
    // Level 40 is the first one after the forty normal levels 0 to 39; this one key adds all ten
    // extreme buttons.
    harness.settings().setInt("level unlocked40", 1);
    harness.load("level selection");
    EXPECT_EQ(screen().buttons.size(), 50u);
    EXPECT_EQ(screen().scroller->numberOfElements, 50);
    EXPECT_EQ(button(41).gameObject().name(), "extreme level button");
    // The position follows from the index alone: 41 * 68 = 2788, with no extra gap before the
    // extreme levels.
    EXPECT_FLOAT_EQ(button(41).gameObject().localPosition().x, 41 * 68);
}

TEST_F(LevelSelectionTest, TheSelectedExtremeLevelUsesTheSelectedTemplateAndKeepsItsMarker) {
    harness.settings().setInt("level unlocked40", 1);
    harness.settings().setInt("level selected", 45);
    harness.load("level selection");
    // A selected button has the same name whether its level is normal or extreme, so the marker is
    // what still tells them apart. Level 39, the last normal one, checks the other side of the
    // border.
    EXPECT_EQ(button(45).gameObject().name(), "selected level button");
    EXPECT_TRUE(tagged(45, "extreme")->activeSelf());
    EXPECT_FALSE(tagged(39, "extreme")->activeSelf());
    EXPECT_EQ(button(39).gameObject().name(), "level button");
}

TEST_F(LevelSelectionTest, TheMarkerOfANormalSelectedLevelIsHidden) {
    harness.settings().setInt("level unlocked5", 1);
    harness.settings().setInt("level selected", 5);
    harness.load("level selection");
    EXPECT_EQ(button(5).gameObject().name(), "selected level button");
    EXPECT_FALSE(tagged(5, "extreme")->activeSelf());
}

TEST_F(LevelSelectionTest, LockedLevelsShowTheLockAndCannotBeChosen) {
    // No unlock key is stored here, so level 0 is open by default and level 1 is locked. The
    // stored 3 comes back as the first number of the coin text.
    harness.settings().setInt("coins collected lvl0", 3);
    harness.load("level selection");
    EXPECT_FALSE(tagged(0, "level lock")->activeSelf());
    EXPECT_TRUE(button(0).clickable);
    EXPECT_TRUE(tagged(1, "level lock")->activeSelf());
    EXPECT_FALSE(button(1).clickable);
    auto* coins = tagged(0, "level coin number")->getComponent<skyhop::TextComponent>();
    EXPECT_EQ(coins->getStringValue(), "A3/4");
}

TEST_F(LevelSelectionTest, ATapOnAnUnlockedLevelStartsItInNormalPlay) {
    // The mode starts out as endless, so the 0 read afterwards shows that choosing a level
    // switched it off, both in the store and in memory.
    harness.settings().setInt("endless mode", 1);
    harness.load("level selection");
    harness.frames(60);
    harness.tap(at(button(0).gameObject()));
    ASSERT_TRUE(harness.runUntilScene("game"));
    EXPECT_EQ(harness.settings().getInt("endless mode", -1), 0);
    EXPECT_EQ(harness.settings().getInt("level selected", -1), 0);
    EXPECT_FALSE(GlobalSettings::instance->endlessMode);
}

TEST_F(LevelSelectionTest, APressThatEndsADragOfTheRowDoesNotStartALevel) {
    harness.load("level selection");
    harness.frames(60);
    engine::Vec2 start = at(button(0).gameObject());
    // Out and back again: the release lands on the button it started on.
    harness.drag(start, {start.x + 20, start.y}, 4);
    EXPECT_TRUE(screen().scroller->hasScrolled);
    // Starting a level takes some frames to change the scene, so the name is checked after a wait
    // and not straight after the release.
    harness.frames(30);
    EXPECT_EQ(harness.world().sceneName(), "level selection");
}

TEST_F(LevelSelectionTest, TheUnlockingAnimationPlaysAgainWhenTheScreenIsLeftEarly) {
    // The level is stored as unlocked and is also named as the one being unlocked. The second
    // overrides the first while the animation runs: the button stays locked although its key is
    // set.
    harness.settings().setInt("level unlocked1", 1);
    LevelSelection::levelUnlocking = 1;
    harness.load("level selection");
    harness.frames(20);
    EXPECT_GT(screen().unlockingTimer, 0);
    EXPECT_FALSE(button(1).clickable);
    EXPECT_TRUE(tagged(1, "level lock")->activeSelf());
    harness.backKey();
    ASSERT_TRUE(harness.runUntilScene("title screen"));
    // The static level is cleared at the end of the animation, not at its start, so leaving early
    // keeps it and the next load plays the animation from the beginning.
    EXPECT_EQ(LevelSelection::levelUnlocking, 1);

    harness.load("level selection");
    EXPECT_FALSE(button(1).clickable);
    int steps = 0;
    // The cap of 200 makes a timer that never ends fail the test instead of hanging it.
    while (screen().unlockingTimer != 0 && steps < 200) {
        harness.frames(1);
        ++steps;
    }
    EXPECT_EQ(LevelSelection::levelUnlocking, 0);
    EXPECT_TRUE(button(1).clickable);
    // 97 fixed steps at 1.125 steps a frame (time scale 1.35).
    EXPECT_NEAR(steps, 97 / 1.125, 3);
}

TEST_F(LevelSelectionTest, TheLockWaitsThenPlaysItsFramesAndTheButtonStaysLockedUntilTheEnd) {
    harness.settings().setInt("level unlocked1", 1);
    LevelSelection::levelUnlocking = 1;
    harness.load("level selection");
    // A frame can run more than one fixed step, so the timer may jump from below 97 straight to 0;
    // the loop accepts both ends. The two frames after it carry the timer over its last step.
    while (screen().unlockingTimer != 0 && screen().unlockingTimer < 97) {
        EXPECT_FALSE(button(1).clickable) << "at step " << screen().unlockingTimer;
        harness.frames(1);
    }
    harness.frames(2);
    EXPECT_TRUE(button(1).clickable);
}

TEST_F(LevelSelectionTest, WithoutLivesALevelDoesNotStartButEndlessDoes) {
    harness.settings().setInt("total lives", 0);
    harness.load("level selection");
    harness.frames(60);
    harness.tap(at(button(0).gameObject()));
    harness.frames(60);
    EXPECT_EQ(harness.world().sceneName(), "level selection");
    // The tapped level is remembered even though it was refused for want of lives.
    EXPECT_EQ(screen().attemptedLevelSelection, 0);
    ASSERT_TRUE(screen().outOfLivesPopup);
    EXPECT_TRUE(screen().outOfLivesPopup->gameObject().activeSelf());
    // Closing the popup keeps the player on the screen.
    harness.backKey();
    harness.frames(2);
    EXPECT_FALSE(screen().outOfLivesPopup->gameObject().activeSelf());
    EXPECT_EQ(harness.world().sceneName(), "level selection");

    // Lives are still 0 here, so reaching the game shows that endless play does not ask for them.
    harness.tap(at(screen().endlessButton->gameObject()));
    ASSERT_TRUE(harness.runUntilScene("game"));
    EXPECT_EQ(harness.settings().getInt("endless mode", -1), 1);
    EXPECT_TRUE(GlobalSettings::instance->endlessMode);
}

// The sky picture ends a little above the level row; the character selection lies beyond it, on
// the camera's own colour, which must carry the picture's top colour on without a seam.
TEST_F(LevelSelectionTest, TheSkyRunsOnPastItsPictureInItsTopColour) {
    harness.load("level selection");
    const engine::Sprite* sky = skyhop::spriteNamed(harness.world(), "far_background");
    ASSERT_TRUE(sky && sky->sheet);
    std::optional<engine::Image> sheet = engine::Image::load(sky->sheet->path());
    ASSERT_TRUE(sheet);
    // Samples the middle of the sprite's first row. The sprite's own offset is added because the
    // picture may sit anywhere in its sheet.
    engine::Color top = sheet->pixel(sky->x + sky->width / 2, sky->y);
    engine::Color behind = harness.camera().backgroundColor;
    // One step of an 8-bit colour channel, about 0.0039, which leaves room for rounding when the
    // colour is stored as a fraction.
    constexpr float ONE_STEP = 1.0f / 255;
    EXPECT_NEAR(behind.r, top.r, ONE_STEP);
    EXPECT_NEAR(behind.g, top.g, ONE_STEP);
    EXPECT_NEAR(behind.b, top.b, ONE_STEP);
}

TEST_F(LevelSelectionTest, TheCharacterButtonPansUpToTheCharacterSelection) {
    harness.load("level selection");
    harness.frames(10);
    // The start height is read from the camera, so the test checks the pan's length of 710 units
    // and not a fixed place.
    float startY = harness.camera().gameObject().position().y;
    harness.tap(at(screen().characterButton->gameObject()));
    harness.frames(120);
    EXPECT_FLOAT_EQ(harness.camera().gameObject().position().y, startY + 710);
    EXPECT_TRUE(screen().onCharacterSelect);
    EXPECT_FALSE(screen().panning);
    // On the character selection the back key pans down again; on the level row the same key
    // leaves for the title screen.
    harness.backKey();
    harness.frames(120);
    EXPECT_FLOAT_EQ(harness.camera().gameObject().position().y, startY);
    EXPECT_FALSE(screen().onCharacterSelect);
    EXPECT_EQ(harness.world().sceneName(), "level selection");
}

} // namespace
