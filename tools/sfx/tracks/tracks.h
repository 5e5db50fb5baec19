#pragma once

#include "sfx/track.h"

namespace sfx {

// The title, level-selection and ending music: calm, D major, 90 beats a minute.
Track titleTrack();
// Endless play: driving, A minor, 150 beats a minute.
Track endlessTrack();
// Normal levels: light and bouncy, G major, 126 beats a minute.
Track normalTrack();

} // namespace sfx
