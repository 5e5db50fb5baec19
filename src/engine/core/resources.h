#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Finds assets by name without extension ("levels/lvl_1_dressed", "sfx/coin") under one root
// folder. A name that would leave the root (absolute, "..", backslashes) is refused; a missing
// asset yields nothing and one warning line.
class Resources {
public:
    explicit Resources(std::string root = {}) : root_(std::move(root)) {}

    const std::string& root() const { return root_; }
    void setRoot(std::string root) { root_ = std::move(root); }

    // Full path of the first existing file name + extension, or nothing.
    std::optional<std::string> resolve(std::string_view name,
                                       std::initializer_list<std::string_view> extensions) const;
    // The text of "name.xml" or "name.txt" (capped at maxBytes), or nothing.
    std::optional<std::string> loadText(std::string_view name,
                                        std::size_t maxBytes = 8 * 1024 * 1024) const;

    static bool isSafeName(std::string_view name);
    static std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes);

private:
    std::string root_;
};

} // namespace engine
