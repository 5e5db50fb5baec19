#pragma once

#include "engine/core/contact.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace engine::testing {

// Keeps every contact and trigger its object hears; `onContact` / `onTrigger` run after recording.
class ContactLog : public Behaviour {
  public:
    void onContactBegin(const Contact& contact) override {
        contacts.push_back(contact);
        if (onContact) {
            onContact(contact);
        }
    }
    void onTriggerEnter(const TriggerContact& trigger) override {
        triggers.push_back(trigger);
        if (onTrigger) {
            onTrigger(trigger);
        }
    }

    std::vector<Contact> contacts;
    std::vector<TriggerContact> triggers;
    std::function<void(const Contact&)> onContact;
    std::function<void(const TriggerContact&)> onTrigger;
};

// A world with physics, stepped the way the frame loop steps it.
class PhysicsTest : public ::testing::Test {
  protected:
    static constexpr double STEP = 0.02;

    PhysicsTest() { physics.setGravity({0, -300}); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFixedUpdates();
            physics.step(STEP);
            world.finishFixedStep();
        }
    }

    // A static box whose top edge is at y = top.
    GameObject* ground(float top = 0, float width = 64, GameObject* parent = nullptr) {
        GameObject* g = world.create("ground", parent);
        g->setLocalPosition({0, top - 8, 0});
        g->addComponent<BoxCollider>(Vec2{width, 16});
        return g;
    }

    // A dynamic ball of the given radius.
    GameObject* ball(Vec2 at, float radius = 4) {
        GameObject* b = world.create("ball");
        b->setLocalPosition({at, 0});
        b->addComponent<RigidBody>();
        b->addComponent<CircleCollider>(radius);
        return b;
    }

    World world;
    PhysicsWorld physics{world};
};

} // namespace engine::testing
