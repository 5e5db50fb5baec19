#pragma once

#include "character_designs.h"
#include "image.h"

namespace art {

// A whole rider on its stick (body, legs, stick and stopper), standing on the bottom row of its
// picture: for the title, the intro, the hint and the icon.
Image riderFigure(const CharacterDesign& design);

// A character standing on its own legs, off the stick.
Image standingRider(const CharacterDesign& design);

} // namespace art
