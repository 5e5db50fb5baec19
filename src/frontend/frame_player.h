#pragma once

#include "engine/core/component.h"

#include <memory>
#include <vector>

namespace engine {
struct Sprite;
} // namespace engine

namespace skyhop {

// Plays a sprite sequence on its object's sprite renderer by itself, one picture every
// `stepsPerFrame` fixed steps, and holds the last picture once the sequence is over. The intro
// plays the maker's logo animation with it.
class FramePlayer : public engine::Behaviour {
public:
    std::vector<const engine::Sprite*> frames;
    int stepsPerFrame = 4;
    // Fixed steps played so far.
    int timer = 0;

    // The picture shown after `steps` fixed steps.
    int frameAt(int steps) const;

    std::unique_ptr<engine::Component> clone() const override;

    // Before the first update: the first picture.
    void start() override;
    // Every fixed step: the next picture when it is due.
    void fixedUpdate() override;

private:
    void show(int steps);
};

} // namespace skyhop
