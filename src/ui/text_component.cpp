/*
 * Lays out a string as a row of child objects carrying sprites. setStringValue drives the work: it
 * builds the glyph table on first use, removes the old row, decodes the UTF-8 text, places a child
 * for each character that has a slot, shifts the row if it is centred and resets the scale. The
 * other setters walk the `digits` that this leaves behind, and a reference whose object is gone is
 * skipped.
 */
#include "ui/text_component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "ui/sprite_material.h"

namespace skyhop {
namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

// UTF-8 to UTF-16 code units; a malformed sequence becomes one replacement character, which has
// no glyph and so is left out like any other character without a slot.
std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length. A stray continuation byte, or a
        // lead of 0xF8 and above, gets 0.
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        if (length == 1) {
            out.push_back(static_cast<char16_t>(lead));
            ++i;
            continue;
        }
        // Only the lead byte is consumed, so good text right after it survives: 0xE2 followed by a
        // final "A" gives a replacement and then "A".
        if (length == 0 || i + length > text.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead. For 0xE2 the length is 3 and 0x7F >> 3 is
        // 0x0F, which leaves 2; the following 0x82 and 0xAC make that 0x82 and then 0x20AC, the
        // euro sign.
        char32_t code = lead & (0x7Fu >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        // SMALLEST is indexed by length. The pair 0xC0 0x80 decodes to 0, below the 0x80 that two
        // bytes must reach, so it is refused as overlong.
        if (!valid || code < SMALLEST[length] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Code points past 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
            // upper bits give 0xD83D and whose lower ten give 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

} // namespace

void TextComponent::setIndexes() {
    // The table is built once, so the widths are those of the sprites present at the first layout.
    // Sprites put into `numberSprites` later are drawn, but are spaced by the old widths unless
    // `indexes` is emptied.
    if (!indexes.empty()) {
        return;
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        float width = DEFAULT_GLYPH_WIDTH;
        if (i < numberSprites.size() && numberSprites[i]) {
            width = static_cast<float>(numberSprites[i]->width);
        }
        // emplace leaves an existing entry alone, so a character listed twice keeps its first
        // slot.
        indexes.emplace(characters[i], InfoChar{static_cast<std::int32_t>(i), width});
    }
}

int TextComponent::getLength() const {
    return static_cast<int>(toUtf16(stringValue).size());
}

engine::GameObject* TextComponent::makeDigit() {
    engine::GameObject* digit = nullptr;
    if (digitPrefab.empty()) {
        digit = world().create("digit", &gameObject());
        digit->addComponent<engine::SpriteRenderer>();
    } else {
        digit = world().instantiate(digitPrefab, &gameObject());
        if (!digit) {
            return nullptr;
        }
        if (!digit->getComponent<engine::SpriteRenderer>()) {
            if (!warnedDigitRenderer_) {
                warnedDigitRenderer_ = true;
                engine::logWarning("text \"" + gameObject().name() + "\": template \"" +
                                   digitPrefab + "\" has no sprite renderer; adding one");
            }
            // Later code uses the renderer of each child without a null check, so every object
            // returned from here must have one.
            digit->addComponent<engine::SpriteRenderer>();
        }
    }
    // Cameras choose what to draw by layer, so the characters go where their text is.
    digit->setLayer(gameObject().layer());
    return digit;
}

void TextComponent::clearRow() {
    for (const engine::ObjectRef& ref : digits) {
        if (engine::GameObject* digit = ref.get()) {
            // Destruction waits for the end of the frame; hiding now keeps two rows from showing.
            if (auto* renderer = digit->getComponent<engine::SpriteRenderer>()) {
                renderer->visible = false;
            }
            world().destroy(digit);
        }
    }
    digits.clear();
}

void TextComponent::setStringValue(std::string_view v) {
    setIndexes();
    stringValue = std::string(v);
    clearRow();
    totalSize = 0;
    float x = 0;
    // Optional: without a renderer on the text's own object, the characters keep the sorting their
    // own renderers came with.
    const auto* sortingSource = gameObject().getComponent<engine::SpriteRenderer>();
    for (char16_t c : toUtf16(v)) {
        float offset = c == u'.' ? FULL_STOP_OFFSET : (c == u',' ? COMMA_OFFSET : 0.0f);
        if (c == u' ') {
            x += spaceGap;
            totalSize += spaceGap;
            continue;
        }
        auto it = indexes.find(c);
        if (it == indexes.end()) {
            continue;
        }
        const InfoChar& info = it->second;
        if (engine::GameObject* digit = makeDigit()) {
            digits.emplace_back(digit);
            auto* renderer = digit->getComponent<engine::SpriteRenderer>();
            auto index = static_cast<std::size_t>(info.index);
            renderer->sprite = index < numberSprites.size() ? numberSprites[index] : nullptr;
            // The flag limits this to one warning per component, however often the text changes.
            if (!renderer->sprite && !warnedMissingSprite_) {
                warnedMissingSprite_ = true;
                engine::logWarning("text \"" + gameObject().name() + "\": glyph slot " +
                                   std::to_string(index) + " has no sprite; drawn blank");
            }
            renderer->visible = true;
            renderer->color = color;
            digit->setLocalPosition({x, offset, 0});
            if (sortingSource) {
                renderer->sortingLayer = sortingSource->sortingLayer;
                renderer->orderInLayer = sortingSource->orderInLayer;
            }
        }
        // The position advances even if makeDigit returned null, so a character that could not be
        // created leaves its gap and the rest stay in place.
        x += regularGap + info.size;
        totalSize += regularGap + info.size;
    }
    // Each character added a gap after itself, and the last one has no neighbour. Two sprites 10
    // wide with a gap of 2 add up to 24, which becomes 22 here.
    totalSize -= regularGap;
    if (align == ALIGN::CENTER) {
        for (const engine::ObjectRef& ref : digits) {
            if (engine::GameObject* digit = ref.get()) {
                engine::Vec3 p = digit->localPosition();
                // Positions were laid out from x = 0, so half the width is taken off each: with a
                // total of 22 the first character moves to -11.
                digit->setLocalPosition({p.x - totalSize * 0.5f, p.y, p.z});
            }
        }
    }
    // Undoes a scale that an earlier setScale or setScale2 left on the text's object, which
    // outlives the row.
    setScale(1);
}

void TextComponent::setVisible(bool v) {
    for (const engine::ObjectRef& ref : digits) {
        if (engine::GameObject* digit = ref.get()) {
            digit->setActive(v);
        }
    }
}

// `color` is not changed, so the next layout goes back to it.
void TextComponent::setTint(engine::Color tint) {
    for (const engine::ObjectRef& ref : digits) {
        if (engine::GameObject* digit = ref.get()) {
            digit->getComponent<engine::SpriteRenderer>()->color = tint;
        }
    }
}

void TextComponent::assignMaterial(const SpriteMaterial& material) {
    for (const engine::ObjectRef& ref : digits) {
        if (engine::GameObject* digit = ref.get()) {
            material.applyTo(*digit->getComponent<engine::SpriteRenderer>());
        }
    }
}

void TextComponent::setScale(float s) {
    for (const engine::ObjectRef& ref : digits) {
        if (engine::GameObject* digit = ref.get()) {
            gameObject().setLocalScale({s, s});
            digit->setLocalScale({s, s});
        }
    }
}

void TextComponent::setScale2(float f) {
    gameObject().setLocalScale({f, f});
}

} // namespace skyhop
