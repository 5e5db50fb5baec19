/*
 * Counts fixed steps and, at the end of each period, asks the level chunk to create one more
 * object at a stored cell. init supplies the chunk, kind, cell, flip and period.
 */
#include "elements/element_generator.h"

#include "level/level_controller.h"

namespace skyhop {

void ElementGenerator::init(LevelController* l, PlatformElement::TYPE t, int xT, int yT, bool fl,
                            int fr) {
    level = l;
    type = t;
    x = xT;
    y = yT;
    flipped = fl;
    frequency = fr;
}

void ElementGenerator::fixedUpdate() {
    ++timer;
    // The first copy comes after a full period: at 300, on step 300.
    if (timer == frequency) {
        timer = 0;
        generate();
    }
}

void ElementGenerator::generate() {
    // If the chunk is gone nothing is made, though the timer keeps counting.
    if (LevelController* chunk = level.get()) {
        chunk->createObject(cellName(type), x, y, 0, flipped);
    }
}

const char* ElementGenerator::cellName(PlatformElement::TYPE type) {
    switch (type) {
    case PlatformElement::LIFTER:
        return "lifter";
    case PlatformElement::WALKER_JUMP_ON:
        return "walker_basic";
    case PlatformElement::WALKER_DEADLY:
        return "walker_dog";
    case PlatformElement::CRATE:
    // Kinds not listed above also become crates.
    default:
        return "crate_small_oil";
    }
}

} // namespace skyhop
