/*
 * Checks which achievement requests reach the game services account when events are reported, and
 * when the stored coin counts are examined. The fixture installs a scripted, signed-in account in
 * the world; the static Achievements functions send to it, and sent() reads the identifiers back
 * out of its request list. Which achievements have already been handled is static state, so a test
 * that needs a fresh run calls resetServiceStatics(). Coin tests write counts per level into the
 * settings before they ask for the check.
 */
#include "services_fixture.h"

#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/achievements.h"
#include "services/global_settings.h"
#include "services/scripted_game_services_account.h"

#include <string>
#include <vector>

using skyhop::Achievements;
using skyhop::GlobalSettings;

namespace {

// The reporter over a scripted account with a signed-in player.
class AchievementsTest : public skyhop_test::ServicesFixture {
protected:
    AchievementsTest() {
        account.signedIn = true;
        world.setService<skyhop::GameServicesAccount>(&account);
    }
    // The world was handed a bare pointer to a member, so it is taken out again here, before
    // `account` is destroyed.
    ~AchievementsTest() override { world.setService<skyhop::GameServicesAccount>(nullptr); }

    std::vector<std::string> sent() const {
        std::vector<std::string> ids;
        for (const std::string& request : account.requests) {
            const std::string prefix = "achievement ";
            if (request.rfind(prefix, 0) == 0) {
                // A request is the prefix, the identifier and one last word. In "achievement a_b
                // x" the prefix is 12 characters long and the last space is at 15, so 3 characters
                // are taken: a_b.
                ids.push_back(request.substr(prefix.size(), request.rfind(' ') - prefix.size()));
            }
        }
        return ids;
    }

    // The progress store over coins already collected: `perLevel` coins in each of the levels
    // from `first` on (as many as that level holds) until `total` are placed.
    void collect(int total, int first = 0) {
        for (int level = first; total > 0 && level < GlobalSettings::TOTAL_LEVELS_PLUS_EXTREME;
             ++level) {
            // A level takes what is left or what it can hold, whichever is less: with 50 to place,
            // a level of 30 is filled and 20 go on to the next.
            int inLevel = std::min(total, skyhop::GlobalSettings().totalCoinsInLevel[level]);
            sound.settings->setInt(GlobalSettings::coinsCollectedKey(level), inLevel);
            total -= inLevel;
        }
        // Created after the counts are written, so they are already there for it to read.
        GlobalSettings::create(world);
    }

    skyhop::ScriptedGameServicesAccount account;
};

TEST_F(AchievementsTest, EachAchievementIsSentOncePerRun) {
    Achievements::report(Achievements::SKYHOP_LEVEL_10);
    Achievements::report(Achievements::SKYHOP_LEVEL_10);
    Achievements::report(Achievements::SKYHOP_SCORE_25);
    EXPECT_EQ(sent(), (std::vector<std::string>{"achievement_so_you_wanna_pogo",
                                                "achievement_pogo_initiate"}));
    // The repeat leaves no second log line and no trace entry either, so it is stopped before
    // those are written and not just before the request.
    EXPECT_EQ(logCount("Achievement: achievement_so_you_wanna_pogo"), 1);
    EXPECT_EQ(traced("achievement").size(), 2u);
    EXPECT_NE(traced("achievement")[0].find("\"id\":\"achievement_so_you_wanna_pogo\""),
              std::string::npos);
}

TEST_F(AchievementsTest, ANewRunSendsItAgainOnTheNextEvent) {
    Achievements::report(Achievements::SKYHOP_STOMP_100_ENEMIES);
    // Clears the static record of what was sent, as a new process would; the settings stay as they
    // are, so nothing kept there holds the second report back.
    skyhop_test::resetServiceStatics();
    Achievements::report(Achievements::SKYHOP_STOMP_100_ENEMIES);
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(AchievementsTest, AnAchievementPassedOnWhileSignedOutIsNotReplayedAfterSigningIn) {
    account.signedIn = false;
    // The report made while signed out sends nothing but still uses up the achievement's one try,
    // so the next one counts as a repeat.
    Achievements::report(Achievements::SKYHOP_UNLOCK_A_CHARACTER);
    account.signedIn = true;
    Achievements::report(Achievements::SKYHOP_UNLOCK_A_CHARACTER);
    EXPECT_TRUE(sent().empty());
}

TEST_F(AchievementsTest, TheCoinCheckReportsOnlyTheHighestLevelReached) {
    struct Case {
        int collected;
        std::vector<std::string> sent;
    };
    // Each bound is tried from both sides: 270 and 269, 216 and 215, 135 and 134. One identifier
    // is expected at most, so a higher level suppresses the lower ones.
    const Case cases[] = {
        {270, {"achievement_filthy_rich"}},
        {269, {"achievement_well_off"}},
        {216, {"achievement_well_off"}},
        {215, {"achievement_scrounger"}},
        {135, {"achievement_scrounger"}},
        {134, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        // Every trace of the previous case has to go. Without the static reset, the second "well
        // off" row would be held back as a repeat; without deleteAll(), the row of 0 coins, which
        // writes nothing, would still find the 134 before it. The frame lets the destroyed objects
        // go before collect() creates GlobalSettings again.
        skyhop_test::resetServiceStatics();
        account.requests.clear();
        for (engine::GameObject* root : world.roots()) {
            world.destroy(root);
        }
        frame();
        sound.settings->deleteAll();
        collect(c.collected);
        Achievements::checkCoinsAchievements();
        EXPECT_EQ(sent(), c.sent) << c.collected << " coins";
    }
}

TEST_F(AchievementsTest, CoinsOfTheExtremeLevelsDoNotCount) {
    collect(48, GlobalSettings::TOTAL_LEVELS);
    sound.settings->setInt(GlobalSettings::coinsCollectedKey(0), 4);
    Achievements::checkCoinsAchievements();
    EXPECT_TRUE(sent().empty());
}

TEST_F(AchievementsTest, TheIdentifiersAreSettings) {
    // The default identifier is the settings key, and the text stored under it is sent in its
    // place. SKYHOP_SCORE_50 has no entry here and so goes out under its default.
    sound.settings->setString("achievement_pogo_master", "CgkIxxxxxxxxxxEAIQ");
    sound.settings->setString("leaderboard_top_scores", "CgkIxxxxxxxxxxEAIR");
    Achievements::configureIdentifiers(*sound.settings);
    Achievements::report(Achievements::SKYHOP_SCORE_100);
    Achievements::report(Achievements::SKYHOP_SCORE_50);
    EXPECT_EQ(sent(), (std::vector<std::string>{"CgkIxxxxxxxxxxEAIQ", "achievement_pogo_adept"}));
    EXPECT_EQ(Achievements::leaderboardId, "CgkIxxxxxxxxxxEAIR");
}

TEST_F(AchievementsTest, AValueOutsideTheEnumerationIsIgnoredWithAWarning) {
    // One value past each end of the valid range; each is dropped with its own warning.
    Achievements::report(Achievements::COUNT);
    Achievements::report(-1);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
}

} // namespace
