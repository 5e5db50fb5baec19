#pragma once

#include "character_kit.h"
#include "palette.h"

#include <string>
#include <vector>

namespace art {

// One playable character: its name as the game stores it, the colour of its legs and shoes, and
// the function that draws its body.
struct CharacterDesign {
    std::string name;
    pal::Ramp legs;
    Rgba shoes;
    void (*draw)(CharacterKit&);
};

// The 40 characters, by index.
const std::vector<CharacterDesign>& characterDesigns();

} // namespace art
