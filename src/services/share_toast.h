#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <string>

namespace skyhop {

class TextComponent;

// A short line over the game (never in its way: it takes no touches), gone after SECONDS of real
// time. Used by the desktop companion to say what became of a share.
class ShareToast : public engine::Behaviour {
public:
    static constexpr double SECONDS = 2.5;

    engine::Ref<TextComponent> text;
    double elapsed = 0;

    void setText(const std::string& message);
    void update() override;
};

} // namespace skyhop
