#pragma once

#include <map>
#include <string>
#include <vector>

namespace art::test {

// The generated index.tsv as the engine's loader sees it: one region per sprite name.
class SpriteIndex {
public:
    struct Entry {
        std::string name;
        std::string sheet;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        float pivotX = 0;
        float pivotY = 0;
    };

    // Reads an index file; problems (unreadable file, malformed lines, repeated names) are
    // collected in errors() rather than thrown, so a test can report all of them.
    static SpriteIndex load(const std::string& path);

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::string>& errors() const { return errors_; }
    const Entry* find(const std::string& name) const;
    // Number of consecutive names "<list>_00", "<list>_01", ... present.
    int listLength(const std::string& list) const;
    // "<list>_NN".
    static std::string frameName(const std::string& list, int frame);

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t> byName_;
    std::vector<std::string> errors_;
};

// The index the build wrote.
std::string builtIndexPath();

} // namespace art::test
