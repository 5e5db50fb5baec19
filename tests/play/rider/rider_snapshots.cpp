// Pictures of the rider for a person to look at: a landing, a flight and a death in the game
// scene, drawn headless by the software renderer. Usage: rider_snapshots OUTPUT_FOLDER

#include "engine/render/render_system.h"
#include "play/rider/rider_scene.h"

#include <cstdio>
#include <string>

namespace {

using skyhop::test::RiderScene;
using skyhop::test::RiderSceneOptions;

void lastGroupFinishes(skyhop::LevelController&) {
    auto last = skyhop::GameController::instance->tileGroups.back();
    for (const auto& tile : last->getTilesInGroup()) {
        tile->type = skyhop::Tile::TYPE::FINISH;
    }
}

bool shoot(RiderScene& scene, const std::string& path) {
    scene.frame();
    bool saved = scene.engine().render().saveScreenshot(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", path.c_str());
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rider_snapshots OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string out = argv[1];
    bool ok = true;
    {
        RiderSceneOptions options;
        options.level = "dozen.xml";
        options.autoplay = true;
        options.draw = true;
        options.prepare = lastGroupFinishes;
        RiderScene scene(options);
        // The fourth landing, halfway through its compression.
        scene.frameUntil([&] { return scene.trace.events("land").size() >= 4; });
        scene.frameUntil([&] { return scene.character().prepareJumpTimer >= 8; });
        ok &= shoot(scene, out + "/rider_landing.png");
        // The next flight, near its top.
        scene.frameUntil([&] { return scene.character().jumpTimer >= 30; });
        ok &= shoot(scene, out + "/rider_flight.png");
        scene.frameUntil([&] { return scene.character().finishTimer >= 20; }, 4000);
        ok &= shoot(scene, out + "/rider_finish.png");
    }
    {
        RiderSceneOptions options;
        options.draw = true;
        RiderScene scene(options);
        // Into the right side of the first platform (its right end is at x 256, its top at 0),
        // once the scene's reveal is over.
        scene.frame(60);
        scene.placeTip({264, -10}, {-100, 0});
        scene.frameUntil([&] { return scene.character().deadTimer >= 8; }, 60);
        ok &= shoot(scene, out + "/rider_death.png");
        scene.frameUntil([&] { return scene.character().deadTimer >= 24; }, 60);
        ok &= shoot(scene, out + "/rider_death_later.png");
    }
    return ok ? 0 : 1;
}
