/*
 * Makes the sounds the audio tests feed in, as file bytes in memory: sine gives float samples,
 * makeWav writes them behind a 44-byte header, and makeVorbis encodes them with libvorbis into Ogg
 * pages. writeFile puts the bytes on disk for tests that load by name.
 */
#include "sound_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace skyhop_test {
namespace {

// Low byte first, as WAV requires: 0x1234 is written as 34 12.
void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void put32(std::string& out, unsigned v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// libogg keeps a page's header and body in separate buffers; the file needs them one after the
// other.
void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header),
               static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

} // namespace

// Samples are interleaved and clamped to -1 to 1. Any bit depth other than 8 is written as 16-bit
// samples.
std::string makeWav(int rate, int channels, int bits, const std::vector<float>& samples) {
    std::string data;
    for (float s : samples) {
        float clamped = std::clamp(s, -1.0f, 1.0f);
        if (bits == 8) {
            // 8-bit WAV samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes
            // 255.
            data += static_cast<char>(static_cast<unsigned char>(std::lround(clamped * 127) + 128));
        } else {
            put16(data, static_cast<unsigned>(static_cast<std::uint16_t>(
                            static_cast<std::int16_t>(std::lround(clamped * 32767)))));
        }
    }
    unsigned blockAlign = static_cast<unsigned>(channels * bits / 8);
    std::string out = "RIFF";
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    put32(out, static_cast<unsigned>(36 + data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<unsigned>(channels));
    put32(out, static_cast<unsigned>(rate));
    put32(out, static_cast<unsigned>(rate) * blockAlign);
    put16(out, blockAlign);
    put16(out, static_cast<unsigned>(bits));
    out += "data";
    put32(out, static_cast<unsigned>(data.size()));
    return out + data;
}

// Returns an empty string if the encoder does not accept the rate, so callers should check for
// that.
std::string makeVorbis(int rate, const std::vector<float>& mono) {
    vorbis_info info;
    vorbis_info_init(&info);
    std::string out;
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    ogg_page page;
    // Flushing, not pageout, forces out a page that is not full. Audio must begin on a fresh page
    // after the three headers.
    while (ogg_stream_flush(&stream, &page)) {
        appendPage(out, page);
    }
    // Moves everything the encoder has ready into out: blocks become packets, and packets become
    // pages once enough has gathered. It runs after each write.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    appendPage(out, page);
                }
            }
        }
    };
    for (std::size_t at = 0; at < mono.size();) {
        std::size_t n = std::min<std::size_t>(1024, mono.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::memcpy(buffer[0], mono.data() + at, n * sizeof(float));
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        at += n;
        drain();
    }
    // Writing zero samples marks the end of the stream and releases the last blocks, which the
    // second drain collects.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    // The last page is rarely full, so pageout may have held it back.
    while (ogg_stream_flush(&stream, &page)) {
        appendPage(out, page);
    }
    // Cleared in reverse order of setup, because the block and the encoder state refer to what was
    // set up before them.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<float> sine(int rate, int channels, double seconds, double hz) {
    auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<float> out;
    out.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        auto v = static_cast<float>(
            0.5 * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) {
            out.push_back(v);
        }
    }
    return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file can be read as soon as
    // the function returns. The directory must already exist.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace skyhop_test
