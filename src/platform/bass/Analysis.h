// What the analysis calls read: the frames last heard on a channel, their
// level, and their spectrum.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/bass/bass.h"

namespace vantrel::bass {

// The last frames of a channel, stereo (mono duplicated). Not locked: its
// owner's lock covers it.
class HeardHistory {
 public:
  static constexpr long kCapacity = 16384;  // frames; room for the window plus the output's delay

  void Append(const std::int16_t* frames, long count, int channels);
  // The `count` frames that end `delay` frames before the newest, oldest
  // first, as interleaved stereo; zeros in front of what was never written.
  void Latest(std::int16_t* out, long count, std::int64_t delay) const;
  void Clear();

 private:
  std::array<std::int16_t, 2 * kCapacity> ring_{};
  std::int64_t written_ = 0;  // frames appended in all
};

// Peak of each side scaled to 0..128: left in the low word, right in the high word.
DWORD StereoLevel(const std::int16_t* stereo, long frames);

// 512 magnitudes of a Hann-windowed 1024-point FFT of the mono mix, scaled
// so that a full-scale sine centred on a bin gives 1.0.
class Spectrum {
 public:
  static constexpr int kPoints = 1024;
  static constexpr int kValues = 512;

  Spectrum();
  ~Spectrum();
  Spectrum(const Spectrum&) = delete;
  Spectrum& operator=(const Spectrum&) = delete;

  // Thread-safe: every call works in its own buffers.
  void Compute(const std::int16_t* stereo, float* magnitudes) const;

 private:
  // Of the transform's arrays: a plan made for aligned arrays runs only on
  // arrays aligned alike, and these are (at any vector width FFTW uses).
  static constexpr std::size_t kAlignment = 64;

  // immutable after construction (FFTW plans may be executed concurrently
  // on new arrays of the same alignment; only planning must be serialised)
  void* plan_ = nullptr;
  std::array<float, kPoints> window_{};
};

}  // namespace vantrel::bass
