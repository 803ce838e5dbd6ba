#include "visplugins/SoniqueVisPluginHost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string TestPlugin(const std::string& variant) { return std::string(VIS_TEST_PLUGIN_DIR) + "/" + variant + ".svp"; }
const std::string kDefaultPlugin = std::string(VANTREL_APP_DIR) + "/VisPlugins/default/SoniqueVisTemplates.svp";

// Stands in for the main thread's event queue: tasks the render thread posts
// wait here until the test runs them.
class MainQueue {
 public:
  MainThreadPoster Poster() {
    return [this](std::function<void()> task) {
      {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
      }
      posted_.notify_all();
    };
  }
  bool WaitForTask(std::chrono::milliseconds timeout = 5s) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [&] { return !tasks_.empty(); });
  }
  // Runs the tasks posted so far; false when none came in time.
  bool RunPosted(std::chrono::milliseconds timeout = 5s) {
    if (!WaitForTask(timeout)) return false;
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/vishost-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HostTest : public ::testing::Test {
 protected:
  HostTest() {
    setenv("VANTREL_VIS_TEST_LOG", log_.c_str(), 1);
    analysis_.PositionSeconds = 7;
    analysis_.SampleData[0].left = 0x1234;
    analysis_.FFTData[0] = 0.25f;
  }
  ~HostTest() override { unsetenv("VANTREL_VIS_TEST_LOG"); }

  // A host for the plug-in at pluginPath whose frames are counted in frames_.
  std::unique_ptr<SoniqueVisPluginHost> MakeHost(const std::string& pluginPath = {}) {
    auto host = std::make_unique<SoniqueVisPluginHost>(
        dir_.path() + "/vantrel", [this](VisAnalysis& out) { out = analysis_; }, queue_.Poster());
    host->VisPluginFileName = pluginPath;
    host->SetFrameReadyHandler([this] { ++frames_; });
    return host;
  }
  // Runs posted frames until one reaches the window.
  bool NextFrame() {
    const int before = frames_;
    for (int i = 0; i < 50 && frames_ == before; ++i)
      if (!queue_.RunPosted()) return false;
    return frames_ > before;
  }

  TempDir dir_;
  const std::string log_ = dir_.path() + "/events.log";
  VisAnalysis analysis_;  // immutable while a host runs
  MainQueue queue_;       // declared before the hosts, which post into it
  int frames_ = 0;
};

TEST_F(HostTest, RefusesWhatIsNoUsablePlugin) {
  fs::copy_file(TestPlugin("full"), dir_.path() + "/renamed.so");
  fs::create_directory(dir_.path() + "/folder.svp");
  ASSERT_EQ(mkfifo((dir_.path() + "/pipe.svp").c_str(), 0600), 0);
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"missing file", dir_.path() + "/missing.svp"},
      {"wrong extension", dir_.path() + "/renamed.so"},
      {"folder", dir_.path() + "/folder.svp"},
      {"FIFO (would block the open)", dir_.path() + "/pipe.svp"},
      {"no QueryModule", TestPlugin("no_query")},
      {"null record", TestPlugin("null_record")},
      {"null Render", TestPlugin("null_render")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto host = MakeHost(c.path);
    EXPECT_FALSE(host->StartVisPlugin());
    EXPECT_FALSE(host->IsLoaded());
    EXPECT_FALSE(host->IsThreadRunning());
    EXPECT_EQ(host->LoadedInfo(), nullptr);
    host->StopVisPlugin();
  }
  EXPECT_EQ(ReadFile(log_), "");
}

TEST_F(HostTest, QueryReadsNameVersionAndFlagsWithoutStarting) {
  auto host = MakeHost();
  const struct {
    std::string path;
    std::string name;
    std::uint32_t version;
    std::int32_t flags;
  } cases[] = {
      {TestPlugin("full"), "Test Plug-in", 0x0203u, 3},
      {TestPlugin("clears"), "Test Plug-in", 0x0203u, 7},
      {TestPlugin("no_query"), "", 0, 0},
      {TestPlugin("null_record"), "", 0, 0},
      {dir_.path() + "/missing.svp", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    host->VisPluginQueryFileName = c.path;
    host->QueryVisPluginInfo();
    EXPECT_EQ(host->VisPluginInfoName, c.name);
    EXPECT_EQ(host->VisPluginInfoVersion, c.version);
    EXPECT_EQ(host->VisPluginInfoFlags, c.flags);
  }
  EXPECT_FALSE(host->IsLoaded());
  EXPECT_EQ(ReadFile(log_), "");
}

TEST_F(HostTest, SettingsBesideTheProgramOpenedBeforeInitializeAndSavedBeforeDeinit) {
  auto host = MakeHost(TestPlugin("full"));
  ASSERT_TRUE(host->StartVisPlugin());
  EXPECT_TRUE(host->IsInitialised());
  EXPECT_TRUE(host->IsThreadRunning());
  const std::string ini = dir_.path() + "/vis.ini";
  EXPECT_EQ(ReadFile(log_), "open " + ini + "\ninit\n");
  host->StopVisPlugin();
  EXPECT_EQ(ReadFile(log_), "open " + ini + "\ninit\nsave " + ini + "\ndeinit\n");
  EXPECT_FALSE(host->IsLoaded());
  EXPECT_FALSE(host->IsThreadRunning());
  EXPECT_EQ(host->LoadedInfo(), nullptr);
}

TEST_F(HostTest, PluginWithoutInitializeIsLoadedButNeverRendered) {
  auto host = MakeHost(TestPlugin("no_initialize"));
  ASSERT_TRUE(host->StartVisPlugin());
  EXPECT_TRUE(host->IsLoaded());
  EXPECT_FALSE(host->IsInitialised());
  EXPECT_FALSE(queue_.WaitForTask(200ms));
  host->StopVisPlugin();
  EXPECT_EQ(ReadFile(log_), "");  // neither opened nor saved its settings
}

TEST_F(HostTest, FramesReachTheWindowAtItsSizeWithTheFedData) {
  auto host = MakeHost(TestPlugin("full"));
  host->SetVisNextSize(40, 30);
  ASSERT_TRUE(host->StartVisPlugin());
  ASSERT_TRUE(NextFrame());
  const VisBitmap& bitmap = host->Bitmap();
  ASSERT_EQ(bitmap.Width, 40);
  ASSERT_EQ(bitmap.Height, 30);
  EXPECT_EQ(bitmap.Pixels[0], 7000u);  // MillSec from 7 seconds
  EXPECT_EQ(bitmap.Pixels[1], 0x12u);  // high byte of 0x1234
  EXPECT_EQ(bitmap.Pixels[2], 64u);    // sqrt(0.25) * 127 = 63.5, to even
  EXPECT_EQ(bitmap.Pixels[29 * 40 + 39], 39u | (29u << 12));
  EXPECT_EQ(bitmap.Pixels[10 * 40 + 5], 5u | (10u << 12));

  // A new window size applies between two frames, and stays for the next start.
  host->SetVisNextSize(50, 20);
  ASSERT_TRUE(NextFrame());
  ASSERT_TRUE(NextFrame());
  EXPECT_EQ(host->Bitmap().Width, 50);
  EXPECT_EQ(host->Bitmap().Height, 20);
  EXPECT_EQ(host->Bitmap().Pixels[19 * 50 + 49], 49u | (19u << 12));
  host->StopVisPlugin();
  EXPECT_EQ(host->NextWidth(), 50);
  EXPECT_EQ(host->NextHeight(), 20);
}

TEST_F(HostTest, FramesAreCopiedOnceIntoTheTargetTheWindowGives) {
  // A target of 20 x 10 with rows 24 pixels apart, behind a smaller frame size asked for.
  constexpr std::uint32_t kUntouched = 0xABCDEFu;
  std::vector<std::uint32_t> target(24 * 10, kUntouched);
  auto host = MakeHost(TestPlugin("full"));
  host->SetFrameTarget([&] { return VisFrameTarget{target.data(), 20, 10, 24}; });
  host->SetVisNextSize(30, 8);
  ASSERT_TRUE(host->StartVisPlugin());
  ASSERT_TRUE(NextFrame());
  EXPECT_EQ(target[0], 7000u);
  EXPECT_EQ(target[7 * 24 + 19], 19u | (7u << 12));  // last row and column that fit
  EXPECT_EQ(target[7 * 24 + 20], kUntouched);        // between the rows
  EXPECT_EQ(target[8 * 24], kUntouched);             // below the frame
  EXPECT_TRUE(host->Bitmap().Pixels.empty());        // no second copy
  host->StopVisPlugin();
}

// The plug-in notes when it is asked to render; the frames it was asked for
// in any 2 s (both ends included) must keep to the pace.
TEST_F(HostTest, FramesFollowTheSteadyPace) {
  const struct {
    const char* variant;
    bool idle;
    int most;   // frames in any 2 s
    int least;  // frames seen in 2.5 s, so that the pace is not met by rendering nothing
  } cases[] = {
      {"full", false, 121, 40},
      {"full", true, 21, 5},
      {"declines", false, 121, 40},  // frames it declines keep the pace too
  };
  using Clock = std::chrono::steady_clock;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << (c.idle ? ", idle" : ", playing"));
    // Our own reference keeps the library, and with it the times, past the host's unload.
    void* module = dlopen(TestPlugin(c.variant).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using TimesProc = std::int32_t (*)(std::int64_t*, std::int32_t);
    const auto times = reinterpret_cast<TimesProc>(dlsym(module, "VisTestRenderTimes"));
    ASSERT_NE(times, nullptr);
    const std::int32_t before = times(nullptr, 0);

    auto host = MakeHost(TestPlugin(c.variant));
    host->SetIdleQuery([&] { return c.idle; });
    host->SetVisNextSize(64, 48);
    ASSERT_TRUE(host->StartVisPlugin());
    for (const auto end = Clock::now() + 2500ms; Clock::now() < end;) queue_.RunPosted(20ms);
    host->StopVisPlugin();

    std::vector<std::int64_t> at(4096);
    const std::int32_t calls = std::min<std::int32_t>(times(at.data(), 4096), 4096);
    at.resize(static_cast<std::size_t>(calls));
    at.erase(at.begin(), at.begin() + before);
    EXPECT_GE(static_cast<int>(at.size()), c.least);
    int most = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
      const auto last = std::upper_bound(at.begin(), at.end(), at[i] + 2'000'000'000);
      most = std::max(most, static_cast<int>(last - (at.begin() + static_cast<std::ptrdiff_t>(i))));
    }
    EXPECT_LE(most, c.most);
    dlclose(module);
  }
}

TEST_F(HostTest, AWindowLargerThanTheFixedBufferGetsABufferOfItsSize) {
  auto host = MakeHost(TestPlugin("full"));
  host->SetVisNextSize(2000, 1000);  // 2,000,000 pixels, more than 1,310,720
  ASSERT_TRUE(host->StartVisPlugin());
  ASSERT_TRUE(NextFrame());
  EXPECT_EQ(host->Bitmap().Pixels.back(), 1999u | (999u << 12));
  host->StopVisPlugin();
}

TEST_F(HostTest, HostClearsTheFrameOnlyWhenThePluginAsks) {
  for (const auto& [variant, cleared] : {std::pair{"full", 0u}, std::pair{"clears", 1u}}) {
    SCOPED_TRACE(variant);
    auto host = MakeHost(TestPlugin(variant));
    host->SetVisNextSize(16, 16);
    ASSERT_TRUE(host->StartVisPlugin());
    ASSERT_TRUE(NextFrame());
    ASSERT_TRUE(NextFrame());
    EXPECT_EQ(host->Bitmap().Pixels[3], cleared);
    host->StopVisPlugin();
  }
}

// The render thread waits for the main thread to take each frame; stopping
// must not wait for a hand-off nobody will serve, and a task left in the
// queue must find nothing to paint.
TEST_F(HostTest, StopWithAFramePendingDoesNotDeadlock) {
  auto host = MakeHost(TestPlugin("full"));
  for (int round = 0; round < 200; ++round) {
    ASSERT_TRUE(host->StartVisPlugin());
    if (round % 2 == 1) {
      ASSERT_TRUE(NextFrame());  // a few frames served, then one left pending
    }
    ASSERT_TRUE(queue_.WaitForTask());
    host->StopVisPlugin();
    const int frames = frames_;
    queue_.RunPosted(0ms);
    EXPECT_EQ(frames_, frames);
  }
  // Restarting stops the running plug-in first.
  ASSERT_TRUE(host->StartVisPlugin());
  ASSERT_TRUE(queue_.WaitForTask());
  ASSERT_TRUE(host->StartVisPlugin());
  ASSERT_TRUE(NextFrame());
  host.reset();  // destroyed with a frame pending
  queue_.RunPosted(0ms);
}

TEST_F(HostTest, TheFrameHookMayStopThePlugin) {
  auto host = MakeHost(TestPlugin("full"));
  host->SetFrameReadyHandler([&] {
    ++frames_;
    host->StopVisPlugin();
  });
  ASSERT_TRUE(host->StartVisPlugin());
  ASSERT_TRUE(NextFrame());
  EXPECT_FALSE(host->IsLoaded());
  EXPECT_FALSE(host->IsThreadRunning());
}

TEST(VisFrameData, WaveformAndSpectrumFill) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const struct {
    std::int16_t sample;
    int wave;  // Waveform byte of that sample
    float magnitude;
    int spectrum;  // Spectrum byte of that magnitude
  } cases[] = {
      {-1, -1, 0.25f, 64},          // all bits set stays -1; 63.5 rounds to even
      {0x1234, 0x12, 1.0f, 127},    // full scale
      {0x7FFF, 0x7F, 0.0f, 0},
      {-32768, -128, 4.0f, 254},    // louder than full scale
      {0x00FF, 0, 100.0f, 255},     // kept in the byte, not wrapped
      {-256, -1, -1.0f, 0},         // a magnitude without a root
      {0x0100, 1, kNaN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    VisAnalysis analysis;
    analysis.SampleData[0] = {c.sample, static_cast<std::int16_t>(-c.sample / 2)};
    analysis.FFTData[0] = c.magnitude;
    VisPluginData data{};
    FillVisFrameData(data, VIS_PLUGIN_WANTS_WAVEFORM | VIS_PLUGIN_WANTS_SPECTRUM, analysis, 1.0, 2.0);
    EXPECT_EQ(data.Waveform[0][0], c.wave);
    EXPECT_EQ(data.Waveform[1][0], static_cast<std::int8_t>((-c.sample / 2) >> 8));
    EXPECT_EQ(data.Spectrum[0][0], c.spectrum);
    EXPECT_EQ(data.Spectrum[1][0], c.spectrum);
  }
}

TEST(VisFrameData, StepsPickEveryFrameAndEveryEvenBin) {
  VisAnalysis analysis;
  for (int k = 0; k < kSampleFrames; ++k) analysis.SampleData[k].left = static_cast<std::int16_t>((k % 128) << 8);
  for (int k = 0; k < kFFTValues; ++k) analysis.FFTData[k] = k % 2 == 0 ? 1.0f : 0.0f;
  VisPluginData data{};
  FillVisFrameData(data, 3, analysis, 1.0, 2.0);
  for (int i = 0; i < 512; ++i) ASSERT_EQ(data.Waveform[0][i], i % 128) << i;
  for (int i = 0; i < 256; ++i) ASSERT_EQ(data.Spectrum[0][i], 127) << i;
}

TEST(VisFrameData, FlagsChooseWhatIsFilled) {
  VisAnalysis analysis;
  analysis.SampleData.fill({0x4000, 0x4000});
  analysis.FFTData.fill(1.0f);
  const struct {
    std::int32_t flags;
    int wave;
    int spectrum;
  } cases[] = {{0, 5, 9}, {1, 0x40, 9}, {2, 5, 127}, {3, 0x40, 127}, {4, 5, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    VisPluginData data{};
    std::fill(&data.Waveform[0][0], &data.Waveform[0][0] + 1024, std::int8_t{5});
    std::fill(&data.Spectrum[0][0], &data.Spectrum[0][0] + 512, std::uint8_t{9});
    FillVisFrameData(data, c.flags, analysis, 1.0, 2.0);
    EXPECT_EQ(data.Waveform[1][511], c.wave);
    EXPECT_EQ(data.Spectrum[1][255], c.spectrum);
  }
}

// The default plug-in, as shipped in the app folder.
class DefaultPluginTest : public HostTest {};

TEST_F(DefaultPluginTest, DrawsTheWholeWindowThroughTheHost) {
  for (int k = 0; k < kSampleFrames; ++k)
    analysis_.SampleData[k].left = analysis_.SampleData[k].right =
        static_cast<std::int16_t>(12000 * std::sin(k * 0.1));
  for (int k = 0; k < 64; ++k) analysis_.FFTData[k] = 0.5f;
  auto host = MakeHost(kDefaultPlugin);
  host->VisPluginQueryFileName = kDefaultPlugin;
  host->QueryVisPluginInfo();
  EXPECT_EQ(host->VisPluginInfoName, "Vantrel Nebula");
  host->SetVisNextSize(300, 130);
  ASSERT_TRUE(host->StartVisPlugin());
  ASSERT_TRUE(NextFrame());
  const VisBitmap& bitmap = host->Bitmap();
  ASSERT_EQ(bitmap.Width, 300);
  ASSERT_EQ(bitmap.Height, 130);
  // The scope's lines cross the whole width: every column has a lit pixel.
  for (int x = 0; x < 300; ++x) {
    bool lit = false;
    for (int y = 0; y < 130 && !lit; ++y) lit = (bitmap.Pixels[static_cast<std::size_t>(y) * 300 + x] & 0xFFFFFFu) != 0;
    EXPECT_TRUE(lit) << "column " << x;
  }
  host->StopVisPlugin();
}

TEST(DefaultPlugin, KeepsToWidthAndPitchAtEverySize) {
  void* module = dlopen(kDefaultPlugin.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  const auto query = reinterpret_cast<VisQueryModuleProc>(dlsym(module, "QueryModule"));
  ASSERT_NE(query, nullptr);
  const VisPluginInfo* info = query();
  info->Initialize();
  VisPluginData data{};
  for (int i = 0; i < 512; ++i) data.Waveform[0][i] = data.Waveform[1][i] = static_cast<std::int8_t>(i % 2 ? 127 : -128);
  std::fill(&data.Spectrum[0][0], &data.Spectrum[0][0] + 512, std::uint8_t{127});
  constexpr std::uint32_t kSentinel = 0xFF123456u;
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{7, 200}, std::pair{641, 97}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const std::int32_t pitch = width + 5;
    std::vector<std::uint32_t> video(static_cast<std::size_t>(pitch) * (height + 1), kSentinel);
    ASSERT_EQ(info->Render(video.data(), width, height, pitch, &data), 1);
    for (int y = 0; y <= height; ++y) {
      for (int x = 0; x < pitch; ++x) {
        const bool inside = y < height && x < width;
        ASSERT_EQ(video[static_cast<std::size_t>(y) * pitch + x] == kSentinel, !inside) << x << "," << y;
      }
    }
  }
  std::vector<std::uint32_t> video(16, kSentinel);
  EXPECT_EQ(info->Render(video.data(), 4, 4, 3, &data), 0);  // pitch below the width
  EXPECT_EQ(info->Render(video.data(), 0, 4, 4, &data), 0);
  EXPECT_EQ(video[0], kSentinel);
  info->Deinit();
  dlclose(module);
}

}  // namespace
}  // namespace vantrel
