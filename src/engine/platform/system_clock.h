#pragma once

#include "engine/platform/clock.h"

#include <chrono>

namespace engine {

// The machine's monotonic clock; sleeping really waits.
class SystemClock : public Clock {
  public:
    SystemClock() : start_(std::chrono::steady_clock::now()) {}
    double now() override;
    void sleepUntil(double time) override;

  private:
    std::chrono::steady_clock::time_point start_;
};

} // namespace engine
