#pragma once

#include "engine/render/render_backend.h"

namespace engine {

// Cuts an unturned quad down to the whole source texels that show on a target of this size, so
// that nothing is scaled only to be thrown away: a picture zoomed far past the screen otherwise
// costs a blit of its full enlarged size. Each texel kept lands where it did before, mirrored
// ones included. False when no part of the quad is on the target. A turned quad is left as it
// is (true).
bool clipToTarget(DrawQuad& quad, int targetWidth, int targetHeight);

} // namespace engine
