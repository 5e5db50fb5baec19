/*
 * Reads the tab-separated sprite index into entries kept in file order, with a map from each name
 * to its position. A bad line is recorded and skipped, so later lines still load. Name lookups go
 * through the map, and list lengths come from repeated lookups of numbered names.
 */
#include "sprite_index.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace art::test {

namespace {

// Empty fields are kept, so a doubled or trailing tab raises the field count and the check for
// exactly 8 notices it.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

bool parseInt(const std::string& s, int& out) {
    std::size_t used = 0;
    try {
        out = std::stoi(s, &used);
    } catch (const std::exception&) {
        return false;
    }
    // std::stoi stops at the first character it cannot use, so "12px" gives used 2 against size 4
    // and is refused.
    return used == s.size();
}

bool parseFloat(const std::string& s, float& out) {
    std::size_t used = 0;
    try {
        out = std::stof(s, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == s.size();
}

} // namespace

SpriteIndex SpriteIndex::load(const std::string& path) {
    SpriteIndex index;
    // Binary mode keeps carriage returns: with CRLF line ends the last field becomes "0.5\r",
    // which parseFloat refuses.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        index.errors_.push_back(path + ": cannot be read");
        return index;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> f = splitTabs(line);
        Entry e;
        if (f.size() != 8) {
            index.errors_.push_back(where + "expected 8 tab-separated fields, got " +
                                    std::to_string(f.size()));
            continue;
        }
        e.name = f[0];
        e.sheet = f[1];
        if (!parseInt(f[2], e.x) || !parseInt(f[3], e.y) || !parseInt(f[4], e.w) ||
            !parseInt(f[5], e.h) || !parseFloat(f[6], e.pivotX) || !parseFloat(f[7], e.pivotY)) {
            index.errors_.push_back(where + "a number field does not parse");
            continue;
        }
        // The first listing of a name wins; later ones only add an error.
        if (index.byName_.count(e.name) != 0) {
            index.errors_.push_back(where + "'" + e.name + "' is listed twice");
            continue;
        }
        // The size before push_back is the new entry's position. Unlike a pointer, it stays valid
        // when the vector grows or the index is copied.
        index.byName_[e.name] = index.entries_.size();
        index.entries_.push_back(e);
    }
    return index;
}

const SpriteIndex::Entry* SpriteIndex::find(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

// Stops at the first gap: _00, _01 and _03 give 2, and a list without _00 gives 0.
int SpriteIndex::listLength(const std::string& list) const {
    int n = 0;
    while (find(frameName(list, n)) != nullptr) {
        ++n;
    }
    return n;
}

// Two digits are a minimum width: 5 becomes "_05" and 100 becomes "_100".
std::string SpriteIndex::frameName(const std::string& list, int frame) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%02d", frame);
    return list + suffix;
}

std::string builtIndexPath() {
    return SKYHOP_ASSETS_DIR "/sprites/index.tsv";
}

} // namespace art::test
