#include "engine/core/world.h"

#include <benchmark/benchmark.h>

namespace {

class Idle : public engine::Behaviour {
public:
    void fixedUpdate() override { benchmark::DoNotOptimize(this); }
};

// The cost of one fixed step's behaviour pass over 1000 behaviours that do nothing.
void BM_FixedStepIdleBehaviours(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.create("idle")->addComponent<Idle>();
    }
    for (auto _ : state) {
        world.runFixedUpdates();
        world.finishFixedStep();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FixedStepIdleBehaviours)->Arg(1000);

// Creating and destroying a small object tree, as pools and chunk building do.
void BM_CreateAndDestroyTree(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) {
        engine::GameObject* root = world.create("root");
        for (int i = 0; i < 8; ++i) {
            world.create("child", root)->addComponent<Idle>();
        }
        world.destroy(root);
        world.endFrame();
    }
}
BENCHMARK(BM_CreateAndDestroyTree);

} // namespace
