#include "visplugins/SoniqueVisPluginHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/Paths.h"

namespace vantrel {

namespace {

// Loading runs the library's code, so only a regular ".svp" file is opened
// (a FIFO or device would block or worse). The module and its QueryModule,
// or nothing (the library freed again).
struct OpenedLibrary {
  void* module = nullptr;
  VisQueryModuleProc query = nullptr;
};

OpenedLibrary OpenVisLibrary(const std::string& path) {
  if (!EqualNoCase(ExtensionPart(path), ".svp")) return {};
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return {};
  auto query = reinterpret_cast<VisQueryModuleProc>(dlsym(module, "QueryModule"));
  if (query == nullptr) {
    dlclose(module);
    return {};
  }
  return {module, query};
}

// Index of the source element at position p, kept inside the array.
std::size_t StepIndex(double p, std::size_t size) {
  const double k = std::nearbyint(p);
  if (!(k > 0.0)) return 0;
  return std::min(static_cast<std::size_t>(k), size - 1);
}

std::uint8_t SpectrumByte(float magnitude) {
  // A magnitude above 1 would wrap in a byte and show a loud band as a quiet
  // one; a negative or NaN one has no root.
  const double v = std::nearbyint(std::sqrt(static_cast<double>(magnitude)) * 127.0);
  if (!(v > 0.0)) return 0;
  return static_cast<std::uint8_t>(std::min(v, 255.0));
}

}  // namespace

void FillVisFrameData(VisPluginData& data, std::int32_t flags, const VisAnalysis& analysis, double waveformStep,
                      double spectrumStep) {
  if ((flags & VIS_PLUGIN_WANTS_WAVEFORM) != 0) {
    double p = 0.0;
    for (int i = 0; i < 512; ++i) {
      const StereoSample& frame = analysis.SampleData[StepIndex(p, analysis.SampleData.size())];
      data.Waveform[0][i] = static_cast<std::int8_t>(frame.left >> 8);
      data.Waveform[1][i] = static_cast<std::int8_t>(frame.right >> 8);
      p += waveformStep;
    }
  }
  if ((flags & VIS_PLUGIN_WANTS_SPECTRUM) != 0) {
    double p = 0.0;
    for (int i = 0; i < 256; ++i) {
      const std::uint8_t v = SpectrumByte(analysis.FFTData[StepIndex(p, analysis.FFTData.size())]);
      data.Spectrum[0][i] = v;
      data.Spectrum[1][i] = v;
      p += spectrumStep;
    }
  }
}

// The render thread's side of a finished frame and the stop request. A task
// posted for a frame holds only a weak reference, so one that runs after the
// stop (or after the host is gone) finds nothing to paint.
struct SoniqueVisPluginHost::HandOff {
  explicit HandOff(SoniqueVisPluginHost& owner) : host(owner) {}
  SoniqueVisPluginHost& host;  // immutable
  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;          // protected by mutex
  bool framePending = false;  // protected by mutex: the render thread waits while it is set
  bool idle = false;          // protected by mutex: frames come at the idle rate
  // protected by mutex: the render thread's next frame is due and waits for the hand-off to end (only then is
  // it worth waking; otherwise it sleeps on until the frame is due)
  bool renderWaiting = false;
};

SoniqueVisPluginHost::SoniqueVisPluginHost(std::string exeFileName, VisAnalysisFeed feed, MainThreadPoster poster)
    : exeFileName_(std::move(exeFileName)), feed_(std::move(feed)), poster_(std::move(poster)) {}

SoniqueVisPluginHost::~SoniqueVisPluginHost() { StopVisPlugin(); }

std::string SoniqueVisPluginHost::VisSettingsFileName() const { return FolderPart(exeFileName_) + "vis.ini"; }

bool SoniqueVisPluginHost::LoadVisPlugin() {
  if (VisPluginModule != nullptr) UnloadVisPlugin();
  const OpenedLibrary library = OpenVisLibrary(VisPluginFileName);
  if (library.module == nullptr) return false;
  const VisPluginInfo* info = library.query();
  if (info == nullptr || info->Render == nullptr) {
    dlclose(library.module);
    return false;
  }
  VisPluginModule = library.module;
  LoadedVisPluginInfo = info;
  VisSpectrumStep = kVisDefaultSpectrumStep;
  VisWaveformStep = kVisDefaultWaveformStep;
  return true;
}

bool SoniqueVisPluginHost::InitVisPlugin() {
  if (LoadedVisPluginInfo == nullptr || LoadedVisPluginInfo->Initialize == nullptr) return false;
  if (VisPluginInitialised != 0) return true;
  const std::string settings = VisSettingsFileName();
  if (LoadedVisPluginInfo->OpenSettings != nullptr) LoadedVisPluginInfo->OpenSettings(settings.c_str());
  LoadedVisPluginInfo->Initialize();
  VisPluginInitialised = 1;
  return true;
}

void SoniqueVisPluginHost::UnloadVisPlugin() {
  if (VisPluginModule == nullptr) return;
  if (VisPluginInitialised != 0) {
    const std::string settings = VisSettingsFileName();
    if (LoadedVisPluginInfo->SaveSettings != nullptr) LoadedVisPluginInfo->SaveSettings(settings.c_str());
    if (LoadedVisPluginInfo->Deinit != nullptr) LoadedVisPluginInfo->Deinit();
  }
  dlclose(VisPluginModule);
  VisPluginInitialised = 0;
  VisPluginModule = nullptr;
  LoadedVisPluginInfo = nullptr;
}

void SoniqueVisPluginHost::QueryVisPluginInfo() {
  VisPluginInfoName.clear();
  VisPluginInfoVersion = 0;
  VisPluginInfoFlags = 0;
  const OpenedLibrary library = OpenVisLibrary(VisPluginQueryFileName);
  if (library.module == nullptr) return;
  if (const VisPluginInfo* info = library.query(); info != nullptr) {
    if (info->PluginName != nullptr) VisPluginInfoName = info->PluginName;
    VisPluginInfoVersion = info->Version;
    VisPluginInfoFlags = info->Flags;
  }
  dlclose(library.module);
}

void SoniqueVisPluginHost::SetVisRenderSize(std::int32_t width, std::int32_t height, std::int32_t pitch) {
  VisRenderWidth = width;
  VisRenderHeight = height;
  VisRenderPitch = pitch;
}

void SoniqueVisPluginHost::FitVisVideoBuffer() {
  const std::int64_t needed = std::max<std::int64_t>(
      kVisVideoBufferPixels, std::int64_t{VisRenderPitch} * std::int64_t{VisRenderHeight});
  if (static_cast<std::int64_t>(VisVideoBuffer.size()) < needed)
    VisVideoBuffer.resize(static_cast<std::size_t>(needed), 0);
}

void SoniqueVisPluginHost::SetVisNextSize(std::int32_t width, std::int32_t height) {
  VisNextWidth = std::max(width, 1);
  VisNextHeight = std::max(height, 1);
  if (VisThreadRunning.load()) VisResizePending = 1;
}

bool SoniqueVisPluginHost::StartVisPlugin() {
  StopVisPlugin();
  VisVideoBuffer.assign(static_cast<std::size_t>(kVisVideoBufferPixels), 0);
  if (!LoadVisPlugin()) {
    VisVideoBuffer = {};
    return false;
  }
  const bool initialised = InitVisPlugin();
  // The bitmap and the render size are set before the thread starts, so the
  // first frame is drawn at the size it is shown at.
  VisBitmap_.Width = VisNextWidth;
  VisBitmap_.Height = VisNextHeight;
  VisBitmap_.Pixels.clear();
  SetVisRenderSize(VisNextWidth, VisNextHeight, VisNextWidth);
  FitVisVideoBuffer();
  handOff_ = std::make_shared<HandOff>(*this);
  handOff_->idle = AskIdle();
  VisThreadRunning.store(true);
  VisPluginThread = std::thread([this, initialised] {
    // A plug-in that was not initialised renders nothing.
    if (initialised) RenderLoop();
  });
  return true;
}

void SoniqueVisPluginHost::StopVisPlugin() {
  if (VisPluginThread.joinable()) {
    {
      std::lock_guard lock(handOff_->mutex);
      handOff_->stop = true;
      handOff_->framePending = false;
    }
    handOff_->changed.notify_all();
    VisPluginThread.join();
  }
  handOff_.reset();
  // A size asked for after the last frame is kept for the next start.
  if (VisBitmap_.Width > 0 && VisResizePending == 0) {
    VisNextWidth = VisBitmap_.Width;
    VisNextHeight = VisBitmap_.Height;
  }
  VisResizePending = 0;
  VisBitmap_ = {};
  VisVideoBuffer = {};
  UnloadVisPlugin();
  VisThreadRunning.store(false);
}

void SoniqueVisPluginHost::VisPaceChanged() {
  if (!handOff_) return;
  const bool idle = AskIdle();
  {
    std::lock_guard lock(handOff_->mutex);
    handOff_->idle = idle;
  }
  handOff_->changed.notify_all();
}

bool SoniqueVisPluginHost::WaitForNextFrame(std::chrono::steady_clock::time_point& last, bool first) {
  using Clock = std::chrono::steady_clock;
  HandOff& handOff = *handOff_;
  std::unique_lock lock(handOff.mutex);
  if (first) {
    last = Clock::now();
    return !handOff.stop;
  }
  // The pace may change while this thread waits (a minimised window restored): the wait starts over with it.
  // The frame handed over last must have been taken before the next one is drawn into the same buffer.
  bool waited = false;
  for (;;) {
    if (handOff.stop) return false;
    const Clock::duration interval =
        VisFrameInterval(handOff.idle ? kVisIdleFramesPerSecond : kVisFramesPerSecond);
    const Clock::time_point due = last + interval;
    const Clock::time_point now = Clock::now();
    if (now >= due && handOff.framePending) {
      // The main thread has not taken the last frame yet: the buffer is still its.
      handOff.renderWaiting = true;
      handOff.changed.wait(lock, [&] { return !handOff.framePending || handOff.stop; });
      handOff.renderWaiting = false;
      waited = true;
      continue;
    }
    if (now >= due) {
      // A wake-up a little late keeps the cadence; one later than half a frame (a slow frame, a busy
      // machine) starts a new one, so that frames never bunch up to catch up. So does a frame that waited
      // for the main thread to take the last one: the main thread takes frames on a clock of its own, and
      // a cadence just ahead of it would wait for it at every frame.
      last = !waited && now - due < interval / 2 ? due : now;
      return true;
    }
    handOff.changed.wait_until(lock, due);
  }
}

void SoniqueVisPluginHost::RenderLoop() {
  std::chrono::steady_clock::time_point last;
  for (bool first = true; WaitForNextFrame(last, first); first = false) RenderVisFrame();
}

void SoniqueVisPluginHost::RenderVisFrame() {
  HandOff& handOff = *handOff_;
  const VisPluginInfo& info = *LoadedVisPluginInfo;
  feed_(analysis_);
  VisFrameData.MillSec = static_cast<std::uint32_t>(analysis_.PositionSeconds * 1000);
  FillVisFrameData(VisFrameData, info.Flags, analysis_, VisWaveformStep, VisSpectrumStep);

  // The buffer and the size change only while a frame is handed over, and no frame is drawn meanwhile.
  if ((info.Flags & VIS_PLUGIN_HOST_CLEARS) != 0) {
    for (std::int32_t y = 0; y < VisRenderHeight; ++y) {
      auto row = VisVideoBuffer.begin() + std::int64_t{y} * VisRenderPitch;
      std::fill(row, row + VisRenderWidth, 0u);
    }
  }
  if (info.Render(VisVideoBuffer.data(), VisRenderWidth, VisRenderHeight, VisRenderPitch, &VisFrameData) != 1)
    return;

  {
    std::lock_guard lock(handOff.mutex);
    if (handOff.stop) return;
    handOff.framePending = true;
  }
  poster_([weak = std::weak_ptr<HandOff>(handOff_)] {
    const std::shared_ptr<HandOff> target = weak.lock();
    if (!target) return;
    {
      std::lock_guard lock(target->mutex);
      if (!target->framePending || target->stop) return;
    }
    target->host.PaintVisVideo();
  });
}

void SoniqueVisPluginHost::PaintVisVideo() {
  const std::shared_ptr<HandOff> handOff = handOff_;
  VisFrameTarget target = frameTarget_ ? frameTarget_() : VisFrameTarget{};
  if (target.Pixels == nullptr) {
    VisBitmap_.Pixels.resize(static_cast<std::size_t>(std::int64_t{VisBitmap_.Width} * VisBitmap_.Height));
    target = {VisBitmap_.Pixels.data(), VisBitmap_.Width, VisBitmap_.Height, VisBitmap_.Width};
  }
  // The target may be smaller than the frame (a window shrunk since): what lies outside is cut off.
  const std::int32_t width = std::min({VisRenderWidth, VisBitmap_.Width, target.Width});
  const std::int32_t height = std::min({VisRenderHeight, VisBitmap_.Height, target.Height});
  for (std::int32_t y = 0; y < height; ++y) {
    const auto source = VisVideoBuffer.begin() + std::int64_t{y} * VisRenderPitch;
    std::copy(source, source + width, target.Pixels + std::int64_t{y} * target.Pitch);
  }
  if (frameReady_) frameReady_();
  // The hook may have stopped the plug-in.
  if (handOff_ != handOff) return;
  const bool idle = AskIdle();
  if (VisResizePending != 0) {
    VisBitmap_.Width = VisNextWidth;
    VisBitmap_.Height = VisNextHeight;
    // The host's own pixels are made at the next frame, and only when no target takes it.
    VisBitmap_.Pixels.clear();
    SetVisRenderSize(VisBitmap_.Width, VisBitmap_.Height, VisBitmap_.Width);
    FitVisVideoBuffer();
    VisResizePending = 0;
  }
  bool wake = false;
  {
    std::lock_guard lock(handOff->mutex);
    handOff->framePending = false;
    wake = handOff->renderWaiting || handOff->idle != idle;
    handOff->idle = idle;
  }
  if (wake) handOff->changed.notify_all();
}

}  // namespace vantrel
