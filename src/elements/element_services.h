#pragma once

#include "engine/core/vec.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace skyhop {

class Character;

// What the world elements reach of the running game scene: the rider, the screen shake, the
// sounds, the play mode, and the particle pools their debris comes from. Each call does nothing
// (or answers "none") when the part it needs is not in the scene, as in tests of one element.
class ElementServices {
public:
    // The pools that world elements throw pieces from.
    enum class Pool { SMALL_CRUMBLE, BIG_CRUMBLE, FLYER_EXPLODE, CHARACTER_PROP };

    // A free copy of kind `index` from the scene's particle pool, activated at position; nullptr
    // when the scene has no pool or every copy of that kind is in use.
    static engine::GameObject* addParticle(Pool pool, int index, engine::Vec3 position);
    // Hands a copy back to the pool.
    static void removeParticle(engine::GameObject* particle);

    // The play controller's rider, when it is the real character.
    static Character* character();
    // World position of the rider's stick tip (the rider's own position without a tip).
    static engine::Vec3 tipPosition(const Character& character);
    // The rider's vertical speed; 0 without a rigid body.
    static float verticalVelocity(const Character& character);

    static void screenShake(float x, float y);
    static void playSound(const char* name, float volume);
    static bool endlessPlay();

    // Integer R(a, b) that also takes reversed bounds: with b < a the value lies in (b, a].
    static int randomRange(engine::World& world, int a, int b);
};

} // namespace skyhop
