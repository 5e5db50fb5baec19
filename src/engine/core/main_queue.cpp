/*
 * Hands work from any thread to the one that drains, in posting order.
 */
#include "engine/core/main_queue.h"

#include <utility>

namespace engine {

void MainQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(work));
}

std::size_t MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the list out lets the work run unlocked, so it can call post without
        // deadlocking.
        batch.swap(items_);
    }
    for (auto& work : batch) {
        work();
    }
    return batch.size();
}

std::size_t MainQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}

} // namespace engine
