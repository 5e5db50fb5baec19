/*
 * Waiting moves now_ forward to the requested time; earlier times change nothing.
 */
#include "engine/platform/virtual_clock.h"

namespace engine {

void VirtualClock::sleepUntil(double time) {
    if (time > now_) {
        now_ = time;
    }
}

} // namespace engine
