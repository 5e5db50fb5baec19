/*
 * Runs the service screens in a real engine without a window and judges them by the pixels of the
 * captured frame. The constructor brings the engine up to the point where the player is signed in
 * and the advertising service has had time to start and load; each test then opens a screen, lets
 * frames run and takes a shot. Where the plain green scene shows through, nothing covers it, so a
 * green or covered corner tells whether a screen fills the frame. Time passes in frames and not by
 * the wall clock.
 */
#include "../../engine/io/log_capture.h"

#include "content/ad_overlay_templates.h"
#include "content/services_views_templates.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "services/achievements.h"
#include "services/ad_network_bridge.h"
#include "services/desktop_services.h"
#include "services/game_services.h"
#include "services/game_services_wrapper.h"
#include "services/house_ad_overlay.h"
#include "services/house_advertising_service.h"
#include "services_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr engine::Color SCENE_COLOUR{0, 1, 0, 1};

// The desktop services in a headless engine that draws off-screen with the game's art, over a
// scene that is plain green. With SKYHOP_SCREENSHOT_DIR set, each screen is also saved there.
class ServiceScreensTest : public ::testing::Test {
protected:
    // The process number in the directory name keeps runs at the same time apart, and leftovers
    // under that name are cleared so no stored progress carries over. Templates are registered
    // before the services are installed, and the last wait outlasts the service's start and first
    // load; the rewarded video test relies on that and loads nothing itself.
    ServiceScreensTest() {
        skyhop_test::resetServiceStatics();
        dataDir = std::filesystem::temp_directory_path() /
                  ("skyhop_screens_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        engine::EngineConfig config;
        config.headless = true;
        config.drawHeadless = true;
        config.assetsDir = SKYHOP_ASSETS_DIR;
        config.dataDir = dataDir.string();
        engineRun = std::make_unique<engine::Engine>(config);
        engine::World& world = engineRun->world();
        skyhop::registerAdOverlayTemplates(world);
        skyhop::registerServicesViewTemplates(world);
        world.registerScene("green", [](engine::World& w) {
            auto* camera = w.create("camera")->addComponent<engine::Camera>();
            camera->backgroundColor = SCENE_COLOUR;
        });
        skyhop::DesktopServices::install(world, dataDir.string());
        world.loadScene("green");
        world.endFrame();
        skyhop::AdNetworkBridge::Init("0123456ab");
        skyhop::GameServicesWrapper::Init();
        seconds(skyhop::HouseAdvertisingService::START_SECONDS +
                skyhop::HouseAdvertisingService::LOAD_SECONDS + 0.2);
    }
    // The engine goes first, since the directory deleted next is the one it was given for its
    // data.
    ~ServiceScreensTest() override {
        engineRun.reset();
        std::filesystem::remove_all(dataDir);
        skyhop_test::resetServiceStatics();
    }

    // Counts 60 frames to a second and drops the fraction: 0.2 gives 12 frames, 0.1 gives 6, and
    // anything under a sixtieth runs none.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            engineRun->runFrame();
        }
    }

    // Writes a one-line input script for the current frame, such as "500 back" at frame 500, and
    // installs it as the engine's input. The key acts only when the caller runs frames afterwards.
    // A parse error ends this method but not the calling test.
    void pressBack() {
        std::string error;
        auto script = engine::InputScript::parse(
            std::to_string(engineRun->world().time().frameCount) + " back\n", error);
        ASSERT_TRUE(script) << error;
        engineRun->setInputScript(std::make_unique<engine::InputScript>(std::move(*script)));
    }

    // The last frame; saved as NAME.png when screenshots are asked for.
    engine::Image shot(const std::string& name) {
        std::optional<engine::Image> image = engineRun->render().captureScreen();
        EXPECT_TRUE(image.has_value());
        // A fatal assertion cannot be used in a function that returns a value, so a failed capture
        // is reported above and the caller gets an empty image.
        if (!image) {
            return {};
        }
        if (const char* dir = std::getenv("SKYHOP_SCREENSHOT_DIR")) {
            image->savePng(std::string(dir) + "/" + name + ".png");
        }
        return *image;
    }

    // The limits leave room for small differences in the drawn colour while still rejecting other
    // colours.
    static bool green(const engine::Image& image, int x, int y) {
        engine::Color c = image.pixel(x, y);
        return c.g > 0.9f && c.r < 0.1f && c.b < 0.1f;
    }
    // Pixels of the frame that differ from its top-left one: what the screen draws on its
    // background.
    static int drawnPixels(const engine::Image& image) {
        // Looks at every fourth pixel in both directions, one in 16, so a result of 2000 stands
        // for about 32000 pixels. If the corner itself is covered by a drawing, the plain
        // background is what gets counted.
        engine::Color corner = image.pixel(0, 0);
        int n = 0;
        for (int y = 0; y < image.height; y += 4) {
            for (int x = 0; x < image.width; x += 4) {
                engine::Color c = image.pixel(x, y);
                n += (c.r != corner.r || c.g != corner.g || c.b != corner.b) ? 1 : 0;
            }
        }
        return n;
    }

    LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engineRun;
};

TEST_F(ServiceScreensTest, TheInterstitialCoversTheWholeScreenUntilItIsClosed) {
    // Unlike the rewarded video, the interstitial has to be asked for and needs its own loading
    // time before it can be shown.
    skyhop::GameServices::LoadAd("");
    seconds(skyhop::HouseAdvertisingService::LOAD_SECONDS + 0.2);
    ASSERT_TRUE(skyhop::GameServices::IsAdLoaded());
    skyhop::GameServices::ShowAd();
    seconds(1);
    engine::Image advert = shot("house_interstitial");
    EXPECT_FALSE(green(advert, 2, 2));
    // Two pixels in from the right and bottom edges, as (2, 2) is from the left and top, so both
    // far ends of the screen must be covered.
    EXPECT_FALSE(green(advert, advert.width - 3, advert.height - 3));
    EXPECT_GT(drawnPixels(advert), 2000) << "the advert's panel and texts are missing";
    // One second has already passed since the show, so after this wait the delay is over with time
    // to spare and the back key can close the advert.
    seconds(skyhop::HouseAdOverlay::CLOSE_DELAY_SECONDS);
    shot("house_interstitial_closable");
    pressBack();
    seconds(0.1);
    EXPECT_TRUE(green(shot("after_interstitial"), 2, 2));
    EXPECT_FALSE(skyhop::GameServices::InterstitialAdIsDisplayed);
}

TEST_F(ServiceScreensTest, TheRewardedVideoShowsItsCountdownOverTheWholeScreen) {
    ASSERT_TRUE(skyhop::GameServices::IsRewardedVideoAvailable());
    skyhop::GameServices::ShowRewardedAd();
    seconds(2);
    engine::Image video = shot("house_rewarded_video");
    EXPECT_FALSE(green(video, 2, 2));
    EXPECT_GT(drawnPixels(video), 2000);
    seconds(skyhop::HouseAdOverlay::VIDEO_SECONDS);
    // The image is not examined, but `shot` still fails the test if the frame cannot be captured.
    shot("house_rewarded_video_earned");
}

TEST_F(ServiceScreensTest, TheAchievementsViewListsThemOverTheWholeScreen) {
    // The constructor's sign-in makes these two reports count, so the picture holds complete and
    // open entries together.
    skyhop::Achievements::report(skyhop::Achievements::SKYHOP_LEVEL_10);
    skyhop::Achievements::report(skyhop::Achievements::SKYHOP_SCORE_25);
    skyhop::GameServices::ShowAchievements();
    seconds(0.2);
    engine::Image view = shot("account_achievements");
    EXPECT_FALSE(green(view, 2, 2));
    EXPECT_GT(drawnPixels(view), 2000);
}

TEST_F(ServiceScreensTest, TheLeaderboardAndTheExitQuestionCoverTheScreen) {
    skyhop::GameServices::SubmitScore(skyhop::Achievements::leaderboardId, 42);
    skyhop::GameServices::SubmitScore(skyhop::Achievements::leaderboardId, 7);
    skyhop::GameServices::ShowLeaderboard("");
    seconds(0.2);
    engine::Image board = shot("account_leaderboard");
    EXPECT_FALSE(green(board, 2, 2));
    // The leaderboard is closed and given time to go, so that the next shot shows the question and
    // not the board.
    pressBack();
    seconds(0.2);
    skyhop::GameServices::ShowExitConfirm();
    seconds(0.2);
    engine::Image question = shot("companion_exit_dialog");
    EXPECT_FALSE(green(question, 2, 2));
    EXPECT_GT(drawnPixels(question), 500);
}

TEST_F(ServiceScreensTest, TheShareToastShowsOverTheRunningGame) {
    skyhop::GameServices::SocialShare("", "Just got 12 at SkyHop!");
    seconds(0.2);
    engine::Image toast = shot("companion_toast");
    // The opposite of the other screens: here the corner must stay green, because the game goes on
    // beneath the toast.
    EXPECT_TRUE(green(toast, 2, 2)) << "the toast hides the game";
    int drawn = 0;
    // Samples one row, 120 pixels above the bottom, at every fourth pixel; more than 40 covered
    // samples mean over 160 pixels of toast.
    for (int x = 0; x < toast.width; x += 4) {
        drawn += green(toast, x, toast.height - 120) ? 0 : 1;
    }
    EXPECT_GT(drawn, 40) << "no toast near the bottom of the screen";
}

} // namespace
