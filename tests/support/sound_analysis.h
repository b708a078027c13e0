// Measures rendered sound: where it sounds, and how strong a frequency is in it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace tarn::test {

struct SoundRun {
  size_t start;
  size_t length;
};

// Stretches of sound separated by at least `gap` samples quieter than `floor`.
inline std::vector<SoundRun> soundingRuns(const std::vector<int16_t>& samples, size_t gap,
                                          int floor = 0) {
  std::vector<SoundRun> runs;
  size_t quiet = gap;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(static_cast<int>(samples[i])) <= floor) {
      ++quiet;
      continue;
    }
    if (quiet >= gap) runs.push_back({i, 0});
    runs.back().length = i + 1 - runs.back().start;
    quiet = 0;
  }
  return runs;
}

// The strength of one frequency in a stretch of samples, under a Hann window so that a strong
// tone nearby does not leak into it.
inline double strengthAt(const std::vector<int16_t>& samples, size_t from, size_t count,
                         double hertz, int rate) {
  double re = 0;
  double im = 0;
  for (size_t n = 0; n < count && from + n < samples.size(); ++n) {
    const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / (count - 1));
    const double angle = 2 * std::numbers::pi * hertz * n / rate;
    re += window * samples[from + n] * std::cos(angle);
    im += window * samples[from + n] * std::sin(angle);
  }
  return std::hypot(re, im) / count;
}

// The frequency from the rising zero crossings of a stretch.
inline double crossingHertz(const std::vector<int16_t>& samples, size_t from, size_t count,
                            int rate) {
  std::vector<double> rises;
  for (size_t i = from + 1; i < from + count && i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] > 0) {
      rises.push_back(static_cast<double>(i - 1) +
                      samples[i - 1] / static_cast<double>(samples[i - 1] - samples[i]));
    }
  }
  if (rises.size() < 2) return 0;
  return (rises.size() - 1) * rate / (rises.back() - rises.front());
}

inline int peakOf(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

}  // namespace tarn::test
