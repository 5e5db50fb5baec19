/*
 * Runs the engine headless for one test, in a data folder of its own, and turns the test's presses
 * into scripted input. Building a run resets the game's static flags, lays out the assets, creates
 * the engine and then registers the scenes; start loads one of them. Press, release and key calls
 * only add text to a pending script, which the next frame hands to the engine before running it.
 * The engine's trace comes back line by line into a vector, and the scene waits and event queries
 * search that text.
 */
#include "frontend_run.h"

#include "audio/sound_manager.h"
#include "content/frontend_scenes.h"
#include "content/game_content.h"
#include "content/level_templates.h"
#include "content/popup_templates.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "frontend/transition_controller.h"
#include "play/game_controller.h"
#include "services/game_services.h"
#include "services/video_ad_reward.h"
#include "ui/main_camera.h"
#include "ui/simple_button.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <unistd.h>

namespace skyhop_test {
namespace {

using engine::GameObject;
using engine::World;

// Numbers the runs of one process, so that two alive together get different data folders; the
// process id in the folder's name keeps parallel test processes apart.
std::atomic<int> runCount{0};

// Appends the low bytes of value, least significant first, as WAV fields need. With two bytes
// 22050, which is 0x5622, becomes 0x22 then 0x56.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A second of silence: the game's tracks are long, and loading them for every test would cost
// more than all the tests' frames.
void writeShortTrack(const std::filesystem::path& path) {
    constexpr std::uint32_t RATE = 22050;
    std::string wav = "RIFF";
    // The RIFF size counts what follows its own field: 36 bytes of headers and 44100 of samples,
    // so 44136. It must change together with the data length below.
    put(wav, 36 + RATE * 2, 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    // Format 1 is plain PCM and the next 1 is the channel count. One channel of 16 bits makes 2
    // bytes a sample, hence the byte rate of RATE * 2 and the block size of 2.
    put(wav, 1, 2);
    put(wav, 1, 2);
    put(wav, RATE, 4);
    put(wav, RATE * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, RATE * 2, 4);
    wav.append(RATE * 2, '\0');
    std::ofstream(path, std::ios::binary) << wav;
}

// The generated art, sounds and levels, with short stand-ins for the music tracks.
std::filesystem::path makeAssets(const std::filesystem::path& root) {
    std::filesystem::path assets = root / "assets";
    std::filesystem::path generated = SKYHOP_ASSETS_DIR;
    // This also creates the assets folder itself, which must exist before the links are put into
    // it.
    std::filesystem::create_directories(assets / "music");
    for (const char* folder : {"sprites", "sfx", "levels"}) {
        // Linked rather than copied. Removing the run's folder later deletes the links and leaves
        // the generated files in place, as remove_all does not follow symlinks.
        std::filesystem::create_directory_symlink(generated / folder, assets / folder);
    }
    for (const char* track : {"skyhop_title", "skyhop_endless", "skyhop_normal"}) {
        writeShortTrack(assets / "music" / (std::string(track) + ".wav"));
    }
    return assets;
}

GameObject* addCamera(World& world) {
    GameObject* camera = world.create("Main Camera");
    camera->setTag("MainCamera");
    camera->setLocalPosition({0, 0, -10});
    camera->addComponent<engine::Camera>()->halfHeight = skyhop::screenFitHalfHeight(world);
    return camera;
}

// The play scene's controller without its level art, and everything the front end adds to it.
void buildPlayStandIn(World& world) {
    GameObject* camera = addCamera(world);
    skyhop::SoundManager::create(world);
    GameObject* controllerObject = world.create("game controller");
    auto* controller = controllerObject->addComponent<skyhop::GameController>();
    skyhop::configureGameController(*controller, world);
    skyhop::addGameSceneFrontend(world, *camera);
}

// Only what a popup and a scene change need. A test that wants the level selection's own side
// fills in the popup's levelSelection itself.
void buildLevelSelectionStandIn(World& world) {
    GameObject* camera = addCamera(world);
    skyhop::SoundManager::create(world);
    skyhop::addTransition(world, *camera);
    skyhop::addOutOfLivesPopup(world, *camera);
}

} // namespace

FrontendRun::FrontendRun() : FrontendRun(Config{}) {}

FrontendRun::FrontendRun(const Config& config) {
    engine::setLogToStderr(false);
    // What survives scene changes within one run must not leak from the previous run.
    skyhop::TransitionController::seeTransition = true;
    skyhop::GameController::hasRestarted = false;
    skyhop::GameServices::RewardedAdIsDisplayed = false;
    skyhop::GameServices::InterstitialAdIsDisplayed = false;
    skyhop::VideoAdReward::RewardWillBeGiven = false;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("skyhop_frontend_" + std::to_string(::getpid()) + "_" + std::to_string(runCount++));
    // A process id can come round again, and creating a link over a leftover one would throw, so
    // the folder is emptied first.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);

    engine::EngineConfig engineConfig;
    engineConfig.headless = true;
    engineConfig.screenWidth = config.screenWidth;
    engineConfig.screenHeight = config.screenHeight;
    engineConfig.assetsDir = makeAssets(dataDir_).string();
    engineConfig.dataDir = (dataDir_ / "data").string();
    engine_ = std::make_unique<engine::Engine>(engineConfig);

    World& w = world();
    // The writer keeps a pointer to this run, which is one reason why the class cannot be copied.
    w.trace().setWriter([this](const std::string& line) { trace_.push_back(line); });
    // Gives each scene load a trace line of its own; runUntilSceneLoads depends on it to notice a
    // scene that is loaded again under the same name.
    w.setSceneLoadedListener([&w](const std::string& name) {
        w.trace().emit("scene", {{"name", name}});
    });
    skyhop::registerLevelTemplates(w);
    skyhop::registerFrontendScenes(w);
    if (config.stubScenes) {
        w.registerScene("game", buildPlayStandIn);
        w.registerScene("level selection", buildLevelSelectionStandIn);
    }
}

FrontendRun::~FrontendRun() {
    // The engine goes first, while the trace vector its writer appends to is still alive. Left to
    // member order, the vector would be destroyed before it.
    engine_.reset();
    // The overload with an error code does not throw on a file error, which would end the process
    // if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
    engine::setLogToStderr(true);
}

World& FrontendRun::world() {
    return engine_->world();
}

// No frame is run here, so a test can find the scene's objects and set them up before their first
// frame.
void FrontendRun::start(const std::string& scene) {
    world().loadScene(scene);
    world().endFrame();
}

void FrontendRun::frame() {
    if (!pendingScript_.empty()) {
        std::string error;
        auto script = engine::InputScript::parse(pendingScript_, error);
        // Cleared before the frame runs, so each event is handed over once.
        pendingScript_.clear();
        if (script) {
            engine_->setInputScript(std::make_unique<engine::InputScript>(std::move(*script)));
        }
    }
    engine_->runFrame();
}

void FrontendRun::frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame();
    }
}

bool FrontendRun::runUntilScene(const std::string& scene, int limit) {
    // The name is tested before each frame: when the scene is already current, no frame runs and
    // the answer is true.
    for (int i = 0; i < limit && world().sceneName() != scene; ++i) {
        frame();
    }
    return world().sceneName() == scene;
}

bool FrontendRun::runUntilSceneLoads(const std::string& scene, int limit) {
    std::string loaded = "\"e\":\"scene\",\"name\":\"" + scene + "\"";
    // Lines already in the trace do not count, so an earlier load of the same scene is not taken
    // for the new one.
    std::size_t seen = trace_.size();
    for (int i = 0; i < limit; ++i) {
        frame();
        for (std::size_t k = seen; k < trace_.size(); ++k) {
            if (trace_[k].find(loaded) != std::string::npos) {
                return true;
            }
        }
        seen = trace_.size();
    }
    return false;
}

void FrontendRun::queue(const std::string& line) {
    // Stamps the event with the current frame count. Events queued between two frames share that
    // number and keep their order in the script.
    pendingScript_ += std::to_string(world().time().frameCount) + " " + line + "\n";
}

void FrontendRun::pointerDown(engine::Vec2 at) {
    engine::Camera* camera = skyhop::findMainCamera(world());
    // Converted when queued, with the camera where it is now. Without a main camera the point is
    // passed on as screen coordinates.
    engine::Vec2 screen = camera ? camera->worldToScreen(at) : at;
    queue("down " + std::to_string(screen.x) + " " + std::to_string(screen.y));
}

void FrontendRun::pointerUp() {
    queue("up");
}
void FrontendRun::back() {
    queue("back");
}
void FrontendRun::pause() {
    queue("pause");
}
void FrontendRun::resume() {
    queue("resume");
}

void FrontendRun::tap(engine::Vec2 at) {
    pointerDown(at);
    frame();
    pointerUp();
    frame();
    frame();
}

void FrontendRun::tap(const skyhop::SimpleButton& button) {
    tap(button.gameObject().position().xy());
}

void FrontendRun::tap(const std::string& buttonObjectName) {
    GameObject* object = world().findByName(buttonObjectName);
    // With no such object, or one without a button, nothing is pressed and no frames run.
    if (auto* button = object ? object->getComponent<skyhop::SimpleButton>() : nullptr) {
        tap(*button);
    }
}

std::vector<std::string> FrontendRun::traced(const std::string& event) const {
    std::vector<std::string> out;
    std::string tag = "\"e\":\"" + event + "\"";
    for (const std::string& line : trace_) {
        // A plain text match on the event's tag, so it relies on the way the trace writes its
        // lines.
        if (line.find(tag) != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

GameObject* FrontendRun::find(const std::string& name) const {
    GameObject* found = nullptr;
    for (GameObject* root : engine_->world().roots()) {
        root->visit([&](const GameObject& o) {
            if (!found && !o.destroyed() && o.name() == name) {
                found = const_cast<GameObject*>(&o);
            }
            // Returning false once there is a match ends the search, so the first one found is
            // kept.
            return !found;
        });
        if (found) {
            break;
        }
    }
    return found;
}

} // namespace skyhop_test
