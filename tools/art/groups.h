#pragma once

#include "image.h"
#include "sprite_catalog.h"

namespace art {

// One function per group of sprites; each begins its group(s) in the catalogue and adds every
// sprite of it. The README lists the names each adds.
void addCharacters(SpriteCatalog& catalog);
void addCharacterEffects(SpriteCatalog& catalog);
void addPlatforms(SpriteCatalog& catalog);
void addElements(SpriteCatalog& catalog);
void addCollectibles(SpriteCatalog& catalog);
void addBackground(SpriteCatalog& catalog);
void addStreet(SpriteCatalog& catalog);
void addParticles(SpriteCatalog& catalog);
void addFonts(SpriteCatalog& catalog);
void addInterface(SpriteCatalog& catalog);
void addTitle(SpriteCatalog& catalog);
void addIntro(SpriteCatalog& catalog);
void addEnding(SpriteCatalog& catalog);

// Every group, in the order of the index.
SpriteCatalog buildCatalog();

// The 64 x 64 application icon (not part of the sheets).
Image makeIcon();

} // namespace art
