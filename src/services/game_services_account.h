#pragma once

#include <cstdint>
#include <string>

namespace skyhop {

// The player's game-services account: sign-in, achievements, a high-score board and the
// account's own screens for them. Found as the world's GameServicesAccount; the game reaches it
// only through GameServicesWrapper, which adds the rules for when a report is worth sending.
class GameServicesAccount {
public:
    virtual ~GameServicesAccount() = default;

    // Starts the account's own sign-in flow; its outcome arrives later, on the main loop.
    virtual void authenticate() = 0;
    virtual bool isSignedIn() const = 0;
    // Whether the achievement list the account has loaded shows this one as complete.
    virtual bool achievementComplete(const std::string& achievementId) const = 0;
    // progress in percent; 100 completes the achievement.
    virtual void reportAchievementProgress(const std::string& achievementId, double progress) = 0;
    virtual void reportScore(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual void showLeaderboard() = 0;
    virtual void showAchievements() = 0;
};

} // namespace skyhop
