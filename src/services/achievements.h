#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
} // namespace engine

namespace skyhop {

// Turns game events into achievements of the player's game-services account, each sent at most
// once per application run. The events are detected where they happen, which call report.
class Achievements {
public:
    enum ACHIEVEMENTS : int {
        SKYHOP_UNLOCK_A_CHARACTER = 0,
        SKYHOP_UNLOCK_30_CHARACTERS = 1,
        SKYHOP_UNLOCK_9_CAMEOS = 2,
        SKYHOP_STOMP_YOUR_FRIEND_LEFT = 3,
        SKYHOP_STOMP_YOUR_FRIEND_RIGHT = 4,
        SKYHOP_STOMP_100_ENEMIES = 5,
        SKYHOP_LEVEL_10 = 6,
        SKYHOP_LEVEL_20 = 7,
        SKYHOP_LEVEL_30 = 8,
        SKYHOP_LEVEL_40 = 9,
        SKYHOP_COINS_QUANTITY_1 = 10,
        SKYHOP_COINS_QUANTITY_2 = 11,
        SKYHOP_COINS_QUANTITY_3 = 12,
        SKYHOP_SCORE_10 = 13,
        SKYHOP_SCORE_25 = 14,
        SKYHOP_SCORE_50 = 15,
        SKYHOP_SCORE_100 = 16,
    };
    static constexpr int COUNT = 17;

    // The names under which the achievements are registered with the account, by enumeration
    // value. Each is also the settings key of that achievement's service identifier.
    static constexpr std::array<const char*, COUNT> RESOURCE_NAMES{
        "achievement_jailbreak",         "achievement_prison_break",
        "achievement_cross_promo_gang",  "achievement_bounce_on_your_friend",
        "achievement_no_one_is_safe",    "achievement_activist",
        "achievement_so_you_wanna_pogo", "achievement_serial_pogo",
        "achievement_pogo_nonstop",      "achievement_pogo_everywhere",
        "achievement_scrounger",         "achievement_well_off",
        "achievement_filthy_rich",       "achievement_pogo_neophyte",
        "achievement_pogo_initiate",     "achievement_pogo_adept",
        "achievement_pogo_master"};
    // The high-score board's name, and the settings key of its identifier.
    static constexpr const char* LEADERBOARD_RESOURCE_NAME = "leaderboard_top_scores";

    // Service identifiers by enumeration value: the configured ones, else the resource names.
    static std::array<std::string, COUNT> achievements;
    // The top-scores board's identifier, configured like the achievements'.
    static std::string leaderboardId;
    // Identifiers already reported in this application run.
    static std::vector<std::string> reported;

    // Sends the achievement unless it was sent before in this run. Values outside the
    // enumeration are ignored with one warning.
    static void report(int id);
    // Reports the highest coin achievement that the collected coins of the normal levels reach.
    static void checkCoinsAchievements();

    // Takes the identifiers configured in the settings store under the resource names; a key
    // that is absent or empty keeps the resource name.
    static void configureIdentifiers(const engine::SettingsStore& store);
};

} // namespace skyhop
