#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Names a scene object for as long as it lives. The generation makes an id of a destroyed object
// resolve to nothing, even when its slot has been reused; zero is "no object".
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool isNull() const { return generation == 0; }
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(ObjectId o) const {
        return index == o.index && generation == o.generation;
    }
    constexpr bool operator!=(ObjectId o) const { return !(*this == o); }
    constexpr std::uint64_t packed() const {
        return (static_cast<std::uint64_t>(generation) << 32) | index;
    }
    static constexpr ObjectId fromPacked(std::uint64_t v) {
        return {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
    }
};

} // namespace engine

template <> struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>()(id.packed());
    }
};
