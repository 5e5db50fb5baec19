#pragma once

#include <memory>
#include <string>

namespace engine {
class SettingsBackend;
class World;
} // namespace engine

namespace skyhop {

// Puts the desktop's platform services into a world, each on a root object that survives scene
// loads: the house advertising service, the desktop companion, the local game-services account
// (kept in DATA_DIR/"game services") and the object that the platform side reaches the
// automatic sign-in switches on. It also applies the services' settings: the store page
// address, and the service identifiers of the achievements and the leaderboard.
//
// The screens these services open are templates registered by the game's content.
class DesktopServices {
public:
    static void install(engine::World& world, const std::string& dataDir);
    // As above, with the account kept in `accountBackend`.
    static void install(engine::World& world,
                        std::shared_ptr<engine::SettingsBackend> accountBackend);
};

} // namespace skyhop
