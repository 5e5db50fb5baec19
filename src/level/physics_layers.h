#pragma once

#include <cstdint>

namespace skyhop {

// The collision layers of the game scene's objects.
struct PhysicsLayers {
    // Platform pieces: what the character lands on and elements stand on.
    static constexpr int GROUND = 8;
    // Crates, lifters, walkers and props riding on platforms.
    static constexpr int ELEMENTS = 9;
    // The player character.
    static constexpr int CHARACTER = 10;
    // Coins, lives and steam jets: triggers the character runs into.
    static constexpr int TRIGGERS = 11;

    static constexpr std::uint32_t mask(int layer) { return 1u << layer; }
};

} // namespace skyhop
