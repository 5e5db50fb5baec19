#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// Renames a file that cannot be read to the first free "<path>.corrupt", "<path>.corrupt.1", ...
// so that it is kept for a look later and its name is free for a fresh file. Each companion file
// ("<path>" + suffix) that exists follows it under the new name, or is removed if it cannot.
// Returns the new name, or an empty string with the reason in `error`.
std::string moveAsideAsCorrupt(const std::string& path,
                               std::initializer_list<const char*> companionSuffixes,
                               std::string& error);

} // namespace engine
