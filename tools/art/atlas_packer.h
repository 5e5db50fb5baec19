#pragma once

#include <string>
#include <vector>

namespace art {

// Places rectangles on sheets of at most maxSize x maxSize pixels with a gap of `padding`
// transparent pixels between any two of them. The result depends only on the input, never on
// memory addresses or hashing, so the sheets come out the same on every run.
class AtlasPacker {
public:
    struct Item {
        std::string name;
        int width = 0;
        int height = 0;
    };
    struct Placement {
        int sheet = 0;
        int x = 0;
        int y = 0;
    };
    struct SheetSize {
        int width = 0;
        int height = 0;
    };

    AtlasPacker(int maxSize, int padding) : maxSize_(maxSize), padding_(padding) {}

    // One placement per item, in the order of `items`. Throws when an item is larger than a sheet.
    std::vector<Placement> pack(const std::vector<Item>& items);
    // Sizes of the sheets used by the last pack, trimmed to their content.
    const std::vector<SheetSize>& sheets() const { return sheets_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    struct Sheet {
        std::vector<Shelf> shelves;
        int top = 0;
    };

    int maxSize_;
    int padding_;
    std::vector<SheetSize> sheets_;
};

} // namespace art
