/*
 * Guards the calls to the world's game-services account, which is looked up anew each time so that
 * its absence turns a call into a no-op. Signing in and reporting achievements check the account's
 * state first; scores and the two screens are passed on as they come.
 */
#include "services/game_services_wrapper.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/game_services_account.h"

namespace skyhop {
namespace {

GameServicesAccount* account() {
    engine::World* world = engine::World::current();
    return world ? world->service<GameServicesAccount>() : nullptr;
}

} // namespace

bool GameServicesWrapper::exists() {
    return account() != nullptr;
}

// Returns before the outcome is known, so IsSignedIn can still be false right after this call.
void GameServicesWrapper::Init() {
    GameServicesAccount* a = account();
    if (!a || a->isSignedIn()) {
        return;
    }
    a->authenticate();
}

bool GameServicesWrapper::IsSignedIn() {
    GameServicesAccount* a = account();
    return a && a->isSignedIn();
}

void GameServicesWrapper::ReportAchievement(const std::string& achievementId) {
    GameServicesAccount* a = account();
    if (!a || !a->isSignedIn()) {
        // Nothing remembers it for later: the reporter has already marked it as passed on.
        engine::logDebug("Not signed in: achievement " + achievementId + " not sent");
        return;
    }
    // Asked only once a player is known to be signed in, and answered from the list the account
    // has loaded.
    if (a->achievementComplete(achievementId)) {
        return;
    }
    a->reportAchievementProgress(achievementId, COMPLETE);
}

// Has no sign-in check of its own, unlike ReportAchievement: a score reaches the account in either
// state.
void GameServicesWrapper::ReportScore(const std::string& leaderboardId, std::int64_t score) {
    if (GameServicesAccount* a = account()) {
        a->reportScore(leaderboardId, score);
    }
}

void GameServicesWrapper::ShowLeaderboard() {
    if (GameServicesAccount* a = account()) {
        a->showLeaderboard();
    }
}

void GameServicesWrapper::ShowAchievements() {
    if (GameServicesAccount* a = account()) {
        a->showAchievements();
    }
}

} // namespace skyhop
