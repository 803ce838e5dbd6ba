// The SDL device lets go while nothing plays: once every channel has
// stopped or paused (or the output is halted) SDL's device thread ends and
// no thread of the library wakes; the device opens again when a channel
// starts or resumes, and what is heard and the positions reported carry on
// across the close as if the device had stayed open.
//
// SDL's disk driver stands in for a sound card: it takes blocks at a real
// device's pace and writes each opened device's sound to the file named
// when it opens, so each side of a close is kept apart. The fixtures count
// their frames (left 1 + i % 32000, right 1 + i / 32000), so the file says
// exactly which frames were played.
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "BassTestSupport.h"

namespace vantrel::bass_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr long kCounterFrames = 8 * 44100;  // 600 CD sectors

Samples Counter() {
  Samples out(static_cast<std::size_t>(2 * kCounterFrames));
  for (long i = 0; i < kCounterFrames; ++i) {
    out[2 * i] = static_cast<std::int16_t>(1 + i % 32000);
    out[2 * i + 1] = static_cast<std::int16_t>(1 + i / 32000);
  }
  return out;
}

std::string CounterWav() {
  return Fixture("counter.wav", [](const std::string& p) { WriteWav(p, 44100, 2, Counter()); });
}

std::string CounterCdImage() {
  const std::string bin = Fixture("counter-cd.bin", [](const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (std::int16_t s : Counter()) {
      const auto v = static_cast<std::uint16_t>(s);
      const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
      out.write(bytes, 2);
    }
  });
  return Fixture("counter-cd.cue", [&bin](const std::string& path) {
    std::ofstream(path) << "FILE \"" << fs::path(bin).filename().string() << "\" BINARY\n"
                        << "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
  });
}

// The tasks of this process whose name starts with prefix.
std::vector<std::string> TasksNamed(const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind(prefix, 0) == 0) found.push_back(task.path().filename().string());
  }
  return found;
}

// Voluntary context switches (one per wake-up from a wait) of every task
// but the calling one.
std::map<std::string, long> OtherTasksWakeUps() {
  const std::string self = std::to_string(::syscall(SYS_gettid));
  std::map<std::string, long> switches;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    const std::string tid = task.path().filename().string();
    if (tid == self) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) switches[tid] = std::stol(line.substr(24));
  }
  return switches;
}

// What the disk driver wrote.
Samples ReadRaw(const std::string& raw) {
  std::ifstream in(raw, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Samples samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The frame numbers of the non-silent frames in a file the disk driver wrote.
std::vector<long> PlayedFrames(const std::string& raw) {
  const Samples samples = ReadRaw(raw);
  std::vector<long> frames;
  for (std::size_t i = 0; 2 * i + 1 < samples.size(); ++i) {
    const long left = samples[2 * i], right = samples[2 * i + 1];
    if (left != 0 || right != 0) frames.push_back((right - 1) * 32000 + left - 1);
  }
  return frames;
}

// Where the first frame out of sequence is, or -1 when every frame follows
// the one before it.
long FirstBreak(const std::vector<long>& frames) {
  for (std::size_t i = 1; i < frames.size(); ++i)
    if (frames[i] != frames[i - 1] + 1) return static_cast<long>(i);
  return -1;
}

class IdleDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    NextFile();
    ASSERT_TRUE(BASS_SetOutput("sdl"));
    ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr)) << BASS_ErrorGetCode();
    ASSERT_TRUE(BASS_Start());
  }

  void TearDown() override {
    BASS_Free();
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_AUDIODRIVER");
    for (const std::string& file : files_) fs::remove(file);
  }

  // The file the next opened device writes to.
  void NextFile() {
    files_.push_back(FixtureDir() + "/idle-device-" + std::to_string(::getpid()) + "-" +
                     std::to_string(files_.size()) + ".raw");
    ::setenv("SDL_DISKAUDIOFILE", files_.back().c_str(), 1);
  }

  // Waits for the device to be let go, then checks that nothing of the
  // library wakes for 300 ms.
  static void ExpectDeviceLetGo() {
    // The device goes a second after the last sound. Until then its thread
    // may be there without its name yet (a device just opened), which would
    // pass for a device let go.
    std::this_thread::sleep_for(1200ms);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!TasksNamed("SDLAudioP").empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(TasksNamed("SDLAudioP").empty()) << "SDL's device thread still runs";
#ifndef __SANITIZE_THREAD__  // ThreadSanitizer's own thread wakes on its own
    const auto before = OtherTasksWakeUps();
    std::this_thread::sleep_for(300ms);
    const auto after = OtherTasksWakeUps();
    for (const auto& [tid, count] : after) {
      const auto was = before.find(tid);
      EXPECT_TRUE(was == before.end() || was->second == count)
          << "thread " << tid << " woke " << count - (was == before.end() ? 0 : was->second) << " times";
    }
#endif
  }

  std::vector<std::string> files_;
};

// How a case stops the sound for a while, and starts it again, on the
// handle it plays.
struct Interruption {
  const char* name;
  void (*halt)(DWORD handle);
  void (*carry_on)(DWORD handle);
};

// As the deck pauses: the CD channel is paused (streams and modules ignore
// that), then all output.
const Interruption kDeckPause{
    "deck pause",
    [](DWORD) {
      BASS_ChannelPause(BASS_CDCHANNEL);
      ASSERT_TRUE(BASS_Pause());
    },
    [](DWORD) {
      BASS_ChannelResume(BASS_CDCHANNEL);
      ASSERT_TRUE(BASS_Start());
    }};
const Interruption kChannelPause{
    "channel pause",
    [](DWORD handle) { ASSERT_TRUE(BASS_ChannelPause(handle)); },
    [](DWORD handle) { ASSERT_TRUE(BASS_ChannelResume(handle)) << BASS_ErrorGetCode(); }};

struct Source {
  const char* name;
  DWORD (*start)();
  QWORD (*frames_to_position)(long frames);
};

const Source kStream{"stream",
                     [] {
                       const HSTREAM s = BASS_StreamCreateFile(FALSE, CounterWav().c_str(), 0, 0, 0);
                       EXPECT_TRUE(BASS_StreamPlay(s, FALSE, 0)) << BASS_ErrorGetCode();
                       return DWORD{s};
                     },
                     [](long frames) { return static_cast<QWORD>(frames) * 4; }};
const Source kCdImage{"CD image",
                      [] {
                        EXPECT_TRUE(BASS_CDInit(CounterCdImage().c_str(), 0));
                        EXPECT_TRUE(BASS_CDPlay(1, FALSE, FALSE)) << BASS_ErrorGetCode();
                        return DWORD{BASS_CDCHANNEL};
                      },
                      [](long frames) { return static_cast<QWORD>(frames) * 1000 / 44100; }};

// What a pause does to the frames the device was given but has not played:
// the output's pause keeps them, so the resume carries on after the last
// frame played; a channel's pause gives them back, so the resume starts
// from the frame it was paused at.
enum class Resumes { kAfterLastPlayed, kAtPausedFrame };

struct PauseCase {
  Source source;
  Interruption pause;
  Resumes resumes;
};

class PausedAcrossClose : public IdleDeviceTest, public ::testing::WithParamInterface<PauseCase> {};

// A stream or a CD track paused, left until the device is let go, resumed:
// nothing is lost or repeated, the position reported while paused is where
// the sound stopped, and after the resume where it is.
TEST_P(PausedAcrossClose, ResumesWhereItStopped) {
  const PauseCase& c = GetParam();
  const DWORD handle = c.source.start();
  std::this_thread::sleep_for(300ms);
  // A short pause keeps the same device.
  const auto device = TasksNamed("SDLAudioP");
  ASSERT_EQ(device.size(), 1u);
  c.pause.halt(handle);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(TasksNamed("SDLAudioP"), device);
  c.pause.carry_on(handle);
  std::this_thread::sleep_for(200ms);

  c.pause.halt(handle);
  const QWORD paused_at = BASS_ChannelGetPosition(handle);
  ExpectDeviceLetGo();
  EXPECT_EQ(BASS_ChannelGetPosition(handle), paused_at);
  const std::vector<long> before = PlayedFrames(files_.back());
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.front(), 0);

  NextFile();
  c.pause.carry_on(handle);
  std::this_thread::sleep_for(300ms);
  const QWORD playing_at = BASS_ChannelGetPosition(handle);
  EXPECT_GT(playing_at, paused_at);
  EXPECT_LE(playing_at, paused_at + c.source.frames_to_position(44100));
  c.pause.halt(handle);
  const QWORD halted_at = BASS_ChannelGetPosition(handle);
  BASS_Free();

  const std::vector<long> after = PlayedFrames(files_.back());
  ASSERT_FALSE(after.empty()) << "nothing sounded after the reopen";
  const long at = FirstBreak(after);
  EXPECT_EQ(at, -1) << "frame " << after[at] << " follows " << after[at - 1];
  if (c.resumes == Resumes::kAfterLastPlayed) {
    EXPECT_EQ(after.front(), before.back() + 1);
    // The last frames given to the device before the pause count as heard.
    EXPECT_LE(paused_at, c.source.frames_to_position(before.back() + 1));
    EXPECT_GE(paused_at, c.source.frames_to_position(before.back() + 1 - 2048));
  } else {
    EXPECT_EQ(c.source.frames_to_position(after.front()), paused_at);
  }
  // What the reopened device was given, less at most the block it holds, was heard.
  const long last = after.back() + 1;
  EXPECT_LE(halted_at, c.source.frames_to_position(last));
  EXPECT_GE(halted_at, c.source.frames_to_position(last - 2048));
}

INSTANTIATE_TEST_SUITE_P(Sources, PausedAcrossClose,
                         ::testing::Values(PauseCase{kStream, kDeckPause, Resumes::kAfterLastPlayed},
                                           PauseCase{kStream, kChannelPause, Resumes::kAtPausedFrame},
                                           PauseCase{kCdImage, kDeckPause, Resumes::kAtPausedFrame}));

// Stopped, sought while the device is closed, played again: the sound
// starts at the new position, and a track that plays to its end lets the
// device go by itself.
TEST_F(IdleDeviceTest, SeekWhileClosedAndTheEndLetGo) {
  const HSTREAM s = BASS_StreamCreateFile(FALSE, CounterWav().c_str(), 0, 0, 0);
  ASSERT_TRUE(BASS_StreamPlay(s, FALSE, 0));
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(BASS_ChannelStop(s));
  ExpectDeviceLetGo();
  const long target = kCounterFrames - 44100 / 2;
  ASSERT_TRUE(BASS_ChannelSetPosition(s, static_cast<QWORD>(target) * 4));
  EXPECT_EQ(BASS_ChannelGetPosition(s), static_cast<QWORD>(target) * 4);
  NextFile();
  ASSERT_TRUE(BASS_StreamPlay(s, FALSE, 0));
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (BASS_ChannelIsActive(s) != BASS_ACTIVE_STOPPED && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(BASS_ChannelGetPosition(s), BASS_StreamGetLength(s));
  ExpectDeviceLetGo();
  const std::vector<long> after = PlayedFrames(files_.back());
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), target);
  EXPECT_EQ(after.back(), kCounterFrames - 1);
  EXPECT_EQ(FirstBreak(after), -1);
}

// A module paused until the device is let go sounds again when resumed,
// from where it was.
TEST_F(IdleDeviceTest, ModuleResumesAfterTheDeviceWasLetGo) {
  const HMUSIC m = BASS_MusicLoad(FALSE, ModuleFixture().c_str(), 0, 0, BASS_MUSIC_RAMP);
  ASSERT_NE(m, 0u);
  ASSERT_TRUE(BASS_MusicPlay(m));
  std::this_thread::sleep_for(300ms);
  kDeckPause.halt(m);
  const QWORD paused_at = BASS_ChannelGetPosition(m);
  EXPECT_GT(paused_at, 0u);
  ExpectDeviceLetGo();
  EXPECT_EQ(BASS_ChannelGetPosition(m), paused_at);
  NextFile();
  kDeckPause.carry_on(m);
  std::this_thread::sleep_for(300ms);
  const QWORD playing_at = BASS_ChannelGetPosition(m);
  EXPECT_GT(playing_at, paused_at);
  EXPECT_LE(playing_at, paused_at + 44100 * 4);
  BASS_Free();
  const Samples heard = ReadRaw(files_.back());
  EXPECT_NEAR(Frequency(Side(heard, 0, static_cast<std::size_t>(std::max(Onset(heard, 1000), 0L)))), kModuleToneHz, 5);
}

// A device that cannot be opened again fails the call that plays, with the
// device's error, and leaves the channel stopped; the next play opens it.
TEST_F(IdleDeviceTest, DeviceThatFailsToReopenFailsThePlay) {
  const HSTREAM s = BASS_StreamCreateFile(FALSE, CounterWav().c_str(), 0, 0, 0);
  ExpectDeviceLetGo();  // nothing played since the library started
  ::setenv("SDL_DISKAUDIOFILE", (FixtureDir() + "/no-such-folder/out.raw").c_str(), 1);
  EXPECT_FALSE(BASS_StreamPlay(s, FALSE, 0));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_DEVICE});
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_STOPPED});
  EXPECT_TRUE(TasksNamed("SDLAudioP").empty());
  NextFile();
  ASSERT_TRUE(BASS_StreamPlay(s, FALSE, 0)) << BASS_ErrorGetCode();
  std::this_thread::sleep_for(200ms);
  EXPECT_GT(BASS_ChannelGetPosition(s), 0u);
}

}  // namespace
}  // namespace vantrel::bass_test
