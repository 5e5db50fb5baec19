/*
 * Checks the static calls that the game uses to reach the platform, and how the services' settings
 * are put together. In the first half a scripted account and companion write down each request
 * they get, so a test makes a call and compares the list, where a missing entry means the bridge
 * held the call back. In the second half the settings are read from a launch object, a map
 * standing for the environment, and the settings store. Both halves keep their helpers in the
 * fixture, and what is registered with the world is withdrawn before it goes.
 */
#include "services_fixture.h"

#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/game_services.h"
#include "services/game_services_wrapper.h"
#include "services/google_signout_listener.h"
#include "services/launch_options.h"
#include "services/native_message_receiver.h"
#include "services/scripted_companion.h"
#include "services/scripted_game_services_account.h"
#include "services/services_settings.h"

#include <map>
#include <string>
#include <vector>

using skyhop::GameServices;
using skyhop::GameServicesWrapper;
using skyhop::GoogleSignoutListener;
using skyhop::ServicesSettings;

namespace {

// The platform services bridge over a scripted account and a scripted companion.
class GameServicesTest : public skyhop_test::ServicesFixture {
protected:
    GameServicesTest() {
        world.setService<skyhop::GameServicesAccount>(&account);
        world.setService<skyhop::NativeCompanion>(&companion);
    }
    // Derived members are destroyed before the base fixture that holds the world, so both pointers
    // are withdrawn while their targets still exist.
    ~GameServicesTest() override {
        world.setService<skyhop::GameServicesAccount>(nullptr);
        world.setService<skyhop::NativeCompanion>(nullptr);
    }

    skyhop::ScriptedGameServicesAccount account;
    skyhop::ScriptedCompanion companion;
};

TEST_F(GameServicesTest, AnAchievementIsSentOnlyWhenSignedInAndNotListedComplete) {
    struct Case {
        bool signedIn;
        bool listedComplete;
        bool sent;
    };
    // Of the four combinations only signed in and not listed sends anything. Being signed out
    // stops a report whatever the list says, so the first two rows expect the same empty result.
    for (Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, true, false},
                   Case{true, false, true}}) {
        // One account serves all rounds, so requests and completed entries from the round before
        // must go, or they would mix with this one's.
        account.requests.clear();
        account.signedIn = c.signedIn;
        account.completed.clear();
        if (c.listedComplete) {
            account.completed.insert("achievement_activist");
        }
        GameServices::ReportAchievement("achievement_activist");
        std::vector<std::string> expected;
        if (c.sent) {
            expected.push_back("achievement achievement_activist 100");
        }
        EXPECT_EQ(account.requests, expected)
            << "signed in " << c.signedIn << ", listed " << c.listedComplete;
    }
}

TEST_F(GameServicesTest, TheSignInIsAskedForOnlyWhenNobodyIsSignedIn) {
    GameServicesWrapper::Init();
    // The scripted account does not sign in by itself, so the test sets the flag by hand; the
    // second `Init` then finds a player and sends nothing.
    account.signedIn = true;
    GameServicesWrapper::Init();
    EXPECT_EQ(account.requests, (std::vector<std::string>{"authenticate"}));
    EXPECT_TRUE(GameServices::IsPlayerSignedIn());
}

TEST_F(GameServicesTest, SharingWithAScreenshotSendsTheSameRequestAsWithout) {
    GameServices::SocialShare("twitter", "Just got 12 at SkyHop!");
    GameServices::SocialShareWithScreenshot("Just got 12 at SkyHop!", "Just got 12 at SkyHop!");
    ASSERT_EQ(companion.requests.size(), 2u);
    // The request carries the message alone: the first argument, which names a network here, does
    // not appear in it.
    EXPECT_EQ(companion.requests[0], "share Just got 12 at SkyHop!");
    EXPECT_EQ(companion.requests[1], companion.requests[0]);
}

TEST_F(GameServicesTest, AnyLeaderboardIdentifierOpensTheSameOverview) {
    // Two different identifiers give the same request, so the identifier has no say in what opens.
    GameServices::ShowLeaderboard("leaderboard_top_scores");
    GameServices::ShowLeaderboard("something else");
    GameServices::ShowAchievements();
    EXPECT_EQ(account.requests, (std::vector<std::string>{"show leaderboard", "show leaderboard",
                                                          "show achievements"}));
}

TEST_F(GameServicesTest, ScoresGoStraightThroughToTheAccount) {
    // Nobody is signed in here, yet the score is passed on. Unlike an achievement it is not held
    // back by the bridge, so the account has to decide what to do with it.
    GameServices::SubmitScore("leaderboard_top_scores", 57);
    EXPECT_EQ(account.requests, (std::vector<std::string>{"score leaderboard_top_scores 57"}));
}

TEST_F(GameServicesTest, TheExitQuestionAndTheStorePageGoToTheCompanion) {
    GameServices::ShowExitConfirm();
    // No store address is set yet, so this call sends nothing; that is why three calls leave two
    // requests.
    GameServices::OpenMoreTarnwick();
    GameServices::moreTarnwickURL = "https://example.org/store";
    GameServices::OpenMoreTarnwick();
    EXPECT_EQ(companion.requests,
              (std::vector<std::string>{"exit confirm", "open https://example.org/store"}));
}

TEST_F(GameServicesTest, WithoutOutsideServicesEveryCallDoesNothing) {
    // The scripted objects still exist but are no longer registered, so their empty lists at the
    // end show that no call kept an older pointer to them.
    world.setService<skyhop::GameServicesAccount>(nullptr);
    world.setService<skyhop::NativeCompanion>(nullptr);
    GameServicesWrapper::Init();
    GameServices::ReportAchievement("achievement_activist");
    GameServices::SubmitScore("leaderboard_top_scores", 3);
    GameServices::ShowAchievements();
    GameServices::ShowExitConfirm();
    GameServices::SocialShare("", "hello");
    GameServices::ShowAd();
    EXPECT_FALSE(GameServices::IsPlayerSignedIn());
    EXPECT_FALSE(GameServicesWrapper::exists());
    // The flag is normally cleared when an advert closes. With no service there is no such moment,
    // so `ShowAd` must not raise it in the first place.
    EXPECT_FALSE(GameServices::InterstitialAdIsDisplayed) << "nothing would ever clear it";
    EXPECT_TRUE(account.requests.empty());
    EXPECT_TRUE(companion.requests.empty());
}

TEST_F(GameServicesTest, AutomaticSignInIsWantedUnlessStoredOtherwise) {
    struct Case {
        const char* stored;
        bool wanted;
    };
    // A missing entry means wanted, and of the stored numbers tried here only 1 does: 2 counts as
    // a refusal just like 0.
    for (Case c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}, Case{"2", false}}) {
        sound.settings->deleteAll();
        if (c.stored) {
            sound.settings->setInt(GoogleSignoutListener::AUTO_SIGN_IN_KEY, std::stoi(c.stored));
        }
        // Starts from the opposite of the expected value, so the check passes only if `init`
        // really sets the flag.
        GoogleSignoutListener::autoSignIn = !c.wanted;
        GoogleSignoutListener::init();
        EXPECT_EQ(GoogleSignoutListener::autoSignIn, c.wanted) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(GameServicesTest, ThePlatformSideSwitchesAutomaticSignInByName) {
    engine::GameObject* listener = world.create(GoogleSignoutListener::OBJECT_NAME);
    GoogleSignoutListener::attachTo(*listener);
    EXPECT_TRUE(GoogleSignoutListener::autoSignIn);
    // The object and the message are both given as plain text. The result tells whether someone
    // answered, which the last two sends use: a known object with an unknown message and an
    // unknown object both give false.
    ASSERT_TRUE(skyhop::NativeMessageReceiver::send(world, "GoogleSignoutListener",
                                                    "CancelAutoSignIn", ""));
    EXPECT_FALSE(GoogleSignoutListener::autoSignIn);
    // Reads the backend and not the settings in memory, so the choice must have been written out
    // at once and not just remembered.
    EXPECT_EQ(std::get<int>(sound.backend->stored().at("auto sign in")), 0) << "not saved";
    ASSERT_TRUE(skyhop::NativeMessageReceiver::send(world, "GoogleSignoutListener",
                                                    "ActivateAutoSignIn", ""));
    EXPECT_TRUE(GoogleSignoutListener::autoSignIn);
    EXPECT_EQ(std::get<int>(sound.backend->stored().at("auto sign in")), 1);
    EXPECT_FALSE(skyhop::NativeMessageReceiver::send(world, "GoogleSignoutListener", "Quit", ""));
    EXPECT_FALSE(skyhop::NativeMessageReceiver::send(world, "Nobody", "CancelAutoSignIn", ""));
}

// The settings of the services, by where each comes from.
class ServicesSettingsTest : public skyhop_test::ServicesFixture {
protected:
    // The map takes the place of the process environment, so no test depends on the machine's
    // variables. Null stands for an unset variable; the returned pointer is good only while its
    // map entry stays unchanged.
    ServicesSettings read() {
        return ServicesSettings::read(world, [this](const char* name) -> const char* {
            auto it = environment.find(name);
            return it == environment.end() ? nullptr : it->second.c_str();
        });
    }

    std::map<std::string, std::string> environment;
    // Has no effect until a test registers it with the world as a service.
    skyhop::LaunchOptions launch;
};

TEST_F(ServicesSettingsTest, NothingConfiguredMeansNoFetchNoKeyAndNoStorePage) {
    ServicesSettings s = read();
    EXPECT_TRUE(s.adsConfigUrl.empty());
    EXPECT_TRUE(s.adsAppKey.empty());
    EXPECT_TRUE(s.storePageUrl.empty());
}

TEST_F(ServicesSettingsTest, TheCommandLineWinsOverTheEnvironmentWhichWinsOverTheStore) {
    // Each step adds a stronger source and leaves the weaker ones in place, so a changed answer
    // proves the order and not just that the source is read.
    sound.settings->setString("ads config url", "http://store.example/a.xml");
    EXPECT_EQ(read().adsConfigUrl, "http://store.example/a.xml");
    environment["SKYHOP_ADS_CONFIG_URL"] = "http://env.example/a.xml";
    EXPECT_EQ(read().adsConfigUrl, "http://env.example/a.xml");
    launch.adsConfigUrl = "https://cli.example/dev/skyhop/admob_config.xml";
    world.setService<skyhop::LaunchOptions>(&launch);
    EXPECT_EQ(read().adsConfigUrl, "https://cli.example/dev/skyhop/admob_config.xml");
    // `launch` is a fixture member and goes before the world does, so its pointer is taken back
    // here.
    world.setService<skyhop::LaunchOptions>(nullptr);
}

TEST_F(ServicesSettingsTest, TheKeyAndTheStorePageComeFromTheEnvironmentOrTheStore) {
    // Both accepted keys have nine characters, all digits or lower-case letters up to f.
    sound.settings->setString("ads app key", "00000000f");
    sound.settings->setString("store page url", "https://example.org/maker");
    // `read` is called anew for each check, since a result already returned does not follow later
    // changes to the environment.
    EXPECT_EQ(read().adsAppKey, "00000000f");
    EXPECT_EQ(read().storePageUrl, "https://example.org/maker");
    environment["SKYHOP_ADS_APP_KEY"] = "abcdef012";
    environment["SKYHOP_STORE_URL"] = "http://example.org/other";
    EXPECT_EQ(read().adsAppKey, "abcdef012");
    EXPECT_EQ(read().storePageUrl, "http://example.org/other");
}

TEST_F(ServicesSettingsTest, MalformedValuesAreIgnoredWithAWarningThatDoesNotRepeatThem) {
    struct Case {
        const char* variable;
        const char* value;
    };
    // Each value breaks one rule. The keys have capitals, eight characters, ten characters and a
    // letter beyond f. The addresses have a scheme other than http or https, no host, a space,
    // something before the scheme, or a control character.
    const Case cases[] = {
        {"SKYHOP_ADS_APP_KEY", "ABCDEF012"},           {"SKYHOP_ADS_APP_KEY", "abcdef01"},
        {"SKYHOP_ADS_APP_KEY", "abcdef0123"},          {"SKYHOP_ADS_APP_KEY", "abcdefg12"},
        {"SKYHOP_STORE_URL", "file:///etc/passwd"},    {"SKYHOP_STORE_URL", "https://"},
        {"SKYHOP_STORE_URL", "https://a b"},           {"SKYHOP_STORE_URL", "-https://x"},
        {"SKYHOP_ADS_CONFIG_URL", "ftp://host/x"},     {"SKYHOP_ADS_CONFIG_URL", "https:///x"},
        {"SKYHOP_ADS_CONFIG_URL", "http://host/\x7f"},
    };
    for (const Case& c : cases) {
        // With the environment and log emptied, the single warning expected below can come only
        // from the one bad value.
        environment.clear();
        environment[c.variable] = c.value;
        log.clear();
        ServicesSettings s = read();
        EXPECT_TRUE(s.adsAppKey.empty() && s.storePageUrl.empty() && s.adsConfigUrl.empty())
            << c.value;
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << c.value;
        // The value may be a key, so the warning must do without it.
        EXPECT_EQ(log.text().find(c.value), std::string::npos) << "the log repeats " << c.value;
    }
}

} // namespace
