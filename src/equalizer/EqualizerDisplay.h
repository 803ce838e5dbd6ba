// The equalizer window's display: the diagram (oscilloscope, band bars,
// spectrum, the "External Visuals" text or the curve of the current
// settings) and the own-format skins' two-channel level meter. Everything
// here draws into bitmaps (the paint boxes' retained canvases) from the
// audio front end's analysis data and the skin state; the window shows the
// result. Each skin format has its own painter; a skin type that is neither
// draws nothing. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "audio/QuillmarkAudioApi.h"
#include "common/SkinState.h"
#include "platform/skinkit/Bitmap.h"
#include "platform/skinkit/ImageList.h"

namespace vantrel {

// EQVisualMode values.
enum EQVisualModeEnum : std::uint8_t {
  vmScope = 0,
  vmBandBars = 1,
  vmSpectrum = 2,
  vmExternalVisuals = 3,
  vmCurve = 4,
};

// What the display draws into and from. The canvases are the paint boxes'
// retained pictures; the lists and the preamp line picture are the skin's.
struct EQDisplaySurfaces {
  Bitmap& diagram;               // EQDiagramImageCanvas
  Bitmap& meter;                 // EQVolLevelCanvas
  const ImageList& diagramList;  // 0 background of curve, text and spectrum, 1 of the oscilloscope
  const ImageList& barsList;     // own format: bar heights 0..17
  const ImageList& meterList;    // own format: levels 0..31
  const Bitmap& preAmpLine;      // one pixel high
};

// --- Painters (each draws its whole picture from data already fetched) ---

void DrawEQScope(Bitmap& canvas, const ImageList& diagramList, const std::array<StereoSample, kSampleFrames>& samples,
                 const std::array<WinColor, 33>& colours);
void DrawWinampEQScope(Bitmap& canvas, const ImageList& diagramList,
                       const std::array<StereoSample, kSampleFrames>& samples, const std::array<WinColor, 9>& colours);

// The largest value of the bins nearest to 1024 * low / 44100 .. 1024 * high / 44100 (halves to even), the last at most 511;
// 0 when the range is empty or holds nothing above 0.
long double GetFFTPeakInRange(const std::array<float, kFFTValues>& data, double low, double high);
// Asks for the spectrum and fills EQBandPeaks: band i covers 0.7 f .. 1.4 f of its centre f, the last band up to
// 22050 Hz.
void CalcEQBandPeaks(QuillmarkAudioApi& audio);

void DrawEQBandBars(Bitmap& canvas, const ImageList& barsList, const std::array<long double, kBandCount>& peaks);
void DrawWinampEQBandBars(Bitmap& canvas, const std::array<long double, kBandCount>& peaks, const SkinState& skin);

void DrawEQSpectrum(Bitmap& canvas, const ImageList& diagramList, const std::array<float, kFFTValues>& fft,
                    const std::array<WinColor, 33>& colours);
void DrawWinampEQSpectrum(Bitmap& canvas, const ImageList& diagramList, const std::array<float, kFFTValues>& fft,
                          const SkinState& skin);

// Meter frames (0..31) of a ChannelLevel: left from the low, right from the high 16 bits.
struct EQMeterFrames {
  int left = 0;
  int right = 0;
  bool operator==(const EQMeterFrames&) const = default;
};
EQMeterFrames EQMeterFramesOf(std::uint32_t channelLevel);
void DrawEQMeterFrames(Bitmap& meter, const ImageList& meterList, EQMeterFrames frames);

// The curve of the preamp and band sliders with the preamp line, on background frame 0.
void DrawEQCurve(Bitmap& canvas, const ImageList& diagramList, const Bitmap& preAmpLine, const SkinState& skin);
// "External Visuals" on background frame 0, placed and sized for the skin format.
void DrawEQExternalVisualsText(Bitmap& canvas, const ImageList& diagramList, std::uint8_t skinType);

// --- What the window's events run ---

// Modes 3 and 4 (the still pictures); nothing in the animated modes 0..2 or for an unknown skin type.
void DrawEQDiagramPicture(const EQDisplaySurfaces& surfaces, const SkinState& skin);

// The mode after a click (4 wraps to 0), and whether the plug-in is started (the new mode is 3) or stopped.
struct EQModeStep {
  std::uint8_t mode;
  bool startPlugin;
};
EQModeStep NextEQVisualMode(std::uint8_t mode);

// Remembers what the last tick drew from, so that a tick whose input equals the last one's neither draws nor
// repaints: a stopped player then costs one analysis request and a compare per tick. Forget() after anything
// else drew into the diagram or changed its pictures.
class EQDisplayTickMemo {
 public:
  void Forget() {
    diagramValid_ = false;
    meterValid_ = false;
  }
  // True when the diagram input equals the remembered one; remembers it either way.
  bool SameDiagramInput(std::uint8_t mode, std::uint8_t skinType, const void* data, std::size_t size);
  bool SameMeterInput(EQMeterFrames frames);

 private:
  static constexpr std::size_t kMaxInput = sizeof(StereoSample) * kSampleFrames;
  static_assert(sizeof(float) * kFFTValues <= kMaxInput);
  bool diagramValid_ = false;
  std::uint8_t mode_ = 0;
  std::uint8_t skinType_ = 0;
  std::size_t size_ = 0;
  std::array<unsigned char, kMaxInput> input_{};
  bool meterValid_ = false;
  EQMeterFrames meter_{};
};

struct EQTickResult {
  bool diagramChanged = false;
  bool meterChanged = false;
};
// One 20 ms tick: the animated mode's painter for the skin format, then, on own-format skins, the level meter
// (asked for only while EQMeterOn is 1).
EQTickResult EQDisplayTick(const EQDisplaySurfaces& surfaces, const SkinState& skin, QuillmarkAudioApi& audio,
                           EQDisplayTickMemo& memo);

// After a tick: whether the timer may rest until something wakes it. The window hidden shows nothing; with
// nothing playing, the analysis stays as it is, so a tick that drew nothing new is followed by more of the same.
bool EQDisplayMayRest(const EQTickResult& drawn, bool windowVisible, const QuillmarkAudioApi& audio);

}  // namespace vantrel
