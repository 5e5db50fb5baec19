/*
 * Checks when the advert scheduler asks for an advert: by game ends, by elapsed time, on restart,
 * after a delay and across launches. The fixture puts a scripted service into the world, creates
 * the scheduler on first use and points its clock at `now`, so a test moves time by assigning that
 * field. A typical test sets the service's readiness and the scheduler's fields, drives game ends
 * through `advertsOver` or `endGame`, and compares request counts. Stored values that matter at
 * creation have to be written before the first call of `manager`.
 */
#include "services_fixture.h"

#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/ads_manager.h"
#include "services/scripted_advertising_service.h"

#include <chrono>
#include <limits>
#include <string>
#include <vector>

using skyhop::AdsManager;
using skyhop::ScriptedAdvertisingService;

namespace {

constexpr const char* SHOW = "show interstitial";
constexpr const char* LOAD = "load interstitial";

// A scheduler over a scripted advertising service and a clock the test moves.
class AdsSchedulingTest : public skyhop_test::ServicesFixture {
protected:
    // The members below are already constructed when this body runs, so the world gets the address
    // of a live service.
    AdsSchedulingTest() { world.setService<skyhop::AdvertisingService>(&service); }

    // Creation waits for the first call, so a test can prepare the settings store before it. After
    // destroying the scheduler a test must set `ads` to null, or this keeps returning the old
    // pointer.
    AdsManager& manager() {
        if (!ads) {
            engine::World::BuildScope scope(world);
            ads = AdsManager::create(world);
            ads->clock = [this] { return now; };
        }
        return *ads;
    }

    // Ends a game and lets the delayed show come due; true when an advert was asked for.
    bool endGame() {
        // Requests add up over the whole test, so a new one shows only as a rise against the
        // earlier count.
        int before = service.requestCount(SHOW);
        manager().EndOfGame();
        frames(2);
        return service.requestCount(SHOW) > before;
    }

    // Which of `games` game ends brought an advert, counting from 1.
    std::vector<int> advertsOver(int games) {
        std::vector<int> shown;
        for (int game = 1; game <= games; ++game) {
            if (endGame()) {
                shown.push_back(game);
            }
        }
        return shown;
    }

    ScriptedAdvertisingService service{world.queue()};
    AdsManager* ads = nullptr;
    double now = 1000.25;
};

TEST_F(AdsSchedulingTest, TheDefaultsShowAnAdvertAtEveryThirdGameEnd) {
    service.interstitialReady = true;
    EXPECT_EQ(advertsOver(10), (std::vector<int>{3, 6, 9}));
}

TEST_F(AdsSchedulingTest, FrequencyMinusOneFromThresholdZeroShowsOneAtEveryGameEnd) {
    service.interstitialReady = true;
    manager().frequency = -1;
    manager().startThreshold = 0;
    EXPECT_EQ(advertsOver(5), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(AdsSchedulingTest, NegativeFrequenciesCountLikeTheirSize) {
    service.interstitialReady = true;
    manager().frequency = -2;
    manager().startThreshold = 1;
    // The threshold of 1 makes game end 2 the first with an advert, and the size 2 of the
    // frequency spaces the rest: 2, 4, 6.
    EXPECT_EQ(advertsOver(7), (std::vector<int>{2, 4, 6}));
}

TEST_F(AdsSchedulingTest, FrequencyZeroShowsExactlyOneAdvertPerLaunch) {
    service.interstitialReady = true;
    manager().frequency = 0;
    manager().startThreshold = 4;
    // Game end 5 is the first past the threshold of 4; a frequency of 0 then allows no second
    // advert in the seven that follow.
    EXPECT_EQ(advertsOver(12), (std::vector<int>{5}));
}

TEST_F(AdsSchedulingTest, FrequencyZeroWaitsForTheNextGameEndThatFindsOneLoaded) {
    manager().frequency = 0;
    manager().startThreshold = 4;
    std::vector<int> shown;
    for (int game = 1; game <= 10; ++game) {
        // Game ends 5 and 6 are past the threshold but find nothing loaded, and these misses must
        // not use up the one advert.
        service.interstitialReady = game >= 7;
        if (endGame()) {
            shown.push_back(game);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{7}));
}

TEST_F(AdsSchedulingTest, AnAdvertNotLoadedWhenDueIsTriedAgainAtTheNextGameEnd) {
    std::vector<int> shown;
    for (int game = 1; game <= 8; ++game) {
        service.interstitialReady = game != 3;
        if (endGame()) {
            shown.push_back(game);
        }
    }
    // Game end 3 is due but finds nothing loaded. The retry works at 4, and the next advert comes
    // at 7 instead of 6, because the spacing runs from the advert that was shown.
    EXPECT_EQ(shown, (std::vector<int>{4, 7}));
}

TEST_F(AdsSchedulingTest, WithDisplayOnRestartGameEndsShowNothingButRestartsDo) {
    service.interstitialReady = true;
    manager().displayMode = AdsManager::AdsDisplayMode::OnRestart;
    EXPECT_TRUE(advertsOver(6).empty());
    for (int i = 0; i < 3; ++i) {
        manager().RestartPressed();
    }
    // The show may come due later than the press, so frames have to run before the requests are
    // counted.
    frames(2);
    EXPECT_EQ(service.requestCount(SHOW), 1);
}

TEST_F(AdsSchedulingTest, WhenDisabledNoAdvertIsShownOrRequested) {
    service.interstitialReady = true;
    manager().isEnabled = false;
    manager().startThreshold = 0;
    manager().frequency = 1;
    EXPECT_TRUE(advertsOver(4).empty());
    manager().LoadAd();
    EXPECT_EQ(service.requestCount(LOAD), 0);
    EXPECT_EQ(logCount("LoadAd"), 1);
}

TEST_F(AdsSchedulingTest, LoadAdAsksForAnAdvertOnlyWhenOneWouldBeDue) {
    struct Case {
        int endOfGameCount;
        bool requested;
    };
    // With the defaults an advert falls on game ends 3 and 6, so a load is wanted at counts 2 and
    // 5, one game ahead. The last check in the loop makes sure that asking does not itself count
    // as a game end.
    for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}, Case{5, true}}) {
        manager().endOfGameCount = c.endOfGameCount;
        int before = service.requestCount(LOAD);
        EXPECT_EQ(manager().ShouldLoadAd(), c.requested) << c.endOfGameCount;
        manager().LoadAd();
        EXPECT_EQ(service.requestCount(LOAD) - before, c.requested ? 1 : 0) << c.endOfGameCount;
        EXPECT_EQ(manager().endOfGameCount, c.endOfGameCount);
    }
}

TEST_F(AdsSchedulingTest, TheShowWaitsForTheConfiguredDelayOfGameTime) {
    service.interstitialReady = true;
    manager().startThreshold = 0;
    manager().delayBeforeDisplayingAd = 0.5f;
    manager().EndOfGame();
    // 0.5 s is 25 fixed steps; at time scale 1 a frame of 1/60 s holds 5 steps every 6 frames.
    frames(29);
    EXPECT_EQ(service.requestCount(SHOW), 0);
    // Twenty-five steps take five groups of six frames, 30 in all, so 29 frames fall just short
    // and 31 are enough.
    frames(2);
    EXPECT_EQ(service.requestCount(SHOW), 1);
}

TEST_F(AdsSchedulingTest, TimeBasedAdvertsWaitForTheStartAndKeepTheirSpacing) {
    service.interstitialReady = true;
    manager().mode = AdsManager::AdsMode::TimeBased;
    manager().startThreshold = 60;
    manager().frequency = 120;
    const double start = now;
    struct Case {
        double after;
        bool shown;
    };
    // The start keeps its fraction of a second (1000.25) while "now" is whole seconds, so the
    // first advert is due 61 whole seconds in; then each one at least 121 seconds after the last.
    const Case cases[] = {
        {1, false},   {59, false}, {60, false},  {61, true},  {62, false},
        {181, false}, {182, true}, {302, false}, {303, true},
    };
    // The cases sit on both sides of the limits: 181 is 120 s after the advert at 61 and shows
    // nothing, 182 is 121 s after it and does. Their order matters, since an advert shown sets the
    // point from which the next is measured.
    for (Case c : cases) {
        now = start + c.after;
        EXPECT_EQ(endGame(), c.shown) << "after " << c.after << " s";
    }
}

TEST_F(AdsSchedulingTest, TimeBasedRetriesWithoutMovingTheTimeOfTheLastAdvert) {
    manager().mode = AdsManager::AdsMode::TimeBased;
    manager().startThreshold = 0;
    manager().frequency = 10;
    now += 20;
    service.interstitialReady = false;
    EXPECT_FALSE(endGame());
    // The failed try leaves the time at 0. Had it moved, the spacing of 10 s would hold back the
    // retry one second later.
    EXPECT_EQ(manager().lastAdDisplayedTime, 0);
    now += 1;
    service.interstitialReady = true;
    EXPECT_TRUE(endGame());
    EXPECT_EQ(manager().lastAdDisplayedTime, AdsManager::wholeSeconds(now));
}

TEST_F(AdsSchedulingTest, EachLaunchCountsItselfInTheStore) {
    AdsManager& first = manager();
    EXPECT_EQ(first.GetCurrentSession(), 0);
    EXPECT_EQ(sound.settings->getInt(AdsManager::SESSION_KEY), 1);
    EXPECT_EQ(sound.backend->stored().count(AdsManager::SESSION_KEY), 1u) << "not saved";
    // A scheduler created while another exists removes itself, so the old one is destroyed and a
    // frame run before the next launch is played.
    world.destroy(&first.gameObject());
    frame();
    ads = nullptr;
    EXPECT_EQ(manager().GetCurrentSession(), 1);
    EXPECT_EQ(sound.settings->getInt(AdsManager::SESSION_KEY), 2);
}

TEST_F(AdsSchedulingTest, ASecondSchedulerRemovesItselfAndTheFirstStays) {
    AdsManager& first = manager();
    AdsManager* second = AdsManager::create(world);
    frame();
    EXPECT_EQ(AdsManager::instance, &first);
    EXPECT_EQ(world.findByName("AdsManager"), &first.gameObject());
    EXPECT_EQ(world.roots().size(), 1u) << "the second object is still there";
    // `second` is compared as an address and never dereferenced, because its object has been
    // removed by now.
    EXPECT_NE(AdsManager::instance, second);
    EXPECT_EQ(sound.settings->getInt(AdsManager::SESSION_KEY), 1) << "the copy counted a launch";
}

TEST_F(AdsSchedulingTest, TheSchedulerSurvivesSceneLoads) {
    world.registerScene("next", [](engine::World&) {});
    AdsManager& m = manager();
    m.endOfGameCount = 4;
    world.loadScene("next");
    frame();
    // Ends the test here if the scheduler was replaced, since `m` could then refer to a destroyed
    // object.
    ASSERT_EQ(AdsManager::instance, &m);
    EXPECT_EQ(m.endOfGameCount, 4);
}

TEST_F(AdsSchedulingTest, ACorruptSessionCountIsHeldWithinRange) {
    struct Case {
        int stored;
        int session;
        int storedAfter;
    };
    const int most = std::numeric_limits<int>::max();
    // A negative count is taken as session 0 and stored as 1. The largest int stays as it is,
    // because adding one for this launch would overflow.
    for (Case c : {Case{-5, 0, 1}, Case{most, most, most}}) {
        sound.settings->setInt(AdsManager::SESSION_KEY, c.stored);
        if (ads) {
            world.destroy(&ads->gameObject());
            frame();
            ads = nullptr;
        }
        EXPECT_EQ(manager().currentSession, c.session) << c.stored;
        EXPECT_EQ(sound.settings->getInt(AdsManager::SESSION_KEY), c.storedAfter) << c.stored;
    }
}

TEST_F(AdsSchedulingTest, WholeSecondsTruncateAndStayWithinThirtyTwoBits) {
    EXPECT_EQ(AdsManager::wholeSeconds(12.9), 12);
    // Truncation goes towards zero, so -3.5 becomes -3 and not -4.
    EXPECT_EQ(AdsManager::wholeSeconds(-3.5), -3);
    EXPECT_EQ(AdsManager::wholeSeconds(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(AdsManager::wholeSeconds(-1e12), std::numeric_limits<int>::min());
    double unix =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The clock runs 8 * 3600 = 28800 s behind Unix time; the tolerance of 5 s leaves room for the
    // time between the two readings.
    EXPECT_NEAR(AdsManager::systemClock(), unix - 8 * 3600, 5) << "not counted from 08:00 UTC";
}

} // namespace
