#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/vec.h"

#include <vector>

namespace engine {
class GameObject;
struct Sprite;
} // namespace engine

namespace skyhop {

// The game scene's pools of decorative objects: debris, explosion pieces, prop pieces, cars and
// street lamps. Every copy is built inactive when the scene starts; taking one moves and
// activates it, returning it deactivates it, so nothing is created or destroyed while playing.
// A pool holds `repeat` copies of each kind side by side: kind k sits in slots k * repeat to
// k * repeat + repeat - 1.
class Particles : public engine::Behaviour {
public:
    static constexpr int smallCrumbleRepeat = 5;
    static constexpr int bigCrumbleRepeat = 5;
    static constexpr int flyerExplodeRepeat = 2;
    static constexpr int characterPropRepeat = 1;
    static constexpr int carRepeat = 1;
    static constexpr int streetLightRepeat = 4;
    // Pool pieces with physics fall this much faster than the rider.
    static constexpr float PARTICLE_GRAVITY_SCALE = 3;

    // The pools of the running game scene, or nullptr.
    static Particles* instance;

    std::vector<const engine::Sprite*> smallCrumbleSprites;
    std::vector<const engine::Sprite*> bigCrumbleSprites;
    std::vector<const engine::Sprite*> flyerExplodeSprites;
    std::vector<const engine::Sprite*> characterPropSprites;
    std::vector<const engine::Sprite*> carSprites;

    std::vector<engine::ObjectRef> smallCrumbleParticles;
    std::vector<engine::ObjectRef> bigCrumbleParticles;
    std::vector<engine::ObjectRef> flyerExplodeParticles;
    std::vector<engine::ObjectRef> characterPropParticles;
    std::vector<engine::ObjectRef> carParticles;
    // Comes filled from the scene (four lamps of kind 0, then four of kind 1); the pool replaces
    // each entry by an inactive copy of it.
    std::vector<engine::ObjectRef> streetLights;

    ~Particles() override;

    // A filled `particles` has each entry replaced by an inactive copy; an empty one gets
    // `repeat` inactive copies of each sprite, named "particle <sprite index>", with a falling
    // body when `physics` is set.
    void addToPool(std::vector<engine::ObjectRef>& particles,
                   const std::vector<const engine::Sprite*>& sprites, int repeat, bool physics);
    // The first free copy of kind `index`, moved to the world position and activated; nullptr
    // when every copy of that kind is in use. The six pools use their own copy count, any other
    // list the `repeat` given.
    engine::GameObject* addParticle(const std::vector<engine::ObjectRef>& list, int index,
                                    engine::Vec3 pos, int repeat);
    // Hands a copy back: it is deactivated.
    void removeParticle(engine::GameObject* particle);

    std::vector<engine::ObjectRef>& getSmallCrumbleParticles() { return smallCrumbleParticles; }
    std::vector<engine::ObjectRef>& getBigCrumbleParticles() { return bigCrumbleParticles; }
    std::vector<engine::ObjectRef>& getFlyerParticles() { return flyerExplodeParticles; }
    std::vector<engine::ObjectRef>& getCharacterPropParticles() { return characterPropParticles; }
    std::vector<engine::ObjectRef>& getCarParticles() { return carParticles; }

    // Before the first update: becomes the instance and builds every pool.
    void start() override;

private:
    int groupSize(const std::vector<engine::ObjectRef>& list, int repeat) const;
};

} // namespace skyhop
