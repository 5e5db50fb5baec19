/*
 * Turns asset names into paths under the root folder and reads the files into memory. A name is
 * checked part by part before the file system is touched, then tried with each extension in order,
 * and the first regular file wins. Refusals and failures to open end as an empty optional with a
 * logged warning, so callers only need to test the result.
 */
#include "engine/core/resources.h"

#include "engine/core/log.h"

#include <fstream>
#include <sys/stat.h>

namespace engine {

bool Resources::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Runs once more when start equals the size, so a trailing slash yields an empty part: "sfx/"
    // is refused, just like "sfx//coin".
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

std::optional<std::string>
Resources::resolve(std::string_view name,
                   std::initializer_list<std::string_view> extensions) const {
    if (!isSafeName(name)) {
        logWarning("resource name refused: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    for (std::string_view ext : extensions) {
        std::string path = root_ + "/" + std::string(name) + std::string(ext);
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            return path;
        }
    }
    logWarning("resource not found: \"" + std::string(name) + "\"");
    return std::nullopt;
}

std::optional<std::string> Resources::readFile(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logWarning("cannot open \"" + path + "\"");
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    // The last short read sets the fail bit but still leaves bytes in the buffer, hence the gcount
    // test.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked per chunk, so reading stops at most one chunk past the limit; a file of exactly
        // maxBytes is accepted.
        if (text.size() > maxBytes) {
            logWarning("file too large: \"" + path + "\"");
            return std::nullopt;
        }
    }
    return text;
}

std::optional<std::string> Resources::loadText(std::string_view name, std::size_t maxBytes) const {
    // The empty extension comes last, so a name that already carries its extension is found too.
    auto path = resolve(name, {".xml", ".txt", ""});
    if (!path) {
        return std::nullopt;
    }
    return readFile(*path, maxBytes);
}

} // namespace engine
