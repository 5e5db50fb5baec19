#pragma once

namespace sfx {

enum class FilterMode { LOW_PASS, HIGH_PASS, BAND_PASS };

// A two-pole state-variable filter (trapezoidal form), stable at any cutoff, so effects can sweep
// the cutoff every sample.
class Filter {
  public:
    Filter(FilterMode mode, double cutoffHz, double resonance = 0.707);

    void setCutoff(double cutoffHz);
    float process(float input);

  private:
    FilterMode mode_;
    double k_;
    double g_ = 0.0;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

} // namespace sfx
