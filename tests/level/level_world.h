#pragma once

// A headless world with the engine systems the level needs (resources, sprites without drawing,
// physics, input, an in-memory settings store), the level's templates, and helpers to build a
// play controller and chunks from text.

#include "content/character_templates.h"
#include "content/game_content.h"
#include "content/level_templates.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/memory_settings_backend.h"
#include "engine/io/settings_store.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "level/level_controller.h"
#include "level/procedural_level_generator.h"
#include "level/tile.h"
#include "play/game_controller.h"
#include "play/player_character.h"
#include "services/global_settings.h"
#include "services/launch_options.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace skyhop::test {

// Records what the world elements ask of the character.
class FakeCharacter : public PlayerCharacter {
public:
    int finishes = 0;
    std::vector<DEATH_TYPE> deaths;

    void die(DEATH_TYPE type) override {
        deaths.push_back(type);
        if (deadTimer == 0) {
            deadTimer = 1;
        }
    }
    void finish() override { ++finishes; }
};

inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(SKYHOP_SOURCE_DIR) + "/tests/level/fixtures/" + name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string fixturePath(const std::string& name) {
    return std::string(SKYHOP_SOURCE_DIR) + "/tests/level/fixtures/" + name;
}

// Collects the warnings written while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogToStderr(false);
        id_ = engine::addLogSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Debug) {
                lines.emplace_back(text);
            }
        });
    }
    ~LogCapture() {
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    int id_ = -1;
};

class LevelWorld {
public:
    explicit LevelWorld(const std::string& assetsRoot = SKYHOP_ASSETS_DIR)
        : resources(assetsRoot), backend(640, 1136),
          settingsBackend(std::make_shared<engine::MemorySettingsBackend>()),
          settings(settingsBackend) {
        world.setService<engine::Resources>(&resources);
        render = std::make_unique<engine::RenderSystem>(world, resources, backend);
        physics = std::make_unique<engine::PhysicsWorld>(world);
        input = std::make_unique<engine::Input>(world);
        world.setService<engine::SettingsStore>(&settings);
        world.setService<LaunchOptions>(&launch);
        registerLevelTemplates(world);
        world.registerTemplate(CHARACTER_TEMPLATE, [](engine::World& w) {
            engine::GameObject* o = w.create("character");
            o->addComponent<FakeCharacter>();
            return o;
        });
    }

    ~LevelWorld() {
        for (engine::GameObject* root : world.roots()) {
            world.destroy(root);
        }
        world.endFrame();
    }

    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    // A play controller as the "game" scene has it. Its own level is the given file (an empty
    // chunk by default), and the counts it made are cleared so tests start from nothing.
    GameController& startController(bool endless = false,
                                    const std::string& levelFile = fixturePath("empty.xml")) {
        launch.levelFile = levelFile;
        if (!GlobalSettings::instance) {
            GlobalSettings::create(world);
        }
        GlobalSettings::instance->endlessMode = endless;
        engine::GameObject* object = world.create("game controller");
        {
            engine::World::BuildScope scope(world);
            controller = object->addComponent<GameController>();
            configureGameController(*controller, world);
        }
        launch.levelFile.clear();
        return *controller;
    }

    // Forgets the controller's own chunks and characters so that a test's chunk is the only one.
    void clearController() {
        controller->tileGroups.clear();
        if (engine::GameObject* body = controller->character.object()) {
            world.destroy(body);
        }
        controller->character.reset();
        ProceduralLevelGenerator::platformNumber = 0;
        world.endFrame();
    }

    LevelController& chunk(const std::string& text, float x = 0, float y = 0,
                           const std::string& name = "fixture") {
        engine::GameObject* object = LevelController::createFromText(world, text, x, y, name);
        return *object->getComponent<LevelController>();
    }

    FakeCharacter* character() const {
        return controller ? dynamic_cast<FakeCharacter*>(controller->character.get()) : nullptr;
    }

    // One fixed step the way the frame loop runs it, then the frame's updates.
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            world.runFixedUpdates();
            physics->step(engine::GameTime::FIXED_STEP);
            world.finishFixedStep();
            world.runUpdates();
            world.endFrame();
        }
    }

    engine::World world;
    engine::Resources resources;
    engine::NullRenderBackend backend;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::Input> input;
    std::shared_ptr<engine::MemorySettingsBackend> settingsBackend;
    engine::SettingsStore settings;
    LaunchOptions launch;
    GameController* controller = nullptr;
};

// A chunk file from its rows of entries, the top row first; each row is one string of entries.
inline std::string chunkText(int w, int h, const std::vector<std::string>& layerRows,
                             const std::string& extra = "") {
    std::string layer;
    for (const std::string& row : layerRows) {
        if (!layer.empty()) {
            layer += ",";
        }
        layer += row;
    }
    return "<level w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(h) + "\"><t>" + layer +
           "</t>" + extra + "</level>";
}

} // namespace skyhop::test
