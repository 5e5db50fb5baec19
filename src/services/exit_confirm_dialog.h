#pragma once

#include "services/service_screen.h"

#include <functional>

namespace skyhop {

class SimpleButton;

// The desktop companion's exit question. "Yes" closes the dialog and then runs onConfirmed;
// "no" and the back key only close it.
class ExitConfirmDialog : public ServiceScreen {
public:
    engine::Ref<SimpleButton> yesButton;
    engine::Ref<SimpleButton> noButton;
    std::function<void()> onConfirmed;

    void update() override;
};

} // namespace skyhop
