/*
 * Collects finished sprites in insertion order and refuses a bad one with std::logic_error before
 * any of it is stored. A group has to be begun before the first add, and addList feeds its frames
 * through add, so lists meet the same checks.
 */
#include "sprite_catalog.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace art {

void SpriteCatalog::beginGroup(const std::string& group) {
    group_ = group;
    // Beginning a group again makes it current without listing it twice.
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end()) {
        groups_.push_back(group);
    }
}

void SpriteCatalog::add(const std::string& name, Image image, Pivot pivot) {
    if (name.empty() || name.find_first_of("\t\n\r") != std::string::npos) {
        throw std::logic_error("sprite name unusable in the index: '" + name + "'");
    }
    if (image.empty()) {
        throw std::logic_error("sprite '" + name + "' has no pixels");
    }
    if (group_.empty()) {
        throw std::logic_error("sprite '" + name + "' added before any group");
    }
    // One binary search serves both the duplicate test and the insertion point that keeps
    // sortedNames_ in order.
    auto at = std::lower_bound(sortedNames_.begin(), sortedNames_.end(), name);
    if (at != sortedNames_.end() && *at == name) {
        throw std::logic_error("sprite '" + name + "' added twice");
    }
    sortedNames_.insert(at, name);
    sprites_.push_back(Sprite{name, group_, std::move(image), pivot});
}

void SpriteCatalog::addList(const std::string& list, const std::vector<Image>& frames,
                            Pivot pivot) {
    if (frames.size() > 100) {
        throw std::logic_error("list '" + list + "' has more frames than two digits can number");
    }
    // If a frame is refused, those before it stay in the catalog.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        add(frameName(list, static_cast<int>(i)), frames[i], pivot);
    }
}

std::string SpriteCatalog::frameName(const std::string& list, int frame) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", frame);
    return list + "_" + digits;
}

} // namespace art
