/*
 * Maps enumeration values to service identifiers and sends each identifier once. The table starts
 * with the resource names, and configureIdentifiers overwrites it from the settings. Because
 * reported holds identifiers and not enumeration values, configuration belongs before the first
 * report: a later change would make an achievement already sent look unsent.
 */
#include "services/achievements.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/game_services.h"
#include "services/global_settings.h"

#include <algorithm>

namespace skyhop {

namespace {

// RESOURCE_NAMES is constexpr, so its values are ready when this runs during static
// initialisation.
std::array<std::string, Achievements::COUNT> resourceNames() {
    std::array<std::string, Achievements::COUNT> names;
    for (int i = 0; i < Achievements::COUNT; ++i) {
        names[static_cast<std::size_t>(i)] =
            Achievements::RESOURCE_NAMES[static_cast<std::size_t>(i)];
    }
    return names;
}

} // namespace

std::array<std::string, Achievements::COUNT> Achievements::achievements = resourceNames();
std::string Achievements::leaderboardId = Achievements::LEADERBOARD_RESOURCE_NAME;
std::vector<std::string> Achievements::reported;

void Achievements::report(int id) {
    if (id < 0 || id >= COUNT) {
        engine::logWarning("achievement " + std::to_string(id) + " does not exist; not reported");
        return;
    }
    const std::string& identifier = achievements[static_cast<std::size_t>(id)];
    if (std::find(reported.begin(), reported.end(), identifier) != reported.end()) {
        return;
    }
    engine::logDebug("Achievement: " + identifier);
    // The trace entry needs a current world; the report itself does not.
    if (engine::World* world = engine::World::current()) {
        world->trace().emit("achievement", {{"id", identifier}});
    }
    GameServices::ReportAchievement(identifier);
    reported.push_back(identifier);
}

void Achievements::checkCoinsAchievements() {
    if (!GlobalSettings::instance) {
        return;
    }
    int total = GlobalSettings::instance->getTotalCoinsInGame();
    int collected = GlobalSettings::instance->getTotalCoinsCollected();
    // One tier is sent per call: a jump from 40 to 85 percent reports QUANTITY_2 but not
    // QUANTITY_1. The limits round down, so a total of 333 gives 266 and 166.
    if (collected >= total) {
        report(SKYHOP_COINS_QUANTITY_3);
    } else if (collected >= total * 80 / 100) {
        report(SKYHOP_COINS_QUANTITY_2);
    } else if (collected >= total * 50 / 100) {
        report(SKYHOP_COINS_QUANTITY_1);
    }
}

void Achievements::configureIdentifiers(const engine::SettingsStore& store) {
    for (int i = 0; i < COUNT; ++i) {
        auto index = static_cast<std::size_t>(i);
        std::string configured = store.getString(RESOURCE_NAMES[index]);
        // An empty setting writes the resource name back, so a repeated call keeps nothing from an
        // earlier one.
        achievements[index] = configured.empty() ? RESOURCE_NAMES[index] : configured;
    }
    std::string board = store.getString(LEADERBOARD_RESOURCE_NAME);
    leaderboardId = board.empty() ? LEADERBOARD_RESOURCE_NAME : board;
}

} // namespace skyhop
