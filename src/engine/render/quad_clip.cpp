#include "engine/render/quad_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One axis: texels [src, src + texels) spread over [dst, dst + length), `mirrored` when the
// first texel is drawn at the far end. False when nothing lies within [0, extent).
bool clipAxis(int& src, int& texels, float& dst, float& length, bool mirrored, int extent) {
    if (!std::isfinite(dst) || !std::isfinite(length)) {
        // Nothing sensible to cut; the renderer copes with such a quad as it is.
        return true;
    }
    float start = std::max(dst, 0.0f);
    float end = std::min(dst + length, static_cast<float>(extent));
    if (!(end > start) || texels <= 0 || !(length > 0)) {
        return false;
    }
    if (start == dst && end == dst + length) {
        return true;
    }
    float perTexel = length / static_cast<float>(texels);
    // Texel slots counted from the near edge of the quad on the target.
    int first = std::clamp(static_cast<int>(std::floor((start - dst) / perTexel)), 0, texels - 1);
    int last = std::clamp(static_cast<int>(std::ceil((end - dst) / perTexel)), first + 1, texels);
    src += mirrored ? texels - last : first;
    dst += static_cast<float>(first) * perTexel;
    length = static_cast<float>(last - first) * perTexel;
    texels = last - first;
    return true;
}

} // namespace

bool clipToTarget(DrawQuad& quad, int targetWidth, int targetHeight) {
    if (quad.angle != 0) {
        return true;
    }
    float x = quad.dstX;
    float y = quad.dstY;
    bool shows =
        clipAxis(quad.srcX, quad.srcWidth, quad.dstX, quad.dstWidth, quad.flipX, targetWidth) &&
        clipAxis(quad.srcY, quad.srcHeight, quad.dstY, quad.dstHeight, quad.flipY, targetHeight);
    // The centre stays on the same point of the target.
    quad.centerX -= quad.dstX - x;
    quad.centerY -= quad.dstY - y;
    return shows;
}

} // namespace engine
