/*
 * Tries one candidate name after another, renames the file to the first free one, then moves its
 * companions under the same new name. The main rename comes first, so when it fails the companions
 * have not been touched.
 */
#include "engine/io/corrupt_file.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int MAX_ASIDE_NAMES = 1000;

// Looks at the link itself, so a dangling symlink still counts as taken.
bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

std::string moveAsideAsCorrupt(const std::string& path,
                               std::initializer_list<const char*> companionSuffixes,
                               std::string& error) {
    for (int n = 0; n < MAX_ASIDE_NAMES; ++n) {
        std::string candidate = path + ".corrupt";
        if (n > 0) {
            candidate += "." + std::to_string(n);
        }
        // POSIX rename replaces an existing target silently, so an occupied name is skipped.
        if (pathExists(candidate)) {
            continue;
        }
        std::error_code ec;
        fs::rename(path, candidate, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
        for (const char* suffix : companionSuffixes) {
            std::string companion = path + suffix;
            if (pathExists(companion)) {
                fs::rename(companion, candidate + suffix, ec);
                if (ec) {
                    fs::remove(companion, ec);
                }
            }
        }
        return candidate;
    }
    error = "every \".corrupt\" name is taken";
    return {};
}

} // namespace engine
