/*
 * Rebuilds a titled list by discarding the rows of the previous call and instantiating rowTemplate
 * once per entry, then checks every frame, while open, for a request to close.
 */
#include "services/account_view.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

namespace skyhop {

void AccountView::show(const std::string& title, const std::vector<Row>& entries) {
    if (titleText) {
        titleText->setStringValue(title);
    }
    for (const auto& row : rows) {
        if (row) {
            world().destroy(&row->gameObject());
        }
    }
    rows.clear();
    engine::GameObject* parent = rowsParent.get();
    if (!parent) {
        parent = &gameObject();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        engine::GameObject* object = world().instantiate(rowTemplate, parent);
        TextComponent* text = object ? object->getComponentInChildren<TextComponent>() : nullptr;
        // No object or no text ends the build here, when the title has already changed and the old
        // rows are gone. A textless object is destroyed so that it does not stay under the parent.
        if (!text) {
            if (object) {
                world().destroy(object);
            }
            engine::logWarning("account view: row template \"" + rowTemplate +
                               "\" has no text; the list is not shown");
            return;
        }
        // At the default spacing of 14, the row with index 2 sits at y -28.
        object->setLocalPosition({0, -rowSpacing * static_cast<float>(i), 0});
        text->color = entries[i].highlighted ? highlightColor : dimColor;
        text->setStringValue(entries[i].text);
        rows.emplace_back(text);
    }
}

void AccountView::update() {
    if (!isOpen()) {
        return;
    }
    // Without an input service the close button still works.
    const auto* input = world().service<engine::Input>();
    bool back = input && input->backKeyDown();
    if (back || (closeButton && closeButton->pressed)) {
        close();
    }
}

} // namespace skyhop
