#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that finishes elsewhere (a worker thread, a service answer, an asynchronous scene load)
// comes back to game code only through this queue, which the frame loop drains on the main thread.
class MainQueue {
public:
    // Any thread.
    void post(std::function<void()> work);

    // Main thread only: runs what was posted before the call, in order. Work posted while draining
    // waits for the next drain, so a handler that posts again cannot starve the frame.
    std::size_t drain();

    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

} // namespace engine
