#pragma once

#include "engine/core/component.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace skyhop {

// Frame animation of the fans and embedded machines of a level. Every animation of one kind
// follows the play controller's step counter, so they all run in step and stop during a pause.
class SimpleAnim : public engine::Behaviour {
public:
    std::vector<const engine::Sprite*> fanSprites;
    std::vector<const engine::Sprite*> embedded1Spritres;
    std::vector<const engine::Sprite*> embedded2Spritres;
    std::vector<const engine::Sprite*> embedded3Spritres;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    std::string animName;
    // Fixed steps per picture.
    int frameRatio = 1;
    int totalFrames = 1;
    std::vector<const engine::Sprite*> frames;
    // Back-and-forth mode: runs through the pictures with its own counter and turns at the ends.
    bool forwardBackwardFrames = false;
    bool forward = true;
    int frame = 0;

    // Chooses the animation by the tile's name; an unknown name changes nothing else.
    void setup(const std::string& n);

    void start() override;
    // Every frame: the picture for the controller's step counter (or the back-and-forth counter).
    void update() override;

private:
    void show(int index);
};

} // namespace skyhop
