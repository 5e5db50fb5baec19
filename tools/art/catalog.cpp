/*
 * Builds the sprite catalog by passing one local object through thirteen add functions in a fixed
 * order, then returns it by value.
 */
#include "groups.h"

namespace art {

SpriteCatalog buildCatalog() {
    SpriteCatalog catalog;
    addCharacters(catalog);
    addCharacterEffects(catalog);
    addPlatforms(catalog);
    addElements(catalog);
    addCollectibles(catalog);
    addBackground(catalog);
    addStreet(catalog);
    addParticles(catalog);
    addFonts(catalog);
    addInterface(catalog);
    addTitle(catalog);
    addIntro(catalog);
    addEnding(catalog);
    return catalog;
}

} // namespace art
