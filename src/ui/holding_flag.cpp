/*
 * Keeps one held-pointer flag, in GlobalSettings while an instance exists and otherwise in a
 * file-local variable; neither value is carried over to the other.
 */
#include "ui/holding_flag.h"

#include "services/global_settings.h"

namespace skyhop {
namespace {
bool withoutStore = false;
} // namespace

bool pointerHolding() {
    return GlobalSettings::instance ? GlobalSettings::instance->holding : withoutStore;
}

void setPointerHolding(bool holding) {
    if (GlobalSettings::instance) {
        GlobalSettings::instance->holding = holding;
    } else {
        withoutStore = holding;
    }
}

} // namespace skyhop
