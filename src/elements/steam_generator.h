#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <vector>

namespace engine {
class BoxCollider;
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace skyhop {

// A steam jet standing on a pipe. Each bounce on the pipe toggles it; while it is on, its trigger
// kills the character that enters it.
class SteamGenerator : public engine::Behaviour {
public:
    // Frames of the loop and of the end animation; two fixed steps per frame.
    static constexpr int LOOP_FRAMES = 8;
    static constexpr int END_STEPS = 21;
    // The jet hisses only when the character is closer than 160 units (squared distance).
    static constexpr float HEARING_DISTANCE_SQUARED = 25600;
    static constexpr float SOUND_VOLUME = 0.55f;

    std::vector<const engine::Sprite*> steamLoopSprites;
    std::vector<const engine::Sprite*> steamEndSprites;
    // The jet's picture, a child of this object.
    engine::ObjectRef steam;
    // The renderer of `steam`, found at start (alive as long as this object's child is).
    engine::SpriteRenderer* steamSr = nullptr;
    // This object's own trigger, found at start.
    engine::BoxCollider* col = nullptr;
    int activeTimer = 0;
    int stopTimer = 0;
    // 1: the jet is on, 0: off.
    int impactCount = 0;

    // A bounce on the pipe: turns the jet off when it was on, on when it was off.
    void impact();
    void activate();
    void stop();
    void setImpactCount(int n);

    // Before the first update: the jet starts hidden and harmless, or on when impactCount is 1.
    void start() override;
    // Every fixed step: the loop while on, then the end animation after a stop.
    void fixedUpdate() override;
    // Anything of the character entering the jet kills it.
    void onTriggerEnter(const engine::TriggerContact& contact) override;

private:
    void show(const std::vector<const engine::Sprite*>& sprites, int frame);
    engine::SpriteRenderer* jetRenderer() const;
};

} // namespace skyhop
