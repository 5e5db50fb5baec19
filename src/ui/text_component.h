#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/vec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
struct Sprite;
} // namespace engine

namespace skyhop {

struct SpriteMaterial;

// A line of text drawn with a sprite font: one child object with a sprite renderer per drawn
// character, laid out left to right with fixed gaps. The font is a fixed set of 43 glyph slots;
// what each slot shows is whatever sprite the scene puts at that index of `numberSprites`, so a
// font may draw a symbol for a letter (the coin in front of every coin amount is an "A").
//
// The text's own object carries a sprite renderer too; it draws nothing itself and only gives
// the characters their sorting layer and order.
class TextComponent : public engine::Behaviour {
public:
    enum class ALIGN { CENTER = 0, LEFT = 1, RIGHT = 2 };

    struct InfoChar {
        std::int32_t index = 0;
        float size = 0;
    };

    static constexpr int GLYPH_COUNT = 43;
    // Width of a slot that has no sprite.
    static constexpr float DEFAULT_GLYPH_WIDTH = 6;
    static constexpr float FULL_STOP_OFFSET = -6;
    static constexpr float COMMA_OFFSET = -7;

    // One sprite per glyph slot, in the order of `characters`; a null entry draws a blank.
    std::vector<const engine::Sprite*> numberSprites;
    // The characters shown now, in string order; children of this object, owned by the text.
    std::vector<engine::ObjectRef> digits;
    // Template of one character object, which must carry a sprite renderer. Empty: a bare object
    // with a sprite renderer.
    std::string digitPrefab;
    ALIGN align = ALIGN::CENTER;
    // Given to every character when the text is laid out.
    engine::Color color{1, 1, 1, 1};
    // The last string set, UTF-8.
    std::string stringValue;
    // The glyph slots in order.
    std::u16string characters = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,/\u00a3$\u20ac\u00a5";
    // Slot and width by character, built on the first layout.
    std::unordered_map<char16_t, InfoChar> indexes;
    float regularGap = 2;
    float spaceGap = 6;
    float totalSize = 0;

    // Replaces the whole row with the string (UTF-8). Characters without a slot (lower case
    // among them) are left out without taking space; a space advances by `spaceGap`.
    void setStringValue(std::string_view v);
    const std::string& getStringValue() const { return stringValue; }
    float getTotalSize() const { return totalSize; }
    // Characters drawn now: spaces and characters without a slot do not count.
    int getLengthValue() const { return static_cast<int>(digits.size()); }
    // Length of the string in UTF-16 code units.
    int getLength() const;

    // These act on the characters shown now; the next setStringValue builds fresh ones.
    void setVisible(bool v);
    void setTint(engine::Color tint);
    void assignMaterial(const SpriteMaterial& material);

    // The text's own scale and each character's become (s, s); nothing happens to an empty row.
    // Every layout ends with setScale(1).
    void setScale(float s);
    // The text's own scale becomes (f, f).
    void setScale2(float f);

private:
    void setIndexes();
    engine::GameObject* makeDigit();
    void clearRow();

    bool warnedMissingSprite_ = false;
    bool warnedDigitRenderer_ = false;
};

} // namespace skyhop
