#pragma once

// A headless game scene for the rider: the engine wired as for `--headless` and the "game" scene
// loaded with its level from a fixture file (through the command line's level file). Tests step it
// frame by frame as the frame loop does and feed the touch through engine::Input like a finger.

#include "audio/sound_manager.h"
#include "content/character_templates.h"
#include "content/frontend_scenes.h"
#include "content/game_content.h"
#include "elements/platform.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform_event.h"
#include "engine/render/camera.h"
#include "frontend/camera_scale_controller.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/character.h"
#include "play/game_camera.h"
#include "play/game_controller.h"
#include "services/global_settings.h"
#include "services/launch_options.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace skyhop::test {

inline std::string riderFixture(const std::string& name) {
    return std::string(SKYHOP_SOURCE_DIR) + "/tests/play/rider/fixtures/" + name;
}

// Every trace line of a run, with its fields as text.
struct TraceLog {
    std::vector<std::string> lines;

    std::vector<std::string> events(const std::string& event) const {
        std::vector<std::string> out;
        std::string key = "\"e\":\"" + event + "\"";
        for (const std::string& line : lines) {
            if (line.find(key) != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
    // The number after "field": in a line.
    static double number(const std::string& line, const std::string& field) {
        std::string key = "\"" + field + "\":";
        auto at = line.find(key);
        return at == std::string::npos ? 0 : std::strtod(line.c_str() + at + key.size(), nullptr);
    }
};

struct RiderSceneOptions {
    std::string level = "plain_row.xml";
    bool endless = false;
    int levelSelected = 0;
    int screenWidth = 640;
    int screenHeight = 1136;
    bool draw = false;
    bool autoplay = false;
    // Templates that replace the level's own, registered before the scene is built.
    std::function<void(engine::World&)> templates;
    // Runs on the built chunk before the first frame (a fixture's finishing touch).
    std::function<void(LevelController&)> prepare;
};

class RiderScene {
public:
    explicit RiderScene(RiderSceneOptions options = {}) : options_(std::move(options)) {
        engine::setLogToStderr(false);
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("rider_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        engine::EngineConfig config;
        config.headless = true;
        config.drawHeadless = options_.draw;
        config.screenWidth = options_.screenWidth;
        config.screenHeight = options_.screenHeight;
        config.screenGiven = true;
        config.assetsDir = SKYHOP_ASSETS_DIR;
        config.dataDir = dataDir_.string();
        engine_ = std::make_unique<engine::Engine>(config);
        engine::World& w = engine_->world();
        w.trace().setWriter([this](const std::string& line) { trace.lines.push_back(line); });
        logSink_ = engine::addLogSink([this](engine::LogLevel, std::string_view text) {
            logs.emplace_back(text);
            engine_->world().trace().emit("log", {{"text", text}});
        });
        launch_.levelFile = riderFixture(options_.level);
        launch_.autoplay = options_.autoplay;
        w.setService<LaunchOptions>(&launch_);
        registerGameContent(w);
        registerFrontendScenes(w);
        registerCharacterTemplates(w);
        if (options_.templates) {
            options_.templates(w);
        }
        SoundManager::create(w);
        CameraScaleController::ScreenWidth = -1;
        CameraScaleController::ScreenHeight = -1;

        GlobalSettings::create(w);
        GlobalSettings::instance->endlessMode = options_.endless;
        GlobalSettings::instance->levelSelected = options_.levelSelected;

        w.loadScene("game");
        w.endFrame();
        controller = GameController::instance;
        cameraObject_ = &GameCamera::instance->gameObject();
        if (options_.prepare && controller->level) {
            options_.prepare(*controller->level);
        }
    }

    ~RiderScene() {
        engine::removeLogSink(logSink_);
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        engine::setLogToStderr(true);
    }

    RiderScene(const RiderScene&) = delete;
    RiderScene& operator=(const RiderScene&) = delete;

    engine::World& world() { return engine_->world(); }
    engine::Engine& engine() { return *engine_; }
    Character& character() { return *dynamic_cast<Character*>(controller->character.get()); }
    GameCamera& camera() { return *GameCamera::instance; }
    engine::GameObject& cameraObject() { return *cameraObject_; }
    LevelController& chunk() { return *controller->level; }
    engine::Vec3 characterPosition() { return character().gameObject().position(); }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine_->runFrame();
        }
    }
    // Frames until the condition holds (checked after each frame); false when it never does.
    bool frameUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    // Fixed steps one at a time: the game runs at time scale 1, so no frame holds two steps.
    void fixedSteps(int count) {
        world().time().timeScale = 1;
        for (int i = 0; i < count; ++i) {
            std::uint64_t before = world().time().fixedStepCount;
            while (world().time().fixedStepCount == before) {
                frame();
            }
        }
    }
    // The platform piece whose object stands on this cell of the chunk.
    Platform* platformAt(int x, int y) {
        std::shared_ptr<Tile> tile = Tile::getTile(&chunk(), x, y);
        engine::GameObject* object = tile ? tile->go.get() : nullptr;
        return object ? object->getComponent<Platform>() : nullptr;
    }
    // World position of a cell's top-left corner (where a piece's top surface starts).
    engine::Vec2 cellCorner(int x, int y) {
        engine::Vec3 origin = chunk().gameObject().position();
        return {origin.x + 16 * static_cast<float>(x), origin.y + 16 * static_cast<float>(y)};
    }
    engine::Vec3 tip() { return character().tip->position(); }
    // Moves the rider so that its tip is at `at`, flying with velocity v.
    void placeTip(engine::Vec2 at, engine::Vec2 v) {
        engine::Vec3 t = tip();
        engine::Vec3 p = characterPosition();
        character().gameObject().setPosition({p.x + at.x - t.x, p.y + at.y - t.y, p.z});
        character().body->setVelocity(v);
    }
    int soundsNamed(const std::string& name) const {
        int n = 0;
        for (const std::string& line : trace.events("sound")) {
            n += line.find("\"name\":\"" + name + "\"") != std::string::npos ? 1 : 0;
        }
        return n;
    }
    bool logged(const std::string& text) const {
        for (const std::string& line : logs) {
            if (line == text) {
                return true;
            }
        }
        return false;
    }

    // Frames until the rider has just landed (a compression is running).
    bool untilLanded(int maxFrames = 2000) {
        return frameUntil([this] { return character().prepareJumpTimer >= 1; }, maxFrames);
    }

    // The finger, in screen pixels; the events take effect at the next frame.
    void down(float x) { pending_.push_back({engine::PlatformEvent::Type::PointerDown, x, 500}); }
    void move(float x) { pending_.push_back({engine::PlatformEvent::Type::PointerMove, x, 500}); }
    void up() { pending_.push_back({engine::PlatformEvent::Type::PointerUp, 0, 500}); }
    // A frame whose input holds the finger events given since the last one, as a script of
    // that frame.
    void inputFrame() {
        std::uint64_t at = world().time().frameCount;
        std::string text;
        for (const auto& e : pending_) {
            std::string x = std::to_string(e.x);
            switch (e.type) {
            case engine::PlatformEvent::Type::PointerDown:
                text += std::to_string(at) + " down " + x + " 500\n";
                break;
            case engine::PlatformEvent::Type::PointerMove:
                text += std::to_string(at) + " move " + x + " 500\n";
                break;
            default:
                text += std::to_string(at) + " up\n";
                break;
            }
        }
        pending_.clear();
        std::string error;
        auto parsed = engine::InputScript::parse(text, error);
        engine_->setInputScript(parsed ? std::make_unique<engine::InputScript>(std::move(*parsed))
                                       : nullptr);
        frame();
        engine_->setInputScript(nullptr);
    }
    // Tilts the rider by dragging: a press, then a move of the pixels that give that tilt.
    void dragTo(float tiltDegrees) {
        float width = static_cast<float>(options_.screenWidth);
        float startX = width / 2;
        down(startX);
        inputFrame();
        float dx = tiltDegrees / Character::DRAG_FACTOR * width;
        move(startX + dx);
        inputFrame();
    }

    GameController* controller = nullptr;
    TraceLog trace;
    std::vector<std::string> logs;

private:
    RiderSceneOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    LaunchOptions launch_;
    engine::GameObject* cameraObject_ = nullptr;
    std::vector<engine::PlatformEvent> pending_;
    int logSink_ = -1;
};

} // namespace skyhop::test
