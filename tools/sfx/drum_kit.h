#pragma once

#include "sfx/noise.h"

#include <cstdint>
#include <vector>

namespace sfx {

// The chip drum kit of the tracks, one hit per pattern letter: K kick, S snare, H closed hat,
// O open hat, C crash. Each hit draws fresh noise, so repeated hits differ a little.
class DrumKit {
  public:
    explicit DrumKit(std::uint32_t seed) : noise_(seed) {}

    static bool isHit(char token);
    // Mono samples of one hit; empty for a letter that is not a drum.
    std::vector<float> hit(char token);

  private:
    std::vector<float> kick();
    std::vector<float> snare();
    std::vector<float> hat(double decay, double seconds);

    Noise noise_;
};

} // namespace sfx
