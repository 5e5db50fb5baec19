/*
 * Drives the character selection through a real scene in the harness, and single figures through a
 * bare world. The scene tests write saved values first, then open the level selection, pan up,
 * scroll to a candidate and tap a button, and read the outcome from the live GlobalSettings, the
 * stored settings and the reported achievements. That order matters, because the selection is
 * built from what the settings hold at load time. The figure tests skip scenes and input: they
 * feed contacts to a UICharacter and advance fixed steps by hand, so timers and speeds can be
 * checked step by step.
 */
#include "frontend/character_select.h"

#include "level_selection_harness.h"

#include "engine/core/contact.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/level_selection.h"
#include "frontend/scroller.h"
#include "frontend/ui_character.h"
#include "services/achievements.h"
#include "services/global_settings.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using skyhop::Achievements;
using skyhop::CharacterSelect;
using skyhop::GlobalSettings;
using skyhop::LevelSelection;
using skyhop::UICharacter;
using skyhop_test::SelectionHarness;

// Drops the depth of the world position, which leaves the point that a tap needs.
engine::Vec2 at(const engine::GameObject& object) {
    engine::Vec3 p = object.position();
    return {p.x, p.y};
}

// The picture a part shows, and " greyed" when the engine draws it with its greyed look.
std::string shown(const engine::ObjectRef& part) {
    const engine::GameObject* object = part.get();
    // A missing object, a missing renderer and a renderer without a sprite all read as "nothing",
    // so a comparison fails with a readable text and no null is followed.
    const auto* renderer = object ? object->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer || !renderer->sprite) {
        return "nothing";
    }
    return renderer->sprite->name + (renderer->greyed ? " greyed" : "");
}

// The order is body, limbs, stick, stopper; the expected lists in the tests have to follow it.
std::vector<std::string> look(const UICharacter& figure) {
    return {shown(figure.characterBody), shown(figure.limbs), shown(figure.pogoStick),
            shown(figure.pogoStopper)};
}

// Reports are kept as identifier strings, so the numeric id is first turned into its string
// through the achievements table and then searched for.
bool reported(int id) {
    const std::string& identifier = Achievements::achievements[static_cast<std::size_t>(id)];
    return std::find(Achievements::reported.begin(), Achievements::reported.end(), identifier) !=
           Achievements::reported.end();
}

// The character selection above the level selection, with the camera panned up to it.
class CharacterSelectTest : public ::testing::Test {
protected:
    // Settings that the selection should see at start have to be written before this call. The 120
    // frames give the camera time to finish its pan, which the final assertion confirms. A failed
    // ASSERT leaves only this helper, and the calling test carries on.
    void open() {
        harness.load("level selection");
        harness.frames(5);
        LevelSelection::instance->panCameraToCharacterSelect();
        harness.frames(120);
        ASSERT_TRUE(LevelSelection::instance->onCharacterSelect);
    }
    // Goes through LevelSelection::instance, so it can be used only once the level selection has
    // been loaded.
    CharacterSelect& select() { return *LevelSelection::instance->characterSelect.get(); }
    // Moves the scroller and not the selected index: the index has to follow by itself within 40
    // frames, which is also what puts the right buttons and texts in place before a tap.
    void moveTo(int index) {
        select().scroller->setPosition(index, 0);
        harness.frames(40);
        ASSERT_EQ(select().indexCharacterSelected, index);
    }
    // Starts at 1 because character 0 is owned without any saved value. The key is the prefix and
    // the character's name with nothing between them, as in "character unlockednoodle". The key of
    // the missing character is not written at all.
    void unlockAllBut(int missing) {
        for (int i = 1; i < CharacterSelect::TOTAL_CHARACTERS; ++i) {
            if (i != missing) {
                harness.settings().setInt(
                    std::string("character unlocked") + CharacterSelect::characterNames[i], 1);
            }
        }
    }

    SelectionHarness harness;
};

// Nothing is written to the settings here, so this pins the state of a fresh player: character 0
// owned with no price shown, character 1 locked.
TEST_F(CharacterSelectTest, LoxIsOwnedFromTheStartAndShowsTheSelectButtonOnly) {
    open();
    EXPECT_EQ(select().indexCharacterSelected, 0);
    EXPECT_TRUE(select().selectButton->gameObject().activeSelf());
    EXPECT_FALSE(select().unlockButton->gameObject().activeSelf());
    EXPECT_FALSE(select().characterCostText->gameObject().activeSelf());
    EXPECT_EQ(select().characterName->getStringValue(), "LOX");
    EXPECT_TRUE(select().characters[0]->getComponent<UICharacter>()->unlocked);
    EXPECT_FALSE(select().characters[1]->getComponent<UICharacter>()->unlocked);
}

TEST_F(CharacterSelectTest, LockedFiguresShowTheLockedPicturesUntilTheyAreBought) {
    // Enough for the purchase below, since character 1 costs 20.
    harness.settings().setInt("total coins", 100);
    open();
    UICharacter& lox = *select().characters[0]->getComponent<UICharacter>();
    UICharacter& noodle = *select().characters[1]->getComponent<UICharacter>();
    using Look = std::vector<std::string>;
    EXPECT_EQ(look(lox),
              (Look{"character_normal_00", "character_limbs_00", "pogo_stick", "pogo_stopper"}));
    EXPECT_EQ(look(noodle), (Look{"character_locked_normal_01", "character_locked_limbs_01",
                                  "pogo_stick_locked", "pogo_stopper_locked"}));
    // The unlock button acts on the current candidate, so noodle has to be scrolled into place
    // first. The same figure object is then read again, which shows that its pictures change in
    // place.
    moveTo(1);
    harness.tap(at(select().unlockButton->gameObject()));
    EXPECT_EQ(look(noodle),
              (Look{"character_normal_01", "character_limbs_01", "pogo_stick", "pogo_stopper"}));
}

TEST_F(CharacterSelectTest, ALockedCandidateShowsItsPriceAndTheUnlockButton) {
    open();
    // Character 8 is locked because no unlock was saved; the price and unlock button therefore
    // take the place of the select button.
    moveTo(8);
    EXPECT_EQ(select().characterName->getStringValue(), "SIR PLUME");
    EXPECT_EQ(select().characterCostText->getStringValue(), "A70");
    EXPECT_TRUE(select().characterCostText->gameObject().activeSelf());
    EXPECT_TRUE(select().unlockButton->gameObject().activeSelf());
    EXPECT_FALSE(select().selectButton->gameObject().activeSelf());
}

TEST_F(CharacterSelectTest, TheCandidateNeverPassesTheLastCharacter) {
    open();
    // The value is the highest index and not a count: the row runs from 0 to 39, which makes 40
    // figures.
    EXPECT_EQ(select().scroller->numberOfElements, 39);
    // Far past the right end of the row: the spring brings it back, the candidate stays 39.
    select().scroller->gameObject().setLocalPosition({-4000, -20, 0});
    // The limit is checked after every single frame, so even a brief overshoot of the index while
    // the row springs back would fail. The check after the loop then shows that it came to rest on
    // the last character.
    for (int i = 0; i < 60; ++i) {
        harness.frames(1);
        EXPECT_LE(select().indexCharacterSelected, 39);
    }
    EXPECT_EQ(select().indexCharacterSelected, 39);
    EXPECT_EQ(select().characterName->getStringValue(), "SCRIBBLE");
}

// With character 0 in the middle, the figure two places away is still on and the one three places
// away is already off.
TEST_F(CharacterSelectTest, FiguresFarOutsideTheViewAreSwitchedOff) {
    open();
    EXPECT_TRUE(select().characters[0]->activeSelf());
    EXPECT_TRUE(select().characters[2]->activeSelf());
    EXPECT_FALSE(select().characters[3]->activeSelf());
    EXPECT_FALSE(select().characters[39]->activeSelf());
}

// Follows one purchase through every place it must reach: 100 coins less the price of 20 leaves 80
// in the live store, in the saved settings and in the coin text.
TEST_F(CharacterSelectTest, UnlockingSpendsTheCoinsBurstsStarsAndReportsTheFirstAchievement) {
    harness.settings().setInt("total coins", 100);
    open();
    moveTo(1);
    harness.tap(at(select().unlockButton->gameObject()));
    EXPECT_EQ(GlobalSettings::instance->totalCoins, 80);
    EXPECT_EQ(harness.settings().getInt("total coins"), 80);
    EXPECT_EQ(harness.settings().getInt("character unlockednoodle"), 1);
    EXPECT_TRUE(select().characters[1]->getComponent<UICharacter>()->unlocked);
    EXPECT_TRUE(select().selectButton->gameObject().activeSelf());
    EXPECT_EQ(LevelSelection::instance->coinText->getStringValue(), "80");
    EXPECT_TRUE(reported(Achievements::SKYHOP_UNLOCK_A_CHARACTER));
    // Only two characters are owned now, the first one and noodle, so neither of the larger
    // achievements may be reported.
    EXPECT_FALSE(reported(Achievements::SKYHOP_UNLOCK_30_CHARACTERS));
    EXPECT_FALSE(reported(Achievements::SKYHOP_UNLOCK_9_CAMEOS));
    // The burst is read right after the tap, while its timer runs. Forty frames later the timer is
    // back at 0 and the list of 12 stars has been emptied.
    EXPECT_GT(select().unlockingTimer, 0);
    EXPECT_EQ(select().stars.size(), 12u);
    harness.frames(40);
    EXPECT_EQ(select().unlockingTimer, 0);
    EXPECT_TRUE(select().stars.empty());
}

// With 39 characters owned beforehand, one purchase completes both larger sets at once, so a
// single unlock has to report three achievements. The 600 coins are exactly the price of character
// 39, which also shows that a total equal to the price is enough.
TEST_F(CharacterSelectTest, UnlockingTheLastMissingCharacterReportsAllCharactersToo) {
    unlockAllBut(39);
    harness.settings().setInt("total coins", 600);
    open();
    moveTo(39);
    harness.tap(at(select().unlockButton->gameObject()));
    EXPECT_EQ(GlobalSettings::instance->totalCoins, 0);
    EXPECT_TRUE(reported(Achievements::SKYHOP_UNLOCK_A_CHARACTER));
    EXPECT_TRUE(reported(Achievements::SKYHOP_UNLOCK_30_CHARACTERS));
    EXPECT_TRUE(reported(Achievements::SKYHOP_UNLOCK_9_CAMEOS));
}

TEST_F(CharacterSelectTest, TheGuestAchievementWaitsForAllElevenGuests) {
    unlockAllBut(33);
    // Has to come after unlockAllBut, which has just stored a 1 for scribble. Characters 33 and 39
    // are now both missing, so buying 33 completes the guests while 39 stays locked and holds back
    // the achievement for all characters.
    harness.settings().setInt("character unlockedscribble", 0);
    harness.settings().setInt("total coins", 430);
    open();
    moveTo(33);
    harness.tap(at(select().unlockButton->gameObject()));
    EXPECT_TRUE(reported(Achievements::SKYHOP_UNLOCK_9_CAMEOS));
    EXPECT_FALSE(reported(Achievements::SKYHOP_UNLOCK_30_CHARACTERS));
}

TEST_F(CharacterSelectTest, AnUnlockWithTooFewCoinsDoesNothing) {
    // One coin below the price of 20. The tap must leave the coins, the unlock state and the list
    // of reports untouched.
    harness.settings().setInt("total coins", 19);
    open();
    moveTo(1);
    harness.tap(at(select().unlockButton->gameObject()));
    EXPECT_EQ(GlobalSettings::instance->totalCoins, 19);
    EXPECT_FALSE(GlobalSettings::instance->getCharacterUnlocked("noodle"));
    EXPECT_TRUE(Achievements::reported.empty());
}

// Fizz is character 3 and must already be owned, otherwise the select button would not be shown
// for it. The height is read before the choice because the way down is checked as a distance, 710
// units, and not as a fixed position.
TEST_F(CharacterSelectTest, SelectingAnOwnedCharacterStoresItAndPansDown) {
    harness.settings().setInt("character unlockedfizz", 1);
    open();
    float top = harness.camera().gameObject().position().y;
    moveTo(3);
    harness.tap(at(select().selectButton->gameObject()));
    EXPECT_EQ(GlobalSettings::instance->characterSelected, 3);
    EXPECT_EQ(harness.settings().getInt("character selected"), 3);
    harness.frames(120);
    EXPECT_FLOAT_EQ(harness.camera().gameObject().position().y, top - 710);
    EXPECT_FALSE(LevelSelection::instance->onCharacterSelect);
}

TEST_F(CharacterSelectTest, NewCharacterAvailableNeedsALockedOneWithinTheCoins) {
    harness.settings().setInt("total coins", 19);
    open();
    EXPECT_FALSE(select().checkForNewCharacterAvailable());
    // Changes the live total without loading again, so the check has to work from the current
    // coins each time it is called. The cheapest locked character costs 20: 19 coins give false
    // and 20 give true.
    GlobalSettings::instance->totalCoins = 20;
    EXPECT_TRUE(select().checkForNewCharacterAvailable());
}

// One figure in a bare world: its squash and take-off, owned or locked.
class FigureTest : public ::testing::Test {
protected:
    // The rigid body is added before the UICharacter, so it is there whenever the figure looks for
    // it; the tests later read the speed through the figure's own body pointer. The parts and the
    // unlocked flag are set by hand before the first step runs.
    UICharacter* makeFigure(bool unlocked) {
        engine::GameObject* root = world.create("figure");
        root->addComponent<engine::RigidBody>();
        auto* figure = root->addComponent<UICharacter>();
        figure->characterBody = world.create("body", root);
        figure->pogoStick = world.create("stick", root);
        figure->pogoStopper = world.create("stopper", root);
        figure->limbs = world.create("limbs", root);
        figure->topOfStopper = world.create("anchor", root);
        figure->unlocked = unlocked;
        return figure;
    }
    // Calls the contact handler directly with an empty contact, so no floor or collision is
    // needed.
    void land(UICharacter& figure) { figure.onContactBegin(engine::Contact{}); }
    // One fixed step is both calls in this order: the updates run first, then the step is closed.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFixedUpdates();
            world.finishFixedStep();
        }
    }
    engine::World world;
};

// The landing itself counts as 1 on prepareJumpTimer. After 14 steps the figure is still down;
// step 15 clears that timer, starts jumpTimer, which already reads 2, and sets the upward speed to
// 270.
TEST_F(FigureTest, ALandingSquashesForFifteenStepsThenTakesOffAtFullSpeed) {
    UICharacter* figure = makeFigure(true);
    land(*figure);
    EXPECT_EQ(figure->jumpTimer, 0);
    EXPECT_EQ(figure->prepareJumpTimer, 1);
    steps(14);
    EXPECT_EQ(figure->jumpTimer, 0);
    steps(1);
    EXPECT_EQ(figure->prepareJumpTimer, 0);
    EXPECT_EQ(figure->jumpTimer, 2);
    EXPECT_FLOAT_EQ(figure->body->velocity().y, 270);
}

TEST_F(FigureTest, ALockedFigureTakesOffAtSixTenthsAndDeformsHalfAsMuch) {
    UICharacter* owned = makeFigure(true);
    UICharacter* locked = makeFigure(false);
    land(*owned);
    land(*locked);
    // Step 11 falls inside the squash. The owned stick has lost 11/30 and stands at about 0.633,
    // while the locked one has lost half of that and stands at about 0.817. The limbs stretch by
    // the inverse of the stick, about 1.224. Four more steps reach the take-off at step 15, where
    // the locked figure gets 270 * 0.6 = 162.
    steps(11);
    EXPECT_NEAR(owned->pogoStick->localScale().y, 1 - 11.0f / 30, 1e-5);
    EXPECT_NEAR(locked->pogoStick->localScale().y, 1 - 0.5f * 11.0f / 30, 1e-5);
    EXPECT_NEAR(locked->limbs->localScale().y, 1 / (1 - 0.5f * 11.0f / 30), 1e-5);
    steps(4);
    EXPECT_FLOAT_EQ(owned->body->velocity().y, 270);
    EXPECT_FLOAT_EQ(locked->body->velocity().y, 270 * 0.6f);
}

// A figure touches the ground for a moment after leaving it, and jumpTimer tells that apart from a
// landing. At 5 the contact changes nothing; at 10 it starts a new squash.
TEST_F(FigureTest, AContactSoonAfterTakeOffIsNoLanding) {
    UICharacter* figure = makeFigure(true);
    figure->jumpTimer = 5;
    land(*figure);
    EXPECT_EQ(figure->prepareJumpTimer, 0);
    EXPECT_EQ(figure->jumpTimer, 5);
    figure->jumpTimer = 10;
    land(*figure);
    EXPECT_EQ(figure->prepareJumpTimer, 1);
}

TEST_F(FigureTest, APartWithoutALockedPictureIsGreyedInstead) {
    engine::Sprite own{"own"};
    engine::Sprite locked{"locked"};
    struct Case {
        const engine::Sprite* lockedPicture;
        bool lockedLook;
        const char* expected;
    };
    const Case cases[] = {
        {&locked, true, "locked"},
        {nullptr, true, "own greyed"},
        {&locked, false, "own"},
        {nullptr, false, "own"},
    };
    // Each case builds a new figure, so no picture or grey state carries over from the case
    // before. Only the body gets a renderer, as it is the only part read here. Greying is the
    // fallback: it appears only when the locked look is wanted and no locked picture was given.
    for (const Case& c : cases) {
        UICharacter* figure = makeFigure(!c.lockedLook);
        figure->characterBody->addComponent<engine::SpriteRenderer>();
        figure->setSprites(&own, nullptr, c.lockedPicture, nullptr);
        figure->setLockedLook(c.lockedLook);
        EXPECT_EQ(shown(figure->characterBody), c.expected)
            << "locked look " << c.lockedLook << ", locked picture "
            << (c.lockedPicture != nullptr);
    }
}

// The figure has had no contact yet, so the call must give it no upward speed; jumpTimer reads 30
// afterwards.
TEST_F(FigureTest, JumpOnlyFromTheGround) {
    UICharacter* figure = makeFigure(true);
    figure->jump(1);
    EXPECT_EQ(figure->jumpTimer, 30);
    EXPECT_EQ(figure->gameObject().getComponent<engine::RigidBody>()->velocity().y, 0);
}

} // namespace
