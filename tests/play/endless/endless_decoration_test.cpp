// The decoration of the "game" scene in an endless run under the built-in player: the particle
// pools, the street's lamps and cars and the danger sign, as `skyhop --headless --scene game
// --endless --autoplay` runs them.

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "fx/particles.h"
#include "level/level_controller.h"
#include "play/danger_sign.h"
#include "play/game_controller.h"
#include "play/player_character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace skyhop {
namespace {

// Objects in the tree under `object`, itself included, leaving out what the level chunks bring
// (built as the run goes on; the shadow of a crumbling group leaves its chunk so that it does not
// shake with it), the rider (replaced by a continue) and the camera with its heads-up display
// (whose counters add a glyph when a number grows a digit).
std::size_t decorationObjects(const engine::GameObject& object) {
    if (object.getComponent<LevelController>() != nullptr || object.name() == "shadow" ||
        object.getComponent<PlayerCharacter>() != nullptr ||
        object.getComponent<engine::Camera>() != nullptr) {
        return 0;
    }
    std::size_t count = 1;
    for (const engine::GameObject* child : object.childObjects()) {
        count += decorationObjects(*child);
    }
    return count;
}

std::size_t activeCount(const std::vector<engine::ObjectRef>& pool) {
    return static_cast<std::size_t>(
        std::count_if(pool.begin(), pool.end(), [](const engine::ObjectRef& ref) {
            const engine::GameObject* object = ref.get();
            return object != nullptr && object->activeSelf();
        }));
}

bool holds(const std::vector<engine::ObjectRef>& pool, const engine::ObjectRef& ref) {
    return std::any_of(pool.begin(), pool.end(),
                       [&](const engine::ObjectRef& entry) { return entry.get() == ref.get(); });
}

class EndlessDecorationTest : public ::testing::Test {
protected:
    static constexpr std::uint64_t SEED = 4;
    // About 1240 fixed steps at the game's time scale: three chunks, several crumbles and cars.
    static constexpr int FRAMES = 1100;
    // The pools are built on the first fixed step; the street once the camera is placed.
    static constexpr int START_FRAMES = 5;

    void startScene(bool endless) {
        app::HeadlessGame::Setup setup;
        setup.assetsDir = SKYHOP_ASSETS_DIR;
        setup.seed = SEED;
        setup.endless = endless;
        setup.level = 1;
        game = std::make_unique<app::HeadlessGame>(setup);
        game->loadScene("game");
        for (int frame = 0; frame < START_FRAMES; ++frame) {
            game->engine().runFrame();
        }
    }

    void TearDown() override {
        game.reset();
        engine::setLogToStderr(true);
    }

    std::size_t sceneDecorationObjects() const {
        std::size_t count = 0;
        for (const engine::GameObject* root : game->world().roots()) {
            count += decorationObjects(*root);
        }
        return count;
    }

    std::unique_ptr<app::HeadlessGame> game;
};

TEST_F(EndlessDecorationTest, PoolsLampsAndCarsComeAndGoWithoutCreatingObjects) {
    startScene(true);
    Particles* particles = Particles::instance;
    GameController* controller = GameController::instance;
    ASSERT_NE(particles, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->streetScenery.lazyStarted);
    const std::size_t objects = sceneDecorationObjects();
    const std::vector<engine::ObjectRef> lampPool = particles->streetLights;
    ASSERT_EQ(lampPool.size(), 8u);
    ASSERT_FALSE(particles->smallCrumbleParticles.empty());
    ASSERT_FALSE(particles->bigCrumbleParticles.empty());
    ASSERT_EQ(particles->carParticles.size(), 5u);
    ASSERT_NE(controller->dangerSignal.get(), nullptr);
    const DangerSign* sign = controller->dangerSignal->getComponent<DangerSign>();
    ASSERT_NE(sign, nullptr);

    std::size_t mostDebris = 0;
    bool debrisReturned = false;
    std::size_t previousDebris = 0;
    std::size_t mostLamps = 0;
    bool carSeen = false;
    bool enemyWarned = false;
    for (int frame = START_FRAMES; frame < FRAMES; ++frame) {
        game->engine().runFrame();
        ASSERT_EQ(sceneDecorationObjects(), objects) << "frame " << frame;
        const std::size_t debris = activeCount(particles->smallCrumbleParticles) +
                                   activeCount(particles->bigCrumbleParticles);
        debrisReturned = debrisReturned || debris < previousDebris;
        previousDebris = debris;
        mostDebris = std::max(mostDebris, debris);

        const StreetScenery& street = controller->streetScenery;
        ASSERT_EQ(activeCount(lampPool), street.lamps.size()) << "frame " << frame;
        for (const engine::ObjectRef& lamp : street.lamps) {
            ASSERT_TRUE(holds(lampPool, lamp)) << "frame " << frame;
            const float foot = lamp->position().y;
            EXPECT_TRUE(foot == street.lampHeight ||
                        foot == street.lampHeight - StreetScenery::LAMP_DROP)
                << "a lamp stands off the street at frame " << frame;
        }
        mostLamps = std::max(mostLamps, street.lamps.size());
        ASSERT_EQ(activeCount(particles->carParticles), street.cars.size()) << "frame " << frame;
        for (const engine::ObjectRef& car : street.cars) {
            ASSERT_TRUE(holds(particles->carParticles, car)) << "frame " << frame;
            EXPECT_EQ(car->position().y, street.lampHeight);
        }
        carSeen = carSeen || !street.cars.empty();
        enemyWarned = enemyWarned || sign->platformEnemyisOn.get() != nullptr;
    }
    EXPECT_GT(mostDebris, 0u) << "no crumble debris was taken from the pools";
    EXPECT_TRUE(debrisReturned) << "crumble debris never went back to its pool";
    EXPECT_GE(mostLamps, 2u);
    EXPECT_TRUE(carSeen);
    EXPECT_TRUE(enemyWarned) << "the landings never handed the danger sign a platform to watch";
    for (const engine::ObjectRef& lamp : lampPool) {
        EXPECT_NE(lamp.get(), nullptr) << "a pooled lamp was destroyed";
    }
}

TEST_F(EndlessDecorationTest, ANormalLevelHasTheStreetAndThePoolsToo) {
    startScene(false);
    const GameController* controller = GameController::instance;
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(Particles::instance, nullptr);
    EXPECT_EQ(Particles::instance->streetLights.size(), 8u);
    const StreetScenery& street = controller->streetScenery;
    EXPECT_TRUE(street.lazyStarted);
    ASSERT_NE(street.bottomShadow.get(), nullptr);
    EXPECT_EQ(street.bottomShadow->childObjects().size(), 3u);
    ASSERT_FALSE(street.lamps.empty());
    EXPECT_EQ(street.lamps[0]->position().y, street.lampHeight) << "the first lamp is not dropped";
}

} // namespace
} // namespace skyhop
