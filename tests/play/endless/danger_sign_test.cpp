/*
 * Steps a DangerSign by hand against enemies placed at chosen positions and checks when it fades
 * and what it watches. showIfNeeded picks the platform of the group after the rider's
 * indexTileGroup and keeps it in platformEnemyisOn; each later step() compares that platform's
 * enemy with the screen edge and runs the fades. A test therefore places its enemy first, then
 * calls showIfNeeded, then steps. Moving the enemy afterwards needs no new call, while moving the
 * rider to another group does.
 */
#include "audio/sound_manager.h"
#include "audio/sound_test_world.h"
#include "elements/flying_enemy.h"
#include "elements/platform.h"
#include "elements/walker.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "level/tile.h"
#include "play/danger_sign.h"
#include "play/game_controller.h"
#include "play/player_character.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace skyhop {
namespace {

// Both endings of a run do nothing here, so the rider serves only as the holder of indexTileGroup.
class StandingRider : public PlayerCharacter {
public:
    void die(DEATH_TYPE) override {}
    void finish() override {}
};

// A camera at the origin with the sign under it, a rider on group 0 and three platform groups;
// the enemies are inactive objects, so only their positions matter.
class DangerSignTest : public ::testing::Test {
protected:
    // Must stay above world, which is a reference into it and is bound in declaration order.
    skyhop_test::SoundTestWorld sound;
    engine::World& world = sound.world;
    GameController controller;
    engine::GameObject* camera = nullptr;
    DangerSign* sign = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    StandingRider* rider = nullptr;
    std::vector<Platform*> platforms;

    // Fills platforms and controller.tileGroups in the same loop, so an index means the same group
    // in both. The closing step lets the sign run once before a test reads or changes it.
    void SetUp() override {
        GameController::instance = &controller;
        SoundManager::create(world);
        sound.frames(2);
        camera = world.create("camera");
        engine::GameObject* signObject = world.create("danger sign", camera);
        sr = signObject->addComponent<engine::SpriteRenderer>();
        sign = signObject->addComponent<DangerSign>();
        rider = world.create("rider")->addComponent<StandingRider>();
        controller.character = engine::Ref<PlayerCharacter>(rider);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* o = world.create("platform");
            o->setActive(false);
            platforms.push_back(o->addComponent<Platform>());
            auto tile = std::make_shared<Tile>();
            tile->go = o;
            controller.tileGroups.push_back(tile);
        }
        step();
    }

    // Puts the walker on the platform with this index, replacing the one noted there before, so a
    // second call for the same platform changes which enemy the sign sees.
    Walker* walkerAt(int platform, engine::Vec2 p) {
        engine::GameObject* o = world.create("walker");
        o->setActive(false);
        o->setPosition({p.x, p.y, 0});
        Walker* w = o->addComponent<Walker>();
        platforms[static_cast<std::size_t>(platform)]->walkerOnIt = w;
        return w;
    }
    FlyingEnemy* flyerAt(int platform, engine::Vec2 p) {
        engine::GameObject* o = world.create("flyer");
        o->setActive(false);
        o->setPosition({p.x, p.y, 0});
        FlyingEnemy* f = o->addComponent<FlyingEnemy>();
        platforms[static_cast<std::size_t>(platform)]->flyingEnemyOnIt = f;
        return f;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.runFixedUpdates();
            world.finishFixedStep();
            sound.frame();
        }
    }
    // The quotes are part of the search, so a sound whose longer name merely contains the word is
    // not counted.
    long dangerSounds() const {
        const auto lines = sound.traced("sound");
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("\"danger\"") != std::string::npos;
        });
    }
};

TEST_F(DangerSignTest, StartsHiddenAtTheRightEdge) {
    EXPECT_FALSE(sr->visible);
    EXPECT_FLOAT_EQ(sign->localX, 152);
}

// The sign stands 24 above the walker: 40 + 24 = 64. Opacity is set to 0 first so that the step
// count is exact: after 1 + 19 steps it is still below 0.99, and the 21st step completes the fade.
TEST_F(DangerSignTest, AWalkerBeyondTheEdgeFadesTheSignInToItsHeight) {
    walkerAt(1, {300, 40});
    sign->opacity = 0;
    sign->showIfNeeded(nullptr);
    EXPECT_TRUE(sr->visible);
    EXPECT_EQ(sign->platformEnemyisOn.get(), platforms[1]);
    step();
    EXPECT_EQ(sign->fadeInTimer, 1);
    EXPECT_FLOAT_EQ(sign->gameObject().localPosition().y, 64);
    EXPECT_NEAR(sign->gameObject().localPosition().x, 152 + sign->xOffset, 1e-4);
    step(19);
    EXPECT_LT(sign->opacity, 0.99f);
    step();
    EXPECT_NEAR(sign->opacity, 1, 1e-5);
    EXPECT_NEAR(sr->color.a, 1, 1e-5);
}

// The edge is at x 160, so 171.5 still counts as visible and fades the sign out, while exactly 172
// is beyond and fades it in. Both timers are checked so that one fade is not running beside the
// other.
TEST_F(DangerSignTest, AnEnemyWithinTwelveUnitsOfTheEdgeCountsAsVisible) {
    struct Case {
        float x;
        bool fadingIn;
    };
    for (const Case& c : {Case{160 + 12 - 0.5f, false}, Case{160 + 12, true}}) {
        walkerAt(1, {c.x, 0});
        sign->showIfNeeded(nullptr);
        step();
        EXPECT_EQ(sign->fadeInTimer == 1, c.fadingIn) << c.x;
        EXPECT_EQ(sign->fadeOutTimer == 1, !c.fadingIn) << c.x;
    }
}

// Only the choice of fade follows the flyer: at x 100 it is in view and hides the sign although
// the walker at 400 is not. The height still comes from the walker, 0 + 24, not from the flyer's
// 70.
TEST_F(DangerSignTest, TheFlyingEnemyDecidesWhenBothArePresent) {
    walkerAt(1, {400, 0});
    FlyingEnemy* flyer = flyerAt(1, {100, 70});
    sign->showIfNeeded(nullptr);
    step();
    EXPECT_EQ(sign->fadeOutTimer, 1);
    EXPECT_FLOAT_EQ(sign->gameObject().localPosition().y, 24);
    flyer->gameObject().setPosition({400, 70, 0});
    step();
    EXPECT_EQ(sign->fadeInTimer, 1);
}

// No platform is watched here, so nothing but the fadeOut call drives the sign. The limit of 100
// ends the loop should the sign stay visible.
TEST_F(DangerSignTest, AFadeOutTakesSevenStepsFromFull) {
    sr->visible = true;
    sign->fadeOut();
    int steps = 0;
    do {
        step();
        ++steps;
    } while (sr->visible && steps < 100);
    EXPECT_EQ(steps, 7);
    EXPECT_FLOAT_EQ(sign->opacity, 0);
}

TEST_F(DangerSignTest, TheDangerSoundPlaysOncePerPlatform) {
    Walker* walker = walkerAt(1, {300, 0});
    sign->showIfNeeded(nullptr);
    step(10);
    // Ten steps outlast the seven of a fade-out, so each return to x 300 starts a new fade-in. The
    // platform stays the same, so none of the three may sound again.
    for (int round = 0; round < 3; ++round) {
        walker->gameObject().setPosition({0, 0, 0});
        step(10);
        walker->gameObject().setPosition({300, 0, 0});
        step(10);
    }
    EXPECT_EQ(dangerSounds(), 1);
    walker->gameObject().setPosition({0, 0, 0});
    step(10);
    rider->indexTileGroup = 1;
    walkerAt(2, {300, 0});
    sign->showIfNeeded(nullptr);
    step(10);
    EXPECT_EQ(dangerSounds(), 2);
}

// The second call has no step after it, so the new platform and the start of the fade-out must
// both come from showIfNeeded itself.
TEST_F(DangerSignTest, ANextGroupWithoutEnemyIsWatchedAndFadesOut) {
    walkerAt(1, {300, 0});
    sign->showIfNeeded(nullptr);
    step();
    rider->indexTileGroup = 1;
    sign->showIfNeeded(nullptr);
    EXPECT_EQ(sign->platformEnemyisOn.get(), platforms[2]);
    EXPECT_EQ(sign->fadeOutTimer, 1);
}

// Group 2 is the last of the three, so there is no group 3 to watch. The old platform is kept, yet
// the sign fades out.
TEST_F(DangerSignTest, WithoutANextGroupThePlatformSetBeforeStaysWatched) {
    walkerAt(1, {300, 0});
    sign->showIfNeeded(nullptr);
    rider->indexTileGroup = 2;
    sign->showIfNeeded(nullptr);
    EXPECT_EQ(sign->platformEnemyisOn.get(), platforms[1]);
    EXPECT_EQ(sign->fadeOutTimer, 1);
}

} // namespace
} // namespace skyhop
