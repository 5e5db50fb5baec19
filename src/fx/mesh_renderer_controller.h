#pragma once

#include "engine/core/component.h"

namespace skyhop {

// Puts its object's renderer into the sorting of the interface layer ("UI") at `sortingOrder`,
// so a picture drawn outside the sprite lists still sits between the interface's sprites.
class MeshRendererController : public engine::Behaviour {
public:
    int sortingOrder = 0;

    void start() override;
};

} // namespace skyhop
