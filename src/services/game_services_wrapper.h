#pragma once

#include <cstdint>
#include <string>

namespace skyhop {

// The thin layer over the game-services account that the rest of the game relies on: it signs
// the player in when the intro asks, and reports an achievement only when that can matter (a
// player is signed in and the account does not list it as complete already). Without an account
// in the world every call does nothing.
class GameServicesWrapper {
public:
    // Whether the world has an account to wrap.
    static bool exists();
    // Asks the account to sign the player in, unless a player is signed in already.
    static void Init();
    static bool IsSignedIn();
    static void ReportAchievement(const std::string& achievementId);
    static void ReportScore(const std::string& leaderboardId, std::int64_t score);
    static void ShowLeaderboard();
    static void ShowAchievements();

    static constexpr double COMPLETE = 100;
};

} // namespace skyhop
