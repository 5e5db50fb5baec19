// A long headless endless run under the built-in player, in one process. After a death the
// continue popup comes up: a scripted back key declines it, which brings the score screen; there
// the soak plays again the way the score screen's play button does. Once a minute of play it
// prints the live objects and the resident memory; at the end it compares the minutes after the
// first one with it. The exit status is 0 when neither grew.
//
// A run keeps every chunk it has built until it ends, switching off those it has passed; the
// chunks' objects are counted apart. Everything else must stay flat, and the memory may grow only
// by what the kept chunks take (at most KEPT_OBJECT_BYTES for each of their objects).
//
//   hardening_endless_soak [FRAMES [SEED]]

#include "app/headless_game.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "frontend/continue_popup.h"
#include "frontend/end_screen.h"
#include "frontend/transition_controller.h"
#include "level/level_controller.h"
#include "play/game_controller.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long DEFAULT_FRAMES = 100000;
constexpr long FRAMES_PER_MINUTE = 60 * 60;
// Popups and the score screen move in before their buttons work; a player takes a moment too.
constexpr long FRAMES_BEFORE_ANSWERING = 120;
// Resident memory may move by allocator noise; beyond this much over the first minute's peak it
// counts as growth.
constexpr double RSS_SLACK_MB = 16;
// The loose objects of a scene (enemies let out by generators, debris, popups) come and go with
// what the chunks hold: up to a quarter over the first minute's peak is their swing, not growth.
constexpr double OBJECT_SLACK = 1.25;
// Under the address sanitizer the resident memory says little: freed blocks wait in its
// quarantine, and every allocation has a shadow. The objects are still counted there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool RSS_JUDGED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool RSS_JUDGED = false;
#else
constexpr bool RSS_JUDGED = true;
#endif
#else
constexpr bool RSS_JUDGED = true;
#endif
// A kept chunk piece is an object with its components, sprite and body: measured at about 500
// bytes, so twice that bounds it while a leak of anything else still shows.
constexpr double KEPT_OBJECT_BYTES = 1024;

// The objects of the chunks the current run has built, in play or switched off. Counting them
// walks every chunk, so it is done again only when a chunk is added or switched off.
class KeptChunks {
public:
    std::size_t objects(const skyhop::GameController* controller) {
        std::vector<std::pair<const engine::GameObject*, bool>> chunks;
        if (controller) {
            for (const auto* list : {&controller->levels, &controller->backgrounds}) {
                for (const auto& chunk : *list) {
                    if (const skyhop::LevelController* level = chunk.get()) {
                        chunks.emplace_back(&level->gameObject(), level->gameObject().activeSelf());
                    }
                }
            }
        }
        if (chunks != chunks_) {
            chunks_ = std::move(chunks);
            count_ = 0;
            for (const auto& chunk : chunks_) {
                chunk.first->visit([this](const engine::GameObject&) {
                    ++count_;
                    return true;
                });
            }
        }
        return count_;
    }

private:
    std::vector<std::pair<const engine::GameObject*, bool>> chunks_;
    std::size_t count_ = 0;
};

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
    int status = 0;
    {
        app::HeadlessGame::Setup setup;
        setup.assetsDir = SKYHOP_ASSETS_DIR;
        setup.seed = static_cast<std::uint64_t>(seed);
        app::HeadlessGame game(setup);
        game.loadScene("game");
        engine::Engine& engine = game.engine();
        engine::World& world = game.world();

        long popupFrames = 0;
        long scoreScreenFrames = 0;
        int runs = 1;
        std::size_t minuteObjects = 0;
        std::size_t firstMinuteObjects = 0;
        std::size_t laterObjects = 0;
        KeptChunks keptChunks;
        std::size_t minuteKept = 0;
        std::size_t firstMinuteKept = 0;
        std::size_t laterKept = 0;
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
            const std::size_t kept = keptChunks.objects(controller);
            minuteObjects = std::max(minuteObjects, world.objectCount() - kept);
            minuteKept = std::max(minuteKept, kept);
            minuteRss = std::max(minuteRss, residentMegabytes());
            if (frame % FRAMES_PER_MINUTE == 0 || frame == frames) {
                std::printf("minute %5.1f  runs %3d  peak objects %7zu  + in chunks %7zu  "
                            "peak rss %7.1f MB\n",
                            static_cast<double>(frame) / FRAMES_PER_MINUTE, runs, minuteObjects,
                            minuteKept, minuteRss);
                if (frame == FRAMES_PER_MINUTE) {
                    firstMinuteObjects = minuteObjects;
                    firstMinuteKept = minuteKept;
                    firstMinuteRss = minuteRss;
                } else if (frame > FRAMES_PER_MINUTE) {
                    laterObjects = std::max(laterObjects, minuteObjects);
                    laterKept = std::max(laterKept, minuteKept);
                    laterRss = std::max(laterRss, minuteRss);
                }
                minuteObjects = 0;
                minuteKept = 0;
                minuteRss = 0;
            }
        }
        std::printf("first minute: %zu objects + %zu in chunks, %.1f MB; after it: at most %zu "
                    "objects + %zu in chunks, %.1f MB\n",
                    firstMinuteObjects, firstMinuteKept, firstMinuteRss, laterObjects, laterKept,
                    laterRss);
        if (static_cast<double>(laterObjects) >
            OBJECT_SLACK * static_cast<double>(firstMinuteObjects)) {
            std::printf("live objects grew after the first minute\n");
            status = 1;
        }
        const double keptGrowth =
            laterKept > firstMinuteKept ? static_cast<double>(laterKept - firstMinuteKept) : 0.0;
        const double allowedMb = RSS_SLACK_MB + keptGrowth * KEPT_OBJECT_BYTES / (1024.0 * 1024.0);
        if (RSS_JUDGED && laterRss > firstMinuteRss + allowedMb) {
            std::printf("resident memory grew after the first minute by more than the run's "
                        "chunks take (%.1f MB allowed)\n",
                        allowedMb);
            status = 1;
        } else if (!RSS_JUDGED) {
            std::printf("resident memory not judged: the address sanitizer holds freed blocks "
                        "back and shadows every allocation\n");
        }
    }
    return status;
}
