// The equalizer display's painters on small synthetic data (a sine in the
// samples, single peaks in the spectrum, band values for the curve), the
// tick's dispatch by mode and skin format with the level meter, and, in the
// window, the mode step on click and the meter switch.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cmath>
#include <functional>
#include <numbers>

#include "equalizer/EqualizerDisplay.h"
#include "support/SkinnedWindows.h"

namespace vantrel {
namespace {

using namespace testing_windows;

// The two backgrounds differ, so an untouched pixel tells which frame a painter laid down:
// kCurveBack marks frame 0 and kScopeBack frame 1.
constexpr WinColor kScopeBack = MakeWinColor(1, 2, 3);
constexpr WinColor kCurveBack = MakeWinColor(4, 5, 6);

// The entries differ in their green part, index + 1, so a pixel's colour tells which entry a
// painter took: entry 16 has green 17. The tag sets the red part. Green is cast to 8 bits and
// would repeat from N = 257 on; the tables here have at most 33 entries.
template <std::size_t N>
std::array<WinColor, N> Ramp(std::uint8_t tag) {
  std::array<WinColor, N> colours{};
  for (std::size_t k = 0; k < N; ++k) colours[k] = MakeWinColor(tag, static_cast<std::uint8_t>(k + 1), 0x33);
  return colours;
}

// A format's display area with its two background frames (0 curve/text/spectrum, 1 scope).
struct Area {
  explicit Area(int w, int h) : canvas(w, h), diagramList(w, h) {
    // The order of this list fixes the frame indexes, so kCurveBack must stay first to be frame 0.
    for (WinColor c : {kCurveBack, kScopeBack}) {
      Bitmap frame(w, h);
      frame.Image().fill(WinColorToQRgb(c));
      diagramList.Add(frame);
    }
  }
  // Rows of column x that differ from the background.
  std::vector<int> MarkedRows(int x, WinColor background) const {
    // Rows are collected from the top down, so an expected list must be in ascending order to
    // compare equal. A column that shows just the background gives an empty list.
    std::vector<int> rows;
    for (int y = 0; y < canvas.Height(); ++y)
      if (canvas.Pixel(x, y) != background) rows.push_back(y);
    return rows;
  }
  Bitmap canvas;
  ImageList diagramList;
};

Area OwnArea() { return Area(156, 37); }
Area WinampArea() { return Area(113, 19); }

// --- Oscilloscope ---

TEST(EqualizerScope, OwnFormatSineOneDotPerChannelAndColumn) {
  Area area = OwnArea();
  std::array<StereoSample, kSampleFrames> samples{};
  // One period is 128 frames. The right channel is the left one negated, so the two traces mirror
  // each other around the middle row.
  for (int f = 0; f < kSampleFrames; ++f) {
    const double s = std::sin(2 * std::numbers::pi * f / 128.0);
    samples[f] = {static_cast<std::int16_t>(30000 * s), static_cast<std::int16_t>(-30000 * s)};
  }
  const auto colours = Ramp<33>(7);
  DrawEQScope(area.canvas, area.diagramList, samples, colours);
  // Row 17 is amplitude 0. Positive amplitudes go up, towards smaller rows.
  const int mid = 37 / 2 - 1;
  for (int i = 0; i < 64; ++i) {
    // Point i reads frame 8 * i, and the division by 2048 turns a sample into -16..15. At i = 4
    // the left sample is 30000, which gives 14: row 17 - 14 = 3 and colours[30]. The right one
    // gives -14: row 31 and colours[2].
    const int left = samples[8 * i].left / 2048, right = samples[8 * i].right / 2048;
    EXPECT_EQ(area.MarkedRows(i + 2, kScopeBack), std::vector<int>{mid - left}) << "left point " << i;
    EXPECT_EQ(area.canvas.Pixel(i + 2, mid - left), colours[left + 16]);
    EXPECT_EQ(area.MarkedRows(i + 90, kScopeBack), std::vector<int>{mid - right}) << "right point " << i;
    EXPECT_EQ(area.canvas.Pixel(i + 90, mid - right), colours[right + 16]);
  }
  // The left trace covers x 2..65 and the right one 90..153, so 66 is the first column past the
  // left trace.
  EXPECT_TRUE(area.MarkedRows(66, kScopeBack).empty()) << "between the channels";
}

TEST(EqualizerScope, ExtremeSamplesAndWinampFrameSteps) {
  // Extremes: -32768 takes the table's bottom entry, 32767 the top one used.
  struct Case {
    // The amplitude is the sample divided by 2048 in the own format and by 8192 in the Winamp one,
    // cut towards zero. That is why -2047 and -8191 expect 0, where rounding down would give -1.
    bool winamp;
    std::int16_t sample;
    int amplitude;
  };
  for (const Case c : {Case{false, -32768, -16}, Case{false, 32767, 15}, Case{false, -2047, 0},
                       Case{true, -32768, -4}, Case{true, 32767, 3}, Case{true, -8191, 0}}) {
    Area area = c.winamp ? WinampArea() : OwnArea();
    std::array<StereoSample, kSampleFrames> samples{};
    // Frame 0 feeds the first point of both channels, at x = 2 and at rightX.
    samples[0] = {c.sample, c.sample};
    const int mid = area.canvas.Height() / 2 - 1;
    const int rightX = c.winamp ? 62 : 90;
    WinColor expected;
    if (c.winamp) {
      const auto colours = Ramp<9>(8);
      DrawWinampEQScope(area.canvas, area.diagramList, samples, colours);
      // The offset of 4 maps -4..3 to entries 0..7 of the nine; the own format's offset of 16 maps
      // -16..15 to entries 0..31 of the 33.
      expected = colours[c.amplitude + 4];
    } else {
      const auto colours = Ramp<33>(8);
      DrawEQScope(area.canvas, area.diagramList, samples, colours);
      expected = colours[c.amplitude + 16];
    }
    EXPECT_EQ(area.canvas.Pixel(2, mid - c.amplitude), expected) << c.sample;
    EXPECT_EQ(area.canvas.Pixel(rightX, mid - c.amplitude), expected) << c.sample;
  }

  // Winamp points take frames round(i * 10.24): 0, 10, 20, 31, 41, .., 502.
  Area area = WinampArea();
  std::array<StereoSample, kSampleFrames> samples{};
  const auto colours = Ramp<9>(9);
  // Left gets the highest and right the lowest sample, so one frame tests both directions: row 8 -
  // 3 = 5 on the left and 8 + 4 = 12 on the right. A point that read a neighbouring frame would
  // find silence and stay on row 8.
  for (int frame : {10, 20, 31, 41, 502}) samples[frame] = {32767, -32768};
  DrawWinampEQScope(area.canvas, area.diagramList, samples, colours);
  const int mid = 19 / 2 - 1;
  for (int i : {1, 2, 3, 4, 49}) {
    EXPECT_EQ(area.MarkedRows(i + 2, kScopeBack), std::vector<int>{mid - 3}) << "point " << i;
    EXPECT_EQ(area.MarkedRows(i + 62, kScopeBack), std::vector<int>{mid + 4}) << "point " << i;
  }
  // Point 5 takes round(51.2) = 51, which was left at zero, so its dot lies on the middle row.
  EXPECT_EQ(area.MarkedRows(5 + 2, kScopeBack), std::vector<int>{mid}) << "frame 51 is silent";
}

// --- Band peaks ---

TEST(EqualizerBandPeaks, EachBandSeesExactlyItsBins) {
  struct Range {
    int first, last;
  };
  // First and last bin of each band, both included. Neighbours overlap: bin 2 counts for bands 1
  // and 2, and bin 33 for bands 5 and 6. Bin 0 belongs to no band.
  const std::array<Range, 10> ranges{{{1, 1}, {1, 2}, {2, 4}, {4, 8}, {8, 16}, {16, 33}, {33, 65}, {65, 130},
                                      {130, 260}, {260, 511}}};
  QuillmarkAudioApi audio;
  audio.EQBandFrequencies = {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
  int bin = 0;
  // The handler holds a reference to bin, so the loop below moves the single peak by changing bin,
  // and CalcEQBandPeaks fetches the new spectrum itself. The fill clears the peak of the round
  // before.
  audio.APIGetFFTData.Bind([&] {
    audio.FFTData.fill(0.0f);
    audio.FFTData[bin] = 0.5f;
  });
  for (bin = 0; bin < kFFTValues; ++bin) {
    CalcEQBandPeaks(audio);
    for (int band = 0; band < 10; ++band) {
      const bool inside = bin >= ranges[band].first && bin <= ranges[band].last;
      // 0.5 is exact in float and in long double, so plain equality holds here without a
      // tolerance.
      EXPECT_EQ(audio.EQBandPeaks[band], inside ? 0.5L : 0.0L) << "band " << band << " bin " << bin;
    }
  }
}

TEST(EqualizerBandPeaks, RangesBeyondTheSpectrumOrReversed) {
  std::array<float, kFFTValues> data{};
  data[511] = 0.75f;
  data[3] = 0.25f;
  // The upper frequency lies far beyond the spectrum. The range must end at the last bin and still
  // find the peak there, not read past the array.
  EXPECT_EQ(GetFFTPeakInRange(data, 11000.0, 90000.0), 0.75L) << "the last bin is 511";
  // A reversed range contains no bin and gives 0, although data[3] and data[511] hold peaks.
  EXPECT_EQ(GetFFTPeakInRange(data, 200.0, 100.0), 0.0L) << "last below first";
  // Equal limits still cover one bin: 129 falls on bin 3 at both ends.
  EXPECT_EQ(GetFFTPeakInRange(data, 129.0, 129.0), 0.25L) << "one bin";
}

// --- Band bars ---

TEST(EqualizerBandBars, OwnFormatFramesByPeak) {
  Bitmap canvas(156, 37);
  // The painter lays down no background of its own, so the canvas gets a known colour first to
  // make untouched pixels recognisable.
  canvas.Image().fill(WinColorToQRgb(kCurveBack));
  ImageList bars;
  Fill(bars, 15, 33, 18, 40);
  // round(sqrt(peak) * 17): 0.25 gives 8.5, which goes to the even 8; 1.2 names no frame.
  const std::array<long double, 10> peaks{0.0L, 1.0L, 0.25L, 0.5L, 1.2L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L};
  // The list has frames 0..17. A peak of 0.5 gives 0.707 * 17 = 12.02, so frame 12; 1.2 gives
  // 18.6, rounded to 19, which is past the end. The -1 stands for no frame found at that place.
  const std::array<int, 10> frames{0, 17, 8, 12, -1, 0, 0, 0, 0, 0};
  DrawEQBandBars(canvas, bars, peaks);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(FrameAt(canvas, 3 + 15 * i, 2, bars), frames[i]) << "band " << i;
  EXPECT_EQ(canvas.Pixel(3 + 15 * 4, 2), kCurveBack) << "a frame beyond the list keeps what was there";
  EXPECT_EQ(canvas.Pixel(1, 1), kCurveBack) << "the border is not drawn";
}

struct WinampColours {
  WinampColours() {
    // Background and dots get different colours, so the rows of the dotted pattern can be told
    // apart.
    skin.VisBackgroundColor = MakeWinColor(0, 0, 1);
    skin.VisDotsColor = MakeWinColor(0, 0, 2);
    skin.VisSpectrumColors = Ramp<16>(3);
  }
  SkinState skin;
};

TEST(EqualizerBandBars, WinampBarsOverDottedBackground) {
  WinampColours c;
  Bitmap canvas(113, 19);
  // A peak of 0.25 fills 8 of the 16 lines, as its square root 0.5 would; 4.0 would fill 32 and is
  // cut to 16.
  const std::array<long double, 10> peaks{0.25L, 4.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L};
  DrawWinampEQBandBars(canvas, peaks, c.skin);
  const int bottom = 18;
  // Band 0: 8 lines; band 1 is held at 16; band 2 only the background.
  for (int j = 0; j < 16; ++j) {
    // The pattern is counted from the bottom row: even distances have the dots' colour and odd
    // ones the background's. It shows wherever a bar does not cover it.
    const WinColor back = j % 2 == 0 ? c.skin.VisDotsColor : c.skin.VisBackgroundColor;
    // x = 2 and x = 11 are the two edges of band 0's bar. The bars start 11 pixels apart, so band
    // 1 begins at 13 and band 2 at 24, with one free column between them.
    for (int x : {2, 11}) EXPECT_EQ(canvas.Pixel(x, bottom - j), j < 8 ? c.skin.VisSpectrumColors[j] : back) << j;
    EXPECT_EQ(canvas.Pixel(13, bottom - j), c.skin.VisSpectrumColors[j]) << j;
    EXPECT_EQ(canvas.Pixel(24, bottom - j), back) << j;
  }
  // This canvas was not filled beforehand, so a pixel the painter left alone still has the colour
  // of a new bitmap.
  EXPECT_EQ(canvas.Pixel(2, bottom - 16), kNewBitmapFill) << "nothing above the 16 lines";
  EXPECT_EQ(canvas.Pixel(12, bottom), kNewBitmapFill) << "a pixel between two bars";
}

// --- Spectrum ---

TEST(EqualizerSpectrum, OwnFormatColumnHeights) {
  Area area = OwnArea();
  const auto colours = Ramp<33>(5);
  std::array<float, kFFTValues> fft{};
  // Column i stands at x = 14 + i and takes bin 4 * i. Its height is the square root of the value
  // times 32, plus 1, held at 33: 0.25 gives 0.5 * 32 + 1 = 17 pixels.
  fft[4] = 1.0f;     // column 1: 32 + 1 pixels
  fft[8] = 100.0f;   // column 2: held at 33
  fft[12] = 0.25f;   // column 3: 16 + 1
  fft[13] = 1.0f;    // no column takes bin 13
  DrawEQSpectrum(area.canvas, area.diagramList, fft, colours);
  const int bottom = 37 - 4;
  // Builds the unbroken run of rows from top to bottom in ascending order, the form MarkedRows
  // returns. Comparing with it therefore finds gaps in a column as well as a wrong height.
  const auto column = [&](int top) {
    std::vector<int> rows;
    for (int y = top; y <= bottom; ++y) rows.push_back(y);
    return rows;
  };
  EXPECT_EQ(area.MarkedRows(14, kCurveBack), column(bottom)) << "a zero value is one pixel";
  EXPECT_EQ(area.canvas.Pixel(14, bottom), colours[0]);
  EXPECT_EQ(area.MarkedRows(15, kCurveBack), column(bottom - 32));
  // The colour goes by the distance from the bottom: entry 0 on the lowest pixel, entry 32 on the
  // top one of a full column.
  EXPECT_EQ(area.canvas.Pixel(15, bottom - 32), colours[32]);
  EXPECT_EQ(area.MarkedRows(16, kCurveBack), column(bottom - 32));
  EXPECT_EQ(area.MarkedRows(17, kCurveBack), column(bottom - 16));
  EXPECT_EQ(area.MarkedRows(18, kCurveBack), column(bottom));
  // Column 3 shows bin 12 alone. Had it taken the larger peak in bin 13, it would be as high as
  // its neighbour.
  EXPECT_EQ(area.MarkedRows(141, kCurveBack), column(bottom)) << "the last column, bin 508";
  // x = 13 and x = 142 lie just outside the 128 columns, which end at 14 + 127 = 141.
  EXPECT_TRUE(area.MarkedRows(13, kCurveBack).empty());
  EXPECT_TRUE(area.MarkedRows(142, kCurveBack).empty());
}

TEST(EqualizerSpectrum, WinampOnePixelColumns) {
  WinampColours c;
  Area area = WinampArea();
  std::array<float, kFFTValues> fft{};
  // Columns start at x = 0 here, and column i again reads bin 4 * i. Unlike the own format there
  // is no extra pixel, so a zero value leaves its column empty.
  fft[8] = 0.25f;  // column 2: 8 lines
  fft[12] = 9.0f;  // column 3: held at 16
  DrawWinampEQSpectrum(area.canvas, area.diagramList, fft, c.skin);
  EXPECT_TRUE(area.MarkedRows(1, kCurveBack).empty()) << "a zero value draws none";
  EXPECT_EQ(area.MarkedRows(2, kCurveBack).size(), 8u);
  // The eighth line from the bottom is row 18 - 7 = 11 and takes entry 7.
  EXPECT_EQ(area.canvas.Pixel(2, 18 - 7), c.skin.VisSpectrumColors[7]);
  EXPECT_EQ(area.MarkedRows(3, kCurveBack).size(), 16u);
  EXPECT_EQ(area.canvas.Pixel(3, 18 - 15), c.skin.VisSpectrumColors[15]);
}

// --- Curve and text ---

constexpr WinColor kRed = MakeWinColor(255, 0, 0);

struct CurveCase {
  const char* name;
  bool winamp;
  // Slider values run from 0 at the bottom row to 100 at the top row, for the preamp and the bands
  // alike.
  int preAmp;
  std::array<int, 10> bands;
};

TEST(EqualizerCurve, PassesThroughTheBandPointsWithThePreampLine) {
  for (const CurveCase& c : {CurveCase{"own flat", false, 50, {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
                             CurveCase{"own shaped", false, 100, {0, 100, 25, 75, 50, 10, 90, 33, 67, 0}},
                             CurveCase{"winamp shaped", true, 0, {100, 0, 50, 25, 75, 50, 50, 0, 100, 40}}}) {
    SCOPED_TRACE(c.name);
    Area area = c.winamp ? WinampArea() : OwnArea();
    SkinState skin;
    // The last band point is at 6 + 16 * 9 = 150 in the own format and at 2 + 12 * 9 = 110 in the
    // Winamp one, inside the widths of 156 and 113.
    skin.EQCurveLeft = c.winamp ? 2 : 6;
    skin.EQCurveBandSpacing = c.winamp ? 12 : 16;
    skin.EQPreAmpLineX = c.winamp ? 0 : 2;
    skin.EQPreAmpSlider.Value = c.preAmp;
    for (int i = 0; i < 10; ++i) skin.EQBandSliders[i].Value = c.bands[i];
    constexpr WinColor kLine = MakeWinColor(0, 200, 0);
    Bitmap line(c.winamp ? 113 : 152, 1);
    line.Image().fill(WinColorToQRgb(kLine));

    DrawEQCurve(area.canvas, area.diagramList, line, skin);
    const int bottom = area.canvas.Height() - 1;
    // nearbyint sends halves to the even neighbour in the default rounding mode. In the Winamp
    // area, with bottom = 18, a band value of 25 gives 4.5, so 4 and row 14, while 75 gives 13.5,
    // so 14 and row 4.
    const int preAmpY = bottom - static_cast<int>(std::nearbyint(c.preAmp / 100.0 * bottom));
    EXPECT_EQ(area.canvas.Pixel(skin.EQPreAmpLineX, preAmpY), kLine);
    EXPECT_EQ(area.canvas.Pixel(skin.EQPreAmpLineX + line.Width() - 1, preAmpY), kLine);
    for (int i = 0; i < 10; ++i) {
      const int x = skin.EQCurveLeft + skin.EQCurveBandSpacing * i;
      const int y = bottom - static_cast<int>(std::nearbyint(c.bands[i] / 100.0 * bottom));
      EXPECT_EQ(area.canvas.Pixel(x, y), kRed) << "band point " << i << " at " << x << "," << y;
    }
    // The first band point is where the curve begins; the column before it must not take the
    // curve's colour at that height.
    EXPECT_NE(area.canvas.Pixel(skin.EQCurveLeft - 1, bottom - static_cast<int>(std::nearbyint(c.bands[0] / 100.0 * bottom))),
              kRed)
        << "nothing left of band 1";
  }
}

TEST(EqualizerCurve, FlatOwnFormatIsOneRowAtEighteen) {
  Area area = OwnArea();
  SkinState skin;
  skin.EQCurveLeft = 6;
  skin.EQCurveBandSpacing = 16;
  skin.EQPreAmpLineX = 2;
  skin.EQPreAmpSlider.Value = 50;
  for (SliderRecord& band : skin.EQBandSliders) band.Value = 50;
  Bitmap line;  // no preamp picture: nothing drawn for it
  DrawEQCurve(area.canvas, area.diagramList, line, skin);
  // Checks the whole canvas, so a stray pixel anywhere fails. The row follows from 36 - 0.5 * 36 =
  // 18, and the columns run from the first band point at 6 to the last at 150.
  for (int x = 0; x < 156; ++x)
    for (int y = 0; y < 37; ++y)
      EXPECT_EQ(area.canvas.Pixel(x, y), (y == 18 && x >= 6 && x <= 150) ? kRed : kCurveBack) << x << "," << y;
}

TEST(EqualizerCurve, ZeroMaxDrawsAtTheBottom) {
  Area area = OwnArea();
  SkinState skin;
  skin.EQCurveLeft = 6;
  skin.EQCurveBandSpacing = 16;
  // With a Max of 0 the share Value / Max has no meaning. The painter must not divide by it, and
  // puts the point on the bottom row, 36, whatever the Value of 70 says.
  for (SliderRecord& band : skin.EQBandSliders) band = SliderRecord{.Max = 0, .Value = 70};
  DrawEQCurve(area.canvas, area.diagramList, Bitmap(), skin);
  EXPECT_EQ(area.canvas.Pixel(6, 36), kRed);
}

TEST(EqualizerText, ExternalVisualsInBlueOnTheMiddlePixelsColour) {
  for (const bool winamp : {false, true}) {
    Area area = winamp ? WinampArea() : OwnArea();
    DrawEQExternalVisualsText(area.canvas, area.diagramList, winamp ? stWinampSkin : stOwnSkin);
    // Glyph shapes depend on the font, so the test counts pixels instead of comparing a picture. A
    // pixel with little blue that is not the area's colour would come from a text box of another
    // colour; blended glyph edges with at least 128 of blue are let through.
    int blue = 0, other = 0;
    for (int y = 0; y < area.canvas.Height(); ++y)
      for (int x = 0; x < area.canvas.Width(); ++x) {
        const WinColor p = area.canvas.Pixel(x, y);
        if (p == MakeWinColor(0, 0, 255))
          ++blue;
        else if (p != kCurveBack && BlueOf(p) < 128)
          ++other;
      }
    EXPECT_GT(blue, 20) << winamp;
    EXPECT_EQ(area.MarkedRows(winamp ? 8 : 20, kCurveBack).size(), 0u) << "left of the text";
    EXPECT_EQ(other, 0) << "the text's background is the area's own colour";
  }
}

// --- Tick ---

class EqualizerTick : public testing::Test {
 protected:
  // The meter is 30 wide for two frames of 13: the left one at x = 0 and the right one at x = 17,
  // which ends exactly at the edge.
  EqualizerTick() : own(156, 37), meter(30, 65) {
    Fill(bars, 15, 33, 18, 60);
    Fill(meterList, 13, 65, 32, 61);
    audio.EQBandFrequencies = {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    // These handlers just note that they were called, in order, and leave the data as it is. A
    // test that needs data sets the arrays itself or binds a handler of its own.
    const auto record = [this](AudioOperation& op, const char* name) {
      op.Bind([this, name] { asked.push_back(name); });
    };
    record(audio.APIGetSampleData, "samples");
    record(audio.APIGetFFTData, "fft");
    record(audio.APIGetLevel, "level");
    skin.EQScopeColors = Ramp<33>(1);
    skin.EQSpectrumColors = Ramp<33>(2);
    skin.EQMeterOn = 1;
  }
  EQTickResult Tick() {
    // Cleared first, so asked holds the requests of the latest tick alone.
    asked.clear();
    return EQDisplayTick(EQDisplaySurfaces{own.canvas, meter, own.diagramList, bars, meterList, line}, skin, audio,
                         memo);
  }
  Area own;
  Bitmap meter;
  ImageList bars, meterList;
  Bitmap line;
  SkinState skin;
  QuillmarkAudioApi audio;
  // Kept from tick to tick: it is how EQDisplayTick knows that mode and data are the same as last
  // time. Forget makes the next tick draw again.
  EQDisplayTickMemo memo;
  std::vector<std::string> asked;
};

TEST_F(EqualizerTick, AsksForTheDataOfTheModeAndThenTheLevel) {
  struct Case {
    std::uint8_t skinType, mode;
    std::vector<std::string> asked;
    bool diagram;
  };
  // Modes 0 to 2 are redrawn by the tick, 3 and 4 are not. The own format also asks for the level
  // in each mode, the Winamp one in none, and an unknown skin type asks for nothing.
  for (const Case& c : {Case{stOwnSkin, 0, {"samples", "level"}, true}, Case{stOwnSkin, 1, {"fft", "level"}, true},
                        Case{stOwnSkin, 2, {"fft", "level"}, true}, Case{stOwnSkin, 3, {"level"}, false},
                        Case{stOwnSkin, 4, {"level"}, false}, Case{stWinampSkin, 0, {"samples"}, true},
                        Case{stWinampSkin, 1, {"fft"}, true}, Case{stWinampSkin, 2, {"fft"}, true},
                        Case{stWinampSkin, 4, {}, false}, Case{stUnknownSkin, 0, {}, false}}) {
    // Without this a case could depend on what the one before left in the memo.
    memo.Forget();
    skin.CurrentSkinType = c.skinType;
    skin.EQVisualMode = c.mode;
    const EQTickResult r = Tick();
    EXPECT_EQ(asked, c.asked) << int(c.skinType) << "/" << int(c.mode);
    EXPECT_EQ(r.diagramChanged, c.diagram) << int(c.skinType) << "/" << int(c.mode);
  }
}

TEST_F(EqualizerTick, UnchangedDataNeitherDrawsNorRepaints) {
  skin.EQVisualMode = vmScope;
  audio.SampleData[0] = {20000, -20000};
  EXPECT_TRUE(Tick().diagramChanged);
  const Bitmap drawn = own.canvas;
  own.canvas.SetPixel(50, 1, kRed);  // a later tick that draws would erase this
  EXPECT_EQ(Tick().diagramChanged, false);
  EXPECT_EQ(own.canvas.Pixel(50, 1), kRed);
  // Frame 8 feeds point 1 of the scope, so the picture really changes: the left dot moves from row
  // 17 to 17 + 9 = 26.
  audio.SampleData[8] = {-20000, 20000};
  EXPECT_TRUE(Tick().diagramChanged);
  EXPECT_EQ(own.canvas.Pixel(50, 1), kScopeBack);
  EXPECT_NE(own.canvas.Image(), drawn.Image());
  skin.EQVisualMode = vmSpectrum;
  EXPECT_TRUE(Tick().diagramChanged) << "a new mode draws though its data is all zero";
  EXPECT_FALSE(Tick().diagramChanged);
  memo.Forget();
  EXPECT_TRUE(Tick().diagramChanged);
}

TEST_F(EqualizerTick, MeterFramesFromTheLevelOrEmptyWhenOff) {
  skin.EQVisualMode = vmCurve;
  // Replaces the recorder from the constructor, so it has to note the request itself for the check
  // on asked further down. The low 16 bits are the left level and the high 16 bits the right one.
  audio.APIGetLevel.Bind([this] {
    asked.push_back("level");
    audio.ChannelLevel = (128u << 16) | 64u;
  });
  EXPECT_TRUE(Tick().meterChanged);
  // 64 * 31 / 128 is 15.5, cut to frame 15; a level of 128 gives 31, the last of the 32 frames.
  EXPECT_EQ(FrameAt(meter, 0, 0, meterList), 64 * 31 / 128);
  EXPECT_EQ(FrameAt(meter, 17, 0, meterList), 31);
  EXPECT_FALSE(Tick().meterChanged) << "the same level again";

  skin.EQMeterOn = 0;
  // Switching off counts as a change, because the frames go from 15 and 31 to 0 and 0.
  EXPECT_TRUE(Tick().meterChanged);
  EXPECT_TRUE(asked.empty()) << "the level is not asked for";
  EXPECT_EQ(FrameAt(meter, 0, 0, meterList), 0);
  EXPECT_EQ(FrameAt(meter, 17, 0, meterList), 0);
  // Both halves are 65535, which gives 15871: the calculation does not limit its result to the
  // list.
  EXPECT_EQ(EQMeterFramesOf(0xFFFFFFFFu), (EQMeterFrames{65535 * 31 / 128, 65535 * 31 / 128}))
      << "a level above the range names no frame";
}

// --- Mode step and the window ---

TEST(EqualizerModeStep, FiveStepsFromTheCurveStartThePluginOnce) {
  std::uint8_t mode = vmCurve;
  std::vector<int> modes;
  // A step that does not start the plugin is counted as a stop, so the two counters add up to the
  // five steps.
  int starts = 0, stops = 0;
  for (int i = 0; i < 5; ++i) {
    const EQModeStep step = NextEQVisualMode(mode);
    mode = step.mode;
    modes.push_back(mode);
    (step.startPlugin ? starts : stops) += 1;
  }
  // The first step goes from the curve, the last mode, round to 0, and the fifth returns to it.
  EXPECT_EQ(modes, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 4);
}

class EqualizerDisplayWindow : public testing::Test {
 protected:
  void SetUp() override {
    // Two frames, as the painters expect: 0 for curve, text and spectrum, 1 for the scope.
    Fill(eq.EQDiagramImageList, 156, 37, 2, 70);
    Fill(eq.EQVisualEffectsImageList, 15, 33, 18, 71);
    Fill(eq.EQVisualEffectsVolLevelImageList, 13, 65, 32, 72);
    skin.EQCurveLeft = 6;
    skin.EQCurveBandSpacing = 16;
    skin.EQPreAmpLineX = 2;
    eq.ResetEQBands();
  }
  // Must stay the first member: members are initialised in the order of declaration, and the
  // references below are taken from w.
  SkinnedWindows w;
  TEqualizerFormSkinned& eq = *w.equalizer;
  SkinState& skin = w.Skin();
  QuillmarkAudioApi& audio = w.Audio();
};

TEST_F(EqualizerDisplayWindow, ClicksStepTheModesAndRepaintTheStillPictures) {
  skin.EQVisualMode = vmCurve;
  const std::vector<int> expected{0, 1, 2, 3, 4};
  for (int mode : expected) {
    Click(*eq.EQDiagramImageCanvas, 10, 10);
    EXPECT_EQ(skin.EQVisualMode, mode);
  }
  // Back at the curve: the flat curve was drawn by the click.
  EXPECT_EQ(eq.EQDiagramImageCanvas->Canvas().Pixel(78, 18), kRed);
  // One row above the curve the background must show. The comparison with the frame's corner pixel
  // relies on the frame having a single colour.
  EXPECT_EQ(eq.EQDiagramImageCanvas->Canvas().Pixel(78, 17), eq.EQDiagramImageList.Frame(0)->Pixel(0, 0));
}

TEST_F(EqualizerDisplayWindow, TimerDrawsTheModeAndTheMeterClickSwitchesIt) {
  audio.APIGetSampleData.Bind([this] { audio.SampleData[0] = {32767, 0}; });
  // Left is 128, so frame 31; right is 32, and 32 * 31 / 128 = 7.75 is cut to frame 7.
  audio.APIGetLevel.Bind([this] { audio.ChannelLevel = (32u << 16) | 128u; });
  skin.EQVisualMode = vmScope;
  skin.EQMeterOn = 1;
  skin.EQScopeColors = Ramp<33>(9);
  Tick(eq.Timer1);
  const Bitmap& diagram = eq.EQDiagramImageCanvas->Canvas();
  // 32767 / 2048 = 15, so the first dot lies 15 rows above the middle row 17 and takes entry 15 +
  // 16 = 31. The next point is silent and stays on row 17 with entry 16.
  EXPECT_EQ(diagram.Pixel(2, 17 - 15), skin.EQScopeColors[31]);
  EXPECT_EQ(diagram.Pixel(3, 17), skin.EQScopeColors[16]);
  EXPECT_EQ(FrameAt(diagram, 100, 0, eq.EQDiagramImageList), 1);
  EXPECT_EQ(FrameAt(eq.EQVolLevelCanvas->Canvas(), 0, 0, eq.EQVisualEffectsVolLevelImageList), 31);
  EXPECT_EQ(FrameAt(eq.EQVolLevelCanvas->Canvas(), 17, 0, eq.EQVisualEffectsVolLevelImageList), 7);

  Click(*eq.EQVolLevelCanvas, 5, 5);
  EXPECT_EQ(skin.EQMeterOn, 0);
  // The click changes the setting; this tick then has to put both channels on the empty frame 0.
  Tick(eq.Timer1);
  EXPECT_EQ(FrameAt(eq.EQVolLevelCanvas->Canvas(), 0, 0, eq.EQVisualEffectsVolLevelImageList), 0);
  EXPECT_EQ(FrameAt(eq.EQVolLevelCanvas->Canvas(), 17, 0, eq.EQVisualEffectsVolLevelImageList), 0);
  Click(*eq.EQVolLevelCanvas, 5, 5);
  EXPECT_EQ(skin.EQMeterOn, 1);
}

// The display timer rests while its pictures cannot change and wakes for
// whatever can change them; while it runs, it draws as it always did.
TEST_F(EqualizerDisplayWindow, TimerRestsWhileItsPicturesCannotChangeAndWakesForThem) {
  // Runs the event loop until the timer rests (true) or `ms` pass; sanitized builds tick slowly, so resting
  // is waited for rather than expected after a fixed time.
  const auto restsWithin = [this](int ms) {
    QElapsedTimer timer;
    timer.start();
    while (eq.Timer1.isActive() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return !eq.Timer1.isActive();
  };
  // Lets the full time pass and looks at the timer at the end, so the event loop has had room for
  // further ticks that could have put it to rest.
  const auto keepsRunningFor = [this](int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return eq.Timer1.isActive();
  };
  std::int16_t sample = 1000;
  bool moving = false;  // the analysis changes with every request
  int requests = 0;
  // Holds references to the locals above, so the test steers the data and counts the ticks'
  // requests from outside.
  audio.APIGetSampleData.Bind([&] {
    ++requests;
    if (moving) ++sample;
    audio.SampleData[0] = {sample, 0};
  });
  skin.EQVisualMode = vmScope;
  skin.EQScopeColors = Ramp<33>(9);
  eq.show();
  eq.Timer1.start();

  // Nothing loaded: the first tick draws the picture, the next finds nothing new and rests.
  EXPECT_TRUE(restsWithin(2000));
  // An analysis that keeps changing keeps the timer going, playing or not.
  moving = true;
  Click(*eq.EQVolLevelCanvas, 5, 5);  // the meter switched off wakes it
  EXPECT_TRUE(keepsRunningFor(200));
  moving = false;
  EXPECT_TRUE(restsWithin(2000));

  // Play wakes it with a tick at once, and while a song plays it never rests.
  audio.AudioFileType = ftStream;
  audio.PlayerState = stPlaying;
  // State and sample must be in place before APIPlay, which ticks during the call. 3 * 2048 gives
  // amplitude 3, so the dot is on row 14 with entry 19.
  sample = 3 * 2048;
  audio.APIPlay();
  EXPECT_TRUE(eq.Timer1.isActive());
  // No events have been processed since the call, so this picture can only come from a tick made
  // within it.
  EXPECT_EQ(eq.EQDiagramImageCanvas->Canvas().Pixel(2, 17 - 3), skin.EQScopeColors[16 + 3]);
  EXPECT_TRUE(keepsRunningFor(200));

  // Hidden, it rests even while playing; shown again, it draws at once.
  eq.hide();
  EXPECT_TRUE(restsWithin(2000));
  // Changed while hidden, so the dot on row 18 with entry 15 proves that show drew anew and did
  // not just bring back the old picture.
  sample = -2048;
  eq.show();
  EXPECT_TRUE(eq.Timer1.isActive());
  EXPECT_EQ(eq.EQDiagramImageCanvas->Canvas().Pixel(2, 17 + 1), skin.EQScopeColors[15]);

  // Paused, it rests; each of these wakes it with a tick at once, and unless something plays it rests again.
  const struct {
    const char* what;
    std::function<void()> wake;
    bool playing;  // and then it keeps running
  } wakers[] = {
      {"resume", [&] {
         audio.PlayerState = stPlaying;
         audio.APIResume();
       }, true},
      {"meter switched", [&] { Click(*eq.EQVolLevelCanvas, 5, 5); }, false},
      {"mode step", [&] {
         skin.EQVisualMode = vmScope;
         eq.DrawEQDiagramImage();
       }, false},
  };
  for (const auto& c : wakers) {
    SCOPED_TRACE(c.what);
    audio.PlayerState = stPaused;
    // An assertion that ends the test, since a timer still running could add requests of its own
    // and spoil the count below.
    ASSERT_TRUE(restsWithin(2000));
    const int before = requests;
    c.wake();
    // Exactly one request: the wake ticks once, directly, and no event loop has run yet that could
    // let the timer add another.
    EXPECT_EQ(requests, before + 1);
    if (c.playing)
      EXPECT_TRUE(keepsRunningFor(200));
    else
      EXPECT_TRUE(restsWithin(2000));
  }
  // The sample handler refers to locals of this body, while the window lives until the fixture is
  // destroyed. Stopping the timer keeps it from ticking into them in between.
  eq.Timer1.stop();
}

}  // namespace
}  // namespace vantrel
