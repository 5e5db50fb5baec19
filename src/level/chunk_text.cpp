/*
 * Splits one layer entry into name, rotation, flip and count, and parses the integers used by the
 * chunk format. Text is narrowed through views without copying until the name is stored, so the
 * result outlives the input.
 */
#include "level/chunk_text.h"

#include <charconv>

namespace skyhop {
namespace {

std::string_view trimmed(std::string_view text) {
    const char* space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<int> parseChunkInteger(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    // from_chars takes a minus but no plus, hence the strip above. Requiring the end to be reached
    // rejects "12a".
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "rock**+:3" gives the name "rock", rotation 180, flipped, count 3.
ChunkEntry parseChunkEntry(std::string_view text) {
    ChunkEntry entry;
    text = trimmed(text);
    std::string_view name = text;
    std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        name = text.substr(0, colon);
        std::string_view count = text.substr(colon + 1);
        count = count.substr(0, count.find(':'));
        if (std::optional<int> n = parseChunkInteger(count)) {
            entry.count = *n;
        } else {
            entry.countValid = false;
        }
    }
    // Repeated plus signs do not cancel out. The order matters: in "rock+*" only the star is
    // stripped, and the plus stays in the name.
    while (!name.empty() && name.back() == '+') {
        entry.flipped = true;
        name.remove_suffix(1);
    }
    int stars = 0;
    while (!name.empty() && name.back() == '*') {
        ++stars;
        name.remove_suffix(1);
    }
    // A quarter turn counts as clockwise: 90 degrees of stars is a rotation of -90.
    int degrees = stars * 90;
    if (degrees == 90) {
        degrees = -90;
    } else if (degrees == 270) {
        degrees = 90;
    }
    entry.rotation = degrees;
    entry.name = std::string(trimmed(name));
    return entry;
}

} // namespace skyhop
