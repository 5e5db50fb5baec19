#pragma once

#include "sfx/sample_buffer.h"
#include "sfx/track.h"

#include <string>
#include <vector>

namespace sfx {

// One note or drum hit of a voice, in steps from the start of the loop.
struct NoteEvent {
    int step = 0;
    int steps = 1;
    std::string token;
};

// Turns a track description into a seamless stereo loop. Notes and echoes that ring past the
// end of the loop are wrapped round onto its start, so the last sample leads straight into the
// first when a player repeats the file.
class Sequencer {
  public:
    // Reads every voice; throws std::invalid_argument naming the track, voice and token at fault
    // (an unknown pattern, a bad note, voices of different lengths).
    explicit Sequencer(Track track);

    int totalSteps() const { return totalSteps_; }
    double framesPerStep() const;
    std::size_t loopFrames() const;
    const std::vector<NoteEvent>& events(std::size_t voice) const { return events_.at(voice); }

    SampleBuffer render() const;

  private:
    struct ParsedVoice {
        std::vector<NoteEvent> events;
        int steps = 0;
    };

    ParsedVoice parseVoice(const Voice& voice) const;
    void renderVoice(std::size_t index, SampleBuffer& out) const;

    Track track_;
    std::vector<std::vector<NoteEvent>> events_;
    int totalSteps_ = 0;
};

} // namespace sfx
