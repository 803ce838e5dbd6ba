// The default visualisation plug-in as the host runs it: one Render of a
// frame of sound at the window sizes people use, loaded from the app
// folder's .svp. Three sounds, because the scope's cost follows the wave:
// music-like sound (two tones, a little noise and a kick every half
// second), a chord over white noise at -12 dB (the idle_cpu script's test
// song, whose wave is jagged in every column), and a plain sine. The
// plug-in's budget is 0.2 ms a frame at the default size (270 x 80) and
// 4 ms at 640 x 480, on one core.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "Scope.h"
#include "Warp.h"
#include "visplugins/VisPluginABI.h"

namespace {

const char kPlugin[] = VANTREL_APP_DIR "/VisPlugins/default/SoniqueVisTemplates.svp";

enum class Sound { kMusic, kNoisyChord, kSine };
const char* const kSoundNames[] = {"music", "chord over noise", "sine"};

std::int8_t Sample(double v) { return static_cast<std::int8_t>(std::clamp(std::nearbyint(v), -128.0, 127.0)); }

// 120 frames of sound, as 60 frames a second of it would give.
std::vector<VisPluginData> Frames(Sound sound) {
  std::vector<VisPluginData> frames(120);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> quiet(-12, 12);
  std::uniform_real_distribution<double> white(-32.0, 32.0);  // -12 dB of full scale
  for (std::size_t f = 0; f < frames.size(); ++f) {
    VisPluginData& d = frames[f];
    d.MillSec = static_cast<std::uint32_t>(f * 1000 / 60);
    const bool kick = sound == Sound::kMusic && f % 30 < 4;
    for (int i = 0; i < 512; ++i) {
      const double t = (static_cast<double>(f) * 735 + i) / 44100.0;
      switch (sound) {
        case Sound::kMusic: {
          const double v = 45 * std::sin(2 * M_PI * 220 * t) + 25 * std::sin(2 * M_PI * 1760 * t) +
                           (kick ? 50 * std::sin(2 * M_PI * 60 * t) : 0.0) + quiet(random);
          d.Waveform[0][i] = Sample(v);
          d.Waveform[1][i] = Sample(0.8 * v);
          break;
        }
        case Sound::kNoisyChord:
          d.Waveform[0][i] = Sample(32 * std::sin(2 * M_PI * 440 * t) + white(random));
          d.Waveform[1][i] = Sample(32 * std::sin(2 * M_PI * 660 * t) + white(random));
          break;
        case Sound::kSine:
          d.Waveform[0][i] = d.Waveform[1][i] = Sample(90 * std::sin(2 * M_PI * 440 * t));
          break;
      }
    }
    for (int k = 0; k < 256; ++k) {
      int value = 0;
      switch (sound) {
        case Sound::kMusic:
          value = std::max({(k == 3 || k == 20) ? 90 : 0, kick && k >= 1 && k <= 3 ? 120 : 0, 12 + (k % 7)});
          break;
        case Sound::kNoisyChord:  // a flat floor of noise under the two tones' bins
          value = (k == 5 || k == 8) ? 100 : 40 + (k * 13) % 9;
          break;
        case Sound::kSine:
          value = k == 5 ? 110 : 0;
          break;
      }
      d.Spectrum[0][k] = d.Spectrum[1][k] = static_cast<std::uint8_t>(value);
    }
  }
  return frames;
}

void DefaultPluginRender(benchmark::State& state) {
  void* module = dlopen(kPlugin, RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    state.SkipWithError(dlerror());
    return;
  }
  const auto query = reinterpret_cast<VisQueryModuleProc>(dlsym(module, "QueryModule"));
  const VisPluginInfo* info = query ? query() : nullptr;
  if (!info || !info->Render || !info->Initialize) {
    state.SkipWithError("not a plug-in");
    dlclose(module);
    return;
  }
  const auto width = static_cast<std::int32_t>(state.range(0));
  const auto height = static_cast<std::int32_t>(state.range(1));
  const auto sound = static_cast<Sound>(state.range(2));
  const std::vector<VisPluginData> frames = Frames(sound);
  std::vector<std::uint32_t> video(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  info->Initialize();
  std::size_t f = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(info->Render(video.data(), width, height, width, &frames[f]));
    benchmark::ClobberMemory();
    f = (f + 1) % frames.size();
  }
  if (info->Deinit) info->Deinit();
  dlclose(module);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(kSoundNames[static_cast<int>(sound)]);
}

BENCHMARK(DefaultPluginRender)
    ->ArgsProduct({{270}, {80}, {0, 1, 2}})
    ->ArgsProduct({{640}, {480}, {0, 1, 2}})
    ->ArgsProduct({{1280}, {720}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// Its two parts on their own: the warp of a frame of noise at a frame's
// flow, and one scope line of a channel at a calm and at a beat's radius.
void Warp(benchmark::State& state) {
  const auto width = static_cast<std::int32_t>(state.range(0));
  const auto height = static_cast<std::int32_t>(state.range(1));
  std::vector<std::uint32_t> a(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<std::uint32_t> b(a.size());
  std::mt19937 random(3);
  for (std::uint32_t& pixel : a) pixel = random() & 0xFFFFFFu;
  const WarpStep step{1.004, 0.003, width * 0.52, height * 0.47, 250};
  for (auto _ : state) {
    WarpFrame(b.data(), a.data(), width, height, &step);
    benchmark::ClobberMemory();
    std::swap(a, b);
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

BENCHMARK(Warp)->Args({270, 80})->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMicrosecond);

void Scope(benchmark::State& state) {
  const auto width = static_cast<std::int32_t>(state.range(0));
  const auto height = static_cast<std::int32_t>(state.range(1));
  const auto sound = static_cast<Sound>(state.range(2));
  const std::vector<VisPluginData> frames = Frames(sound);
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const ScopeLine line{height * 0.38, height * 0.3, static_cast<double>(state.range(3)) / 10.0, 0x40C0FFu};
  std::size_t f = 0;
  for (auto _ : state) {
    DrawScope(frame.data(), width, height, frames[f].Waveform[0], &line);
    benchmark::ClobberMemory();
    f = (f + 1) % frames.size();
  }
  state.SetLabel(kSoundNames[static_cast<int>(sound)]);
}

BENCHMARK(Scope)
    ->ArgsProduct({{270}, {80}, {0, 1, 2}, {9, 31}})
    ->ArgsProduct({{640}, {480}, {1}, {9, 31}})
    ->ArgsProduct({{1280}, {720}, {1}, {9, 31}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
