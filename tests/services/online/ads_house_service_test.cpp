/*
 * Takes the house advertising service through starting, loading, showing and closing adverts, and
 * checks the notices it gives at each step. The fixture gathers the notices in order of arrival,
 * and seconds() turns time into frames so that loads and countdowns can run. Nothing can be loaded
 * before startService() or an equivalent start has run its course. A ticking scene object shows
 * whether the game beneath an advert is halted. The last test enters through AdNetworkBridge and
 * GameServices and follows a watched video to the lives it grants.
 */
#include "services_fixture.h"

#include "content/ad_overlay_templates.h"
#include "engine/core/world.h"
#include "services/ad_network_bridge.h"
#include "services/game_services.h"
#include "services/global_settings.h"
#include "services/house_ad_overlay.h"
#include "services/house_advertising_service.h"
#include "services/service_screen.h"
#include "services/video_ad_reward.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <algorithm>
#include <string>
#include <vector>

using skyhop::HouseAdOverlay;
using skyhop::HouseAdvertisingService;
using Notice = skyhop::AdvertisingService::NOTICE;

namespace {

// Counts the frames it is updated in: the scene beneath a service screen.
class SceneTicker : public engine::Behaviour {
public:
    int updates = 0;
    void update() override { ++updates; }
};

constexpr int FRAMES_PER_SECOND = 60;

// The house service with its advert screens, over a scene that should stand still beneath them.
class HouseServiceTest : public skyhop_test::ServicesFixture {
protected:
    // Without the templates the service still starts and loads, but it has no screen to show; the
    // derived fixture below relies on that.
    explicit HouseServiceTest(bool withTemplates = true) {
        if (withTemplates) {
            skyhop::registerAdOverlayTemplates(world);
        }
        house = HouseAdvertisingService::create(world);
        house->setListener([this](Notice n) { notices.push_back(n); });
        scene = world.create("scene")->addComponent<SceneTicker>();
    }

    // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s gives 6, and a product a hair
    // below a whole number doesn't lose a frame.
    void seconds(double s) { frames(static_cast<int>(s * FRAMES_PER_SECOND + 0.5)); }
    // Waits for the start and then for the first video to load; the extra frame lets the last
    // notice arrive. Afterwards a rewarded video is available, but an interstitial still has to be
    // asked for.
    void startService() {
        house->initialize("0123456ab");
        seconds(HouseAdvertisingService::START_SECONDS + HouseAdvertisingService::LOAD_SECONDS);
        frame();
    }
    int count(Notice n) const {
        return static_cast<int>(std::count(notices.begin(), notices.end(), n));
    }
    // Looked up afresh on each call, so it is null before a show and again once the screen has
    // closed. Don't keep the result across frames that may close the advert.
    HouseAdOverlay* advert() const {
        engine::GameObject* root = house->overlay().get();
        return root ? root->getComponentInChildren<HouseAdOverlay>() : nullptr;
    }

    HouseAdvertisingService* house = nullptr;
    SceneTicker* scene = nullptr;
    std::vector<Notice> notices;
};

TEST_F(HouseServiceTest, TheServiceStartsOnceAndAnswersOnTheMainLoop) {
    house->initialize("0123456ab");
    // This repeat falls into the start still under way, the one further down comes after it is
    // complete. Neither brings a second completion notice.
    house->initialize("0123456ab");
    EXPECT_TRUE(notices.empty());
    seconds(HouseAdvertisingService::START_SECONDS);
    frame();
    EXPECT_EQ(count(Notice::INITIALIZATION_COMPLETED), 1);
    EXPECT_FALSE(house->isRewardedVideoAvailable()) << "a video needs a moment to load";
    seconds(HouseAdvertisingService::LOAD_SECONDS);
    frame();
    EXPECT_TRUE(house->isRewardedVideoAvailable());
    EXPECT_EQ(count(Notice::REWARDED_AVAILABLE), 1);
    house->initialize("0123456ab");
    seconds(1);
    EXPECT_EQ(count(Notice::INITIALIZATION_COMPLETED), 1);
}

TEST_F(HouseServiceTest, AnInterstitialIsReadyAMomentAfterItIsAskedFor) {
    house->loadInterstitial();
    // The refusal is also delivered as a notice, here after one frame.
    frame();
    EXPECT_EQ(count(Notice::INTERSTITIAL_LOAD_FAILED), 1) << "asked before the service started";
    startService();
    house->loadInterstitial();
    // The two waits straddle the load time: 0.1 s short of it nothing is ready, 0.1 s past it the
    // interstitial is.
    seconds(HouseAdvertisingService::LOAD_SECONDS - 0.1);
    EXPECT_FALSE(house->isInterstitialReady());
    seconds(0.2);
    EXPECT_TRUE(house->isInterstitialReady());
    EXPECT_EQ(count(Notice::INTERSTITIAL_READY), 1);
}

TEST_F(HouseServiceTest, TheInterstitialOffersItsCloseButtonAfterThreeSeconds) {
    startService();
    house->loadInterstitial();
    seconds(HouseAdvertisingService::LOAD_SECONDS + 0.1);
    house->showInterstitial();
    frame();
    ASSERT_NE(advert(), nullptr);
    EXPECT_EQ(count(Notice::INTERSTITIAL_SHOW_SUCCEEDED), 1);
    EXPECT_FALSE(house->isInterstitialReady()) << "an interstitial is shown only once";
    ASSERT_TRUE(advert()->closeButton);
    EXPECT_FALSE(advert()->closeButton->gameObject().activeSelf());
    EXPECT_EQ(advert()->countdownText->getStringValue(), "3");
    // Back is ignored while the close button is hidden, so the advert must survive this press and
    // the wait that follows.
    pressBack();
    seconds(HouseAdOverlay::CLOSE_DELAY_SECONDS - 0.2);
    EXPECT_NE(advert(), nullptr) << "closed before its close button showed";
    // The countdown rounds up: with about 0.2 s to go it still reads 1.
    EXPECT_EQ(advert()->countdownText->getStringValue(), "1");
    seconds(0.3);
    ASSERT_TRUE(advert()->closeButton->gameObject().activeSelf());
    click(advert()->closeButton->gameObject());
    frames(2);
    EXPECT_EQ(advert(), nullptr);
    EXPECT_EQ(count(Notice::INTERSTITIAL_CLOSED), 1);
}

TEST_F(HouseServiceTest, TheSceneStandsStillBeneathAnAdvertAndGoesOnAfterIt) {
    startService();
    house->loadInterstitial();
    seconds(HouseAdvertisingService::LOAD_SECONDS + 0.1);
    house->showInterstitial();
    frame();
    EXPECT_FALSE(scene->gameObject().activeInHierarchy());
    // Taken once the advert is open and the scene inactive, so from here on the number must not
    // move.
    int before = scene->updates;
    // Back closes an interstitial only after the close delay, so the wait has to pass it before
    // the press below can work.
    seconds(HouseAdOverlay::CLOSE_DELAY_SECONDS + 0.1);
    EXPECT_EQ(scene->updates, before);
    EXPECT_TRUE(skyhop::ServiceScreen::anyOpen(world));
    pressBack();
    frame();
    EXPECT_TRUE(scene->gameObject().activeInHierarchy());
    EXPECT_GT(scene->updates, before);
    EXPECT_FALSE(skyhop::ServiceScreen::anyOpen(world));
}

TEST_F(HouseServiceTest, AVideoWatchedToTheEndEarnsItsRewardBeforeItCloses) {
    startService();
    ASSERT_TRUE(house->isRewardedVideoAvailable());
    house->showRewardedVideo();
    frame();
    ASSERT_NE(advert(), nullptr);
    EXPECT_EQ(advert()->countdownText->getStringValue(), "REWARD IN 5");
    EXPECT_TRUE(advert()->closeButton->gameObject().activeSelf()) << "a video can always be left";
    seconds(HouseAdOverlay::VIDEO_SECONDS + 0.1);
    // The reward is given when the video ends, while its screen is still open; closing is a
    // separate step.
    EXPECT_EQ(count(Notice::REWARD_EARNED), 1);
    EXPECT_EQ(advert()->countdownText->getStringValue(), HouseAdOverlay::REWARD_EARNED_TEXT);
    click(advert()->closeButton->gameObject());
    frames(2);
    // Both iterators point into the same vector, so comparing them compares the order of arrival.
    // A missing reward would yield end() and fail the comparison too.
    auto earned = std::find(notices.begin(), notices.end(), Notice::REWARD_EARNED);
    auto closed = std::find(notices.begin(), notices.end(), Notice::REWARDED_CLOSED);
    ASSERT_NE(closed, notices.end());
    EXPECT_LT(earned, closed);
    EXPECT_FALSE(house->isRewardedVideoAvailable());
    seconds(HouseAdvertisingService::LOAD_SECONDS + 0.1);
    EXPECT_TRUE(house->isRewardedVideoAvailable()) << "the next video is loaded by itself";
}

TEST_F(HouseServiceTest, AVideoClosedEarlyEarnsNothing) {
    startService();
    house->showRewardedVideo();
    // One second short of the end. Unlike an interstitial, a video gives way to back at any
    // moment, and then reports its closing without a reward.
    seconds(HouseAdOverlay::VIDEO_SECONDS - 1);
    pressBack();
    frame();
    EXPECT_EQ(advert(), nullptr);
    EXPECT_EQ(count(Notice::REWARDED_CLOSED), 1);
    EXPECT_EQ(count(Notice::REWARD_EARNED), 0);
}

TEST_F(HouseServiceTest, AVideoPlaysOutWhileTheGameIsHeldAtTimeScaleZero) {
    startService();
    // Set after startService(), so only the advert itself runs at scale zero. Its countdown must
    // use unscaled time, or the reward would never come.
    world.time().timeScale = 0;
    house->showRewardedVideo();
    seconds(HouseAdOverlay::VIDEO_SECONDS + 0.1);
    EXPECT_EQ(count(Notice::REWARD_EARNED), 1);
}

TEST_F(HouseServiceTest, ShowingWhatIsNotLoadedFails) {
    startService();
    house->showInterstitial();
    frame();
    EXPECT_EQ(count(Notice::INTERSTITIAL_SHOW_FAILED), 1);
    // No frame runs between the two calls, so the first must claim the video at once for the
    // second to fail. One opening and one failure are expected.
    house->showRewardedVideo();
    house->showRewardedVideo();
    frame();
    EXPECT_EQ(count(Notice::REWARDED_SHOW_FAILED), 1) << "a second video while one plays";
    EXPECT_EQ(count(Notice::REWARDED_OPENED), 1);
}

class HouseServiceWithoutTemplatesTest : public HouseServiceTest {
protected:
    HouseServiceWithoutTemplatesTest() : HouseServiceTest(false) {}
};

TEST_F(HouseServiceWithoutTemplatesTest, EveryShowFailsAndTheCheckSaysWhy) {
    startService();
    ASSERT_TRUE(house->isRewardedVideoAvailable());
    // The check itself puts the missing templates into the log, as a single warning, before any
    // show is tried.
    house->validateIntegration();
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    house->showRewardedVideo();
    frame();
    EXPECT_EQ(count(Notice::REWARDED_SHOW_FAILED), 1);
    // A failed show neither uses up the loaded video nor halts the scene.
    EXPECT_TRUE(house->isRewardedVideoAvailable()) << "a video that never showed is still there";
    EXPECT_TRUE(scene->gameObject().activeInHierarchy());
}

// The whole path of a watched video: popup stand-in, bridge, house service, reward.
TEST_F(HouseServiceTest, AWatchedVideoGrantsItsLivesThroughTheBridge) {
    skyhop::GlobalSettings::create(world);
    frame();
    // Starts the service through the bridge in place of startService(), hence the same waits
    // written out here.
    skyhop::AdNetworkBridge::Init("0123456ab");
    seconds(HouseAdvertisingService::START_SECONDS + HouseAdvertisingService::LOAD_SECONDS);
    frame();
    ASSERT_TRUE(skyhop::GameServices::IsRewardedVideoAvailable());
    int lives = skyhop::GlobalSettings::instance->totalLives;
    // The kind of reward has to be chosen before the video is shown; GET_LIVES is worth the 3
    // lives checked below.
    skyhop::VideoAdReward::reward = skyhop::VideoAdReward::REWARD::GET_LIVES;
    skyhop::GameServices::ShowRewardedAd();
    seconds(HouseAdOverlay::VIDEO_SECONDS + 0.1);
    // The video is over, but its screen stays up until it is closed, so it still counts as
    // displayed.
    EXPECT_TRUE(skyhop::GameServices::RewardedAdIsDisplayed);
    pressBack();
    frame();
    EXPECT_FALSE(skyhop::GameServices::RewardedAdIsDisplayed);
    // Compared with the number read before the show, so the test doesn't depend on how many lives
    // a new game has.
    EXPECT_EQ(skyhop::GlobalSettings::instance->totalLives, lives + 3);
    EXPECT_EQ(logCount("RewardedVideoOnAdClosedEvent: true"), 1);
}

} // namespace
