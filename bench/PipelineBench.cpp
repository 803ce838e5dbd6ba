// How fast the audio library decodes, equalizes and analyses an MP3, an Ogg
// Vorbis file and a tracker module through the pull-mode output (with the
// equalizer and without), beside the outside programs that decode the same
// files with the same libraries (mpg123 -t, ogg123 -d null, openmpt123
// --render), and the equalizer's filter bank alone.
//
// All report "x_realtime": seconds of sound handled per second of wall
// time (processor time for the filter alone). "core_percent" is what
// playing in real time would cost of one core. The library's figure over
// the outside program's, from the same run, is the pipeline's share of its
// decoder's speed. "cpu_ms" is the processor time one file took, all
// threads of this process (or the outside program) together: on a busy
// machine, where the wall times scatter, it is the steadier figure.
//
// The 60-second files are made at start-up in a temporary folder: the MP3
// and the Ogg file with sox, lame and oggenc, the module (eight channels of
// looped waveforms and noise playing a changing pattern) byte by byte.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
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

#include "ModuleWriter.h"
#include "audio/EQFilters.h"
#include "platform/bass/bass.h"

namespace {

constexpr double kSeconds = 60.0;
constexpr double kModuleSeconds = 8 * 64 * 6 * 0.02;  // patterns, rows, ticks a row, seconds a tick

// The gains of every equalizer case: all ten bands active (none at its flat
// middle) and the preamp raised.
constexpr std::array<double, vantrel::kEQBandCount + 1> kGains = {0.2, 0.8, 0.6, 0.4, 0.2, -0.2,
                                                                  -0.4, 0.2, 0.4, 0.6, 0.8};

// The filter bank on the channel as the back end attaches it, counting what
// it filtered, so that a run in which it missed frames is not reported.
struct Equalizer {
  vantrel::EQFilterBank bank;
  std::atomic<std::uint64_t> bytes{0};  // written by the mixer thread

  void Attach(DWORD channel) {
    vantrel::InitEQFilterBank(bank);
    bank.ApplyGains(kGains);
    bytes = 0;
    BASS_ChannelSetDSP(
        channel,
        [](HDSP, DWORD, void* buffer, DWORD length, void* user) {
          auto* self = static_cast<Equalizer*>(user);
          self->bank.FilterStereoBlock(buffer, length);
          self->bytes.fetch_add(length, std::memory_order_relaxed);
        },
        this);
  }
};

// A module of eight channels: four looped samples (sine, square, saw,
// noise), eight patterns of 64 rows played in order at speed 6, tempo 125
// (7.68 s a pattern, 61.4 s in all), a note on every channel every other
// row with a changing volume.
void WriteModule(const std::string& path) {
  constexpr int kChannels = 8;
  constexpr int kPatterns = 8;
  vantrel::bass_test::ModuleWriter module("pipeline bench", kChannels);
  std::string sine, square, saw, noise;
  std::mt19937 random(7);
  for (int i = 0; i < 32; ++i) sine.push_back(static_cast<char>(std::nearbyint(100 * std::sin(2 * std::numbers::pi * i / 32))));
  for (int i = 0; i < 64; ++i) square.push_back(static_cast<char>(i < 32 ? 90 : -90));
  for (int i = 0; i < 128; ++i) saw.push_back(static_cast<char>(i * 180 / 128 - 90));
  for (int i = 0; i < 8192; ++i) noise.push_back(static_cast<char>(static_cast<int>(random() % 161) - 80));
  for (const std::string* wave : {&sine, &square, &saw, &noise}) module.AddSample("wave", *wave);
  static constexpr int kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                       428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                       214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
  std::vector<int> orders;
  for (int p = 0; p < kPatterns; ++p) {
    const int pattern = module.AddPattern();
    orders.push_back(pattern);
    for (int row = 0; row < 64; ++row) {
      for (int ch = row % 2; ch < kChannels; ch += 2) {
        const int volume = 0x20 + (row * (ch + 1)) % 0x20;  // effect C: set volume
        module.SetCell(pattern, row, ch, {ch % 4 + 1, kPeriods[(row * 3 + ch * 5 + p * 7) % 36], 0xC, volume});
      }
    }
  }
  module.PlayInOrder(orders);
  module.Write(path);
}

struct TestFiles {
  std::filesystem::path dir;
  std::string mp3, ogg, module;

  TestFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-pipeline-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir = pattern;
    const std::string wav = (dir / "music.wav").string();
    mp3 = (dir / "music.mp3").string();
    ogg = (dir / "music.ogg").string();
    module = (dir / "music.mod").string();
    // A sweep on the left and brown noise on the right: busy material for the decoders.
    const std::string make = "sox -n -r 44100 -c 2 -b 16 '" + wav + "' synth 60 sine 100-8000 brownnoise vol 0.5 && " +
                             "lame --quiet -b 192 '" + wav + "' '" + mp3 + "' && oggenc -Q -q 6 -o '" + ogg + "' '" +
                             wav + "'";
    if (std::system(make.c_str()) != 0) throw std::runtime_error("cannot make the test files: " + make);
    WriteModule(module);
  }
  ~TestFiles() { std::filesystem::remove_all(dir); }
};

const TestFiles& Files() {
  static const TestFiles files;
  return files;
}

void SetRealtimeCounters(benchmark::State& state, double seconds = kSeconds) {
  state.counters["x_realtime"] = benchmark::Counter(seconds * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
  // Wall seconds per 100 s of sound: the percent of one core that real-time playback takes.
  state.counters["core_percent"] = benchmark::Counter(seconds / 100.0 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Processor milliseconds used so far by this process (RUSAGE_SELF) or by
// its ended children (RUSAGE_CHILDREN).
double ProcessorMs(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void SetProcessorCounter(benchmark::State& state, double ms) {
  state.counters["cpu_ms"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
}

enum class Format { kMp3, kOgg, kModule };

struct FormatCase {
  const char* name;
  Format format;
  const std::string& (*path)();
  std::string outside;  // the outside program's command, before the path
};

const FormatCase kFormats[] = {
    {"mp3", Format::kMp3, []() -> const std::string& { return Files().mp3; }, "mpg123 -q -t"},
    {"ogg", Format::kOgg, []() -> const std::string& { return Files().ogg; }, "ogg123 -q -d null"},
    // Rendered as the library renders it: 44100 Hz, 16 bits, to a WAV file beside the module.
    {"module", Format::kModule, []() -> const std::string& { return Files().module; },
     "openmpt123 -q --render --force --samplerate 44100 --no-float"},
};

// The file opened and played as the back end does it, then taken from the
// output in the equalizer display's 20 ms blocks (882 frames) with the
// analysis data it asks for each time.
void LibraryDecodeAndAnalyse(benchmark::State& state, const FormatCase& format, bool equalize) {
  const std::string& path = format.path();
  BASS_SetOutput("pull");
  if (!BASS_Init(-1, 44100, 0, nullptr) || !BASS_Start()) {
    state.SkipWithError("BASS_Init failed");
    return;
  }
  constexpr DWORD kBlock = 882;
  std::array<std::int16_t, 2 * kBlock> out;
  std::array<float, 512> fft;
  std::array<std::int16_t, 1024> samples;
  Equalizer equalizer;
  double seconds = 0;
  const double processor = ProcessorMs(RUSAGE_SELF);
  for (auto _ : state) {
    const bool module = format.format == Format::kModule;
    const DWORD channel = module ? BASS_MusicLoad(FALSE, path.c_str(), 0, 0, BASS_MUSIC_RAMP | BASS_MUSIC_CALCLEN)
                                 : BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
    if (channel == 0) {
      state.SkipWithError("the library cannot open the file");
      break;
    }
    if (equalize) equalizer.Attach(channel);
    if (module) {
      BASS_MusicPlay(channel);
    } else {
      BASS_StreamPlay(channel, FALSE, 0);
    }
    while (BASS_ChannelIsActive(channel) != BASS_ACTIVE_STOPPED) {
      BASS_PullFrames(out.data(), kBlock);
      BASS_ChannelGetData(channel, fft.data(), BASS_DATA_FFT512);
      BASS_ChannelGetData(channel, samples.data(), 2048);
      benchmark::DoNotOptimize(BASS_ChannelGetLevel(channel));
    }
    const QWORD length = module ? BASS_MusicGetLength(channel, TRUE) : BASS_StreamGetLength(channel);
    seconds = BASS_ChannelBytes2Seconds(channel, length);
    if (module) {
      BASS_MusicFree(channel);
    } else {
      BASS_StreamFree(channel);
    }
    if (equalize && equalizer.bytes.load() != length) {
      state.SkipWithError("the equalizer did not filter every frame");
      break;
    }
  }
  SetProcessorCounter(state, ProcessorMs(RUSAGE_SELF) - processor);
  BASS_Free();
  SetRealtimeCounters(state, seconds);
}

// The outside program decoding the same file, as a process: its start-up
// is a few milliseconds of the figure.
void OutsideDecoder(benchmark::State& state, const FormatCase& format) {
  const std::string command = format.outside + " '" + format.path() + "' > /dev/null 2>&1";
  const double processor = ProcessorMs(RUSAGE_CHILDREN);
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("cannot run: " + format.outside).c_str());
      break;
    }
  }
  SetProcessorCounter(state, ProcessorMs(RUSAGE_CHILDREN) - processor);
  SetRealtimeCounters(state, format.format == Format::kModule ? kModuleSeconds : kSeconds);
}

const bool kRegistered = [] {
  for (const FormatCase& format : kFormats) {
    const std::string name = format.name;
    for (bool equalize : {true, false}) {
      benchmark::RegisterBenchmark(("BM_Library/" + name + "/equalizer:" + (equalize ? "1" : "0")).c_str(),
                                   [&format, equalize](benchmark::State& state) {
                                     LibraryDecodeAndAnalyse(state, format, equalize);
                                   })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
    benchmark::RegisterBenchmark(("BM_Outside/" + name).c_str(),
                                 [&format](benchmark::State& state) { OutsideDecoder(state, format); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

// The filter bank alone on 60 s of sound in 1024-frame blocks (what the
// SDL device takes at once): range(0) is the channel count, range(1) the
// DSP loop (0 baseline x86-64, 1 AVX2; skipped where the processor lacks it).
void BM_EqualizerFilterOnly(benchmark::State& state) {
  const int channels = static_cast<int>(state.range(0));
  const auto kernel = state.range(1) == 0 ? vantrel::EQFilterKernel::kBaseline : vantrel::EQFilterKernel::kAvx2;
  if (!vantrel::EQFilterKernelSupported(kernel)) {
    state.SkipWithError("this processor lacks the instruction set");
    return;
  }
  constexpr long kFrames = static_cast<long>(kSeconds * 44100);
  constexpr long kBlock = 1024;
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

}  // namespace
