// A long headless endless run under the built-in player, in one process. After a death the
// continue popup comes up: a scripted back key declines it, which brings the score screen; there
// the soak plays again the way the score screen's play button does. Once a
// minute of play it prints the live objects and the resident memory; at the end it compares the
// minutes after the first one with it. The exit status is 0 when neither grew.
//
//   hardening_endless_soak [FRAMES [SEED]]

#include "app/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "frontend/continue_popup.h"
#include "frontend/end_screen.h"
#include "frontend/transition_controller.h"
#include "play/game_controller.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr long DEFAULT_FRAMES = 100000;
constexpr long FRAMES_PER_MINUTE = 60 * 60;
// Popups and the score screen move in before their buttons work; a player takes a moment too.
constexpr long FRAMES_BEFORE_ANSWERING = 120;
// Resident memory may move by allocator noise; beyond this much over the first minute's peak it
// counts as growth.
constexpr double RSS_SLACK_MB = 16;

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

bool parseCount(const char* text, long& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    long frames = DEFAULT_FRAMES;
    long seed = 1;
    if (argc > 3 || (argc > 1 && !parseCount(argv[1], frames)) ||
        (argc > 2 && !parseCount(argv[2], seed))) {
        std::fprintf(stderr, "usage: %s [FRAMES [SEED]] (positive whole numbers)\n", argv[0]);
        return 2;
    }
    engine::setLogToStderr(false);
    std::string dataDir =
        (fs::temp_directory_path() / ("skyhop_soak_" + std::to_string(::getpid()))).string();
    fs::remove_all(dataDir);

    int status = 0;
    {
        engine::EngineConfig config;
        config.headless = true;
        config.screenGiven = true;
        config.assetsDir = SKYHOP_ASSETS_DIR;
        config.dataDir = dataDir;
        config.seed = static_cast<std::uint64_t>(seed);
        engine::Engine engine(config);
        app::LaunchSettings launch;
        launch.endless = true;
        launch.autoplay = true;
        app::registerScenes(engine, launch);
        engine::World& world = engine.world();
        world.loadScene("game");
        world.endFrame();

        long popupFrames = 0;
        long scoreScreenFrames = 0;
        int runs = 1;
        std::size_t minuteObjects = 0;
        std::size_t firstMinuteObjects = 0;
        std::size_t laterObjects = 0;
        double minuteRss = 0;
        double firstMinuteRss = 0;
        double laterRss = 0;
        for (long frame = 1; frame <= frames; ++frame) {
            engine.runFrame();
            skyhop::GameController* controller = skyhop::GameController::instance;
            skyhop::ContinuePopup* popup = controller ? controller->continuePopup.get() : nullptr;
            popupFrames = popup && popup->isOpen() ? popupFrames + 1 : 0;
            if (popupFrames == FRAMES_BEFORE_ANSWERING) {
                std::string error;
                auto back = engine::InputScript::parse(
                    std::to_string(world.time().frameCount) + " back\n", error);
                if (back) {
                    engine.setInputScript(std::make_unique<engine::InputScript>(*back));
                }
            }
            scoreScreenFrames = controller && controller->endScreenMenu.get() &&
                                        world.findComponent<skyhop::EndScreen>()
                                    ? scoreScreenFrames + 1
                                    : 0;
            if (scoreScreenFrames == FRAMES_BEFORE_ANSWERING) {
                if (skyhop::TransitionController* transition =
                        skyhop::TransitionController::instance) {
                    transition->fadeIn(skyhop::TransitionController::GAME);
                } else {
                    world.loadScene("game");
                }
                ++runs;
            }
            minuteObjects = std::max(minuteObjects, world.objectCount());
            minuteRss = std::max(minuteRss, residentMegabytes());
            if (frame % FRAMES_PER_MINUTE == 0 || frame == frames) {
                std::printf("minute %5.1f  runs %3d  peak objects %7zu  peak rss %7.1f MB\n",
                            static_cast<double>(frame) / FRAMES_PER_MINUTE, runs, minuteObjects,
                            minuteRss);
                if (frame == FRAMES_PER_MINUTE) {
                    firstMinuteObjects = minuteObjects;
                    firstMinuteRss = minuteRss;
                } else if (frame > FRAMES_PER_MINUTE) {
                    laterObjects = std::max(laterObjects, minuteObjects);
                    laterRss = std::max(laterRss, minuteRss);
                }
                minuteObjects = 0;
                minuteRss = 0;
            }
        }
        std::printf("first minute: %zu objects, %.1f MB; after it: at most %zu objects, %.1f MB\n",
                    firstMinuteObjects, firstMinuteRss, laterObjects, laterRss);
        if (laterObjects > firstMinuteObjects) {
            std::printf("live objects grew after the first minute\n");
            status = 1;
        }
        if (laterRss > firstMinuteRss + RSS_SLACK_MB) {
            std::printf("resident memory grew after the first minute\n");
            status = 1;
        }
    }
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    return status;
}
