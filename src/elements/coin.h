#pragma once

#include "elements/hanging_collectible.h"

namespace skyhop {

// A coin: in a hand-made level the store remembers the cell of a taken coin, so it is never
// placed there again.
class Coin : public HangingCollectible {
public:
    static constexpr int SPIN_FRAMES = 20;

    Coin() : HangingCollectible(SPIN_FRAMES) {}

protected:
    void onCollected() override;
};

} // namespace skyhop
