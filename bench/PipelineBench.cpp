// How fast the audio library decodes, equalizes and analyses an MP3 through
// the pull-mode output, beside the mpg123 program decoding the same file.
//
// Both report "x_realtime": seconds of sound handled per second of wall
// time. "core_percent" is what playing in real time would cost of one core.
// The 60-second MP3 is made at start-up with sox and lame in a temporary
// folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "audio/EQFilters.h"
#include "platform/bass/bass.h"

namespace {

constexpr double kSeconds = 60.0;

// The equalizer filter bank on the stream, as the back end attaches it, with
// all ten bands active (none at its flat middle) and the preamp raised.
void AttachEqualizer(HSTREAM stream, vantrel::EQFilterBank& bank) {
  vantrel::InitEQFilterBank(bank);
  bank.ApplyGains({0.2, 0.8, 0.6, 0.4, 0.2, -0.2, -0.4, 0.2, 0.4, 0.6, 0.8});
  BASS_ChannelSetDSP(
      stream,
      [](HDSP, DWORD, void* buffer, DWORD length, void* user) {
        static_cast<vantrel::EQFilterBank*>(user)->FilterStereoBlock(buffer, length);
      },
      &bank);
}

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

void BM_LibraryDecodeAndAnalyse(benchmark::State& state) {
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
  vantrel::EQFilterBank bank;
  for (auto _ : state) {
    HSTREAM stream = BASS_StreamCreateFile(FALSE, mp3.c_str(), 0, 0, 0);
    if (stream == 0) {
      state.SkipWithError("BASS_StreamCreateFile failed");
      break;
    }
    AttachEqualizer(stream, bank);
    BASS_StreamPlay(stream, FALSE, 0);
    while (BASS_ChannelIsActive(stream) != BASS_ACTIVE_STOPPED) {
      BASS_PullFrames(out.data(), kBlock);
      BASS_ChannelGetData(stream, fft.data(), BASS_DATA_FFT512);
      BASS_ChannelGetData(stream, samples.data(), 2048);
      benchmark::DoNotOptimize(BASS_ChannelGetLevel(stream));
    }
    BASS_StreamFree(stream);
  }
  BASS_Free();
  SetRealtimeCounters(state);
}
BENCHMARK(BM_LibraryDecodeAndAnalyse)->Unit(benchmark::kMillisecond)->UseRealTime();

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
