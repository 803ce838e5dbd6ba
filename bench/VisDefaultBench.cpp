// The default visualisation plug-in as the host runs it: one Render of a
// frame of music-like sound (two tones, noise and a kick every half second)
// at the window sizes people use, loaded from the app folder's .svp. The
// plug-in's budget is 4 ms a frame at 640 x 480 on one core.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "visplugins/VisPluginABI.h"

namespace {

const char kPlugin[] = VANTREL_APP_DIR "/VisPlugins/default/SoniqueVisTemplates.svp";

// 120 frames of sound, as 60 frames a second of music would give.
std::vector<VisPluginData> MusicFrames() {
  std::vector<VisPluginData> frames(120);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> noise(-12, 12);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    VisPluginData& d = frames[f];
    d.MillSec = static_cast<std::uint32_t>(f / 60 * 1000);
    const bool kick = f % 30 < 4;
    for (int i = 0; i < 512; ++i) {
      const double t = (static_cast<double>(f) * 735 + i) / 44100.0;
      const double v = 45 * std::sin(2 * M_PI * 220 * t) + 25 * std::sin(2 * M_PI * 1760 * t) +
                       (kick ? 50 * std::sin(2 * M_PI * 60 * t) : 0.0) + noise(random);
      d.Waveform[0][i] = static_cast<std::int8_t>(std::clamp(v, -128.0, 127.0));
      d.Waveform[1][i] = static_cast<std::int8_t>(std::clamp(0.8 * v, -128.0, 127.0));
    }
    for (int k = 0; k < 256; ++k) {
      const int tone = (k == 3 || k == 20) ? 90 : 0;
      const int bass = kick && k >= 1 && k <= 3 ? 120 : 0;
      d.Spectrum[0][k] = d.Spectrum[1][k] = static_cast<std::uint8_t>(std::max({tone, bass, 12 + (k % 7)}));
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
  const std::vector<VisPluginData> frames = MusicFrames();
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
}

BENCHMARK(DefaultPluginRender)
    ->Args({256, 256})
    ->Args({270, 90})
    ->Args({640, 480})
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond);

}  // namespace
