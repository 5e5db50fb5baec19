// The two ends of a rider's life: deaths (lives, the loose stick, the debris, the dead sequence)
// and the finish (the unlock, the jingle, the way out of the scene).

#include "engine/io/settings_store.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/continue_popup.h"
#include "frontend/transition_controller.h"
#include "frontend/try_again_popup.h"
#include "play/rider/rider_scene.h"
#include "services/character_names.h"

#include <gtest/gtest.h>

namespace skyhop::test {
namespace {

int characterIndex(const std::string& name) {
    // The result is an index as characterSelected expects it, or -1 when no character has the
    // name.
    for (int i = 0; i < TOTAL_CHARACTERS; ++i) {
        if (name == CHARACTER_NAMES[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

// Drops the rider below the bottom of the view, once the camera has been placed over its start.
void fallOutOfView(RiderScene& scene) {
    scene.frame(3);
    engine::Vec3 camera = scene.cameraObject().position();
    engine::Vec3 p = scene.characterPosition();
    // x is kept, so the rider stays between the level's ends and dies of TOO_LOW, not of
    // OUTSIDE_BOUNDARIES_OF_LEVEL.
    scene.character().gameObject().setPosition({p.x, camera.y - 400, p.z});
}

TEST(CharacterDeath, NormalPlaySpendsOneLifeAtOnce) {
    RiderScene scene;
    scene.frame();
    int lives = GlobalSettings::instance->totalLives;
    fallOutOfView(scene);
    scene.frame(2);
    EXPECT_EQ(scene.character().deathType, PlayerCharacter::TOO_LOW);
    EXPECT_EQ(GlobalSettings::instance->totalLives, lives - 1);
    // The stored count has to change together with the one in memory, before any popup is
    // answered.
    EXPECT_EQ(scene.world().service<engine::SettingsStore>()->getInt("total lives"), lives - 1);
    // A second death call changes nothing.
    scene.character().die(PlayerCharacter::GENERIC);
    // Dying is guarded against repeats. A dead rider goes on falling and touching things, and each
    // further call would otherwise cost a life and trace another death.
    EXPECT_EQ(GlobalSettings::instance->totalLives, lives - 1);
    EXPECT_EQ(scene.trace.events("death").size(), 1u);
}

TEST(CharacterDeath, EndlessPlaySpendsNoLife) {
    RiderSceneOptions options;
    options.endless = true;
    RiderScene scene(options);
    scene.frame();
    int lives = GlobalSettings::instance->totalLives;
    fallOutOfView(scene);
    scene.frame(2);
    // Makes sure that the rider did die; without it, unchanged lives would prove nothing.
    ASSERT_GT(scene.character().deadTimer, 0);
    EXPECT_EQ(GlobalSettings::instance->totalLives, lives);
}

TEST(CharacterDeath, LeavingTheLevelIsSilentUntilTheBodyFallsOutOfView) {
    RiderScene scene;
    scene.frame();
    // Beyond the end cell (46) by more than 30 units, inside the view.
    engine::Vec3 camera = scene.cameraObject().position();
    // The end cell is at 46 * 16 = 736, so the rider stands at 776, 40 units past it and over the
    // limit of 30. The height is kept in view so that this death comes before TOO_LOW.
    scene.character().gameObject().setPosition({46 * 16 + 40, camera.y + 60, -1});
    scene.character().body->setVelocity({0, 0});
    scene.frame(2);
    Character& c = scene.character();
    ASSERT_EQ(c.deathType, PlayerCharacter::OUTSIDE_BOUNDARIES_OF_LEVEL);
    EXPECT_EQ(scene.soundsNamed("crash") + scene.soundsNamed("death"), 0);
    EXPECT_EQ(scene.camera().screenShakeXValue, 0);
    // The death type is replaced once the body drops below the view, and the crash and the shake
    // held back until then come with it.
    ASSERT_TRUE(scene.frameUntil([&] { return c.deathType == PlayerCharacter::TOO_LOW; }, 300));
    EXPECT_EQ(scene.soundsNamed("crash"), 1);
    EXPECT_GT(scene.camera().screenShakeXValue, 6);
    // It is the same death: one trace line, one life.
    EXPECT_EQ(scene.trace.events("death").size(), 1u);
}

TEST(CharacterDeath, AHitLoosensTheStickHidesTheLegsAndPops) {
    RiderScene scene;
    scene.frame();
    Character& c = scene.character();
    // The impact has to be set before the death, which reads it. It lies 30 left of and 40 below
    // the stick's middle, 50 units away, so the direction out of it is (30, 40) / 50 = (0.6, 0.8).
    c.deathImpact = c.middleOfStick->position().xy() + engine::Vec2{-30, -40};
    c.die(PlayerCharacter::HIT_BY_ENEMY);
    engine::GameObject* stick = c.pogoStick.get();
    ASSERT_NE(stick, nullptr);
    // The stick leaves the rider and takes the stopper along, so the two fall as one object with a
    // body of their own.
    EXPECT_EQ(stick->parent(), nullptr);
    EXPECT_EQ(c.pogoStopper->parent(), stick);
    auto* stickBody = stick->getComponent<engine::RigidBody>();
    ASSERT_NE(stickBody, nullptr);
    EXPECT_FLOAT_EQ(stickBody->gravityScale(), 3);
    EXPECT_FALSE(c.limbs->activeSelf());
    // With both colliders off, the dead rider no longer lands on or hits anything, and with its
    // rotation free it can tumble.
    EXPECT_FALSE(c.gameObject().getComponent<engine::PolygonCollider>()->enabled());
    EXPECT_FALSE(c.characterBody->getComponent<engine::CircleCollider>()->enabled());
    EXPECT_FALSE(c.body->freezeRotation());
    EXPECT_EQ(c.bodySr->sprite, c.deathSprite);
    // Hit on the stick from below left: thrown away from the impact (direction (0.6, 0.8)) and
    // lifted by 100; the stick spins by -40 per unit of sideways distance.
    EXPECT_NEAR(c.body->velocity().x, 165 * 0.6f, 0.01f);
    EXPECT_NEAR(c.body->velocity().y, 165 * 0.8f + 100, 0.01f);
    EXPECT_NEAR(stickBody->angularVelocity(), -40 * 30, 0.1f);
    EXPECT_EQ(c.popAnimTimer, 1);
    EXPECT_EQ(scene.soundsNamed("death"), 1);
    EXPECT_TRUE(scene.logged("DEATH: HIT_BY_ENEMY"));
    EXPECT_TRUE(scene.logged("hit pogo"));
}

TEST(CharacterDeath, PopShowsEighteenFramesThenHides) {
    RiderScene scene;
    scene.frame();
    Character& c = scene.character();
    c.createPopAnim({0, 0, -1});
    // A second pop while one is showing is ignored: the object stays at x 0.
    c.createPopAnim({50, 50, -1});
    engine::GameObject* pop = c.popAnim.get();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->position().x, 0);
    // One sprite a step: the 18th step shows index 17, the last, and the 19th hides the object.
    scene.fixedSteps(18);
    EXPECT_TRUE(pop->activeSelf());
    EXPECT_EQ(pop->getComponent<engine::SpriteRenderer>()->sprite, c.popSprites[17]);
    scene.fixedSteps(1);
    EXPECT_FALSE(pop->activeSelf());
}

// A character, and whether it has pieces to burst into.
struct DebrisCase {
    const char* name;
    bool bursts;
};

class Debris : public ::testing::TestWithParam<DebrisCase> {};

TEST_P(Debris, OnlyTheCharactersWithADebrisListBurstIntoPieces) {
    RiderScene scene;
    // The choice has to be made before the first frame, because the rider's start-up picks the
    // debris of the selected character.
    GlobalSettings::instance->characterSelected = characterIndex(GetParam().name);
    ASSERT_GE(GlobalSettings::instance->characterSelected, 0);
    scene.frame();
    Character& c = scene.character();
    EXPECT_EQ(c.deathParticles.empty(), !GetParam().bursts);
    c.die(PlayerCharacter::GENERIC);
    // For a character without debris the list is empty and the loop checks nothing; such a death
    // merely has to go through.
    for (const engine::ObjectRef& piece : c.deathParticles) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->activeSelf());
        engine::Vec2 v = piece->getComponent<engine::RigidBody>()->velocity();
        EXPECT_GE(v.y, 160);
        EXPECT_LE(std::fabs(v.x), 90);
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, Debris,
                         ::testing::Values(DebrisCase{"dot", true}, DebrisCase{"goo", true},
                                           DebrisCase{"lox", false}),
                         [](const ::testing::TestParamInfo<DebrisCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CharacterDeath, AlarmDroidExplodesOverFourteenFramesOfThreeSteps) {
    RiderScene scene;
    GlobalSettings::instance->characterSelected = characterIndex("alarm droid");
    scene.frame();
    Character& c = scene.character();
    c.die(PlayerCharacter::GENERIC);
    engine::GameObject* pop = c.popAnim.get();
    ASSERT_NE(pop, nullptr);
    // 14 sprites held for 3 steps each make 42 steps, so index 13 is still showing on the last of
    // them and the next step hides it. The explosion runs on the same object as the ordinary pop.
    scene.fixedSteps(42);
    EXPECT_EQ(pop->getComponent<engine::SpriteRenderer>()->sprite, c.explodeSprites[13]);
    EXPECT_TRUE(pop->activeSelf());
    scene.fixedSteps(1);
    EXPECT_FALSE(pop->activeSelf());
}

TEST(CharacterDeath, NinetyStepsAfterADeathNormalPlayStopsAndSoundsTheFailure) {
    RiderScene scene;
    scene.frame();
    scene.character().die(PlayerCharacter::GENERIC);
    // The death itself sets the timer to 1, so 88 steps bring it to 89 and one more reaches 90,
    // where time stops.
    scene.fixedSteps(88);
    EXPECT_EQ(scene.character().deadTimer, 89);
    EXPECT_GT(scene.world().time().timeScale, 0);
    scene.fixedSteps(1);
    EXPECT_EQ(scene.character().deadTimer, 90);
    EXPECT_EQ(scene.world().time().timeScale, 0);
    // Time stands still from here on, so ordinary frames are run to let the jingle and the popup
    // come.
    scene.frame(2);
    EXPECT_EQ(scene.soundsNamed("skyhop_jingle_fail"), 1);
    ASSERT_TRUE(scene.controller->tryAgainPopup);
    EXPECT_TRUE(scene.controller->tryAgainPopup->isOpen());
}

TEST(CharacterDeath, NinetyStepsAfterADeathEndlessPlayOffersAContinue) {
    RiderSceneOptions options;
    options.endless = true;
    RiderScene scene(options);
    scene.frame();
    scene.character().die(PlayerCharacter::GENERIC);
    // The timer is at 89 here, one step short, so the popup exists but must still be closed.
    scene.fixedSteps(88);
    ASSERT_TRUE(scene.controller->continuePopup);
    EXPECT_FALSE(scene.controller->continuePopup->isOpen());
    scene.fixedSteps(1);
    EXPECT_TRUE(scene.controller->continuePopup->isOpen());
    // The failure jingle belongs to normal play; while a continue is on offer the run isn't lost
    // yet.
    EXPECT_EQ(scene.soundsNamed("skyhop_jingle_fail"), 0);
}

TEST(CharacterDeath, DeadRiderTurnsNoMore) {
    RiderScene scene;
    scene.frame();
    scene.character().die(PlayerCharacter::GENERIC);
    scene.dragTo(20);
    EXPECT_EQ(scene.character().lockedAngle, 0);
}

// The level index counts from 0 up to 49. selectedAfter is the index that should be selected once
// the level is finished.
struct FinishCase {
    int level;
    bool nextAlreadyUnlocked;
    int selectedAfter;
};

class Finish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(Finish, UnlocksTheNextLevelOnceAndRemembersTheSelection) {
    const FinishCase& f = GetParam();
    RiderSceneOptions options;
    options.levelSelected = f.level;
    RiderScene scene(options);
    auto* store = scene.world().service<engine::SettingsStore>();
    if (f.nextAlreadyUnlocked) {
        // Written before the finish, which looks at this key: a next level that is already open
        // leaves the selection where it was.
        store->setInt(GlobalSettings::levelUnlockedKey(f.level + 1), 1);
    }
    scene.frame();
    scene.character().finish();
    // Finishing 3 moves on to 4, but stays at 3 if 4 was open before. Finishing 48 opens 49, and
    // finishing 49 stays there.
    EXPECT_EQ(GlobalSettings::instance->levelSelected, f.selectedAfter);
    EXPECT_EQ(store->getInt("level selected", -1), f.selectedAfter);
    // After index 49 there is no further level, so no key for 50 may be written and it reads 0.
    EXPECT_EQ(store->getInt(GlobalSettings::levelUnlockedKey(f.level + 1)),
              f.level + 1 <= 49 ? 1 : 0);
    ASSERT_EQ(scene.trace.events("finish").size(), 1u);
    // The trace counts levels from 1, so index 3 is written as 4.
    EXPECT_EQ(TraceLog::number(scene.trace.events("finish")[0], "level"), f.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, Finish,
                         ::testing::Values(FinishCase{3, false, 4}, FinishCase{3, true, 3},
                                           FinishCase{48, false, 49}, FinishCase{49, false, 49}),
                         [](const ::testing::TestParamInfo<FinishCase>& info) {
                             return "level_index_" + std::to_string(info.param.level) +
                                    (info.param.nextAlreadyUnlocked ? "_next_unlocked" : "");
                         });

TEST(CharacterFinish, FinishedRiderStandsUprightIgnoresTheFingerAndCannotDie) {
    RiderScene scene;
    scene.frame();
    scene.dragTo(20);
    Character& c = scene.character();
    c.finish();
    EXPECT_EQ(c.lockedAngle, 0);
    EXPECT_EQ(c.body->velocity().x, 0);
    // The finger moves again after the finish, to show that the angle isn't just cleared once but
    // also takes no new input.
    scene.move(0);
    scene.inputFrame();
    EXPECT_EQ(c.lockedAngle, 0);
    // A finished rider is past dying, so a late hit cannot take a life or start the death sequence
    // over the win.
    c.die(PlayerCharacter::GENERIC);
    EXPECT_EQ(c.deadTimer, 0);
}

TEST(CharacterFinish, JingleAtStepSixAndTheLevelIsLeftAtStep130) {
    RiderScene scene;
    scene.frame();
    ASSERT_NE(TransitionController::instance, nullptr);
    scene.character().finish();
    // The finish counts as step 1, so four steps reach 5 and the next one plays the jingle at 6.
    scene.fixedSteps(4);
    EXPECT_EQ(scene.soundsNamed("skyhop_jingle_win"), 0);
    scene.fixedSteps(1);
    EXPECT_EQ(scene.soundsNamed("skyhop_jingle_win"), 1);
    // From 6, these 123 steps reach 129, where the scene must not be on its way out yet; the step
    // after them is 130.
    scene.fixedSteps(123);
    EXPECT_NE(TransitionController::instance->nextScene, "level selection");
    scene.fixedSteps(1);
    EXPECT_EQ(TransitionController::instance->nextScene, "level selection");
}

TEST(CharacterFinish, GameEndingPlatformLeadsToTheEnding) {
    RiderScene scene;
    scene.frame();
    // Set before the rider leaves: the flag turns the way out at step 130 from the level selection
    // to the ending. 129 steps after the finish are exactly that step.
    scene.controller->hasReachedGameEndingPlatform = true;
    scene.character().finish();
    scene.fixedSteps(129);
    EXPECT_EQ(TransitionController::instance->nextScene, "ending");
}

} // namespace
} // namespace skyhop::test
