/*
 * Sets up the desktop replacements for the phone's services in a world: adverts, companion, game
 * account and sign-out listener. The first install only picks where the account is stored and
 * passes on to the second, which does the work. The order there matters, since shared values in
 * Achievements and GameServices are filled before the objects that depend on them are created.
 */
#include "services/desktop_services.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/memory_settings_backend.h"
#include "engine/io/settings_store.h"
#include "engine/io/sqlite_settings_backend.h"
#include "services/achievements.h"
#include "services/desktop_companion.h"
#include "services/game_services.h"
#include "services/google_signout_listener.h"
#include "services/house_advertising_service.h"
#include "services/local_game_services_account.h"
#include "services/services_settings.h"

#include <cctype>

namespace skyhop {
namespace {

// "achievement_bounce_on_your_friend" → "BOUNCE ON YOUR FRIEND".
std::string titleOf(const std::string& resourceName) {
    const std::string prefix = "achievement_";
    // rfind with start 0 can match only at the beginning, so this is a prefix test. A name without
    // the prefix is kept whole: "high_five" becomes "HIGH FIVE". The cast below is needed because
    // toupper is undefined for negative char values.
    std::string title =
        resourceName.rfind(prefix, 0) == 0 ? resourceName.substr(prefix.size()) : resourceName;
    for (char& c : title) {
        c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return title;
}

} // namespace

void DesktopServices::install(engine::World& world, const std::string& dataDir) {
    if (dataDir.empty()) {
        // Never a folder at the root of the file system.
        engine::logWarning("no data folder: the game-services account is kept in memory only");
        install(world, std::make_shared<engine::MemorySettingsBackend>());
        return;
    }
    install(world, std::make_shared<engine::SqliteSettingsBackend>(
                       dataDir + "/" + LocalGameServicesAccount::FOLDER));
}

void DesktopServices::install(engine::World& world,
                              std::shared_ptr<engine::SettingsBackend> accountBackend) {
    // The catalogue and the leaderboard below read the identifiers held by Achievements, so those
    // from the settings must be in place first. Without a store this step is skipped.
    if (const auto* store = world.service<engine::SettingsStore>()) {
        Achievements::configureIdentifiers(*store);
    }
    // DesktopCompanion::openUrl opens an address only if it equals this one, so store links work
    // only once it is set.
    GameServices::moreTarnwickURL = ServicesSettings::read(world).storePageUrl;

    HouseAdvertisingService::create(world);
    DesktopCompanion::create(world);
    std::vector<LocalGameServicesAccount::Achievement> catalogue;
    for (int i = 0; i < Achievements::COUNT; ++i) {
        auto index = static_cast<std::size_t>(i);
        // Identifier and title are paired by index, so achievements and RESOURCE_NAMES must keep
        // the same order and hold at least COUNT entries.
        catalogue.push_back(
            {Achievements::achievements[index], titleOf(Achievements::RESOURCE_NAMES[index])});
    }
    LocalGameServicesAccount::create(world, std::move(accountBackend), std::move(catalogue),
                                     Achievements::leaderboardId);

    engine::GameObject* listener = world.create(GoogleSignoutListener::OBJECT_NAME);
    // Persistent, so the listener is still there after a scene load.
    listener->setPersistent(true);
    GoogleSignoutListener::attachTo(*listener);
}

} // namespace skyhop
