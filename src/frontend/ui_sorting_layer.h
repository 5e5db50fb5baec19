#pragma once

namespace skyhop {

// The sorting layer of the front end's interface ("UI"): above the scenery of every scene.
inline constexpr int UI_SORTING_LAYER = 10;

} // namespace skyhop
