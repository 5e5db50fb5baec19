#pragma once

#include "engine/platform/clock.h"

namespace engine {

// Time that moves only when someone waits for it: a headless frame loop that paces itself with
// sleepUntil(frameStart + 1/60) gets exact 1/60 s frames at whatever speed the machine runs.
class VirtualClock : public Clock {
  public:
    double now() override { return now_; }
    void sleepUntil(double time) override;

  private:
    double now_ = 0;
};

} // namespace engine
