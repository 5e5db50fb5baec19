#pragma once

namespace sfx {

enum class Waveform { SQUARE, TRIANGLE, SAW, SINE };

// A phase-accumulating oscillator. Square and saw edges are smoothed (polyBLEP) so that high
// notes do not alias into a harsh hiss, and the square is shifted to zero mean whatever its duty,
// so that notes start and stop without a thump.
class Oscillator {
  public:
    explicit Oscillator(Waveform wave, double duty = 0.5) : wave_(wave) { setDuty(duty); }

    void setDuty(double duty);
    void reset(double phase = 0.0);
    // One sample at `frequencyHz`, then the phase moves on.
    float next(double frequencyHz);

  private:
    Waveform wave_;
    double duty_ = 0.5;
    double phase_ = 0.0;
};

} // namespace sfx
