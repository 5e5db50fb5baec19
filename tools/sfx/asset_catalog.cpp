/*
 * Lists the sounds to generate, renders one by name and writes it out as a WAV file. Tracks come
 * from the table here and go through Sequencer, while effects come from the effects module already
 * levelled. writeAsset ties the steps together: render, encode, then write below the root at the
 * asset's relative path.
 */
#include "sfx/asset_catalog.h"

#include "sfx/effects.h"
#include "sfx/sequencer.h"
#include "sfx/tracks/tracks.h"
#include "sfx/wav_writer.h"

#include <stdexcept>

namespace sfx {
namespace {

// Music sits a little below the effects so that they cut through it, and keeps the same
// ceiling (-1.5 dBFS) so nothing clips.
constexpr float MUSIC_RMS = 0.13f;
constexpr float PEAK_CEILING = 0.84f;

struct TrackEntry {
    const char* name;
    Track (*describe)();
};

// The order here is the order of the tracks in assets().
const TrackEntry TRACKS[] = {
    {"skyhop_title", titleTrack},
    {"skyhop_endless", endlessTrack},
    {"skyhop_normal", normalTrack},
};

} // namespace

std::string Asset::relativePath() const {
    return (kind == AssetKind::EFFECT ? "sfx/" : "music/") + name + ".wav";
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<Asset>& assets() {
    static const std::vector<Asset> all = [] {
        std::vector<Asset> out;
        for (const std::string& name : effectNames()) {
            out.push_back({name, AssetKind::EFFECT});
        }
        for (const TrackEntry& t : TRACKS) {
            out.push_back({t.name, AssetKind::MUSIC});
        }
        return out;
    }();
    return all;
}

// Tracks are searched first, so a track would hide an effect of the same name.
std::optional<SampleBuffer> renderAsset(std::string_view name) {
    for (const TrackEntry& t : TRACKS) {
        if (name == t.name) {
            Track track = t.describe();
            // Catches a table row that points at the wrong description before any time is spent
            // rendering it.
            if (track.name != t.name) {
                throw std::invalid_argument("track " + std::string(name) + " describes " +
                                            track.name);
            }
            SampleBuffer music = Sequencer(std::move(track)).render();
            // Over the whole loop: one steady level for the track, not for its loudest moment.
            music.normalise(MUSIC_RMS, PEAK_CEILING, music.frames());
            return music;
        }
    }
    return renderEffect(name);
}

bool writeAsset(const std::string& root, const Asset& asset, std::string& error) {
    std::optional<SampleBuffer> sound;
    try {
        sound = renderAsset(asset.name);
    } catch (const std::invalid_argument& e) {
        // Broken descriptions and bad note names arrive as this exception; other kinds pass
        // through to the caller.
        error = e.what();
        return false;
    }
    if (!sound) {
        error = "no sound is called " + asset.name;
        return false;
    }
    return writeFile(root + "/" + asset.relativePath(), encodeWav(*sound), error);
}

} // namespace sfx
