#pragma once

#include "elements/platform_element.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace skyhop {

class LevelController;

// Makes a copy of an element of the chunk file again and again, one every `frequency` fixed
// steps, at the element's cell; each copy drops onto the platform below. It stands outside the
// chunk, so it keeps counting while its chunk is inactive.
class ElementGenerator : public engine::Behaviour {
public:
    static constexpr int DEFAULT_FREQUENCY = 300;

    engine::Ref<LevelController> level;
    PlatformElement::TYPE type = PlatformElement::CRATE;
    int x = 0;
    int y = 0;
    bool flipped = false;
    // Period in fixed steps.
    int frequency = DEFAULT_FREQUENCY;
    int timer = 0;

    void init(LevelController* l, PlatformElement::TYPE t, int xT, int yT, bool fl, int fr);

    // Every fixed step: a copy at the end of each period.
    void fixedUpdate() override;

    void generate();
    // The cell name a copy of this kind is made from.
    static const char* cellName(PlatformElement::TYPE type);
};

} // namespace skyhop
