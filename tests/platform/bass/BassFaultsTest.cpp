// Files that cannot be played, calls made in the wrong state, the error
// codes, and the SDL output with and without a device.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "BassTestSupport.h"

namespace vantrel::bass_test {
namespace {
namespace fs = std::filesystem;

std::string SineMp3() {
  const std::string wav =
      Fixture("sine1k.wav", [](const std::string& p) { WriteWav(p, 44100, 2, Sine(44100, 2, 2.0, 1000, 0.5)); });
  return Mp3From(wav, "sine1k.mp3");
}

std::string Prefix(const std::string& source, const std::string& name, std::size_t bytes) {
  return Fixture(name, [&](const std::string& p) {
    std::ifstream in(source, std::ios::binary);
    std::string data(bytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    data.resize(static_cast<std::size_t>(in.gcount()));
    std::ofstream(p, std::ios::binary) << data;
  });
}

std::string TextFile(const std::string& name, const std::string& text) {
  return Fixture(name, [&](const std::string& p) { std::ofstream(p) << text; });
}

std::string Fifo(const std::string& name) {
  const std::string path = FixtureDir() + "/" + name;
  if (!fs::exists(path)) ::mkfifo(path.c_str(), 0600);
  return path;
}

struct FaultCase {
  const char* name;
  std::function<std::string()> path;
  DWORD stream_error;  // from BASS_StreamCreateFile
  DWORD music_error;   // from BASS_MusicLoad
};

class FaultTest : public PullTest, public ::testing::WithParamInterface<FaultCase> {};

// Each unplayable file fails at once with its error code, as a stream and
// as a module, and leaves the library working.
TEST_P(FaultTest, FailsWithItsErrorCode) {
  const FaultCase& c = GetParam();
  const std::string path = c.path();
  EXPECT_EQ(BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), c.stream_error);
  EXPECT_EQ(BASS_MusicLoad(FALSE, path.c_str(), 0, 0, BASS_MUSIC_RAMP), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), c.music_error);
  HSTREAM good = BASS_StreamCreateFile(FALSE, SineMp3().c_str(), 0, 0, 0);
  EXPECT_NE(good, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FaultTest,
    ::testing::Values(
        FaultCase{"missing", [] { return FixtureDir() + "/no such file.mp3"; }, BASS_ERROR_FILEOPEN, BASS_ERROR_FILEOPEN},
        FaultCase{"empty", [] { return TextFile("empty.mp3", ""); }, BASS_ERROR_FILEFORM, BASS_ERROR_FILEFORM},
        FaultCase{"mp3_cut_inside_its_first_frame", [] { return Prefix(SineMp3(), "cut200.mp3", 200); },
                  BASS_ERROR_FILEFORM, BASS_ERROR_FILEFORM},
        FaultCase{"text_named_ogg", [] { return TextFile("notes.ogg", "These are my notes, not a song.\n"); },
                  BASS_ERROR_FILEFORM, BASS_ERROR_FILEFORM},
        FaultCase{"ogg_page_with_garbage", [] { return TextFile("garbage.ogg", std::string("OggS") + std::string(200, 'x')); },
                  BASS_ERROR_FILEFORM, BASS_ERROR_FILEFORM},
        FaultCase{"fifo_named_mp3", [] { return Fifo("pipe.mp3"); }, BASS_ERROR_FILEOPEN, BASS_ERROR_FILEOPEN},
        FaultCase{"folder_named_wav", [] { return FixtureDir(); }, BASS_ERROR_FILEOPEN, BASS_ERROR_FILEOPEN}),
    [](const auto& info) { return std::string(info.param.name); });

// An MP3 cut in the middle plays what it has and then ends.
TEST_F(PullTest, TruncatedMp3PlaysToWhereItWasCut) {
  const std::string cut = Prefix(SineMp3(), "cut_half.mp3", static_cast<std::size_t>(fs::file_size(SineMp3()) / 2));
  HSTREAM s = PlayStream(cut);
  ASSERT_NE(s, 0u);
  const double seconds = BASS_ChannelBytes2Seconds(s, BASS_StreamGetLength(s));
  EXPECT_NEAR(seconds, 1.0, 0.1);
  const Samples heard = Pull(22050);
  EXPECT_NEAR(Frequency(Side(heard, 0, 4410)), 1000, 5);
  Pull(static_cast<long>(seconds * 44100));
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_STOPPED});
}

TEST(BassErrors, VersionAndPerThreadCodes) {
  EXPECT_EQ(BASS_GetVersion(), 0x00060001u);
  EXPECT_EQ(BASS_StreamCreateFile(FALSE, "/nonexistent.mp3", 0, 0, 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_INIT});
  // Another thread's code is its own.
  DWORD other = 99;
  std::thread([&] {
    BASS_GetVersion();
    other = BASS_ErrorGetCode();
  }).join();
  EXPECT_EQ(other, DWORD{BASS_OK});
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_INIT});
  EXPECT_FALSE(BASS_SetOutput("nosuchoutput"));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_ILLPARAM});
}

TEST_F(PullTest, CallsInTheWrongStateAreRefused) {
  EXPECT_FALSE(BASS_Init(-1, 44100, 0, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_ALREADY});
  EXPECT_FALSE(BASS_SetOutput("sdl"));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_ALREADY});
  EXPECT_FALSE(BASS_StreamPlay(12345, FALSE, 0));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_HANDLE});
  EXPECT_EQ(BASS_ChannelGetPosition(12345), QWORD(-1));
  // A module handle is not a stream, nor the other way round.
  HMUSIC m = BASS_MusicLoad(FALSE, ModuleFixture().c_str(), 0, 0, 0);
  ASSERT_NE(m, 0u);
  EXPECT_EQ(BASS_StreamGetLength(m), QWORD(-1));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_HANDLE});
  BASS_StreamFree(m);
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_HANDLE});
  BASS_MusicFree(m);
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_OK});
  EXPECT_FALSE(BASS_MusicPlay(m));
  // Nothing plays before BASS_Start.
  BASS_Stop();
  HSTREAM s = PlayStream(SineMp3());
  Samples block(200);
  EXPECT_EQ(BASS_PullFrames(block.data(), 100), 0u);
  EXPECT_EQ(BASS_ChannelGetPosition(s), 0u);
}

// Without a sound device BASS_Init fails with its code, and every later
// call fails cleanly instead of crashing.
TEST(BassSdl, NoDeviceFailsInitAndNothingElseBreaks) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  const std::string keep = saved ? saved : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ASSERT_TRUE(BASS_SetOutput("sdl"));
  EXPECT_FALSE(BASS_Init(-1, 44100, 0, nullptr));
  const DWORD code = BASS_ErrorGetCode();
  EXPECT_TRUE(code == BASS_ERROR_DRIVER || code == BASS_ERROR_DEVICE) << code;
  EXPECT_FALSE(BASS_CDInit(nullptr, 0));
  EXPECT_FALSE(BASS_Start());
  EXPECT_FALSE(BASS_RecordInit(-1));
  EXPECT_FALSE(BASS_RecordStart(44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_StreamCreateFile(FALSE, SineMp3().c_str(), 0, 0, 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_INIT});
  float fft[512];
  EXPECT_EQ(BASS_ChannelGetData(BASS_RECORDCHANNEL, fft, BASS_DATA_FFT512), DWORD(-1));
  EXPECT_EQ(BASS_ChannelGetLevel(1), DWORD(-1));
  EXPECT_EQ(BASS_ChannelIsActive(0), DWORD{BASS_ACTIVE_STOPPED});
  EXPECT_EQ(BASS_ChannelGetPosition(0), QWORD(-1));
  BASS_ChannelStop(1);
  BASS_Stop();
  BASS_StreamFree(0);
  BASS_MusicFree(0);
  BASS_RecordFree();
  BASS_CDFree();
  BASS_Free();
  if (saved) ::setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

// SDL's dummy driver plays in real time: the position moves on by itself
// and the end comes once the stream has been played.
TEST(BassSdl, DummyDevicePlaysToTheEnd) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(BASS_SetOutput("sdl"));
  ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr)) << BASS_ErrorGetCode();
  const std::string path =
      Fixture("short.wav", [](const std::string& p) { WriteWav(p, 44100, 2, Sine(44100, 2, 0.3, 1000, 0.5)); });
  HSTREAM s = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
  ASSERT_NE(s, 0u);
  ASSERT_TRUE(BASS_StreamPlay(s, FALSE, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(BASS_ChannelGetPosition(s), 0u);  // silent until BASS_Start
  ASSERT_TRUE(BASS_Start());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (BASS_ChannelIsActive(s) != BASS_ACTIVE_STOPPED && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_STOPPED});
  EXPECT_EQ(BASS_ChannelGetPosition(s), BASS_StreamGetLength(s));
  EXPECT_GE(BASS_GetCPU(), 0.0f);
  BASS_Free();
}

void HalveDsp(HDSP, DWORD, void* buffer, DWORD length, void*) {
  auto* s = static_cast<std::int16_t*>(buffer);
  for (DWORD i = 0; i < length / 2; ++i) s[i] = static_cast<std::int16_t>(s[i] / 2);
}

// SDL's disk driver takes blocks at the pace of a real device and writes
// them to a file: the MP3's tone, halved by a DSP on the device's thread,
// is all there from its onset to its end, with no block missing (a block
// the decoder was not ready for would be silence).
TEST(BassSdl, DiskDevicePlaysInRealTimeWithoutGaps) {
  const std::string raw = FixtureDir() + "/disk-output-" + std::to_string(::getpid()) + ".raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  ASSERT_TRUE(BASS_SetOutput("sdl"));
  ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr)) << BASS_ErrorGetCode();
  HSTREAM s = BASS_StreamCreateFile(FALSE, SineMp3().c_str(), 0, 0, 0);
  ASSERT_NE(s, 0u) << BASS_ErrorGetCode();
  ASSERT_NE(BASS_ChannelSetDSP(s, &HalveDsp, nullptr), 0u);
  ASSERT_TRUE(BASS_StreamPlay(s, FALSE, 0));
  ASSERT_TRUE(BASS_Start());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (BASS_ChannelIsActive(s) != BASS_ACTIVE_STOPPED && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_STOPPED});
  BASS_Free();
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_AUDIODRIVER");

  std::ifstream in(raw, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(raw);
  Samples heard(bytes.size() / 2);
  std::memcpy(heard.data(), bytes.data(), heard.size() * 2);
  const long onset = Onset(heard, 1000);
  ASSERT_GE(onset, 0) << "nothing was played";
  constexpr long kWindow = 441;  // 10 ms
  const long tone = 2 * 44100;
  ASSERT_GE(static_cast<long>(heard.size() / 2), onset + tone) << "the tone was cut short";
  for (long at = onset + kWindow; at + kWindow < onset + tone - kWindow; at += kWindow) {
    int peak = 0;
    for (long i = at; i < at + kWindow; ++i) peak = std::max(peak, std::abs(int{heard[2 * i]}));
    ASSERT_NEAR(peak, 0.25 * 32767, 0.03 * 32767) << "frame " << at - onset << " of the tone";
  }
}

}  // namespace
}  // namespace vantrel::bass_test
