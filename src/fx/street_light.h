#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

namespace skyhop {

// A street lamp's lights (at most two): each is on, off or flickering, chosen when the street
// takes the lamp from the pool.
class StreetLight : public engine::Behaviour {
public:
    enum class STATE { OFF = 0, ON = 1, FLICKERING = 2 };
    static constexpr int MAX_LIGHTS = 2;
    // A flickering light stays dark longer than this many steps before it may come back.
    static constexpr int MIN_TIME_OFF = 3;

    std::vector<engine::ObjectRef> lights;
    std::array<STATE, MAX_LIGHTS> lightStates{STATE::OFF, STATE::OFF};
    // Fixed steps a flickering light has been dark.
    std::array<int, MAX_LIGHTS> timeOff{0, 0};

    // Half of the lights on, a quarter flickering, a quarter off.
    void init();
    // Every fixed step: the flickering lights go dark or come back.
    void fixedUpdate() override;
    std::unique_ptr<engine::Component> clone() const override;
    // After the lamp `original` was copied into `copy` (this behaviour being the copy's): the
    // lights point at the copy's own children instead of the original's.
    void retarget(const engine::GameObject& original, engine::GameObject& copy);
};

} // namespace skyhop
