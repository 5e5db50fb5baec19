#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace skyhop {

// What is wrong with a chunk's data. While a file is read the problems are gathered and written
// as one log line at the end; afterwards (cells built later, objects made by other parts) each
// distinct problem is written once when it happens.
class ChunkProblems {
public:
    void beginReading() { reading_ = true; }
    // Writes the gathered problems, if any, as one line naming the chunk.
    void endReading(const std::string& chunk);

    void add(const std::string& chunk, const std::string& problem);

    // Problems noted while reading, and the first of them.
    std::size_t count() const { return count_; }
    const std::string& first() const { return first_; }

private:
    bool reading_ = false;
    std::size_t count_ = 0;
    std::string first_;
    std::set<std::string> logged_;
};

} // namespace skyhop
