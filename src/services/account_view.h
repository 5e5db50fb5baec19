#pragma once

#include "engine/core/vec.h"
#include "services/service_screen.h"

#include <string>
#include <vector>

namespace skyhop {

class SimpleButton;
class TextComponent;

// A screen of the game-services account that lists its entries (achievements, top scores) one
// text row each, under a title, with a close button. The back key closes it too.
class AccountView : public ServiceScreen {
public:
    struct Row {
        std::string text;
        // Drawn in the full colour (a completed achievement); otherwise dimmed.
        bool highlighted = true;
    };

    engine::Ref<TextComponent> titleText;
    engine::Ref<SimpleButton> closeButton;
    // Rows are built under this object, the first at its origin and each next one lower.
    engine::ObjectRef rowsParent;
    // A template whose object carries a TextComponent; one instance per row.
    std::string rowTemplate;
    float rowSpacing = 14;
    engine::Color highlightColor{1, 1, 1, 1};
    engine::Color dimColor{0.45f, 0.45f, 0.55f, 1};
    // The rows shown now.
    std::vector<engine::Ref<TextComponent>> rows;

    // Replaces the title and every row.
    void show(const std::string& title, const std::vector<Row>& entries);

    void update() override;
};

} // namespace skyhop
