/*
 * Drives the bookkeeping of rewarded videos and interstitials with a scripted advertising service
 * and checks what the player ends up with. A test picks a reward, requests a video, hands over
 * notices in a chosen order and runs a frame that delivers them; then it reads the stored lives,
 * the counters, the log and the trace. A grant depends on the reward notice coming before the
 * close. Which screen reacts depends on the loaded scene and on handlers whose owner still exists.
 * These handlers sit in statics, which the base fixture resets around each test.
 */
#include "services_fixture.h"

#include "audio/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/ad_network_bridge.h"
#include "services/game_services.h"
#include "services/global_settings.h"
#include "services/scripted_advertising_service.h"
#include "services/video_ad_reward.h"

#include <string>

using skyhop::AdNetworkBridge;
using skyhop::GameServices;
using skyhop::GlobalSettings;
using skyhop::ScriptedAdvertisingService;
using skyhop::VideoAdReward;
using Notice = skyhop::AdvertisingService::NOTICE;
using Reward = VideoAdReward::REWARD;

namespace {

constexpr const char* CLOSED_TRUE = "RewardedVideoOnAdClosedEvent: true";
constexpr const char* CLOSED_FALSE = "RewardedVideoOnAdClosedEvent: false";

// The bridge started by the title screen over a scripted service, with the progress store and
// the sound manager live. Stand-ins for the play controller and the level selection count what
// a reward asks of them.
class RewardsTest : public skyhop_test::ServicesFixture {
protected:
    RewardsTest() {
        // The world keeps a pointer to a member of this class. The service must be in place before
        // Init, which asks it to initialise.
        world.setService<skyhop::AdvertisingService>(&service);
        GlobalSettings::create(world);
        skyhop::SoundManager::create(world);
        frame();
        AdNetworkBridge::Init("0123456ab");
        frame();
    }
    // Members of this class die before the world in the base class, so the pointer to the service
    // is withdrawn while both still exist.
    ~RewardsTest() override { world.setService<skyhop::AdvertisingService>(nullptr); }

    int lives() const { return GlobalSettings::instance->totalLives; }
    int storedLives() const { return sound.settings->getInt("total lives"); }
    int livesSoundsPlayed() const {
        int n = 0;
        for (const std::string& line : traced("sound")) {
            n += line.find("pickup_life") != std::string::npos ? 1 : 0;
        }
        return n;
    }

    // What a screen does to offer a video.
    void requestVideo(Reward reward) {
        VideoAdReward::reward = reward;
        GameServices::ShowRewardedAd();
    }
    // All notices are handed to the service before the one frame that delivers them, so the order
    // of the list decides what comes first, even within a single frame.
    void deliver(std::initializer_list<Notice> notices) {
        for (Notice n : notices) {
            service.notify(n);
        }
        frame();
    }

    // The owner is a real object in the world, because a handler is called only while its owner
    // exists. The lambdas stand in the order continue, restart.
    void standInPlayScene() {
        engine::GameObject* controller = world.create("GameController");
        VideoAdReward::playScene = {controller, [this] { ++continues; }, [this] { ++restarts; }};
    }
    void standInLevelSelection() {
        engine::GameObject* selection = world.create("LevelSelection");
        VideoAdReward::levelSelection = {selection, [this] { ++refreshes; }};
    }

    ScriptedAdvertisingService service{world.queue()};
    int continues = 0;
    int restarts = 0;
    int refreshes = 0;
};

// Totals are compared with the value read beforehand, so the test does not depend on the starting
// number: 5 lives before would have to be 8 after, in the store and in memory alike.
TEST_F(RewardsTest, RewardThenCloseGrantsThreeLivesOnce) {
    int before = storedLives();
    requestVideo(Reward::GET_LIVES);
    EXPECT_TRUE(GameServices::RewardedAdIsDisplayed);
    EXPECT_EQ(service.requestCount("show rewarded video"), 1);
    deliver({Notice::REWARDED_OPENED, Notice::REWARD_EARNED, Notice::REWARDED_CLOSED});
    EXPECT_EQ(storedLives(), before + 3);
    EXPECT_EQ(lives(), before + 3);
    EXPECT_EQ(livesSoundsPlayed(), 1);
    EXPECT_EQ(logCount(CLOSED_TRUE), 1);
    EXPECT_EQ(logCount("Video watched"), 1);
    EXPECT_FALSE(GameServices::RewardedAdIsDisplayed);
    EXPECT_FALSE(VideoAdReward::RewardWillBeGiven);
}

TEST_F(RewardsTest, CloseWithoutTheRewardNoticeGrantsNothing) {
    int before = storedLives();
    requestVideo(Reward::GET_LIVES);
    deliver({Notice::REWARDED_OPENED, Notice::REWARDED_CLOSED});
    EXPECT_EQ(storedLives(), before);
    EXPECT_EQ(livesSoundsPlayed(), 0);
    EXPECT_EQ(logCount(CLOSED_FALSE), 1);
    EXPECT_EQ(logCount("Video not watched"), 1);
    EXPECT_FALSE(GameServices::RewardedAdIsDisplayed);
}

// The close decides on the flag as it stands at that moment, so the late reward notice leaves
// RewardWillBeGiven set with nothing granted. The second request must clear it; otherwise the
// second close, which has no reward notice of its own, would grant three lives.
TEST_F(RewardsTest, ARewardNoticeAfterTheCloseGrantsNothingAndIsClearedByTheNextVideo) {
    int before = storedLives();
    requestVideo(Reward::GET_LIVES);
    deliver({Notice::REWARDED_CLOSED, Notice::REWARD_EARNED});
    EXPECT_EQ(storedLives(), before);
    EXPECT_TRUE(VideoAdReward::RewardWillBeGiven) << "the late notice is only cleared later";
    requestVideo(Reward::GET_LIVES);
    EXPECT_FALSE(VideoAdReward::RewardWillBeGiven);
    deliver({Notice::REWARDED_CLOSED});
    EXPECT_EQ(storedLives(), before);
    EXPECT_EQ(logCount(CLOSED_FALSE), 2);
    EXPECT_EQ(logCount(CLOSED_TRUE), 0);
}

// The constructor has already called Init once, so with these two calls the service sees three
// initialize requests. The handlers must still be attached only once, so that one close gives one
// log line and one grant.
TEST_F(RewardsTest, ThreeTitleStartsThenOneVideoGrantOnce) {
    AdNetworkBridge::Init("0123456ab");
    AdNetworkBridge::Init("0123456ab");
    int before = storedLives();
    requestVideo(Reward::GET_LIVES);
    deliver({Notice::REWARD_EARNED, Notice::REWARDED_CLOSED});
    EXPECT_EQ(storedLives(), before + 3);
    EXPECT_EQ(logCount(CLOSED_TRUE), 1);
    EXPECT_EQ(logCount(CLOSED_FALSE), 0) << "a second set of handlers heard the close";
    EXPECT_EQ(service.requestCount("initialize 0123456ab"), 3);
}

TEST_F(RewardsTest, AVideoThatFailsToShowGrantsNothingAndGivesTheMusicBack) {
    ASSERT_TRUE(skyhop::SoundManager::instance->advertOnScreen);
    int before = storedLives();
    requestVideo(Reward::GET_LIVES);
    EXPECT_TRUE(skyhop::SoundManager::instance->advertOnScreen());
    deliver({Notice::REWARDED_SHOW_FAILED});
    EXPECT_EQ(storedLives(), before);
    EXPECT_FALSE(GameServices::RewardedAdIsDisplayed);
    EXPECT_FALSE(skyhop::SoundManager::instance->advertOnScreen());
    EXPECT_EQ(logCount("RewardedVideoOnAdShowFailedEvent"), 1);
    EXPECT_EQ(logCount("Video not watched"), 1);
}

TEST_F(RewardsTest, TheMusicIsSilentWhileAnAdvertIsOnScreen) {
    auto* manager = skyhop::SoundManager::instance;
    manager->playMusic("skyhop_title", 1);
    frames(25);
    // This check is fatal because silence later on would prove nothing if the music had never
    // reached full volume. The 25 frames give it about 0.42 seconds to rise.
    ASSERT_FLOAT_EQ(manager->musicAudioSource->volume(), 1);
    requestVideo(Reward::CONTINUE);
    frame();
    EXPECT_FLOAT_EQ(manager->musicAudioSource->volume(), 0);
    deliver({Notice::REWARDED_CLOSED});
    frames(20);
    EXPECT_FLOAT_EQ(manager->musicAudioSource->volume(), 1);
}

TEST_F(RewardsTest, LivesGrantedInASceneWithoutAControllerOnlyAddLivesAndPlayTheSound) {
    world.registerScene("title screen", [](engine::World&) {});
    world.loadScene("title screen");
    frame();
    // The level selection's handler has a living owner here, yet it must stay silent because the
    // loaded scene is another one.
    standInLevelSelection();
    int before = storedLives();
    requestVideo(Reward::GET_LIVES);
    deliver({Notice::REWARD_EARNED, Notice::REWARDED_CLOSED});
    EXPECT_EQ(storedLives(), before + 3);
    EXPECT_EQ(livesSoundsPlayed(), 1);
    EXPECT_EQ(refreshes, 0) << "the level selection's refresh ran outside its scene";
    EXPECT_EQ(restarts, 0);
}

// Both screens have live handlers, so this also settles which one is used: with the play scene's
// owner present the level restarts and the counter is not refreshed.
TEST_F(RewardsTest, LivesGrantedInTheGameSceneRestartTheLevel) {
    standInPlayScene();
    standInLevelSelection();
    requestVideo(Reward::GET_LIVES);
    deliver({Notice::REWARD_EARNED, Notice::REWARDED_CLOSED});
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(RewardsTest, LivesGrantedInTheLevelSelectionRefreshItsCounter) {
    world.registerScene("level selection", [](engine::World&) {});
    world.loadScene("level selection");
    frame();
    // Created after the scene has loaded, so that the owner belongs to the new scene and is not
    // lost with the old one.
    standInLevelSelection();
    int before = storedLives();
    requestVideo(Reward::GET_LIVES);
    deliver({Notice::REWARD_EARNED, Notice::REWARDED_CLOSED});
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(lives(), before + 3) << "the refresh must see the new total";
}

TEST_F(RewardsTest, AContinueVideoContinuesTheRunWithoutAddingLives) {
    standInPlayScene();
    int before = storedLives();
    requestVideo(Reward::CONTINUE);
    deliver({Notice::REWARD_EARNED, Notice::REWARDED_CLOSED});
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(storedLives(), before);
    EXPECT_NE(traced("ad").back().find("\"reward\":\"CONTINUE\""), std::string::npos);
}

TEST_F(RewardsTest, AHandlerWhoseOwnerIsGoneIsNotCalled) {
    standInPlayScene();
    // The frame after destroy lets the removal take effect, so the owner is gone when the close
    // arrives. The video still counts as watched; only the callback is skipped.
    world.destroy(VideoAdReward::playScene.owner.get());
    frame();
    requestVideo(Reward::CONTINUE);
    deliver({Notice::REWARD_EARNED, Notice::REWARDED_CLOSED});
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(logCount("Video watched"), 1);
}

TEST_F(RewardsTest, WithoutAServiceAVideoRequestFailsOnTheMainLoop) {
    world.setService<skyhop::AdvertisingService>(nullptr);
    requestVideo(Reward::GET_LIVES);
    // The request returns with the flag still set, and the failure arrives in the next frame, so
    // the caller does not see the advert end inside its own call.
    EXPECT_TRUE(GameServices::RewardedAdIsDisplayed) << "the failure must not come from inside";
    frame();
    EXPECT_FALSE(GameServices::RewardedAdIsDisplayed);
    EXPECT_EQ(logCount("RewardedVideoOnAdShowFailedEvent"), 1);
    EXPECT_FALSE(GameServices::IsRewardedVideoAvailable());
    EXPECT_FALSE(GameServices::IsAdLoaded());
}

TEST_F(RewardsTest, AnInterstitialIsOnScreenFromItsShowUntilItClosesOrFails) {
    // The expected count is cumulative, because the log is not cleared between the two rounds: 0
    // after the normal close, 1 after the failed show.
    struct Case {
        Notice ending;
        int failedLines;
    };
    service.interstitialReady = true;
    for (Case c :
         {Case{Notice::INTERSTITIAL_CLOSED, 0}, Case{Notice::INTERSTITIAL_SHOW_FAILED, 1}}) {
        GameServices::ShowAd();
        EXPECT_TRUE(GameServices::InterstitialAdIsDisplayed);
        deliver({Notice::INTERSTITIAL_OPENED, Notice::INTERSTITIAL_SHOW_SUCCEEDED});
        EXPECT_TRUE(GameServices::InterstitialAdIsDisplayed);
        deliver({c.ending});
        EXPECT_FALSE(GameServices::InterstitialAdIsDisplayed);
        EXPECT_EQ(logCount("InterstitialOnAdShowFailedEvent"), c.failedLines);
    }
    EXPECT_EQ(service.requestCount("show interstitial"), 2);
}

TEST_F(RewardsTest, TheServiceStartingUpIsValidatedAndAsksForTheFirstInterstitial) {
    deliver({Notice::INITIALIZATION_COMPLETED});
    EXPECT_EQ(service.requestCount("validate"), 1);
    EXPECT_EQ(service.requestCount("load interstitial"), 1);
    EXPECT_EQ(logCount("Advertising service initialised"), 1);
}

TEST_F(RewardsTest, NoticesWithoutAHandlerChangeNothing) {
    // A video is requested first so that the displayed flag is true; a notice that wrongly ended
    // the advert would then be noticed.
    requestVideo(Reward::GET_LIVES);
    deliver({Notice::INTERSTITIAL_READY, Notice::INTERSTITIAL_LOAD_FAILED,
             Notice::INTERSTITIAL_CLICKED, Notice::REWARDED_AVAILABLE, Notice::REWARDED_UNAVAILABLE,
             Notice::REWARDED_CLICKED, Notice::REWARDED_OPENED});
    EXPECT_TRUE(GameServices::RewardedAdIsDisplayed);
    EXPECT_FALSE(VideoAdReward::RewardWillBeGiven);
}

TEST_F(RewardsTest, TheTraceTellsTheVideoFromRequestToReward) {
    requestVideo(Reward::GET_LIVES);
    deliver({Notice::REWARD_EARNED, Notice::REWARDED_CLOSED});
    std::vector<std::string> actions;
    for (const std::string& line : traced("ad")) {
        // The searched text is 10 characters long, so the value starts at at + 10 and runs to the
        // next quote: for show the length comes to 4.
        auto at = line.find("\"action\":\"");
        actions.push_back(line.substr(at + 10, line.find('"', at + 10) - at - 10));
    }
    // The payout follows the close: the rewarded notice alone only records that a reward is due.
    EXPECT_EQ(actions, (std::vector<std::string>{"show", "rewarded", "closed", "reward"}));
}

} // namespace
