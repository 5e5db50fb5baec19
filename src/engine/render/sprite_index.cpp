/*
 * Parses the tab-separated sprite index in one pass over the text, line by line. Each line that is
 * neither blank nor a comment goes through readEntry(), which splits it, checks the fields in
 * order and returns the first problem as text, empty meaning success. Good entries are collected
 * in file order, while problems are counted and the first few kept, to be logged together once the
 * whole text is read.
 */
#include "engine/render/sprite_index.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace engine {
namespace {

constexpr std::size_t FIELD_COUNT = 8;
// Far beyond any sheet, small enough that x + width cannot overflow.
constexpr long MAX_COORDINATE = 1 << 20;
// Bad lines described in the one warning of a damaged index; the rest are only counted.
constexpr std::size_t DESCRIBED_PROBLEMS = 3;

// Empty fields are kept, so "a", two tabs and "b" give three fields and a missing value does not
// shift the later ones. The views point into the line and are valid only as long as its text.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// Works on a copy because strtol needs a terminated string. The whole field must be consumed, so
// "12px" fails, and errno catches numbers too large for a long. On failure `out` is left
// untouched.
bool parseInt(std::string_view text, long low, long high, int& out) {
    std::string s(text);
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool parseFloat(std::string_view text, float& out) {
    std::string s(text);
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    // strtof accepts "inf" and "nan" as numbers, hence the extra check for a finite value.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

// The reason a line is unusable, or empty when it is fine.
std::string readEntry(std::string_view line, SpriteIndexEntry& entry) {
    std::vector<std::string_view> f = splitTabs(line);
    if (f.size() != FIELD_COUNT) {
        // The message spells the count out, so it has to change together with FIELD_COUNT.
        return "expected 8 tab-separated fields, found " + std::to_string(f.size());
    }
    if (f[0].empty()) {
        return "empty sprite name";
    }
    // The atlas appends this name to its sheet folder, so it must be a plain file name and not a
    // path or a directory entry.
    if (f[1].empty() || f[1].find('/') != std::string_view::npos || f[1] == "." || f[1] == "..") {
        return "bad sheet name \"" + std::string(f[1]) + "\"";
    }
    // From here a failing line leaves the entry partly filled; the caller drops it whenever a
    // problem is returned.
    entry.name = std::string(f[0]);
    entry.sheet = std::string(f[1]);
    if (!parseInt(f[2], 0, MAX_COORDINATE, entry.x) ||
        !parseInt(f[3], 0, MAX_COORDINATE, entry.y)) {
        return "bad position";
    }
    if (!parseInt(f[4], 1, MAX_COORDINATE, entry.width) ||
        !parseInt(f[5], 1, MAX_COORDINATE, entry.height)) {
        return "bad size";
    }
    if (!parseFloat(f[6], entry.pivot.x) || !parseFloat(f[7], entry.pivot.y)) {
        return "bad pivot";
    }
    return {};
}

// A problem as the warning shows it: short, and without control characters from a damaged file.
std::string shown(const std::string& problem) {
    constexpr std::size_t MOST = 80;
    std::string out = problem.substr(0, MOST);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return problem.size() > MOST ? out + "..." : out;
}

} // namespace

std::vector<SpriteIndexEntry> parseSpriteIndex(std::string_view text, std::string_view source,
                                               std::vector<std::string>* skippedNames) {
    std::vector<SpriteIndexEntry> entries;
    std::unordered_set<std::string> names;
    std::vector<std::string> problems;
    std::size_t badLines = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t newline = text.find('\n', start);
        std::string_view line =
            text.substr(start, newline == std::string_view::npos ? newline : newline - start);
        // A last line without a newline is still read, and a final newline does not produce an
        // extra empty line.
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        SpriteIndexEntry entry;
        std::string problem = readEntry(line, entry);
        // Only a line that is otherwise fine claims its name, so a malformed line does not block a
        // good one for the same sprite later.
        if (problem.empty() && !names.insert(entry.name).second) {
            problem = "sprite \"" + entry.name + "\" already defined";
        }
        if (!problem.empty()) {
            ++badLines;
            if (problems.size() < DESCRIBED_PROBLEMS) {
                problems.push_back(std::to_string(lineNumber) + ": " + shown(problem));
            }
            std::string_view name = line.substr(0, line.find('\t'));
            // A repeated name is already in `names` and is not reported as skipped, since its
            // first line defines it.
            if (skippedNames && !name.empty() && !names.count(std::string(name))) {
                skippedNames->emplace_back(name);
            }
            continue;
        }
        entry.line = lineNumber;
        entries.push_back(std::move(entry));
    }
    if (badLines == 1) {
        logWarning(std::string(source) + ":" + problems[0] + "; line skipped");
    } else if (badLines > 1) {
        // With five bad lines this lists the first three, each with its number and reason, then ";
        // ..." for the other two.
        std::string first;
        for (const std::string& p : problems) {
            first += (first.empty() ? "" : "; ") + std::string("line ") + p;
        }
        logWarning(std::string(source) + ": " + std::to_string(badLines) + " lines skipped (" +
                   first + (badLines > problems.size() ? "; ..." : "") + ")");
    }
    return entries;
}

} // namespace engine
