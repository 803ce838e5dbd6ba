/*
 * Draws the equalizer window's display in its several modes, for two skin types, together with the
 * level meter. On each tick EQDisplayTick fetches fresh audio data, asks the memo whether that
 * input differs from the last, and paints only then. The still pictures, curve and text, are drawn
 * by DrawEQDiagramPicture and left alone by the tick. The result of a tick tells the caller which
 * surfaces to show again, and EQDisplayMayRest uses it to decide whether ticking may pause.
 */
#include "equalizer/EqualizerDisplay.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/VisDrawing.h"

namespace vantrel {

namespace {

constexpr int kBackgroundFrame = 0;
constexpr int kScopeBackgroundFrame = 1;
constexpr int kWinampBarLines = 16;
constexpr int kOwnBarFrames = 17;

// sqrt(value) * scale to the nearest integer, halves to even. Magnitudes are never negative, but a NaN or a negative value from a
// back end draws as 0, and a huge one is held far below int's range (the painters cap it further).
int ScaledHeight(double value, double scale) {
  // Written as a negated comparison because every comparison with a NaN is false.
  if (!(value > 0.0)) return 0;
  // The square root lifts quiet values: 0.25 at scale 16 gives 8, half the height and not a
  // quarter.
  const double height = std::nearbyint(std::sqrt(value) * scale);
  // The limit comes before the cast, since converting a double outside int's range is undefined.
  return static_cast<int>(std::min(height, 1.0e6));
}

// The nearest index in a 1024-point transform at 44100 Hz, about 43 Hz apart: 1000 Hz gives 23.2,
// so 23.
int Bin(double frequency) { return static_cast<int>(std::nearbyint(1024.0 * frequency / 44100.0)); }

// V / M of a slider record; a skin cannot make Max zero, but the record is plain data.
double SliderFraction(const SliderRecord& slider) {
  if (slider.Max == 0) return 0.0;
  return static_cast<double>(slider.Value) / slider.Max;
}

// Plots the left channel from x = 2 and the right one from rightX. Points times step is the
// stretch of samples covered: 64 * 8.0 and 50 * 10.24 both make 512 frames.
template <std::size_t N>
void DrawScopePoints(Bitmap& canvas, const ImageList& diagramList, const std::array<StereoSample, kSampleFrames>& samples,
                     const std::array<WinColor, N>& colours, int points, double step, int divisor, int rightX) {
  // Painting the background frame first wipes the previous trace.
  diagramList.Draw(canvas, 0, 0, kScopeBackgroundFrame);
  const int mid = canvas.Height() / 2 - 1;
  // Moves the signed height into the table, so that silence takes the middle entry: 16 of 33, or 4
  // of 9.
  const int offset = static_cast<int>(N) / 2;
  double position = 0.0;
  for (int i = 0; i < points; ++i, position += step) {
    const int frame = std::clamp(static_cast<int>(std::nearbyint(position)), 0, kSampleFrames - 1);
    // Division truncates towards zero, so with divisor 2048 the samples from -2047 to 2047 all lie
    // on the middle line.
    const int left = samples[frame].left / divisor;
    const int right = samples[frame].right / divisor;
    canvas.SetPixel(i + 2, mid - left, colours[left + offset]);
    canvas.SetPixel(i + rightX, mid - right, colours[right + offset]);
  }
}

}  // namespace

// --- Oscilloscope ---

void DrawEQScope(Bitmap& canvas, const ImageList& diagramList, const std::array<StereoSample, kSampleFrames>& samples,
                 const std::array<WinColor, 33>& colours) {
  // s div 2048 is -16..15: entries 0..31 of the table.
  DrawScopePoints(canvas, diagramList, samples, colours, 64, 8.0, 2048, 90);
}

void DrawWinampEQScope(Bitmap& canvas, const ImageList& diagramList,
                       const std::array<StereoSample, kSampleFrames>& samples, const std::array<WinColor, 9>& colours) {
  // s div 8192 is -4..3: entries 0..7 of the table.
  DrawScopePoints(canvas, diagramList, samples, colours, 50, 10.24, 8192, 62);
}

// --- Band peaks and bars ---

long double GetFFTPeakInRange(const std::array<float, kFFTValues>& data, double low, double high) {
  const std::array<float, kFFTValues> values = data;  // the render thread may refill the buffer meanwhile
  // Both ends are included and held inside the array. A range that ends up empty leaves the peak
  // at 0.
  const int first = std::max(Bin(low), 0);
  const int last = std::min(Bin(high), kFFTValues - 1);
  long double peak = 0;
  for (int b = first; b <= last; ++b)
    if (values[b] > peak) peak = values[b];
  return peak;
}

// Refreshes FFTData before taking the peaks, so callers find both up to date afterwards.
void CalcEQBandPeaks(QuillmarkAudioApi& audio) {
  audio.APIGetFFTData();
  for (int i = 0; i < kBandCount; ++i) {
    const double centre = audio.EQBandFrequencies[i];
    // Each band reaches from 0.7 to 1.4 times its centre, one octave; the last is extended to
    // 22050 Hz, half the sample rate. A centre of 1000 Hz covers 700..1400 Hz, which is bins 16 to
    // 33.
    const double high = i == kBandCount - 1 ? 22050.0 : 1.4 * centre;
    audio.EQBandPeaks[i] = GetFFTPeakInRange(audio.FFTData, 0.7 * centre, high);
  }
}

// The height serves as the frame number in barsList: a peak of 0.25 gives 0.5 * 17 = 8.5, rounded
// to the even frame 8.
void DrawEQBandBars(Bitmap& canvas, const ImageList& barsList, const std::array<long double, kBandCount>& peaks) {
  // No background: the bars cover the area but for its border. A height beyond the last frame names none and
  // draws nothing.
  for (int i = 0; i < kBandCount; ++i)
    barsList.Draw(canvas, 3 + 15 * i, 2, ScaledHeight(static_cast<double>(peaks[i]), kOwnBarFrames));
}

void DrawWinampEQBandBars(Bitmap& canvas, const std::array<long double, kBandCount>& peaks, const SkinState& skin) {
  const int bottom = canvas.Height() - 1;
  for (int i = 0; i < kBandCount; ++i) {
    // The colour table has 16 entries, one for each line, so a louder peak is cut to 16.
    const int height = std::min(ScaledHeight(static_cast<double>(peaks[i]), kWinampBarLines), kWinampBarLines);
    // Bars are 10 wide and 11 apart, which leaves a gap of one pixel. The background of all 16
    // lines is drawn each time and covers the previous, perhaps taller, bar.
    DrawSpectrumBar(canvas, 2 + 11 * i, bottom, height, kWinampBarLines, 10, 1, true, skin.VisBackgroundColor,
                    skin.VisDotsColor, skin.VisSpectrumColors);
  }
}

// --- Spectrum ---

namespace {

constexpr int kSpectrumColumns = 128;

// Hands every fourth transform value to draw, from bin 0 for column 0 to bin 508 for column 127;
// the values between are not looked at.
template <typename DrawColumn>
void ForEachSpectrumColumn(const std::array<float, kFFTValues>& fft, DrawColumn draw) {
  double position = 0.0;
  for (int i = 0; i < kSpectrumColumns; ++i, position += 4.0) {
    const int bin = std::clamp(static_cast<int>(std::nearbyint(position)), 0, kFFTValues - 1);
    draw(i, fft[bin]);
  }
}

}  // namespace

void DrawEQSpectrum(Bitmap& canvas, const ImageList& diagramList, const std::array<float, kFFTValues>& fft,
                    const std::array<WinColor, 33>& colours) {
  diagramList.Draw(canvas, 0, 0, kBackgroundFrame);
  const int bottom = canvas.Height() - 4;
  ForEachSpectrumColumn(fft, [&](int i, float value) {
    // No limit is needed here, as DrawColorColumn stops at 32 itself. A height of 0 still sets the
    // one pixel at the bottom.
    DrawColorColumn(ScaledHeight(value, 32), 14 + i, bottom, colours, canvas);
  });
}

void DrawWinampEQSpectrum(Bitmap& canvas, const ImageList& diagramList, const std::array<float, kFFTValues>& fft,
                          const SkinState& skin) {
  diagramList.Draw(canvas, 0, 0, kBackgroundFrame);
  const int bottom = canvas.Height() - 1;
  ForEachSpectrumColumn(fft, [&](int i, float value) {
    const int height = std::min(ScaledHeight(value, kWinampBarLines), kWinampBarLines);
    // Drawn without the bar's own background, because the frame painted above has already cleared
    // the canvas.
    DrawSpectrumBar(canvas, i, bottom, height, kWinampBarLines, 1, 1, false, skin.VisBackgroundColor,
                    skin.VisDotsColor, skin.VisSpectrumColors);
  });
}

// --- Level meter ---

EQMeterFrames EQMeterFramesOf(std::uint32_t channelLevel) {
  const int left = static_cast<int>(channelLevel & 0xFFFFu);
  const int right = static_cast<int>(channelLevel >> 16);
  // Multiplied before dividing, so that small levels are not lost: 64 gives 15 and 128 gives 31.
  // Even 65535 * 31 fits an int.
  return {left * 31 / 128, right * 31 / 128};
}

void DrawEQMeterFrames(Bitmap& meter, const ImageList& meterList, EQMeterFrames frames) {
  meterList.Draw(meter, 0, 0, frames.left);
  meterList.Draw(meter, 17, 0, frames.right);
}

// --- Curve and text ---

void DrawEQCurve(Bitmap& canvas, const ImageList& diagramList, const Bitmap& preAmpLine, const SkinState& skin) {
  diagramList.Draw(canvas, 0, 0, kBackgroundFrame);
  const int bottom = canvas.Height() - 1;
  // A height counted upwards from the bottom row: a slider at 50 of 100 over a bottom of 46 gives
  // 23.
  const auto scaled = [bottom](const SliderRecord& slider) {
    return static_cast<int>(std::nearbyint(SliderFraction(slider) * bottom));
  };
  // Copied before the curve is drawn, so the curve lies over the preamp line.
  canvas.CopyRect(skin.EQPreAmpLineX, bottom - scaled(skin.EQPreAmpSlider), preAmpLine, 0, 0, preAmpLine.Width(),
                  preAmpLine.Height());

  // Band points 3i, and a quarter and a half of the way to the next one between them.
  constexpr int kPoints = 3 * (kBandCount - 1) + 1;
  std::array<QPoint, kPoints> points;
  for (int i = 0; i < kBandCount; ++i) points[3 * i] = QPoint(skin.EQCurveBandSpacing * i, scaled(skin.EQBandSliders[i]));
  const auto between = [](int a, int b, int t) { return static_cast<int>(std::nearbyint(a + t * (b - a) / 4.0)); };
  for (int i = 0; i < kBandCount - 1; ++i) {
    const QPoint p0 = points[3 * i], p1 = points[3 * i + 3];
    for (int t = 1; t <= 2; ++t) points[3 * i + t] = QPoint(between(p0.x(), p1.x(), t), between(p0.y(), p1.y(), t));
  }
  // Until here y counts upwards; this turns it into canvas rows and adds the left margin.
  for (QPoint& p : points) p = QPoint(p.x() + skin.EQCurveLeft, bottom - p.y());

  // Both control points of each segment lie on the line between its band points, so each Bezier segment is that
  // straight line; drawn as lines, every band point is set (a stroked path can skip the vertex of a sharp bend).
  QPainter painter(&canvas.Image());
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Width 0 is Qt's cosmetic pen, one pixel wide whatever the scaling.
  painter.setPen(QPen(QColor::fromRgb(WinColorToQRgb(MakeWinColor(255, 0, 0))), 0));
  for (int i = 0; i < kBandCount - 1; ++i) painter.drawLine(points[3 * i], points[3 * i + 3]);
}

void DrawEQExternalVisualsText(Bitmap& canvas, const ImageList& diagramList, std::uint8_t skinType) {
  diagramList.Draw(canvas, 0, 0, kBackgroundFrame);
  const bool winamp = skinType == stWinampSkin;
  // Has to be read after the frame is painted and before the text is. The opaque background mode
  // below fills the text's cells with this colour.
  const WinColor background = canvas.Pixel(canvas.Width() / 2, canvas.Height() / 2);
  QPainter painter(&canvas.Image());
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSize(winamp ? 10 : 12);
  font.setStyleStrategy(QFont::NoAntialias);  // the window's font is a bitmap font: no blended edges
  painter.setFont(font);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(QColor::fromRgb(WinColorToQRgb(background)));
  painter.setPen(QColor::fromRgb(WinColorToQRgb(MakeWinColor(0, 0, 255))));
  const QPoint at = winamp ? QPoint(9, 1) : QPoint(21, 8);
  painter.drawText(QRect(at, QSize(canvas.Width(), canvas.Height())), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("External Visuals"));
}

// Covers only the modes that do not move with the sound; in any other mode the canvas is left as
// it is.
void DrawEQDiagramPicture(const EQDisplaySurfaces& surfaces, const SkinState& skin) {
  if (skin.CurrentSkinType != stOwnSkin && skin.CurrentSkinType != stWinampSkin) return;
  if (skin.EQVisualMode == vmExternalVisuals)
    DrawEQExternalVisualsText(surfaces.diagram, surfaces.diagramList, skin.CurrentSkinType);
  else if (skin.EQVisualMode == vmCurve)
    DrawEQCurve(surfaces.diagram, surfaces.diagramList, surfaces.preAmpLine, skin);
}

EQModeStep NextEQVisualMode(std::uint8_t mode) {
  // A mode at or beyond vmCurve starts again at vmScope, so an out-of-range number also finds its
  // way back.
  const std::uint8_t next = mode >= vmCurve ? vmScope : static_cast<std::uint8_t>(mode + 1);
  return {next, next == vmExternalVisuals};
}

// --- Tick ---

bool EQDisplayTickMemo::SameDiagramInput(std::uint8_t mode, std::uint8_t skinType, const void* data, std::size_t size) {
  // Keeps the copy inside the fixed buffer; bytes past kMaxInput are neither compared nor stored.
  size = std::min(size, kMaxInput);
  const bool same = diagramValid_ && mode == mode_ && skinType == skinType_ && size == size_ &&
                    std::memcmp(input_.data(), data, size) == 0;
  diagramValid_ = true;
  mode_ = mode;
  skinType_ = skinType;
  size_ = size;
  std::memcpy(input_.data(), data, size);
  return same;
}

bool EQDisplayTickMemo::SameMeterInput(EQMeterFrames frames) {
  const bool same = meterValid_ && frames == meter_;
  meterValid_ = true;
  meter_ = frames;
  return same;
}

EQTickResult EQDisplayTick(const EQDisplaySurfaces& surfaces, const SkinState& skin, QuillmarkAudioApi& audio,
                           EQDisplayTickMemo& memo) {
  EQTickResult result;
  const std::uint8_t type = skin.CurrentSkinType;
  // For any other skin type nothing is fetched or drawn, and both changed flags stay as
  // constructed.
  if (type != stOwnSkin && type != stWinampSkin) return result;
  const bool winamp = type == stWinampSkin;
  Bitmap& canvas = surfaces.diagram;
  const std::uint8_t mode = skin.EQVisualMode;

  if (mode == vmScope) {
    audio.APIGetSampleData();
    if (!memo.SameDiagramInput(mode, type, audio.SampleData.data(), sizeof(audio.SampleData))) {
      if (winamp)
        DrawWinampEQScope(canvas, surfaces.diagramList, audio.SampleData, skin.VisScopeColors);
      else
        DrawEQScope(canvas, surfaces.diagramList, audio.SampleData, skin.EQScopeColors);
      result.diagramChanged = true;
    }
  } else if (mode == vmBandBars) {
    // Comes before the comparison because it is what refreshes FFTData. The comparison uses that
    // data and not the peaks, which are derived from it.
    CalcEQBandPeaks(audio);
    if (!memo.SameDiagramInput(mode, type, audio.FFTData.data(), sizeof(audio.FFTData))) {
      if (winamp)
        DrawWinampEQBandBars(canvas, audio.EQBandPeaks, skin);
      else
        DrawEQBandBars(canvas, surfaces.barsList, audio.EQBandPeaks);
      result.diagramChanged = true;
    }
  } else if (mode == vmSpectrum) {
    audio.APIGetFFTData();
    if (!memo.SameDiagramInput(mode, type, audio.FFTData.data(), sizeof(audio.FFTData))) {
      if (winamp)
        DrawWinampEQSpectrum(canvas, surfaces.diagramList, audio.FFTData, skin);
      else
        DrawEQSpectrum(canvas, surfaces.diagramList, audio.FFTData, skin.EQSpectrumColors);
      result.diagramChanged = true;
    }
  }

  if (!winamp) {
    // With the meter switched off these default frames are drawn once, and the memo then holds
    // back the repeats.
    EQMeterFrames frames;
    if (skin.EQMeterOn == 1) {
      audio.APIGetLevel();
      frames = EQMeterFramesOf(audio.ChannelLevel);
    }
    if (!memo.SameMeterInput(frames)) {
      DrawEQMeterFrames(surfaces.meter, surfaces.meterList, frames);
      result.meterChanged = true;
    }
  }
  return result;
}

// Takes the result of the latest tick. After playback stops, ticking goes on until a tick changes
// nothing, so the last movement still reaches the display; a hidden window may rest at once.
bool EQDisplayMayRest(const EQTickResult& drawn, bool windowVisible, const QuillmarkAudioApi& audio) {
  if (!windowVisible) return true;
  const bool playing = audio.PlayerState == stPlaying && audio.AudioFileType != ftUnknown;
  return !playing && !drawn.diagramChanged && !drawn.meterChanged;
}

}  // namespace vantrel
