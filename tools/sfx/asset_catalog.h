#pragma once

#include "sfx/sample_buffer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sfx {

enum class AssetKind { EFFECT, MUSIC };

struct Asset {
    std::string name;
    AssetKind kind;

    // Where the game looks for it under the assets folder: "sfx/coin.wav", "music/....wav".
    std::string relativePath() const;
};

// Every sound file the game loads: the effects in load order, then the three tracks.
const std::vector<Asset>& assets();

// The named effect or track, levelled and ready to write; nothing for an unknown name. Throws
// std::invalid_argument when a track description is broken.
std::optional<SampleBuffer> renderAsset(std::string_view name);

// Renders `asset` and writes it below `root`. Returns false and fills `error` on failure.
bool writeAsset(const std::string& root, const Asset& asset, std::string& error);

} // namespace sfx
