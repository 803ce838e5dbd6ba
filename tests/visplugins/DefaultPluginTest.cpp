// The default plug-in moves with the music: rendered at the host's pace
// (60 frames a second while music plays) from made-up sound, its frames are
// measured by a pixel statistic, not held against a picture. A tone lights
// far more of the picture than silence does, and a bass beat (a sudden rise
// of the low bins) makes its lines stand out brighter in the frames after
// it than the same sound with a steady bass does.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "visplugins/VisPluginABI.h"

namespace vantrel {
namespace {

const char kDefaultPlugin[] = VANTREL_APP_DIR "/VisPlugins/default/SoniqueVisTemplates.svp";
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// How much of a frame shows: the shares of its pixels whose brightest byte
// passes 48 (lit) and 160 (bright), and the mean of that byte over all pixels.
struct Light {
  double lit = 0.0;
  double bright = 0.0;
  double mean = 0.0;
};

Light Measure(const std::vector<std::uint32_t>& frame) {
  std::int64_t lit = 0, bright = 0, sum = 0;
  for (std::uint32_t pixel : frame) {
    const std::uint32_t brightest = std::max({pixel & 0xFFu, (pixel >> 8) & 0xFFu, (pixel >> 16) & 0xFFu});
    lit += brightest > 48 ? 1 : 0;
    bright += brightest > 160 ? 1 : 0;
    sum += brightest;
  }
  const double n = static_cast<double>(frame.size());
  return {static_cast<double>(lit) / n, static_cast<double>(bright) / n, static_cast<double>(sum) / n};
}

// A tone of the given amplitude (of 127) on both channels, starting at sample.
void Tone(VisPluginData& data, double amplitude, double hertz, std::int64_t sample) {
  for (int i = 0; i < 512; ++i) {
    const double v = amplitude * std::sin(2.0 * M_PI * hertz * static_cast<double>(sample + i) / 44100.0);
    data.Waveform[0][i] = data.Waveform[1][i] = static_cast<std::int8_t>(std::lrint(v));
  }
}

class DefaultPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = dlopen(kDefaultPlugin, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    const auto query = reinterpret_cast<VisQueryModuleProc>(dlsym(module_, "QueryModule"));
    ASSERT_NE(query, nullptr);
    info_ = query();
    ASSERT_NE(info_, nullptr);
    ASSERT_NE(info_->Initialize, nullptr);
    ASSERT_NE(info_->Render, nullptr);
    EXPECT_EQ(info_->Flags & (VIS_PLUGIN_WANTS_WAVEFORM | VIS_PLUGIN_WANTS_SPECTRUM),
              VIS_PLUGIN_WANTS_WAVEFORM | VIS_PLUGIN_WANTS_SPECTRUM);
  }
  void TearDown() override {
    // The last run's buffers go with Deinit, as the host ends a plug-in.
    if (info_ != nullptr && info_->Deinit) info_->Deinit();
    if (module_) dlclose(module_);
  }

  // A fresh start of the plug-in, then frames rendered at the given rate
  // from sound(frame number); the frames it drew, in order.
  std::vector<std::vector<std::uint32_t>> Run(int frames, int perSecond,
                                              const std::function<void(int, VisPluginData&)>& sound) {
    if (info_->Deinit) info_->Deinit();
    info_->Initialize();
    std::vector<std::vector<std::uint32_t>> drawn;
    std::vector<std::uint32_t> video(static_cast<std::size_t>(kWidth) * kHeight);
    const auto step = std::chrono::microseconds(1000000 / perSecond);
    auto next = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
      VisPluginData data{};
      sound(f, data);
      std::this_thread::sleep_until(next);
      next += step;
      EXPECT_EQ(info_->Render(video.data(), kWidth, kHeight, kWidth, &data), 1);
      drawn.push_back(video);
    }
    return drawn;
  }

  void* module_ = nullptr;
  const VisPluginInfo* info_ = nullptr;
};

TEST_F(DefaultPlugin, ATonePaintsFarMoreThanSilence) {
  const auto silence = Run(60, 60, [](int, VisPluginData&) {});
  const auto tone = Run(60, 60, [](int f, VisPluginData& d) {
    Tone(d, 90.0, 440.0, static_cast<std::int64_t>(f) * 735);
    d.Spectrum[0][5] = d.Spectrum[1][5] = 110;
  });
  const Light quiet = Measure(silence.back());
  const Light loud = Measure(tone.back());
  // Silence still shows its two calm lines; a tone fills the picture.
  EXPECT_GT(quiet.lit, 0.005);
  EXPECT_GT(loud.lit, 4 * quiet.lit) << "silence " << quiet.lit << ", tone " << loud.lit;
  EXPECT_GT(loud.mean, 2 * quiet.mean) << "silence " << quiet.mean << ", tone " << loud.mean;
  // And the tone's frames keep changing as it plays.
  EXPECT_NE(tone[58], tone[59]);
}

TEST_F(DefaultPlugin, ABassBeatBrightensTheFramesAfterIt) {
  // The same tone in both runs; the low bins hold steady in one and kick
  // for three frames every half second in the other.
  const auto sound = [](bool beats) {
    return [beats](int f, VisPluginData& d) {
      Tone(d, 60.0, 440.0, static_cast<std::int64_t>(f) * 735);
      d.Spectrum[0][5] = d.Spectrum[1][5] = 90;
      const std::uint8_t bass = beats ? (f % 30 < 3 ? 127 : 0) : 70;
      for (int k = 1; k <= 3; ++k) d.Spectrum[0][k] = d.Spectrum[1][k] = bass;
    };
  };
  const auto steady = Run(96, 60, sound(false));
  const auto beating = Run(96, 60, sound(true));
  // The frames just after the kicks at frames 60 and 90, the first kicks
  // and the steady run's own start left behind: their lines stand out
  // brighter and thicker.
  double steadyBright = 0.0, beatBright = 0.0;
  for (int f : {61, 62, 63, 64, 91, 92, 93, 94}) {
    steadyBright += Measure(steady[f]).bright;
    beatBright += Measure(beating[f]).bright;
  }
  EXPECT_GT(beatBright, 2 * steadyBright) << "steady " << steadyBright / 8 << ", beats " << beatBright / 8;
  // Between kicks the beating run calms down again.
  EXPECT_LT(Measure(beating[88]).bright, Measure(beating[62]).bright);
}

}  // namespace
}  // namespace vantrel
