#pragma once

namespace engine {
class World;
} // namespace engine

namespace skyhop {

// Registers the house advertising service's two screens: "house_interstitial_pref" and
// "house_rewarded_video_pref" (names in HouseAdvertisingService). Call once at start-up.
void registerAdOverlayTemplates(engine::World& world);

} // namespace skyhop
