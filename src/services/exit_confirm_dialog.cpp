#include "services/exit_confirm_dialog.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "ui/simple_button.h"

namespace skyhop {

void ExitConfirmDialog::update() {
    if (!isOpen()) {
        return;
    }
    if (yesButton && yesButton->pressed) {
        // Closed first, so the title screen is awake again when it hears the answer.
        std::function<void()> confirmed = onConfirmed;
        close();
        if (confirmed) {
            confirmed();
        }
        return;
    }
    const auto* input = world().service<engine::Input>();
    if ((input && input->backKeyDown()) || (noButton && noButton->pressed)) {
        close();
    }
}

} // namespace skyhop
