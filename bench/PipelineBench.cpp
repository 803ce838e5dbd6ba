// How fast the audio library decodes, equalizes and analyses an MP3 through
// the pull-mode output (with the equalizer and without), beside the mpg123
// program decoding the same file, and the equalizer's filter bank alone.
//
// All report "x_realtime": seconds of sound handled per second of wall
// time (processor time for the filter alone). "core_percent" is what
// playing in real time would cost of one core.
// The 60-second MP3 is made at start-up with sox and lame in a temporary
// folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/EQFilters.h"
#include "platform/bass/bass.h"

namespace {

constexpr double kSeconds = 60.0;

// The gains of every equalizer case: all ten bands active (none at its flat
// middle) and the preamp raised.
constexpr std::array<double, vantrel::kEQBandCount + 1> kGains = {0.2, 0.8, 0.6, 0.4, 0.2, -0.2,
                                                                  -0.4, 0.2, 0.4, 0.6, 0.8};

// The filter bank on the stream as the back end attaches it, counting what
// it filtered, so that a run in which it missed frames is not reported.
struct Equalizer {
  vantrel::EQFilterBank bank;
  std::atomic<std::uint64_t> bytes{0};  // written by the DSP thread

  void Attach(HSTREAM stream) {
    vantrel::InitEQFilterBank(bank);
    bank.ApplyGains(kGains);
    bytes = 0;
    BASS_ChannelSetDSP(
        stream,
        [](HDSP, DWORD, void* buffer, DWORD length, void* user) {
          auto* self = static_cast<Equalizer*>(user);
          self->bank.FilterStereoBlock(buffer, length);
          self->bytes.fetch_add(length, std::memory_order_relaxed);
        },
        this);
  }
};

struct TestFile {
  std::filesystem::path dir;
  std::string mp3;

  TestFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-pipeline-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir = pattern;
    const std::string wav = (dir / "music.wav").string();
    mp3 = (dir / "music.mp3").string();
    // A sweep on the left and brown noise on the right: busy material for the decoder.
    const std::string make = "sox -n -r 44100 -c 2 -b 16 '" + wav + "' synth 60 sine 100-8000 brownnoise vol 0.5 && " +
                             "lame --quiet -b 192 '" + wav + "' '" + mp3 + "'";
    if (std::system(make.c_str()) != 0) throw std::runtime_error("cannot make the test MP3: " + make);
  }
  ~TestFile() { std::filesystem::remove_all(dir); }
};

const TestFile& File() {
  static const TestFile file;
  return file;
}

void SetRealtimeCounters(benchmark::State& state) {
  state.counters["x_realtime"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
  // Wall seconds per 100 s of sound: the percent of one core that real-time playback takes.
  state.counters["core_percent"] = benchmark::Counter(kSeconds / 100.0 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// range(0): 1 = with the equalizer on the stream, 0 = the library alone.
void BM_LibraryDecodeAndAnalyse(benchmark::State& state) {
  const bool equalize = state.range(0) != 0;
  const std::string& mp3 = File().mp3;
  BASS_SetOutput("pull");
  if (!BASS_Init(-1, 44100, 0, nullptr) || !BASS_Start()) {
    state.SkipWithError("BASS_Init failed");
    return;
  }
  // The equalizer display asks for its data every 20 ms (882 frames).
  constexpr DWORD kBlock = 882;
  std::array<std::int16_t, 2 * kBlock> out;
  std::array<float, 512> fft;
  std::array<std::int16_t, 1024> samples;
  Equalizer equalizer;
  for (auto _ : state) {
    HSTREAM stream = BASS_StreamCreateFile(FALSE, mp3.c_str(), 0, 0, 0);
    if (stream == 0) {
      state.SkipWithError("BASS_StreamCreateFile failed");
      break;
    }
    if (equalize) equalizer.Attach(stream);
    BASS_StreamPlay(stream, FALSE, 0);
    while (BASS_ChannelIsActive(stream) != BASS_ACTIVE_STOPPED) {
      BASS_PullFrames(out.data(), kBlock);
      BASS_ChannelGetData(stream, fft.data(), BASS_DATA_FFT512);
      BASS_ChannelGetData(stream, samples.data(), 2048);
      benchmark::DoNotOptimize(BASS_ChannelGetLevel(stream));
    }
    const QWORD length = BASS_StreamGetLength(stream);
    BASS_StreamFree(stream);  // joins the DSP thread
    if (equalize && equalizer.bytes.load() != length) {
      state.SkipWithError("the equalizer did not filter every frame");
      break;
    }
  }
  BASS_Free();
  SetRealtimeCounters(state);
}
BENCHMARK(BM_LibraryDecodeAndAnalyse)->ArgName("equalizer")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The filter bank alone on 60 s of sound in the DSP stage's 2048-frame
// blocks: range(0) is the channel count, range(1) the DSP loop (0 baseline
// x86-64, 1 AVX2; skipped where the processor lacks it).
void BM_EqualizerFilterOnly(benchmark::State& state) {
  const int channels = static_cast<int>(state.range(0));
  const auto kernel = state.range(1) == 0 ? vantrel::EQFilterKernel::kBaseline : vantrel::EQFilterKernel::kAvx2;
  if (!vantrel::EQFilterKernelSupported(kernel)) {
    state.SkipWithError("this processor lacks the instruction set");
    return;
  }
  constexpr long kFrames = static_cast<long>(kSeconds * 44100);
  constexpr long kBlock = 2048;
  // A sweep with noise, quieter on the right.
  std::vector<std::int16_t> sound(static_cast<std::size_t>(kFrames * channels));
  std::mt19937 random(1);
  std::uniform_int_distribution<int> noise(-3000, 3000);
  for (long f = 0; f < kFrames; ++f) {
    const double sweep = 12000 * std::sin(2 * std::numbers::pi * (100 + 7900 * f / double(kFrames)) * f / 44100.0);
    for (int c = 0; c < channels; ++c)
      sound[f * channels + c] = static_cast<std::int16_t>(sweep / (c + 1) + noise(random));
  }
  vantrel::EQFilterBank bank(kernel);
  vantrel::InitEQFilterBank(bank);
  bank.ApplyGains(kGains);
  std::vector<std::int16_t> work(sound.size());
  const std::size_t blockBytes = static_cast<std::size_t>(kBlock * channels * 2);
  for (auto _ : state) {
    state.PauseTiming();
    work = sound;
    state.ResumeTiming();
    char* bytes = reinterpret_cast<char*>(work.data());
    const std::size_t total = work.size() * 2;
    for (std::size_t at = 0; at < total; at += blockBytes) {
      const std::size_t length = std::min(blockBytes, total - at);
      if (channels == 2) {
        bank.FilterStereoBlock(bytes + at, length);
      } else {
        bank.FilterMonoBlock(bytes + at, length);
      }
    }
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  SetRealtimeCounters(state);
}
BENCHMARK(BM_EqualizerFilterOnly)
    ->ArgNames({"channels", "avx2"})
    ->ArgsProduct({{2, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// The mpg123 program decoding the same file without output (-t), as a
// process: its start-up is a few milliseconds of the figure.
void BM_Mpg123ProgramDecode(benchmark::State& state) {
  const std::string command = "mpg123 -q -t '" + File().mp3 + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("mpg123 -t failed");
      break;
    }
  }
  SetRealtimeCounters(state);
}
BENCHMARK(BM_Mpg123ProgramDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
