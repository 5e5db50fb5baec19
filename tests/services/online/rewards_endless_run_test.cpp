/*
 * Plays a whole endless run in an engine without a window and checks the way from a death, through
 * a rewarded video, to the continued run. The constructor builds the engine, the services and two
 * scenes in a fixed order. The test then runs frames until a condition holds and feeds scripted
 * clicks to the real buttons. It reads the outcome from the controller, the statics of the
 * services, the captured log and a text trace that also receives the log lines. Those statics
 * outlive the engine, so they are reset before it is built and after it is gone.
 */
#include "../../engine/io/log_capture.h"
#include "services_fixture.h"

#include "audio/sound_manager.h"
#include "content/ad_overlay_templates.h"
#include "content/character_templates.h"
#include "content/content.h"
#include "content/services_views_templates.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "frontend/continue_popup.h"
#include "play/game_controller.h"
#include "play/player_character.h"
#include "services/ad_network_bridge.h"
#include "services/ads_manager.h"
#include "services/desktop_services.h"
#include "services/game_services.h"
#include "services/global_settings.h"
#include "services/house_ad_overlay.h"
#include "services/house_advertising_service.h"
#include "services/launch_options.h"
#include "services/video_ad_reward.h"
#include "ui/main_camera.h"
#include "ui/simple_button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

using skyhop::GameController;
using skyhop::GameServices;

namespace {

// The game's endless run in a headless engine with the desktop services: the rider dies, the
// player watches the house service's video from the continue popup, and the run goes on. With
// SKYHOP_SCREENSHOT_DIR set, the popup, the video, the continued run and the trace are saved
// there.
class EndlessRunTest : public ::testing::Test {
protected:
    EndlessRunTest() {
        skyhop_test::resetServiceStatics();
        // The process id keeps test processes that run at the same time out of each other's data.
        // Removing the folder first drops what an earlier process with the same id may have left,
        // so no saved progress leaks in.
        dataDir = std::filesystem::temp_directory_path() /
                  ("skyhop_endless_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        engine::EngineConfig config;
        config.headless = true;
        config.drawHeadless = std::getenv("SKYHOP_SCREENSHOT_DIR") != nullptr;
        config.assetsDir = SKYHOP_ASSETS_DIR;
        config.dataDir = dataDir.string();
        config.seed = 3;
        run = std::make_unique<engine::Engine>(config);
        engine::World& world = run->world();
        launch.endless = true;
        // The world receives the address of a member, so launch has to outlive the engine; it is
        // declared before run, and the destructor resets run explicitly.
        world.setService<skyhop::LaunchOptions>(&launch);
        skyhop::registerContent(world);
        if (!world.hasTemplate(skyhop::CHARACTER_TEMPLATE)) {
            skyhop::registerCharacterTemplates(world);
        }
        skyhop::registerAdOverlayTemplates(world);
        skyhop::registerServicesViewTemplates(world);
        skyhop::DesktopServices::install(world, dataDir.string());
        world.trace().setWriter([this](const std::string& line) { trace += line + "\n"; });
        // As the application does: every log line is in the trace too.
        engine::Trace* lines = &world.trace();
        // The sink keeps a bare pointer to the trace inside the engine's world, so it must be
        // removed before the engine is destroyed.
        logSink = engine::addLogSink([lines](engine::LogLevel, std::string_view text) {
            lines->emit("log", {{"text", text}});
        });
        // What the intro and the title screen set up before the first run.
        skyhop::GlobalSettings::create(world);
        skyhop::SoundManager::create(world);
        skyhop::AdsManager::create(world);
        skyhop::AdNetworkBridge::Init("0123456ab");
        // The title screen shows for a while before the run: long enough for the service to
        // start and load its first video.
        world.registerScene("title stand-in", [](engine::World&) {});
        world.loadScene("title stand-in");
        world.endFrame();
        // The result is stored and not asserted here, because a fatal gtest assertion cannot be
        // used in a constructor; the test checks it first.
        videoReadyBeforeRun =
            framesUntil([] { return GameServices::IsRewardedVideoAvailable(); }, 300);
        world.loadScene("game");
        frames(1);
    }
    ~EndlessRunTest() override {
        if (const char* dir = std::getenv("SKYHOP_SCREENSHOT_DIR")) {
            std::ofstream(std::string(dir) + "/endless_run_trace.jsonl") << trace;
        }
        // The order matters: the sink goes first because it writes into the engine's trace, then
        // the engine, and the data folder only once the engine using it is gone.
        engine::removeLogSink(logSink);
        run.reset();
        std::filesystem::remove_all(dataDir);
        skyhop_test::resetServiceStatics();
    }

    engine::World& world() { return run->world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            run->runFrame();
        }
    }
    // Runs at most that many frames and asks once more at the end, so a condition met by the last
    // permitted frame still counts. If the condition already holds, no frame runs.
    bool framesUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i) {
            run->runFrame();
        }
        return done();
    }
    // A press and a release on a scene object, through the camera that draws it.
    void click(const engine::GameObject& target) {
        const engine::Camera* camera = skyhop::findMainCamera(world());
        ASSERT_NE(camera, nullptr);
        engine::Vec2 at = camera->worldToScreen(target.position().xy());
        // The script names absolute frames, so it is built from the current count: at frame 500 it
        // reads down at 500 and up at 501. The three frames run afterwards cover both and leave
        // one for the reaction.
        std::uint64_t f = world().time().frameCount;
        std::string error;
        auto script = engine::InputScript::parse(
            std::to_string(f) + " down " + std::to_string(at.x) + " " + std::to_string(at.y) +
                "\n" + std::to_string(f + 1) + " up\n",
            error);
        ASSERT_TRUE(script) << error;
        run->setInputScript(std::make_unique<engine::InputScript>(std::move(*script)));
        frames(3);
    }
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("SKYHOP_SCREENSHOT_DIR")) {
            run->render().saveScreenshot(std::string(dir) + "/" + name + ".png");
        }
    }
    int traced(const std::string& fragment) const {
        int n = 0;
        for (std::size_t at = trace.find(fragment); at != std::string::npos;
             at = trace.find(fragment, at + 1)) {
            ++n;
        }
        return n;
    }

    LogCapture log;
    std::filesystem::path dataDir;
    skyhop::LaunchOptions launch;
    std::unique_ptr<engine::Engine> run;
    std::string trace;
    int logSink = -1;
    bool videoReadyBeforeRun = false;
};

TEST_F(EndlessRunTest, ADeathAWatchedVideoAndAContinue) {
    ASSERT_TRUE(videoReadyBeforeRun) << "the house service never offered a video";
    GameController* controller = GameController::instance;
    ASSERT_NE(controller, nullptr);
    if (!skyhop::VideoAdReward::playScene.owner) {
        // The controller's part of a video reward, where the play scene does not give it yet.
        skyhop::VideoAdReward::playScene = {
            &controller->gameObject(),
            [controller] {
                controller->hasWatchedVideoAd = true;
                controller->continueGame(false);
            },
            {}};
    }
    skyhop::PlayerCharacter* rider = controller->character.get();
    ASSERT_NE(rider, nullptr) << "the game scene has no rider";
    // An untilted rider bounces in place for ever; let it land a few times, then fall.
    frames(120);
    rider->die(skyhop::PlayerCharacter::TOO_LOW);
    ASSERT_TRUE(framesUntil([rider] { return rider->deadTimer > 0; }, 60));
    EXPECT_EQ(traced("\"e\":\"death\""), 1);
    skyhop::ContinuePopup* popup = controller->continuePopup.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(framesUntil([popup] { return popup->isOpen(); }, 600))
        << "no continue popup after the death";
    frames(60);
    shot("endless_continue_popup");
    ASSERT_TRUE(popup->watchButton && popup->watchButton->clickable) << "no video offered";

    click(popup->watchButton->gameObject());
    ASSERT_TRUE(GameServices::RewardedAdIsDisplayed);
    // The service is registered under its interface, while the overlay is reached through the
    // house type, so the cast also proves which service is in use.
    auto* house = dynamic_cast<skyhop::HouseAdvertisingService*>(
        world().service<skyhop::AdvertisingService>());
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(framesUntil([house] { return bool(house->overlay()); }, 5));
    // A video of 30 seconds would mean 900 frames here and 910 after the picture. The ten extra
    // make up for the fraction each cast cuts off and let the reward fall due before the click.
    frames(static_cast<int>(skyhop::HouseAdOverlay::VIDEO_SECONDS * 60 / 2));
    shot("endless_rewarded_video");
    frames(static_cast<int>(skyhop::HouseAdOverlay::VIDEO_SECONDS * 60 / 2) + 10);
    auto* advert = house->overlay()->getComponentInChildren<skyhop::HouseAdOverlay>();
    ASSERT_TRUE(advert && advert->rewardEarned);
    // The reward has to be earned by now: closing without it would end the video unrewarded, and
    // the continue checked below would not happen.
    click(advert->closeButton->gameObject());
    frames(3);

    EXPECT_FALSE(GameServices::RewardedAdIsDisplayed);
    EXPECT_TRUE(controller->hasWatchedVideoAd);
    EXPECT_GE(controller->continueTimer, 1) << "the run did not continue";
    EXPECT_EQ(controller->nContinue, 0) << "a video continue was counted as paid";
    EXPECT_NE(log.text().find("RewardedVideoOnAdClosedEvent: true"), std::string::npos);
    // Exactly one reward event: a second would mean that the same video was paid out twice.
    EXPECT_EQ(traced("\"e\":\"ad\",\"action\":\"reward\""), 1);
    frames(60);
    shot("endless_after_continue");
    // By now the run must be back at the game's own speed, not still paused or slowed by the popup
    // or the video.
    EXPECT_DOUBLE_EQ(world().time().timeScale, GameController::TIME_SCALE);
}

} // namespace
