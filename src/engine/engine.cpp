/*
 * Builds the engine's systems around one World, runs them a frame at a time and takes them down
 * again. The constructor registers the shared services on the world and passes it to input,
 * physics, rendering and audio, so it has to exist first. A frame moves from events through queued
 * work, fixed steps and updates to drawing, and the world's frame count and time are what the
 * systems share. Quitting is just a flag: the frame that sees it still runs to its end.
 */
#include "engine/engine.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_device.h"
#include "engine/core/fixed_step_clock.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/io/curl_http_client.h"
#include "engine/io/settings_store.h"
#include "engine/io/sqlite_settings_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_system.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

Engine::Engine(const EngineConfig& config) : config_(config) {
    world_ = std::make_unique<World>();
    world_->random().setSeed(config.seed);
    world_->setService<StateReport>(&stateReport_);
    resources_ = std::make_unique<Resources>(config.assetsDir);
    world_->setService<Resources>(resources_.get());

    if (config.headless) {
        HeadlessPlatform::Config pc;
        pc.screenWidth = config.screenWidth;
        pc.screenHeight = config.screenHeight;
        pc.drawPixels = config.drawHeadless;
        platform_ = std::make_unique<HeadlessPlatform>(std::move(pc));
    } else {
        SdlPlatform::Config pc;
        // Without an explicit size the platform keeps its own default for the screen, and
        // screenWidth and screenHeight are ignored.
        if (config.screenGiven) {
            pc.screen = PixelSize{config.screenWidth, config.screenHeight};
        }
        pc.scale = config.windowScale;
        pc.fullscreen = config.fullscreen;
        pc.iconPath = config.assetsDir + "/icon.png";
        platform_ = SdlPlatform::create(pc);
        if (!platform_) {
            // The destructor does not run after a throw here; the members built so far are
            // released by their own unique_ptrs.
            throw std::runtime_error("no window could be opened (try --headless)");
        }
    }
    world_->setService<Platform>(platform_.get());

    input_ = std::make_unique<Input>(*world_);
    physics_ = std::make_unique<PhysicsWorld>(*world_);
    // The render system draws through the platform's backend, so the platform must be built before
    // it and destroyed after it.
    render_ = std::make_unique<RenderSystem>(*world_, *resources_, platform_->renderBackend());

    // The device stays null in a headless run, yet the audio system is still built, so audio() and
    // the frame loop need no special case.
    std::unique_ptr<AudioDevice> device;
    if (!config.headless) {
        device = SdlMixerDevice::open();
    }
    audio_ = std::make_unique<AudioSystem>(*world_, *resources_, std::move(device));

    settings_ =
        std::make_unique<SettingsStore>(std::make_shared<SqliteSettingsBackend>(config.dataDir));
    world_->setService<SettingsStore>(settings_.get());

    http_ = std::make_unique<CurlHttpClient>(world_->queue());
    world_->setService<HttpClient>(http_.get());

    clock_ = std::make_unique<FixedStepClock>();
}

Engine::~Engine() {
    // Scene objects go first, while the systems they are registered with still exist.
    world_->setSceneLoadedListener(nullptr);
    world_->trace().setWriter(nullptr);
    for (GameObject* root : world_->roots()) {
        world_->destroy(root);
    }
    world_->endFrame();
    // These systems were built on the world, so they go before it. The members not reset here,
    // such as platform_ and resources_, follow after this body in reverse order of declaration.
    http_.reset();
    audio_.reset();
    render_.reset();
    physics_.reset();
    input_.reset();
    world_.reset();
}

void Engine::setInputScript(std::unique_ptr<InputScript> script) {
    script_ = std::move(script);
}

void Engine::handlePlatformEvents() {
    std::vector<PlatformEvent> events;
    platform_->pollEvents(events);
    if (script_) {
        // Scripted events come after the platform's own. The frame count rises once per
        // runFrame(), so each script frame is asked for once.
        auto scripted = script_->eventsAt(world_->time().frameCount);
        events.insert(events.end(), scripted.begin(), scripted.end());
    }
    // Must come before the first handle() of the frame, because it clears the one-frame flags that
    // handle() sets.
    input_->beginFrame();
    for (const PlatformEvent& e : events) {
        switch (e.type) {
        case PlatformEvent::Type::Quit:
            quit_ = true;
            break;
        case PlatformEvent::Type::FocusLost:
            input_->handle(e);
            // The flag turns repeated focus events into one broadcast per real change; input hears
            // of the loss before the behaviours do.
            if (!paused_) {
                paused_ = true;
                world_->broadcastApplicationPause(true);
            }
            break;
        case PlatformEvent::Type::FocusGained:
            input_->handle(e);
            if (paused_) {
                paused_ = false;
                world_->broadcastApplicationPause(false);
            }
            break;
        case PlatformEvent::Type::ToggleFullscreen:
            // The window has already switched; nothing else follows from it.
            break;
        default:
            input_->handle(e);
            break;
        }
    }
}

void Engine::runFrame() {
    GameTime& time = world_->time();
    // A target of zero or less counts as 1, which avoids dividing by zero. A target of 50 gives
    // 0.02 s.
    double frameSeconds = 1.0 / std::max(1, time.targetFrameRate);
    double frameStart = 0;
    if (!config_.headless) {
        frameStart = platform_->now();
        // The first frame has no earlier start to measure from (the field begins at -1) and keeps
        // the nominal length.
        if (lastFrameTime_ >= 0) {
            // A window dragged or a debugger stop must not turn into a burst of steps.
            frameSeconds = std::clamp(frameStart - lastFrameTime_, 0.0, 0.25);
        }
        lastFrameTime_ = frameStart;
    }
    time.unscaledDeltaTime = frameSeconds;
    time.deltaTime = frameSeconds * time.timeScale;

    handlePlatformEvents();
    world_->queue().drain();

    // Takes the unscaled time with the scale beside it, since deltaTime already has the scale
    // multiplied in. With no step due, the loop below does nothing.
    int steps = clock_->advance(frameSeconds, time.timeScale);
    for (int i = 0; i < steps; ++i) {
        world_->runFixedUpdates();
        physics_->step(GameTime::FIXED_STEP);
        world_->finishFixedStep();
    }

    world_->runUpdates();
    audio_->update();
    world_->endFrame();
    render_->render();

    ++time.frameCount;
    if (!config_.headless) {
        // Measured from the start of the frame, so work counts towards the period: at a target of
        // 50, 12 ms of work leaves 8 ms to sleep.
        platform_->sleepUntil(frameStart + 1.0 / std::max(1, time.targetFrameRate));
    }
    if (platform_->quitRequested()) {
        quit_ = true;
    }
}

} // namespace engine
