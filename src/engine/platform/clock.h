#pragma once

namespace engine {

// Time for frame pacing, in seconds from an arbitrary start.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() = 0;
    // Returns at `time` or at once if it has passed.
    virtual void sleepUntil(double time) = 0;
};

} // namespace engine
