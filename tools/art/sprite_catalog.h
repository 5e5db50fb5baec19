#pragma once

#include "image.h"

#include <string>
#include <vector>

namespace art {

// Where a sprite is held: a fraction of its size measured from its bottom-left corner, as the
// index file stores it (0.5 0.5 = centre, 0.5 0 = bottom middle).
struct Pivot {
    float x = 0.5F;
    float y = 0.5F;

    static Pivot centre() { return {0.5F, 0.5F}; }
    static Pivot bottomCentre() { return {0.5F, 0.0F}; }
    static Pivot bottomLeft() { return {0.0F, 0.0F}; }
    static Pivot topLeft() { return {0.0F, 1.0F}; }
    static Pivot topCentre() { return {0.5F, 1.0F}; }
    // A pixel of the picture, counted from its top-left corner (rows grow downwards).
    static Pivot pixel(float px, float pyFromTop, int width, int height) {
        return {px / static_cast<float>(width), 1.0F - pyFromTop / static_cast<float>(height)};
    }
};

struct Sprite {
    std::string name;
    std::string group;
    Image image;
    Pivot pivot;
};

// Every sprite of the game, in the order the groups add them. Names are unique; a list is the run
// of names "<list>_00", "<list>_01", ...
class SpriteCatalog {
public:
    // Sprites added from now on belong to this group (one contact sheet per group).
    void beginGroup(const std::string& group);
    void add(const std::string& name, Image image, Pivot pivot);
    void addList(const std::string& list, const std::vector<Image>& frames, Pivot pivot);

    const std::vector<Sprite>& sprites() const { return sprites_; }
    // Group names in the order they were begun.
    const std::vector<std::string>& groups() const { return groups_; }

    // "<list>_NN" with the two-digit frame number.
    static std::string frameName(const std::string& list, int frame);

private:
    std::string group_;
    std::vector<std::string> groups_;
    std::vector<Sprite> sprites_;
    std::vector<std::string> sortedNames_;
};

} // namespace art
