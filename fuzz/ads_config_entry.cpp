#include "engine/core/log.h"
#include "fuzz_entries.h"
#include "services/ads_manager.h"

#include <string>

namespace skyhop::fuzz {

// The scheduler reads the document the way the download hands it over; whatever it holds, the
// fields keep values the scheduler can work with.
int readAdsConfiguration(const std::uint8_t* data, std::size_t size) {
    engine::setLogToStderr(false);
    if (size > AdsManager::MAX_CONFIG_BYTES) {
        return 0;
    }
    AdsManager manager;
    manager.currentSession = 3;
    manager.clock = [] { return 1000.0; };
    manager.readConfiguration(std::string(reinterpret_cast<const char*>(data), size));
    if (!(manager.delayBeforeDisplayingAd == manager.delayBeforeDisplayingAd)) {
        __builtin_trap();
    }
    // The rules run on whatever was read, as the scheduler does at each game end.
    manager.isEnabled = true;
    for (int end = 0; end < 4; ++end) {
        (void)manager.ShouldLoadAd();
        ++manager.endOfGameCount;
    }
    return 0;
}

} // namespace skyhop::fuzz
