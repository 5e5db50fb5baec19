/*
 * Shows a message and counts unscaled time; at the limit it destroys the topmost ancestor, and
 * with it the whole tree around the toast. Setting a text restarts the count.
 */
#include "services/share_toast.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "ui/text_component.h"

namespace skyhop {

void ShareToast::setText(const std::string& message) {
    elapsed = 0;
    if (text) {
        text->setStringValue(message);
    }
}

void ShareToast::update() {
    elapsed += world().time().unscaledDeltaTime;
    if (elapsed < SECONDS) {
        return;
    }
    engine::GameObject* root = &gameObject();
    while (root->parent()) {
        root = root->parent();
    }
    if (!root->destroyed()) {
        world().destroy(root);
    }
}

} // namespace skyhop
