#pragma once

namespace engine {
class GameObject;
}

namespace skyhop {

// One fixed step of the "new" exclamation's bob around a base height: two bobs, a pause of 29
// steps, and again. The level selection and the end screen keep the three counters per
// exclamation; the initial values are timer 0 (or any start), pause 0 and count 1.
void bobExclamation(engine::GameObject& exclamation, int& timer, int& pauseTimer, int& bobCount,
                    float baseHeight);

} // namespace skyhop
