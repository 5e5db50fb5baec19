// One physics step of a level-sized scene through the engine (transform sync, write-back and
// contact delivery included) against the same bodies stepped in Box2D directly.

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using engine::Vec2;

// Has to be a multiple of CHUNK_COUNT. 300 / 10 puts 30 tiles in a chunk and gives chunk indices 0
// to 9; with 305 tiles the division would still give 30, and tile 304 would ask for a chunk 10
// that does not exist.
constexpr int STATIC_COUNT = 300;
constexpr int DYNAMIC_COUNT = 30;
constexpr int CHUNK_COUNT = 10;
constexpr float TILE = 16;
constexpr float GRAVITY = -300;
constexpr float BALL_RADIUS = 5;
constexpr float FLOOR_Y = -40;
constexpr double STEP = 0.02;
constexpr int WARM_UP_STEPS = 200;
constexpr benchmark::IterationCount MIN_JUDGED_ITERATIONS = 1000;

// Ten chunks of thirty tiles, one row above another: each a row of pieces with gaps the balls
// can fall through, staggered against the row below so they bounce on their way down.
Vec2 tilePosition(int i) {
    // Tile 31 is row 1, column 1, shifted by 16, so it lies at x = 1 * 32 + 16 = 48 and y = 48.
    // Tiles 16 wide stand 32 apart, which leaves gaps of 16 for balls 10 across.
    int row = i / (STATIC_COUNT / CHUNK_COUNT);
    int column = i % (STATIC_COUNT / CHUNK_COUNT);
    float shift = static_cast<float>(row % 2) * TILE;
    return {static_cast<float>(column) * TILE * 2 + shift, static_cast<float>(row) * 48.0f};
}

Vec2 ballStart(int i) {
    // Ball 7 starts at x = 20 + 154 = 174 and y = 500 + 2 * 12 = 524. Neighbours are 22 apart, so
    // balls do not overlap at the start, and even the lowest begin above the top row of tiles at y
    // = 432.
    return {20.0f + static_cast<float>(i) * 22.0f, 500.0f + static_cast<float>(i % 5) * 12.0f};
}

Vec2 ballVelocity(int i) {
    // Sideways speeds run from -60 to 60 in steps of 20; balls 3, 10, 17 and 24 get none and start
    // by falling straight down.
    return {static_cast<float>(i % 7 - 3) * 20.0f, 0};
}

// The scene built from engine objects. RawScene repeats its layout, materials, speeds and reset
// rule, so a change to one has to be made in the other or the ratio no longer compares the same
// work.
class EngineScene {
  public:
    EngineScene() {
        physics.setGravity({0, GRAVITY});
        std::vector<engine::GameObject*> chunks;
        for (int c = 0; c < CHUNK_COUNT; ++c) {
            chunks.push_back(world.create("chunk"));
        }
        for (int i = 0; i < STATIC_COUNT; ++i) {
            // The chunks are not moved after creation, so a tile's local position is also its
            // place in the world, as RawScene needs it to be.
            engine::GameObject* tile = world.create(
                "tile", chunks[static_cast<std::size_t>(i / (STATIC_COUNT / CHUNK_COUNT))]);
            tile->setLocalPosition({tilePosition(i), 0});
            tile->addComponent<engine::BoxCollider>(Vec2{TILE, TILE});
        }
        for (int i = 0; i < DYNAMIC_COUNT; ++i) {
            engine::GameObject* ball = world.create("ball");
            ball->setLocalPosition({ballStart(i), -1});
            auto* body = ball->addComponent<engine::RigidBody>();
            body->setVelocity(ballVelocity(i));
            auto* collider = ball->addComponent<engine::CircleCollider>(BALL_RADIUS);
            // The same two numbers that RawScene sets as friction and restitution.
            collider->setMaterial({0.4f, 0.6f});
            balls.push_back(body);
        }
        // 200 steps of 0.02 s let the balls fall for four simulated seconds, so timing starts with
        // them spread among the tiles and touching them.
        for (int i = 0; i < WARM_UP_STEPS; ++i) {
            step();
        }
    }

    // Balls that fell off the bottom go back to the top, so the scene never comes to rest.
    void step() {
        for (int i = 0; i < DYNAMIC_COUNT; ++i) {
            engine::RigidBody* body = balls[static_cast<std::size_t>(i)];
            if (body->position().y < FLOOR_Y) {
                body->setPosition(ballStart(i));
                body->setVelocity(ballVelocity(i));
            }
        }
        physics.step(STEP);
    }

  private:
    // Declared before physics, which is built on a reference to it and is therefore also destroyed
    // first.
    engine::World world;
    engine::PhysicsWorld physics{world};
    std::vector<engine::RigidBody*> balls;
};

// The same bodies in plain Box2D. Positions, sizes and speeds are divided by UNITS on the way in,
// since Box2D reckons in metres while the shared constants are in the engine's units.
class RawScene {
  public:
    RawScene() : world(b2Vec2(0, GRAVITY / UNITS)) {
        for (int i = 0; i < STATIC_COUNT; ++i) {
            Vec2 p = tilePosition(i);
            b2BodyDef def;
            def.position.Set(p.x / UNITS, p.y / UNITS);
            b2PolygonShape box;
            // SetAsBox() takes half the width and half the height, hence TILE / 2.
            box.SetAsBox(TILE / 2 / UNITS, TILE / 2 / UNITS);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
        for (int i = 0; i < DYNAMIC_COUNT; ++i) {
            Vec2 p = ballStart(i);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.x / UNITS, p.y / UNITS);
            def.linearVelocity.Set(ballVelocity(i).x / UNITS, 0);
            b2CircleShape circle;
            circle.m_radius = BALL_RADIUS / UNITS;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.friction = 0.4f;
            fixture.restitution = 0.6f;
            // A fixture's density is 0 by default, and the circle would then add no rotational
            // inertia for the mass change below to scale.
            fixture.density = 1;
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&fixture);
            // The engine's bodies weigh one kilogram unless told otherwise.
            b2MassData mass;
            body->GetMassData(&mass);
            // The inertia is scaled by the old mass before that is overwritten: mass 2 with
            // inertia 3 becomes mass 1 with inertia 1.5, so the ball still turns like a solid disc
            // of its size.
            mass.I *= 1 / mass.mass;
            mass.mass = 1;
            body->SetMassData(&mass);
            balls.push_back(body);
        }
        for (int i = 0; i < WARM_UP_STEPS; ++i) {
            step();
        }
    }

    void step() {
        for (int i = 0; i < DYNAMIC_COUNT; ++i) {
            b2Body* body = balls[static_cast<std::size_t>(i)];
            // Converted back to the engine's units, so both scenes send a ball to the top at the
            // same height.
            if (body->GetPosition().y * UNITS < FLOOR_Y) {
                Vec2 p = ballStart(i);
                body->SetTransform(b2Vec2(p.x / UNITS, p.y / UNITS), body->GetAngle());
                body->SetLinearVelocity(b2Vec2(ballVelocity(i).x / UNITS, 0));
                // SetLinearVelocity() wakes a body only when the velocity is not zero, which does
                // not cover the balls that start without sideways speed.
                body->SetAwake(true);
            }
        }
        // Uses the engine's own iteration counts, so the solver is asked for equal work in both
        // scenes.
        world.Step(static_cast<float>(STEP), engine::PhysicsWorld::VELOCITY_ITERATIONS,
                   engine::PhysicsWorld::POSITION_ITERATIONS);
    }

  private:
    static constexpr float UNITS = engine::PhysicsWorld::UNITS_PER_METRE;
    b2World world;
    std::vector<b2Body*> balls;
};

void BM_EngineStep(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) {
        scene.step();
    }
}
BENCHMARK(BM_EngineStep);

void BM_RawBox2DStep(benchmark::State& state) {
    RawScene scene;
    for (auto _ : state) {
        scene.step();
    }
}
BENCHMARK(BM_RawBox2DStep);

// Both scenes stepped side by side, each timed on its own, so that the ratio compares like with
// like over the same run.
void BM_EngineOverRawRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    EngineScene engineScene;
    RawScene rawScene;
    Clock::duration engineTime{};
    Clock::duration rawTime{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        engineScene.step();
        Clock::time_point t1 = Clock::now();
        rawScene.step();
        // t1 both ends the engine's share and begins the raw one, so three clock readings time two
        // steps.
        Clock::time_point t2 = Clock::now();
        engineTime += t1 - t0;
        rawTime += t2 - t1;
    }
    double iterations = static_cast<double>(state.iterations());
    double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / iterations;
    double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / iterations;
    // A raw time of zero gives a ratio of 0 instead of a division by zero.
    double ratio = rawUs > 0 ? engineUs / rawUs : 0;
    state.counters["engine_us"] = engineUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = ratio;
#ifdef NDEBUG
    // Only the long final run decides; the short runs that size it are mostly noise.
    if (state.iterations() >= MIN_JUDGED_ITERATIONS && ratio >= 2) {
        // Turns the result into an error: 30 us against 15 us is a ratio of 2 and already fails.
        // Builds without NDEBUG report the ratio but do not judge it.
        state.SkipWithError("the engine's physics step costs twice the raw Box2D step or more");
    }
#endif
}
BENCHMARK(BM_EngineOverRawRatio);

} // namespace
