/*
 * Measures seconds from the clock's own construction, so a time for sleepUntil() must be based on
 * now() of the same object.
 */
#include "engine/platform/system_clock.h"

#include <thread>

namespace engine {

double SystemClock::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SystemClock::sleepUntil(double time) {
    auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(time));
    std::this_thread::sleep_until(due);
}

} // namespace engine
