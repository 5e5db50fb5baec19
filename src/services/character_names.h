#pragma once

#include <array>

namespace skyhop {

// The 40 playable characters by index. The names are shown in the character selection and are
// also the keys under which the progress store remembers which of them are unlocked.
inline constexpr int TOTAL_CHARACTERS = 40;
inline constexpr std::array<const char*, TOTAL_CHARACTERS> CHARACTER_NAMES{
    "lox",    "noodle",     "bramble",     "fizz",        "dot",         "marlo",
    "quill",  "wobble",     "sir plume",   "blue shade",  "cannon cube", "taro",
    "ferris", "q",          "duke alden",  "mystic",      "pebble",      "ned",
    "hush",   "snooze",     "alarm droid", "sacky",       "tom and tim", "long pup",
    "goo",    "kip",        "petal",       "raider olaf", "goggles",     "smiley",
    "gill",   "mango",      "croaker",     "tin knight",  "mite",        "high five",
    "cousin", "night moth", "stilts",      "scribble"};

} // namespace skyhop
