/*
 * Turns a pending quit() into one Quit event, then scans the new events.
 */
#include "engine/platform/platform.h"

namespace engine {

void Platform::finishPoll(std::vector<PlatformEvent>& events, std::size_t firstNew) {
    if (quitPending_) {
        quitPending_ = false;
        PlatformEvent quit;
        quit.type = PlatformEvent::Type::Quit;
        events.push_back(quit);
    }
    // Scanning after the append lets both the game's and the user's Quit set quitRequested_.
    for (std::size_t i = firstNew; i < events.size(); ++i) {
        if (events[i].type == PlatformEvent::Type::Quit) {
            quitRequested_ = true;
        }
    }
}

} // namespace engine
