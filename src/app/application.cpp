/*
 * Takes the program from its command line to its exit status. Help and the stored-settings listing
 * return before anything else is set up. Otherwise the input script is read and the output files
 * are opened, then the engine is built, and the scenes are registered before the first one loads.
 * Frames run until the engine asks to quit or the frame limit is reached, and the final state is
 * written after the loop. The output files are locals declared ahead of the engine, since the
 * trace writer installed in its world keeps a reference to one.
 */
#include "app/application.h"

#include "app/options.h"
#include "app/run_outputs.h"
#include "app/scenes.h"
#include "engine/core/json_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/io/settings_store.h"
#include "engine/io/sqlite_settings_backend.h"
#include "engine/render/render_system.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <unistd.h>

namespace app {
namespace {

constexpr int EXIT_BAD_USAGE = 2;

std::string executableDir() {
    char buffer[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length. A
    // failed or empty read falls back to the working directory.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return ".";
    }
    std::string path(buffer, static_cast<std::size_t>(n));
    auto slash = path.rfind('/');
    // "/opt/game/skyhop" gives "/opt/game". A binary directly under the root gives an empty
    // string, which still works once "/assets" is appended.
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "skyhop: %s\n", message.c_str());
    return EXIT_BAD_USAGE;
}

int printSettings(const std::string& dataDir) {
    engine::SettingsStore store(std::make_shared<engine::SqliteSettingsBackend>(dataDir));
    for (const auto& [key, value] : store.entries()) {
        std::printf("%s\t%s\n", key.c_str(), value.c_str());
    }
    return 0;
}

void writeState(engine::Engine& engine, OutputFile& out) {
    engine::World& world = engine.world();
    engine::JsonObject state;
    state.set("scene", world.sceneName());
    state.set("frame", world.time().frameCount);
    state.set("fixedSteps", world.time().fixedStepCount);
    state.set("timeScale", world.time().timeScale);
    state.set("objects", world.objectCount());
    engine.stateReport().fill(state);
    out.writeLine(state.str());
}

} // namespace

int runApplication(const std::vector<std::string>& args) {
    ParseResult parsed = parseOptions(args);
    if (!parsed.options) {
        return usageError(parsed.error);
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    if (options.printSettings) {
        return printSettings(dataDir);
    }

    std::unique_ptr<engine::InputScript> script;
    if (!options.inputFile.empty()) {
        std::string error;
        auto loaded = engine::InputScript::load(options.inputFile, error);
        if (!loaded) {
            return usageError(error);
        }
        script = std::make_unique<engine::InputScript>(std::move(*loaded));
    }
    // Opened before the engine exists, so a path that cannot be written ends the run with status 2
    // before any engine start-up.
    OutputFile traceOut;
    OutputFile stateOut;
    OutputFile recordOut;
    std::string error;
    if (!options.traceFile.empty() && !traceOut.open(options.traceFile, error)) {
        return usageError(error);
    }
    if (!options.stateFile.empty() && !stateOut.open(options.stateFile, error)) {
        return usageError(error);
    }
    if (!options.recordInputFile.empty() && !recordOut.open(options.recordInputFile, error)) {
        return usageError(error);
    }
    // Declared before the engine so that it outlives the input that writes to it.
    std::unique_ptr<engine::InputRecorder> recorder;
    if (recordOut.isOpen()) {
        recorder = std::make_unique<engine::InputRecorder>(
            [&recordOut](const std::string& line) { recordOut.writeLine(line); });
    }

    engine::EngineConfig config;
    config.headless = options.headless;
    // Headless runs draw only when a screenshot was asked for.
    config.drawHeadless = !options.screenshots.empty();
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    // A headless run counts its screen size as given even without --screen, so the size in the
    // options stands.
    config.screenGiven = options.screenGiven || options.headless;
    config.fullscreen = options.fullscreen;
    config.windowScale = options.scale;
    config.assetsDir = options.assetsDir.empty() ? executableDir() + "/assets" : options.assetsDir;
    config.dataDir = dataDir;
    config.seed = options.seed;

    std::unique_ptr<engine::Engine> engine;
    // Start-up failures arrive as exceptions and become status 1, apart from the status 2 of a bad
    // command line.
    try {
        engine = std::make_unique<engine::Engine>(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skyhop: %s\n", e.what());
        return 1;
    }
    engine::World& world = engine->world();
    if (script) {
        engine->setInputScript(std::move(script));
    }
    // Passes null when no recording was asked for.
    engine->input().setRecorder(recorder.get());

    int logSink = -1;
    if (traceOut.isOpen()) {
        world.trace().setWriter([&traceOut](const std::string& line) { traceOut.writeLine(line); });
        engine::Trace* trace = &world.trace();
        // The sink holds a plain pointer to the world's trace, so each return after this point
        // removes it first, while the engine is still alive. Debug lines carry no level field; of
        // the rest, errors are marked "error" and everything else "warning".
        logSink = engine::addLogSink([trace](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Debug) {
                trace->emit("log", {{"text", text}});
            } else {
                trace->emit("log",
                            {{"text", text},
                             {"level", level == engine::LogLevel::Error ? "error" : "warning"}});
            }
        });
    }
    // Set before the first loadScene, so the opening scene is reported too.
    world.setSceneLoadedListener([&world](const std::string& name) {
        world.trace().emit("scene", {{"name", name}});
    });

    LaunchSettings launch;
    launch.level = options.level;
    launch.endless = options.endless;
    launch.levelFile = options.levelFile;
    launch.autoplay = options.autoplay;
    launch.adsConfigUrl = options.adsConfigUrl;
    registerScenes(*engine, launch);

    // The name can come straight from the command line, so it is checked against the registered
    // scenes before loading. The message lists the known ones, each quoted and separated by
    // commas.
    std::string firstScene = options.scene.empty() ? startScene(world) : options.scene;
    if (!world.hasScene(firstScene)) {
        std::string known;
        for (const auto& name : world.sceneNames()) {
            known += (known.empty() ? "\"" : ", \"") + name + "\"";
        }
        if (logSink >= 0) {
            engine::removeLogSink(logSink);
        }
        return usageError("no scene named \"" + firstScene + "\" (known: " + known + ")");
    }
    world.loadScene(firstScene);
    world.endFrame();

    while (!engine->quitRequested()) {
        // A negative limit means no limit, and a limit of 0 leaves the loop before running a
        // frame.
        if (options.frames >= 0 &&
            static_cast<std::int64_t>(world.time().frameCount) >= options.frames) {
            break;
        }
        // Read before the frame runs, so screenshots are matched against the number the frame
        // started with.
        std::int64_t frame = static_cast<std::int64_t>(world.time().frameCount);
        engine->runFrame();
        for (const auto& shot : options.screenshots) {
            if (shot.frame == frame && !engine->render().saveScreenshot(shot.path)) {
                engine::logError("could not write the screenshot \"" + shot.path + "\"");
            }
        }
    }
    // With a final frame count of 3, a shot for frame 3 gets the warning and one for frame 2 does
    // not. This runs before the log sink is removed, so the warnings also reach the trace.
    for (const auto& shot : options.screenshots) {
        if (shot.frame >= static_cast<std::int64_t>(world.time().frameCount)) {
            engine::logWarning("the run ended before frame " + std::to_string(shot.frame) +
                               ", so \"" + shot.path + "\" was not taken");
        }
    }
    if (stateOut.isOpen()) {
        writeState(*engine, stateOut);
    }
    if (logSink >= 0) {
        engine::removeLogSink(logSink);
    }
    return 0;
}

} // namespace app
