#include "content/character_templates.h"
#include "content/game_content.h"
#include "content/level_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/memory_settings_backend.h"
#include "engine/io/settings_store.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "fuzz_entries.h"
#include "level/level_controller.h"
#include "level/procedural_level_generator.h"
#include "play/game_controller.h"
#include "services/global_settings.h"
#include "services/launch_options.h"

#include <memory>
#include <string_view>

namespace skyhop::fuzz {
namespace {

// The engine systems the level needs, without drawing, and a play controller as the "game"
// scene configures it. Built once: each input only adds chunks, which are removed afterwards.
class ChunkWorld {
public:
    ChunkWorld()
        : resources(SKYHOP_ASSETS_DIR), backend(640, 1136),
          settings(std::make_shared<engine::MemorySettingsBackend>()) {
        world.setService<engine::Resources>(&resources);
        render = std::make_unique<engine::RenderSystem>(world, resources, backend);
        physics = std::make_unique<engine::PhysicsWorld>(world);
        input = std::make_unique<engine::Input>(world);
        world.setService<engine::SettingsStore>(&settings);
        world.setService<LaunchOptions>(&launch);
        registerLevelTemplates(world);
        registerCharacterTemplates(world);
        GlobalSettings::create(world);
        engine::GameObject* object = world.create("game controller");
        engine::World::BuildScope scope(world);
        controller = object->addComponent<GameController>();
        configureGameController(*controller, world);
    }

    // Removes everything but the controller and what survives scene loads.
    void clear() {
        for (engine::GameObject* root : world.roots()) {
            if (root != &controller->gameObject() && !root->persistent()) {
                world.destroy(root);
            }
        }
        controller->character.reset();
        controller->tileGroups.clear();
        ProceduralLevelGenerator::platformNumber = 0;
        world.endFrame();
    }

    // One fixed step the way the frame loop runs it: background cells, conveyors and steam run
    // on what was read.
    void step() {
        world.runFixedUpdates();
        physics->step(engine::GameTime::FIXED_STEP);
        world.finishFixedStep();
        world.runUpdates();
        world.endFrame();
    }

    engine::World world;
    engine::Resources resources;
    engine::NullRenderBackend backend;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::Input> input;
    engine::SettingsStore settings;
    LaunchOptions launch;
    GameController* controller = nullptr;
};

// What the play controller relies on once a chunk is built.
bool consistent(const LevelController& chunk) {
    if (chunk.hasGrid() && chunk.grid.size() != static_cast<std::size_t>(chunk.WIDTH) *
                                                    static_cast<std::size_t>(chunk.HEIGHT)) {
        return false;
    }
    bool empty = chunk.relativeXStart == 10000;
    return empty || (chunk.relativeXStart >= 0 && chunk.relativeXStart <= chunk.relativeXEnd &&
                     chunk.relativeXEnd < chunk.WIDTH && chunk.relativeLowest >= 0 &&
                     chunk.relativeLowest < chunk.HEIGHT);
}

} // namespace

int readChunk(const std::uint8_t* data, std::size_t size) {
    engine::setLogToStderr(false);
    if (size > LevelController::MAX_FILE_BYTES) {
        return 0;
    }
    static ChunkWorld* chunkWorld = new ChunkWorld();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Some cells are built differently in endless play; the length's parity picks the mode, so
    // that the inputs stay plain chunk files.
    if (GlobalSettings* settings = GlobalSettings::instance) {
        settings->endlessMode = size % 2 == 1;
    }
    for (bool background : {false, true}) {
        LevelController::isBackgroundChunk = background;
        engine::GameObject* object =
            LevelController::createFromText(chunkWorld->world, text, 16, -32, "fuzz");
        LevelController::isBackgroundChunk = false;
        const auto* chunk = object->getComponent<LevelController>();
        if (!chunk || !consistent(*chunk)) {
            __builtin_trap();
        }
        chunkWorld->step();
        chunkWorld->clear();
    }
    return 0;
}

} // namespace skyhop::fuzz
