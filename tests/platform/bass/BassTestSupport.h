// What the audio library's tests share: a library in pull mode, and
// measurements of the frames it produces.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "BassFixtures.h"
#include "platform/bass/bass.h"

namespace vantrel::bass_test {

// The library initialised on the pull-mode output and started.
class PullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BASS_SetOutput("pull"));
    ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr)) << BASS_ErrorGetCode();
    ASSERT_TRUE(BASS_Start());
  }
  void TearDown() override { BASS_Free(); }

  // Takes frames from the output, as the device would.
  static Samples Pull(long frames) {
    Samples out(static_cast<std::size_t>(2 * frames), 12345);
    const DWORD got = BASS_PullFrames(out.data(), static_cast<DWORD>(frames));
    EXPECT_EQ(got, static_cast<DWORD>(frames));
    return out;
  }

  static HSTREAM PlayStream(const std::string& path) {
    HSTREAM stream = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
    EXPECT_NE(stream, 0u) << path << ": error " << BASS_ErrorGetCode();
    if (stream != 0) {
      EXPECT_TRUE(BASS_StreamPlay(stream, FALSE, 0));
    }
    return stream;
  }
};

// One side (0 left, 1 right) of interleaved stereo frames.
inline std::vector<double> Side(const Samples& stereo, int side, std::size_t skip_frames = 0) {
  std::vector<double> out;
  for (std::size_t i = skip_frames; 2 * i + 1 < stereo.size(); ++i) out.push_back(stereo[2 * i + side]);
  return out;
}

// Frequency from the rising zero crossings (interpolated between samples).
inline double Frequency(const std::vector<double>& x, int rate = 44100) {
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      const double t = (i - 1) + (-x[i - 1]) / (x[i] - x[i - 1]);
      if (first < 0) first = t;
      else ++crossings;
      last = t;
    }
  }
  return crossings > 0 ? crossings * rate / (last - first) : 0.0;
}

// Amplitude of a sine (1.0 = full scale) from its RMS.
inline double SineAmplitude(const std::vector<double>& x) {
  double sum = 0;
  for (double v : x) sum += v * v;
  return x.empty() ? 0.0 : std::sqrt(2.0 * sum / static_cast<double>(x.size())) / 32767.0;
}

// Index of the first frame whose |sample| on the left exceeds threshold, or -1.
inline long Onset(const Samples& stereo, int threshold) {
  for (std::size_t i = 0; 2 * i < stereo.size(); ++i)
    if (std::abs(stereo[2 * i]) > threshold) return static_cast<long>(i);
  return -1;
}

}  // namespace vantrel::bass_test
