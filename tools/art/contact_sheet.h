#pragma once

#include "image.h"
#include "sprite_catalog.h"

#include <string>
#include <vector>

namespace art {

// Review pictures: every sprite of a group at twice its size on a checkerboard, its pivot marked
// with a magenta dot and its name written below it.
class ContactSheet {
public:
    static Image render(const std::string& title, const std::vector<const Sprite*>& sprites);
    // One "<group>.png" per group of the catalogue in dir.
    static void writeAll(const std::string& dir, const SpriteCatalog& catalog);
};

} // namespace art
