#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/vec.h"

#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace skyhop {

// Lines of plain text in the printable-ASCII sprite font (slot = character code − 32), each line
// centred on the object: the ending's congratulation, credits and labels, which need lower case
// and punctuation beyond the 43 slots of the counters' font. One child object per drawn glyph.
class EndingText : public engine::Behaviour {
public:
    static constexpr char FIRST_CHARACTER = ' ';
    static constexpr float DEFAULT_GLYPH_WIDTH = 5;

    std::vector<const engine::Sprite*> glyphs;
    std::string text;
    engine::Color color{1, 1, 1, 1};
    float lineHeight = 12;
    float letterGap = 1;
    int sortingLayer = 0;
    int orderInLayer = 0;

    // Replaces the drawn text; '\n' starts a new line. Characters outside the font take the
    // width of a space and draw nothing.
    void setText(const std::string& value);
    // The widest line, in local units.
    float width() const { return width_; }
    int lineCount() const { return lines_; }

private:
    float glyphWidth(char c) const;
    const engine::Sprite* glyph(char c) const;

    std::vector<engine::ObjectRef> drawn_;
    float width_ = 0;
    int lines_ = 0;
};

} // namespace skyhop
