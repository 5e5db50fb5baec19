#pragma once

#include "sfx/sample_buffer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sfx {

// Every sound effect of the game, in the order the sound manager loads them.
const std::vector<std::string>& effectNames();

// The named effect, mono, levelled to the common loudness and faded to silence at both ends;
// nothing for a name that is not an effect.
std::optional<SampleBuffer> renderEffect(std::string_view name);

} // namespace sfx
