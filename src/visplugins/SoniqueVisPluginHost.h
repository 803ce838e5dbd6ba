// SoniqueVisPluginHost: runs one visualisation plug-in (VisPluginABI.h) at a
// time. It loads the library after checking its name and kind, runs its
// settings and set-up entries on the main thread, and feeds it the playing
// sound on a render thread of its own; each frame the plug-in draws is
// handed to the main thread, copied once into the frame target (the
// external visuals window's drawing area, or the host's own VisBitmap) and
// announced to the frame-ready hook. Qt-free.
//
// Pace: frames follow a steady clock, at most kVisFramesPerSecond a second,
// and at most kVisIdleFramesPerSecond while the idle query says the picture
// may rest (the player stopped or paused, the window minimised). A frame the
// plug-in declines (Render other than 1) keeps the pace too.
//
// Threads: every public member is for the main thread. The render thread
// only runs RenderVisFrame; it shares the fields marked below. A finished
// frame is handed over by posting a task to the main thread, and the next
// frame is drawn only after that task has run; StopVisPlugin sets the stop
// flag, cancels the pending hand-off and joins, so the main thread never
// waits on a thread that waits on it.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/QuillmarkAudioApi.h"
#include "visplugins/VisPluginABI.h"

namespace vantrel {

// The Part's fixed buffer: 0x500000 bytes of 32-bit pixels. The buffer grows
// beyond it with the window.
inline constexpr std::int64_t kVisVideoBufferPixels = 0x500000 / 4;
inline constexpr double kVisDefaultSpectrumStep = 2.0;
inline constexpr double kVisDefaultWaveformStep = 1.0;

// 50 a second: the display pulse's step (20 ms), so that the window takes
// every frame at a tick it shares with the equalizer's display.
inline constexpr int kVisFramesPerSecond = 50;
inline constexpr int kVisIdleFramesPerSecond = 10;
// Time from one frame to the next, rounded up so that a second never holds more frames than the rate.
inline constexpr std::chrono::nanoseconds VisFrameInterval(int framesPerSecond) {
  return std::chrono::nanoseconds((1'000'000'000 + framesPerSecond - 1) / framesPerSecond);
}
// The same in whole milliseconds, rounded up, for a window's timer.
inline constexpr int VisFrameIntervalMs(int framesPerSecond) { return (1000 + framesPerSecond - 1) / framesPerSecond; }

// What the render thread reads from the sound for one frame. Filled by the
// caller's own analysis path, never the front end's shared buffers.
struct VisAnalysis {
  std::array<float, kFFTValues> FFTData{};
  std::array<StereoSample, kSampleFrames> SampleData{};
  std::int64_t PositionSeconds = 0;
};

// Called on the render thread for every frame; must be thread-safe.
using VisAnalysisFeed = std::function<void(VisAnalysis&)>;
// Runs a task on the main thread later (a queued call in the program).
using MainThreadPoster = std::function<void(std::function<void()>)>;

struct VisBitmap {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint32_t> Pixels;  // Width * Height, rows top-down, 0x00RRGGBB
};

// Pixels a finished frame is copied into: Width x Height, rows top-down,
// Pitch pixels apart. Empty (no pixels) when there is nowhere to copy.
struct VisFrameTarget {
  std::uint32_t* Pixels = nullptr;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int64_t Pitch = 0;
};

// The per-frame record from the analysis data, as the flags ask: the
// waveform (flag 1) as the high bytes of the samples at positions stepped by
// waveformStep, the spectrum (flag 2) as sqrt(magnitude) * 127 at positions
// stepped by spectrumStep. Arrays the flags don't ask for keep their contents.
void FillVisFrameData(VisPluginData& data, std::int32_t flags, const VisAnalysis& analysis,
                      double waveformStep, double spectrumStep);

// The name, version and flags the preferences dialog shows for a plug-in.
struct VisPluginInfoFields {
  std::string Name;
  std::uint32_t Version = 0;
  std::int32_t Flags = 0;
};

class SoniqueVisPluginHost {
 public:
  // exeFileName: the program's own path; "vis.ini" lives beside it.
  SoniqueVisPluginHost(std::string exeFileName, VisAnalysisFeed feed, MainThreadPoster poster);
  ~SoniqueVisPluginHost();
  SoniqueVisPluginHost(const SoniqueVisPluginHost&) = delete;
  SoniqueVisPluginHost& operator=(const SoniqueVisPluginHost&) = delete;

  // Stops what runs, then loads VisPluginFileName, initialises it and starts
  // the render thread. False when the plug-in cannot be loaded.
  bool StartVisPlugin();
  void StopVisPlugin();

  // VisPluginInfoName, VisPluginInfoVersion, VisPluginInfoFlags of the
  // library VisPluginQueryFileName ("", 0, 0 when it is not a plug-in).
  void QueryVisPluginInfo();

  // The window's new drawing-area size: taken between two frames while the
  // plug-in runs, at the next start otherwise. Sizes below 1 become 1.
  void SetVisNextSize(std::int32_t width, std::int32_t height);

  // Where each frame goes, asked for on the main thread at every frame: the
  // window's drawing area, so that a frame is copied once on its way to the
  // screen. Without one (or when it gives no pixels) frames are copied into
  // VisBitmap.
  void SetFrameTarget(std::function<VisFrameTarget()> target) { frameTarget_ = std::move(target); }
  // Called on the main thread once a frame is in its target; may stop the plug-in.
  void SetFrameReadyHandler(std::function<void()> handler) { frameReady_ = std::move(handler); }
  // Asked on the main thread at the start and with every frame: true while
  // frames may come at the idle rate.
  void SetIdleQuery(std::function<bool()> idle) { idleQuery_ = std::move(idle); }
  // The answer of the idle query may have changed (the window was minimised
  // or restored): the next frame follows the new pace.
  void VisPaceChanged();

  std::string VisSettingsFileName() const;
  bool IsLoaded() const { return VisPluginModule != nullptr; }
  bool IsInitialised() const { return VisPluginInitialised != 0; }
  bool IsThreadRunning() const { return VisThreadRunning.load(); }
  const VisPluginInfo* LoadedInfo() const { return LoadedVisPluginInfo; }
  const VisBitmap& Bitmap() const { return VisBitmap_; }
  std::int32_t NextWidth() const { return VisNextWidth; }
  std::int32_t NextHeight() const { return VisNextHeight; }

  // main thread only
  std::string VisPluginFileName;
  std::string VisPluginQueryFileName;
  std::string VisPluginInfoName;
  std::uint32_t VisPluginInfoVersion = 0;
  std::int32_t VisPluginInfoFlags = 0;

 private:
  struct HandOff;

  bool LoadVisPlugin();
  bool InitVisPlugin();
  void UnloadVisPlugin();
  void SetVisRenderSize(std::int32_t width, std::int32_t height, std::int32_t pitch);
  void RenderLoop();
  void RenderVisFrame();
  void PaintVisVideo();
  // Grows VisVideoBuffer to hold the render size.
  void FitVisVideoBuffer();
  bool AskIdle() const { return idleQuery_ && idleQuery_(); }
  // Render thread: waits until the frame after the one at `last` is due. False once asked to stop.
  bool WaitForNextFrame(std::chrono::steady_clock::time_point& last, bool first);

  // immutable
  const std::string exeFileName_;
  const VisAnalysisFeed feed_;
  const MainThreadPoster poster_;

  // main thread only
  void* VisPluginModule = nullptr;
  std::uint8_t VisPluginInitialised = 0;
  std::int32_t VisNextWidth = 256;
  std::int32_t VisNextHeight = 256;
  std::uint8_t VisResizePending = 0;
  VisBitmap VisBitmap_;
  std::thread VisPluginThread;
  std::function<VisFrameTarget()> frameTarget_;
  std::function<void()> frameReady_;
  std::function<bool()> idleQuery_;

  // Written by the main thread only while no render thread runs or while it
  // waits in the hand-off; read by the render thread.
  const VisPluginInfo* LoadedVisPluginInfo = nullptr;
  double VisSpectrumStep = kVisDefaultSpectrumStep;
  double VisWaveformStep = kVisDefaultWaveformStep;
  std::vector<std::uint32_t> VisVideoBuffer;
  std::int32_t VisRenderWidth = 0, VisRenderHeight = 0, VisRenderPitch = 0;

  // render thread only
  VisPluginData VisFrameData{};
  VisAnalysis analysis_;

  // shared
  std::atomic<bool> VisThreadRunning{false};
  std::shared_ptr<HandOff> handOff_;  // the pointer itself: main thread only
};

}  // namespace vantrel
