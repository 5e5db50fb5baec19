#pragma once

#include <optional>
#include <string>

namespace levelcheck {

// The cell names a chunk may use: the object factory's names (with the templates the game
// registers for them) and the background tiles of the sprite lists.
class CellVocabulary {
public:
    // Nothing when the name is known, else why it is not.
    static std::optional<std::string> problemWith(const std::string& name);

    static constexpr int CRACK_SPRITES = 12;
    static constexpr int DECAL_SPRITES = 50;
    static constexpr int DECORATION_SPRITES = 30;
};

} // namespace levelcheck
