#pragma once

#include "painter.h"
#include "palette.h"

namespace art {

// Small pictures shared by several groups.
namespace shapes {

// A cog of `teeth` teeth centred on (cx, cy), turned by `phase` of one tooth (0..1).
Mask cog(int width, int height, float cx, float cy, float outer, float inner, int teeth,
         float phase);
// A four-pointed sparkle of radius r.
void sparkle(Painter& p, int cx, int cy, int r, Rgba c);
// A five-pointed star, turned by angle radians.
Mask star(int width, int height, float cx, float cy, float outer, float inner, float angle);
// A rivet: one light pixel over one dark one.
void rivet(Painter& p, int x, int y, const pal::Ramp& ramp);
// A coin face seen edge-on by `turn` (1 = facing, 0 = edge), centred on (cx, cy).
void coin(Painter& p, float cx, float cy, float radius, float turn);
// A heart of the given half-width, squeezed horizontally by turn.
Mask heart(int width, int height, float cx, float cy, float size, float turn);
// A soft round glow: alpha falls off from the centre, dithered in steps.
void glow(Painter& p, float cx, float cy, float radius, Rgba c, int maxAlpha);
// Puff of smoke or dust: a cluster of three discs.
Mask puff(int width, int height, float cx, float cy, float r);

} // namespace shapes
} // namespace art
