#pragma once

// A headless game world for the world elements: the level's world (chunks from text, the play
// controller, an in-memory store, the level's templates), a rider whose own physics stands still
// so that tests place its stick tip by hand, and a camera that only records shakes.

#include "elements/character_prop.h"
#include "elements/coin.h"
#include "elements/collectible_life.h"
#include "elements/crumble_platform.h"
#include "elements/end_platform.h"
#include "elements/falling_platform.h"
#include "elements/flying_enemy.h"
#include "elements/lifter.h"
#include "elements/moving_platform.h"
#include "elements/platform_element.h"
#include "elements/walker.h"
#include "engine/core/contact.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "level/level_world.h"
#include "level/physics_layers.h"
#include "play/character.h"
#include "play/game_camera.h"

#include <string>
#include <vector>

namespace skyhop::test {

// The rider as the elements see it: its deaths and finishes are recorded, its own steering and
// pogo physics do not run.
class TestRider : public Character {
public:
    std::vector<DEATH_TYPE> deaths;
    int finishes = 0;

    void start() override {}
    void update() override {}
    void fixedUpdate() override {}
    void onContactBegin(const engine::Contact&) override {}
    void die(DEATH_TYPE type) override {
        deaths.push_back(type);
        if (deadTimer == 0) {
            deadTimer = 1;
        }
    }
    void finish() override { ++finishes; }

    // Puts the stick tip at a world point.
    void placeTip(engine::Vec2 p) { gameObject().setPosition({p.x, p.y, -1}); }
};

// The rider of these tests; the element templates are the level's own.
inline void registerRiderTemplate(engine::World& world) {
    world.registerTemplate("test_rider", [](engine::World& w) {
        engine::GameObject* o = w.create("character");
        o->setLayer(PhysicsLayers::CHARACTER);
        auto* rider = o->addComponent<TestRider>();
        engine::GameObject* tip = w.create("tip", o);
        rider->tip = tip;
        return o;
    });
}

// The level's world with a play controller without chunks of its own, a rider and a camera that
// records shakes.
class ElementWorld {
public:
    explicit ElementWorld(bool endless = false) {
        registerRiderTemplate(level.world);
        level.startController(endless);
        level.clearController();
        engine::GameObject* body = level.world.instantiate("test_rider");
        rider = body->getComponent<TestRider>();
        level.controller->character = rider;
        engine::GameObject* cameraObject = level.world.create("camera");
        camera = cameraObject->addComponent<GameCamera>();
        camera->setEnabled(false);
    }

    // A chunk from text that becomes the play controller's current chunk.
    LevelController& chunk(const std::string& text, float x = 0, float y = 0) {
        LevelController& c = level.chunk(text, x, y);
        level.controller->level = &c;
        return c;
    }

    template <class T> T* at(const LevelController& c, int x, int y) const {
        std::shared_ptr<Tile> tile = c.gridAt(x, y);
        engine::GameObject* o = tile ? tile->go.get() : nullptr;
        return o ? o->getComponent<T>() : nullptr;
    }

    // The first component of this kind anywhere under the chunk.
    template <class T> std::vector<T*> all(const LevelController& c) const {
        return c.gameObject().getComponentsInChildren<T>();
    }

    void step(int steps = 1) { level.step(steps); }

    LevelWorld level;
    TestRider* rider = nullptr;
    GameCamera* camera = nullptr;
};

} // namespace skyhop::test
