/*
 * Draws text by making one child object with a sprite renderer for each visible character. Setting
 * a text removes the old glyphs, then takes it line by line: a first pass measures the line, a
 * second places its glyphs around the centre. Colour and sorting are copied into the glyphs at
 * that moment, so changing those fields later has no effect until the text is set again.
 */
#include "frontend/ending_text.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cstddef>

namespace skyhop {

const engine::Sprite* EndingText::glyph(char c) const {
    // Going through unsigned char keeps codes above 127 positive where char is signed. 'A' is 65 -
    // 32 = slot 33.
    int slot = static_cast<unsigned char>(c) - static_cast<unsigned char>(FIRST_CHARACTER);
    if (slot < 0 || static_cast<std::size_t>(slot) >= glyphs.size()) {
        return nullptr;
    }
    return glyphs[static_cast<std::size_t>(slot)];
}

float EndingText::glyphWidth(char c) const {
    const engine::Sprite* sprite = glyph(c);
    // A character without a sprite is as wide as the space's sprite, or 5 units if the font has
    // none either.
    if (!sprite) {
        sprite = glyph(FIRST_CHARACTER);
    }
    return sprite ? static_cast<float>(sprite->width) : DEFAULT_GLYPH_WIDTH;
}

void EndingText::setText(const std::string& value) {
    text = value;
    for (const engine::ObjectRef& ref : drawn_) {
        if (engine::GameObject* old = ref.get()) {
            if (auto* renderer = old->getComponent<engine::SpriteRenderer>()) {
                // Hidden first, so the old glyph cannot be drawn over the new text even if its
                // object lasts a little longer.
                renderer->visible = false;
            }
            world().destroy(old);
        }
    }
    drawn_.clear();
    width_ = 0;
    lines_ = 0;

    std::size_t begin = 0;
    float y = 0;
    // The comparison includes the end, so an empty text still counts as one line and a final line
    // break adds an empty one.
    while (begin <= value.size()) {
        std::size_t end = value.find('\n', begin);
        if (end == std::string::npos) {
            end = value.size();
        }
        std::string line = value.substr(begin, end - begin);
        float lineWidth = 0;
        for (char c : line) {
            lineWidth += glyphWidth(c) + letterGap;
        }
        // The gap after the last letter is taken off again. Widths 5 and 7 with gap 1 give 6 + 8 -
        // 1 = 13, so the line starts at -6.5 and the second glyph stands at -0.5. An empty line
        // would come to -1 and is held at 0.
        lineWidth = std::max(0.0f, lineWidth - letterGap);
        width_ = std::max(width_, lineWidth);
        float x = -lineWidth / 2;
        for (char c : line) {
            const engine::Sprite* sprite = glyph(c);
            if (sprite && c != FIRST_CHARACTER) {
                engine::GameObject* object = world().create("glyph", &gameObject());
                object->setLocalPosition({x, y, 0});
                auto* renderer = object->addComponent<engine::SpriteRenderer>(sprite);
                renderer->color = color;
                renderer->sortingLayer = sortingLayer;
                renderer->orderInLayer = orderInLayer;
                drawn_.emplace_back(object);
            }
            x += glyphWidth(c) + letterGap;
        }
        ++lines_;
        y -= lineHeight;
        begin = end + 1;
    }
}

} // namespace skyhop
