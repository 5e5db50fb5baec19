#pragma once

#include "elements/hanging_collectible.h"

namespace skyhop {

// An extra life: taking it adds one life.
class CollectibleLife : public HangingCollectible {
public:
    static constexpr int SPIN_FRAMES = 22;

    CollectibleLife() : HangingCollectible(SPIN_FRAMES) {}

protected:
    void onCollected() override;
};

} // namespace skyhop
