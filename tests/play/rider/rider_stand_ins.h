#pragma once

// Small stand-ins for the world elements the rider meets, with just what the rider asks of them.

#include "elements/platform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "level/physics_layers.h"
#include "play/carrying_platform.h"
#include "play/landing_element.h"

namespace skyhop::test {

// A moving platform that carries its riders sideways by a fixed amount per fixed step.
class DriftingPlatform : public Platform, public CarryingPlatform {
public:
    float drift = 1.5f;
    float riderDriftX() const override { return drift; }
};

// A crate, lifter, walker or prop standing on a platform: a box from its origin upwards.
class StandingElement : public engine::Behaviour, public LandingElement {
public:
    Kind kind = Kind::CRATE;
    engine::Ref<Platform> platform;
    float height = 16;
    int hits = 0;

    Kind elementKind() const override { return kind; }
    float getYTop() const override { return gameObject().position().y + height; }
    Platform* standingPlatform() const override { return platform.get(); }
    bool hasCloudBehaviour() const override {
        return kind != Kind::WALKER_JUMP_ON && kind != Kind::WALKER_DEADLY;
    }
    void hitOnTop() override { ++hits; }
};

// A drifting platform piece in place of the level's "moving_platform" cells.
inline void registerDriftingPlatform(engine::World& world) {
    world.registerTemplate("moving_platform", [](engine::World& w) {
        engine::GameObject* object = w.create("moving_platform");
        object->setLayer(PhysicsLayers::GROUND);
        auto* box = object->addComponent<engine::BoxCollider>(engine::Vec2{16, 16});
        box->setOffset({8, -8});
        object->addComponent<DriftingPlatform>();
        return object;
    });
}

// An element of the given kind standing at (x, y) on a platform.
inline StandingElement* standElement(engine::World& world, LandingElement::Kind kind,
                                     Platform* platform, engine::Vec2 at) {
    engine::GameObject* object = world.create("element");
    object->setLayer(PhysicsLayers::ELEMENTS);
    object->setPosition({at.x, at.y, 0});
    auto* box = object->addComponent<engine::BoxCollider>(engine::Vec2{16, 16});
    box->setOffset({0, 8});
    auto* element = object->addComponent<StandingElement>();
    element->kind = kind;
    element->platform = platform;
    return element;
}

} // namespace skyhop::test
