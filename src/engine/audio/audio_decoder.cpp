/*
 * Recognizes WAV or Ogg Vorbis by the leading bytes, decodes to raw PCM and converts that to the
 * clip format. decodeAudio checks the file size and picks decodeWav or decodeVorbis; both pass the
 * stream's channel count and rate through checkShape before convert divides by them. Failures
 * return false with a message in error and leave the output empty. wavShortfall stands apart: it
 * decodes nothing and only walks the chunk headers of the file.
 */
#include "engine/audio/audio_decoder.h"

#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr int MIN_RATE = 1000;
constexpr int MAX_RATE = 384000;
constexpr int MAX_CHANNELS = 8;
// Decoded samples before conversion; keeps a many-channel, high-rate file from eating memory.
constexpr std::size_t MAX_RAW_BYTES = 256u << 20;

// The integer division drops a partial frame before the seconds are computed. Neither frameBytes
// nor rate may be zero. At 44100 Hz, 26460000 frames are exactly 600 seconds and pass; one frame
// more is too long.
bool tooLong(std::size_t bytes, std::size_t frameBytes, int rate) {
    return bytes > MAX_RAW_BYTES ||
           static_cast<double>(bytes / frameBytes) / rate > AudioClip::MAX_SECONDS;
}

std::string longerThanAllowed() {
    return "too long: over " + std::to_string(static_cast<int>(AudioClip::MAX_SECONDS)) +
           " seconds or " + std::to_string(MAX_RAW_BYTES >> 20) + " MiB of samples";
}

// Guards the arithmetic that follows: zero channels would give a frame size of zero, and a zero
// rate would be a divisor in tooLong. The upper channel limit also keeps the count within the
// Uint8 that SDL_BuildAudioCVT takes.
bool checkShape(int channels, int rate, std::string& error) {
    if (channels < 1 || channels > MAX_CHANNELS) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (rate < MIN_RATE || rate > MAX_RATE) {
        error = "unsupported sample rate " + std::to_string(rate);
        return false;
    }
    return true;
}

// Converts raw samples of the given shape into the clip format.
bool convert(const std::uint8_t* data, std::size_t length, SDL_AudioFormat format, int channels,
             int rate, std::vector<std::int16_t>& out, std::string& error) {
    std::size_t frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<std::size_t>(channels);
    if (tooLong(length, frameBytes, rate)) {
        error = longerThanAllowed();
        return false;
    }
    // Samples already in the clip format are copied without SDL. An odd trailing byte is lost in
    // the division.
    if (format == AUDIO_S16SYS && channels == AudioClip::CHANNELS &&
        rate == AudioClip::SAMPLE_RATE) {
        out.resize(length / sizeof(std::int16_t));
        std::memcpy(out.data(), data, out.size() * sizeof(std::int16_t));
        return true;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                          AudioClip::CHANNELS, AudioClip::SAMPLE_RATE) < 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    // SDL converts in place and needs room for len_mult times the input, so that product must fit
    // an int. The input is cut to whole frames first: with 4-byte frames, 1003 bytes become 1000.
    const std::size_t whole = length - length % frameBytes;
    if (whole > static_cast<std::size_t>(INT_MAX / std::max(cvt.len_mult, 1))) {
        error = "too large to convert";
        return false;
    }
    std::vector<Uint8> work(whole * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), data, whole);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(whole);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    // len_cvt is the byte count after conversion, which can be less than the size of the work
    // buffer.
    out.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(std::int16_t));
    return true;
}

bool decodeWav(std::string_view bytes, std::vector<std::int16_t>& out, std::string& error) {
    // The size fits an int because decodeAudio has already refused anything over MAX_FILE_BYTES.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw whether or not loading succeeds, so no path here closes it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = std::string("bad WAV: ") + SDL_GetError();
        return false;
    }
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    if (!checkShape(spec.channels, spec.freq, error)) {
        return false;
    }
    return convert(buffer, length, spec.format, spec.channels, spec.freq, out, error);
}

// Vorbisfile reads the file through these callbacks straight from memory.
struct MemoryFile {
    const unsigned char* data;
    std::size_t size;
    // Stays between 0 and size: reads take no more than is left and seeks outside are refused, so
    // size - pos cannot wrap.
    std::size_t pos;
};

// Works like fread: copies whole items and advances by just those. With 10 bytes left, a size of 4
// and a count of 5, it copies two items and moves pos by 8.
std::size_t readMemory(void* ptr, std::size_t size, std::size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) {
        return 0;
    }
    std::size_t items = std::min(count, (file->size - file->pos) / size);
    std::memcpy(ptr, file->data + file->pos, items * size);
    file->pos += items * size;
    return items;
}

// Works like fseek, and an unknown whence fails through the base of -1. The limits are tested on
// offset alone, so a huge offset cannot overflow the sum. With size 100 and pos 40, SEEK_CUR
// accepts -40 to 60.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->pos)
                       : whence == SEEK_END ? static_cast<ogg_int64_t>(file->size)
                                            : -1;
    if (base < 0 || offset < -base || offset > static_cast<ogg_int64_t>(file->size) - base) {
        return -1;
    }
    file->pos = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

bool decodeVorbis(std::string_view bytes, std::vector<std::int16_t>& out, std::string& error) {
    MemoryFile file{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    // There is no close callback because the bytes belong to the caller.
    ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) {
        error = "bad Ogg Vorbis stream";
        return false;
    }
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> owned(&vorbis, &ov_clear);
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || !checkShape(info->channels, static_cast<int>(info->rate), error)) {
        if (!info) {
            error = "bad Ogg Vorbis stream";
        }
        return false;
    }
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    std::vector<std::uint8_t> pcm;
    char buffer[16384];
    for (;;) {
        int section = 0;
        // The 2 and the 1 ask for signed 16-bit samples, and bigEndian for the machine's byte
        // order, which together match the AUDIO_S16SYS given to convert. A call may return less
        // than the buffer holds, so only 0 means the end.
        long got = ov_read(&vorbis, buffer, sizeof buffer, bigEndian, 2, 1, &section);
        if (got == 0) {
            break;
        }
        if (got == OV_HOLE) {
            continue; // a gap in the data; decoding goes on after it
        }
        if (got < 0) {
            error = "damaged Ogg Vorbis data";
            return false;
        }
        // A chained file can begin a new section with another channel count or rate. All the
        // collected samples are converted with one shape, so a change would play at the wrong
        // speed.
        const vorbis_info* now = ov_info(&vorbis, section);
        if (!now || now->channels != channels || now->rate != rate) {
            error = "Ogg Vorbis stream changes format part way";
            return false;
        }
        pcm.insert(pcm.end(), buffer, buffer + got);
        // Tested after each block, so an overlong stream is given up at most one block past the
        // limit instead of being decoded whole.
        if (tooLong(pcm.size(), 2 * static_cast<std::size_t>(channels), rate)) {
            error = longerThanAllowed();
            return false;
        }
    }
    return convert(pcm.data(), pcm.size(), AUDIO_S16SYS, channels, rate, out, error);
}

} // namespace

std::string wavShortfall(std::string_view bytes) {
    constexpr std::size_t HEADER = 12;
    constexpr std::size_t CHUNK_HEADER = 8;
    if (bytes.size() < HEADER || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return {};
    }
    std::size_t at = HEADER;
    while (bytes.size() - at >= CHUNK_HEADER) {
        const auto* size = reinterpret_cast<const unsigned char*>(bytes.data() + at + 4);
        // Sizes are little-endian: the hex bytes 10 27 00 00 give 10000. The top byte is widened
        // before its shift because it could overflow an int.
        std::uint64_t declared =
            size[0] | size[1] << 8 | size[2] << 16 | static_cast<std::uint64_t>(size[3]) << 24;
        std::size_t available = bytes.size() - at - CHUNK_HEADER;
        if (bytes.substr(at, 4) == "data") {
            if (declared <= available) {
                return {};
            }
            return "holds " + std::to_string(available) + " of its " + std::to_string(declared) +
                   " bytes of sound";
        }
        // A chunk that reaches the end has no sound chunk after it. Passing this test also keeps
        // the next position inside the file: with 5 bytes declared and 6 available, the pad byte
        // brings it exactly to the end.
        if (declared >= available) {
            return {};
        }
        // Chunks are padded to an even length.
        at += CHUNK_HEADER + static_cast<std::size_t>(declared) + (declared & 1);
    }
    return {};
}

bool decodeAudio(std::string_view bytes, std::vector<std::int16_t>& samples, std::string& error) {
    samples.clear();
    bool decoded = false;
    if (bytes.size() > AudioClip::MAX_FILE_BYTES) {
        error = "larger than " + std::to_string(AudioClip::MAX_FILE_BYTES >> 20) + " MiB";
    } else if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
        decoded = decodeWav(bytes, samples, error);
    } else if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") {
        decoded = decodeVorbis(bytes, samples, error);
    } else {
        error = "neither WAV nor Ogg Vorbis";
    }
    if (!decoded) {
        samples.clear();
    }
    return decoded;
}

} // namespace engine
