/*
 * Collects or logs problems depending on whether a read is in progress, so a badly broken file
 * yields one line instead of a flood.
 */
#include "level/chunk_problems.h"

#include "engine/core/log.h"

namespace skyhop {

void ChunkProblems::add(const std::string& chunk, const std::string& problem) {
    if (reading_) {
        if (count_++ == 0) {
            first_ = problem;
        }
        return;
    }
    if (logged_.insert(problem).second) {
        engine::logWarning("chunk \"" + chunk + "\": " + problem);
    }
}

void ChunkProblems::endReading(const std::string& chunk) {
    reading_ = false;
    if (count_ == 0) {
        return;
    }
    std::string line = "chunk \"" + chunk + "\": " + first_;
    // Three problems read as the first one followed by "(and 2 more problems)".
    if (count_ > 1) {
        line +=
            " (and " + std::to_string(count_ - 1) + " more problem" + (count_ > 2 ? "s" : "") + ")";
    }
    engine::logWarning(line);
}

} // namespace skyhop
