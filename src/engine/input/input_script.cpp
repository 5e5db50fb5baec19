/*
 * Reads a text script of timed input events and hands them out by frame. Both parse() and load()
 * go through parseText(), which splits the text into lines, strips comments, has parseLine() check
 * each one, and then sorts the entries by frame. The first malformed line rejects the whole script
 * with an error naming it. eventsAt() relies on that sorted order for its search.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

struct Verb {
    std::string_view word;
    PlatformEvent::Type type;
    bool hasPosition;
};

// The words match those InputRecorder::line() writes, so both must change together for recordings
// to stay readable.
constexpr Verb VERBS[] = {
    {"down", PlatformEvent::Type::PointerDown, true},
    {"move", PlatformEvent::Type::PointerMove, true},
    {"up", PlatformEvent::Type::PointerUp, false},
    {"back", PlatformEvent::Type::BackKey, false},
    {"pause", PlatformEvent::Type::FocusLost, false},
    {"resume", PlatformEvent::Type::FocusGained, false},
};

// Splits at runs of spaces and tabs. The fields are views into the line's text, so that text must
// outlive them.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // Trailing blanks leave nothing between start and i, and must not yield an empty field:
        // parseLine() reads the first character of field 0.
        if (i > start) {
            fields.push_back(line.substr(start, i - start));
        }
    }
    return fields;
}

// A field as the error message shows it: quoted, control bytes escaped, long ones cut short.
std::string quoted(std::string_view field) {
    constexpr std::size_t SHOWN = 40;
    static const char HEX[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < field.size() && i < SHOWN; ++i) {
        // Unsigned, so bytes above 0x7f do not turn negative and pass as control characters. Byte
        // 0x1b comes out as \x1b, one hex digit for each half.
        auto c = static_cast<unsigned char>(field[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (field.size() > SHOWN) {
        out += "...";
    }
    return out + "\"";
}

// Parses one line into `entry`; false with `why` set when it is malformed.
bool parseLine(const std::vector<std::string_view>& fields, InputScript::Entry& entry,
               std::string& why) {
    // The caller skips lines without fields, so field 0 exists and is not empty.
    std::string_view frameText = fields[0];
    // Checked ahead of the parse, which would also refuse a minus sign but report it as not a
    // whole number.
    if (frameText.front() == '-') {
        why = "frame " + quoted(frameText) + " is negative";
        return false;
    }
    auto [frameEnd, frameErr] =
        std::from_chars(frameText.data(), frameText.data() + frameText.size(), entry.frame);
    if (frameErr == std::errc::result_out_of_range) {
        why = "frame " + quoted(frameText) + " is too large";
        return false;
    }
    // The end must be checked as well: for "12a" the parse succeeds with 12 and stops at the "a".
    if (frameErr != std::errc() || frameEnd != frameText.data() + frameText.size()) {
        why = "frame " + quoted(frameText) + " is not a whole number";
        return false;
    }
    if (fields.size() < 2) {
        why = "missing verb after the frame";
        return false;
    }
    const Verb* verb = nullptr;
    for (const Verb& v : VERBS) {
        if (v.word == fields[1]) {
            verb = &v;
        }
    }
    if (!verb) {
        why = "unknown verb " + quoted(fields[1]);
        return false;
    }
    // Four fields are frame, verb, x and y; two are frame and verb. fields[expected] is therefore
    // the first surplus one.
    std::size_t expected = verb->hasPosition ? 4 : 2;
    if (fields.size() < expected) {
        why = quoted(verb->word) + " needs x and y";
        return false;
    }
    if (fields.size() > expected) {
        why = "unexpected field " + quoted(fields[expected]) + " after " + quoted(verb->word);
        return false;
    }
    entry.event = PlatformEvent{verb->type, 0, 0};
    if (verb->hasPosition) {
        float* targets[] = {&entry.event.x, &entry.event.y};
        const char* names[] = {"x", "y"};
        for (int i = 0; i < 2; ++i) {
            std::string_view text = fields[2 + static_cast<std::size_t>(i)];
            auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), *targets[i]);
            if (err == std::errc::result_out_of_range) {
                why = std::string(names[i]) + " " + quoted(text) + " is out of range";
                return false;
            }
            if (err != std::errc() || end != text.data() + text.size()) {
                why = std::string(names[i]) + " " + quoted(text) + " is not a number";
                return false;
            }
            // from_chars accepts "inf" and "nan" as numbers, so they have to be turned away
            // separately.
            if (!std::isfinite(*targets[i])) {
                why = std::string(names[i]) + " " + quoted(text) + " is not finite";
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error,
                                              Limits limits) {
    auto script = parseText(text, error, limits);
    if (!script) {
        error = "input script " + error;
    }
    return script;
}

std::optional<InputScript> InputScript::parseText(std::string_view text, std::string& error,
                                                  const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        error = "is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    InputScript script;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        // A last line without a newline ends at the end of the text, which also ends the loop.
        pos = eol == std::string_view::npos ? text.size() : eol + 1;
        // Blank and comment lines count too, so the number in an error matches what an editor
        // shows.
        if (++lineNumber > limits.maxLines) {
            error = "has more than " + std::to_string(limits.maxLines) + " lines";
            return std::nullopt;
        }
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        // Drops the carriage return of a CRLF line ending, which would otherwise become part of
        // the last field, making "up" an unknown verb.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::vector<std::string_view> fields = splitFields(line);
        if (fields.empty()) {
            continue;
        }
        Entry entry;
        std::string why;
        if (!parseLine(fields, entry, why)) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        script.entries_.push_back(entry);
    }
    // Lines may be written in any frame order. The sort is stable so that events of the same frame
    // keep their written order, such as a down before its up.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    // A release happens where the pointer is by then, in play order.
    float x = 0;
    float y = 0;
    // Runs after the sort, as file order may differ from play order. With "5 down 10 20", "7 move
    // 30 40" and "9 up", the release lands at 30, 40; a release before any down or move gets 0, 0.
    for (Entry& entry : script.entries_) {
        switch (entry.event.type) {
        case PlatformEvent::Type::PointerDown:
        case PlatformEvent::Type::PointerMove:
            x = entry.event.x;
            y = entry.event.y;
            break;
        case PlatformEvent::Type::PointerUp:
            entry.event.x = x;
            entry.event.y = y;
            break;
        default:
            break;
        }
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error,
                                             Limits limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open input script \"" + path + "\"";
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    // The last chunk is usually short and makes read() fail, so gcount() decides whether there are
    // still bytes to keep.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so an oversized file is given up at most one buffer past the
        // limit instead of being read whole.
        if (text.size() > limits.maxBytes) {
            error = "input script \"" + path + "\" is larger than " +
                    std::to_string(limits.maxBytes) + " bytes";
            return std::nullopt;
        }
    }
    // Reaching the end of the file also stops the loop; bad() picks out a real read error, which
    // must not pass for a shorter script.
    if (in.bad()) {
        error = "cannot read input script \"" + path + "\"";
        return std::nullopt;
    }
    // Calls parseText() and not parse(), whose prefix would be added to the one with the path
    // below.
    auto script = parseText(text, error, limits);
    if (!script) {
        error = "input script \"" + path + "\" " + error;
    }
    return script;
}

std::vector<PlatformEvent> InputScript::eventsAt(std::uint64_t frame) const {
    // Finds the first entry not earlier than the frame, then takes its equals. With entries at
    // frames 3, 5, 5 and 9, frame 5 yields two events and frame 4 none.
    auto first = std::lower_bound(entries_.begin(), entries_.end(), frame,
                                  [](const Entry& e, std::uint64_t f) { return e.frame < f; });
    std::vector<PlatformEvent> events;
    for (auto it = first; it != entries_.end() && it->frame == frame; ++it) {
        events.push_back(it->event);
    }
    return events;
}

} // namespace engine
