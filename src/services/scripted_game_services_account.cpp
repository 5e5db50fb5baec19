/*
 * Writes each request down as one line of text and answers questions from fields set outside, so a
 * reported achievement does not become complete and a reported score is only recorded.
 */
#include "services/scripted_game_services_account.h"

#include <cmath>

namespace skyhop {

void ScriptedGameServicesAccount::authenticate() {
    requests.push_back("authenticate");
}

bool ScriptedGameServicesAccount::achievementComplete(const std::string& achievementId) const {
    return completed.count(achievementId) != 0;
}

void ScriptedGameServicesAccount::reportAchievementProgress(const std::string& achievementId,
                                                            double progress) {
    // Progress is recorded as a whole number, halves rounded away from zero: 33.3 gives "33" and
    // 99.5 gives "100".
    requests.push_back("achievement " + achievementId + " " +
                       std::to_string(std::lround(progress)));
}

void ScriptedGameServicesAccount::reportScore(const std::string& leaderboardId,
                                              std::int64_t score) {
    requests.push_back("score " + leaderboardId + " " + std::to_string(score));
}

void ScriptedGameServicesAccount::showLeaderboard() {
    requests.push_back("show leaderboard");
}

void ScriptedGameServicesAccount::showAchievements() {
    requests.push_back("show achievements");
}

} // namespace skyhop
