#pragma once

#include "services/game_services_account.h"

#include <set>
#include <string>
#include <vector>

namespace skyhop {

// A game-services account whose state a test sets: whether a player is signed in and which
// achievements its list shows as complete. It records every request and changes nothing by
// itself, not even on authenticate.
class ScriptedGameServicesAccount : public GameServicesAccount {
public:
    bool signedIn = false;
    std::set<std::string> completed;
    // Every request in order: "authenticate", "achievement <id> <progress>",
    // "score <leaderboard> <score>", "show leaderboard", "show achievements".
    std::vector<std::string> requests;

    void authenticate() override;
    bool isSignedIn() const override { return signedIn; }
    bool achievementComplete(const std::string& achievementId) const override;
    void reportAchievementProgress(const std::string& achievementId, double progress) override;
    void reportScore(const std::string& leaderboardId, std::int64_t score) override;
    void showLeaderboard() override;
    void showAchievements() override;
};

} // namespace skyhop
