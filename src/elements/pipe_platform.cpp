/*
 * Passes a bounce on to the linked steam jet after the ordinary platform handling.
 */
#include "elements/pipe_platform.h"

#include "elements/steam_generator.h"

namespace skyhop {

void PipePlatform::jumpOn(bool spread) {
    Platform::jumpOn(spread);
    if (SteamGenerator* steam = steamGenerator.get()) {
        steam->impact();
    }
}

} // namespace skyhop
