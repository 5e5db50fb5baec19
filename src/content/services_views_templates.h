#pragma once

namespace engine {
class World;
} // namespace engine

namespace skyhop {

// Registers the screens of the local game-services account ("account_achievements_view",
// "account_leaderboard_view" and their row, "account_view_row") and of the desktop companion
// ("companion_exit_dialog", "companion_toast"). Call once at start-up.
void registerServicesViewTemplates(engine::World& world);

} // namespace skyhop
