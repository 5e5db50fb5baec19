/*
 * Packs rectangles onto square sheets with shelves, rows whose height is set by their first item.
 * Items are visited from tallest to shortest, and each goes to the first sheet with room, on an
 * existing shelf or on a new one below; failing that, a new sheet is opened. Results are stored by
 * input index, so the sorting never shows to the caller. A failed pack leaves the stored sheet
 * sizes empty.
 */
#include "atlas_packer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace art {

std::vector<AtlasPacker::Placement> AtlasPacker::pack(const std::vector<Item>& items) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // Tall items first, so that each shelf wastes little height; the name settles ties.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Item& ia = items[a];
        const Item& ib = items[b];
        if (ia.height != ib.height) {
            return ia.height > ib.height;
        }
        if (ia.width != ib.width) {
            return ia.width > ib.width;
        }
        return ia.name < ib.name;
    });

    std::vector<Placement> out(items.size());
    std::vector<Sheet> sheets;
    sheets_.clear();
    for (std::size_t index : order) {
        const Item& item = items[index];
        if (item.width > maxSize_ || item.height > maxSize_ || item.width <= 0 ||
            item.height <= 0) {
            throw std::runtime_error("sprite '" + item.name + "' does not fit on a sheet");
        }
        bool placed = false;
        for (std::size_t s = 0; s < sheets.size() && !placed; ++s) {
            Sheet& sheet = sheets[s];
            for (Shelf& shelf : sheet.shelves) {
                // The gap is added only between neighbours. With padding 1, an item 60 wide after
                // one of 100 starts at x = 101 and leaves `used` at 161.
                const int x = shelf.used == 0 ? 0 : shelf.used + padding_;
                if (item.height <= shelf.height && x + item.width <= maxSize_) {
                    out[index] = Placement{static_cast<int>(s), x, shelf.y};
                    shelf.used = x + item.width;
                    placed = true;
                    break;
                }
            }
            // This sheet gets a new shelf before the next sheet is tried, so later small items
            // still fill the bottom of early sheets.
            if (!placed) {
                const int y = sheet.top == 0 ? 0 : sheet.top + padding_;
                if (y + item.height <= maxSize_) {
                    sheet.shelves.push_back(Shelf{y, item.height, item.width});
                    sheet.top = y + item.height;
                    out[index] = Placement{static_cast<int>(s), 0, y};
                    placed = true;
                }
            }
        }
        if (!placed) {
            Sheet sheet;
            sheet.shelves.push_back(Shelf{0, item.height, item.width});
            sheet.top = item.height;
            sheets.push_back(sheet);
            out[index] = Placement{static_cast<int>(sheets.size()) - 1, 0, 0};
        }
    }

    sheets_.assign(sheets.size(), SheetSize{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The largest right and bottom edges give the trimmed size, without padding at the border.
        SheetSize& size = sheets_[static_cast<std::size_t>(out[i].sheet)];
        size.width = std::max(size.width, out[i].x + items[i].width);
        size.height = std::max(size.height, out[i].y + items[i].height);
    }
    return out;
}

} // namespace art
