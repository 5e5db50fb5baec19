/*
 * Builds a small world for sound tests on real files: it writes tone WAVs into a temporary folder,
 * points the resources there and wires up the audio system, settings and trace. A test then steps
 * time through frame(), which runs updates, audio and end of frame in that order, and reads the
 * trace or the device. The destructor undoes this in order, objects before the audio system and
 * files last.
 */
#include "sound_test_world.h"

#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <unistd.h>

namespace skyhop_test {
namespace {

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit tone at the mixing rate, so loading it costs no resampling.
void writeTone(const std::filesystem::path& path, double seconds) {
    constexpr int RATE = 44100;
    auto frames = static_cast<std::uint32_t>(seconds * RATE);
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes and 2 per frame. A 0.25 s
    // tone has 11025 frames, so 36 + 22050 = 22086.
    put32(wav, 36 + frames * 2);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, RATE);
    put32(wav, RATE * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        double s = 0.25 * std::sin(2 * 3.14159265358979 * 440 * i / RATE);
        put16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)));
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << wav;
}

} // namespace

SoundTestWorld::SoundTestWorld(const std::vector<std::string>& missing) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           ("skyhop_sound_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" +
            test->name());
    // Files left by an earlier run would make a clip load that the test wants missing.
    std::filesystem::remove_all(root);
    auto isMissing = [&](const std::string& name) {
        return std::find(missing.begin(), missing.end(), name) != missing.end();
    };
    // Never attached to the world; it serves just for its lists of names.
    skyhop::SoundManager names;
    for (const std::string& name : names.soundList) {
        if (!isMissing(name)) {
            writeTone(root / "sfx" / (name + ".wav"), EFFECT_SECONDS);
        }
    }
    for (const std::string& name : names.musicList) {
        if (!isMissing(name)) {
            writeTone(root / "music" / (name + ".wav"), MUSIC_SECONDS);
        }
    }
    resources.setRoot(root.string());
    auto nullDevice = std::make_unique<engine::NullAudioDevice>();
    // The pointer is taken before the move, which empties nullDevice and hands ownership to the
    // audio system.
    device = nullDevice.get();
    audio = std::make_unique<engine::AudioSystem>(world, resources, std::move(nullDevice));
    settings = std::make_unique<engine::SettingsStore>(backend);
    world.setService<engine::SettingsStore>(settings.get());
    world.trace().setWriter([this](const std::string& line) { traceLines.push_back(line); });
    world.time().unscaledDeltaTime = 1.0 / 60;
}

SoundTestWorld::~SoundTestWorld() {
    for (engine::GameObject* root : world.roots()) {
        world.destroy(root);
    }
    // Ends the frame so the destroyed objects are gone before the audio system they use is reset.
    world.endFrame();
    audio.reset();
    std::filesystem::remove_all(root);
}

void SoundTestWorld::frame() {
    world.runUpdates();
    audio->update();
    world.endFrame();
    ++world.time().frameCount;
}

void SoundTestWorld::frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame();
    }
}

std::vector<std::string> SoundTestWorld::traced(const std::string& event) const {
    std::vector<std::string> out;
    for (const std::string& line : traceLines) {
        if (line.find("\"e\":\"" + event + "\"") != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

} // namespace skyhop_test
