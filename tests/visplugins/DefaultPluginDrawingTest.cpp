// The default plug-in's drawing on small frames. The warp against the plain
// per-pixel form of its map (each pixel's source tested on its own), which
// the warp's row clipping must reproduce bit for bit, black edges included.
// The scope against the look of a drawn line: a flat wave lights rows by
// their distance to it, a jagged or steep wave lights an unbroken line that
// is as thick sideways as a flat one is up and down, and lightening never
// adds up past the line's colour or writes outside the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Scope.h"
#include "Warp.h"

namespace vantrel {
namespace {

// The warp as one source point per pixel, each tested against the frame.
std::vector<std::uint32_t> PlainWarp(const std::vector<std::uint32_t>& src, int width, int height,
                                     const WarpStep& step) {
  const double inverse = step.zoom > 0.0 ? 1.0 / step.zoom : 1.0;
  const double c = std::cos(step.angle) * inverse;
  const double s = std::sin(step.angle) * inverse;
  const auto dxx = static_cast<std::int32_t>(std::lrint(c * 65536.0));
  const auto dyx = static_cast<std::int32_t>(std::lrint(-s * 65536.0));
  const std::uint32_t keep = static_cast<std::uint32_t>(std::clamp(step.keep, 0, 256));
  std::vector<std::uint32_t> dst(src.size(), 0xDEADBEEFu);
  for (int y = 0; y < height; ++y) {
    const double px = -step.centreX;
    const double py = y - step.centreY;
    const auto sx0 = static_cast<std::int32_t>(std::lrint((step.centreX + c * px + s * py) * 65536.0));
    const auto sy0 = static_cast<std::int32_t>(std::lrint((step.centreY - s * px + c * py) * 65536.0));
    for (int x = 0; x < width; ++x) {
      const std::int32_t sx = sx0 + x * dxx, sy = sy0 + x * dyx;
      const int ix = sx >> 16, iy = sy >> 16;
      std::uint32_t& out = dst[static_cast<std::size_t>(y) * width + x];
      if (ix < 0 || iy < 0 || ix >= width - 1 || iy >= height - 1) {
        out = 0;
        continue;
      }
      const std::uint32_t tx = (static_cast<std::uint32_t>(sx) >> 8) & 0xFF;
      const std::uint32_t ty = (static_cast<std::uint32_t>(sy) >> 8) & 0xFF;
      const std::uint32_t w[4] = {256 - tx - ty + ((tx * ty) >> 8), tx - ((tx * ty) >> 8), ty - ((tx * ty) >> 8),
                                  (tx * ty) >> 8};
      const std::uint32_t* p = &src[static_cast<std::size_t>(iy) * width + ix];
      const std::uint32_t near[4] = {p[0], p[1], p[width], p[width + 1]};
      std::uint32_t pixel = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t sum = 0;
        for (int k = 0; k < 4; ++k) sum += ((near[k] >> shift) & 0xFF) * w[k];
        pixel |= ((((sum >> 8) & 0xFF) * keep) >> 8) << shift;
      }
      out = pixel;
    }
  }
  return dst;
}

TEST(DefaultPluginWarp, MatchesThePerPixelMapBlackEdgesIncluded) {
  struct Case {
    int width, height;
    double zoom, angle, centreX, centreY;
    int keep;
  };
  const Case cases[] = {
      {270, 80, 1.0, 0.0, 135.0, 40.0, 256},     // the identity: only the last row and column go black
      {270, 80, 1.004, 0.003, 140.2, 31.7, 250},  // a frame's flow at 60 frames a second
      {270, 80, 1.3, -0.2, 120.0, 50.0, 200},     // a beat's kick
      {270, 80, 0.6, 0.5, 135.0, 40.0, 256},      // shrinking: black all round
      {64, 64, 1.0, M_PI / 2, 32.0, 32.0, 256},   // a quarter turn: rows run down the source's columns
      {64, 64, 2.0, -2.5, -30.0, 90.0, 128},      // the centre outside the frame
      {37, 5, 1.0, 0.0, 0.3, 0.7, 256},           // steps of exactly one pixel at a fraction
      {1, 1, 1.0, 0.0, 0.0, 0.0, 256},            // no neighbours anywhere: all black
      {2, 2, 1.0, 0.0, 0.0, 0.0, 256},
      {5, 1, 1.1, 0.1, 2.0, 0.0, 256},
      {33, 17, 0.0, 0.0, 16.0, 8.0, 300},         // zoom 0 stands for 1, keep past 256 for 256
  };
  std::mt19937 random(11);
  for (const Case& k : cases) {
    std::vector<std::uint32_t> src(static_cast<std::size_t>(k.width) * k.height);
    for (std::uint32_t& pixel : src) pixel = random() & 0xFFFFFFu;
    std::vector<std::uint32_t> dst(src.size(), 0xDEADBEEFu);
    const WarpStep step{k.zoom, k.angle, k.centreX, k.centreY, k.keep};
    WarpFrame(dst.data(), src.data(), k.width, k.height, &step);
    const std::vector<std::uint32_t> expected = PlainWarp(src, k.width, k.height, step);
    int wrong = 0;
    for (std::size_t i = 0; i < dst.size(); ++i) wrong += dst[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(wrong, 0) << k.width << "x" << k.height << " zoom " << k.zoom << " angle " << k.angle;
  }
}

constexpr std::uint32_t kColour = 0x40C0FFu;

std::uint32_t Dimmed(std::uint32_t weight) {
  return ((((kColour & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu) | ((((kColour & 0x00FF00u) * weight) >> 8) & 0x00FF00u);
}

// A frame with a guard row above and below, which drawing must leave alone.
struct Frame {
  static constexpr std::uint32_t kGuard = 0xFF123456u;
  int width, height;
  std::vector<std::uint32_t> pixels;
  Frame(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * (h + 2), 0) {
    std::fill_n(pixels.begin(), w, kGuard);
    std::fill_n(pixels.end() - w, w, kGuard);
  }
  std::uint32_t* data() { return pixels.data() + width; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y + 1) * width + x]; }
  bool guardsKept() const {
    return std::all_of(pixels.begin(), pixels.begin() + width, [](std::uint32_t p) { return p == kGuard; }) &&
           std::all_of(pixels.end() - width, pixels.end(), [](std::uint32_t p) { return p == kGuard; });
  }
  void draw(const std::vector<std::int8_t>& wave, double middle, double amplitude, double radius) {
    const ScopeLine line{middle, amplitude, radius, kColour};
    DrawScope(data(), width, height, wave.data(), &line);
  }
};

TEST(DefaultPluginScope, AFlatWaveLightsRowsByTheirDistanceToIt) {
  // Weights 256 * (1 - distance / (radius + 0.5)), truncated, as a line
  // drawn through the pixel centres has them, in every column, whether the
  // frame is narrower or wider than the wave.
  struct Case {
    double middle, radius;
    std::vector<std::pair<int, std::uint32_t>> rows;  // row, weight; all others stay black
  };
  const Case cases[] = {
      {10.0, 0.9, {{9, 73}, {10, 256}, {11, 73}}},
      {10.25, 0.9, {{9, 27}, {10, 210}, {11, 118}}},
      {10.5, 0.5, {{10, 128}, {11, 128}}},
      {10.0, 2.0, {{8, 51}, {9, 153}, {10, 256}, {11, 153}, {12, 51}}},
  };
  for (int width : {40, 270, 1280}) {
    for (const Case& k : cases) {
      Frame frame(width, 20);
      frame.draw(std::vector<std::int8_t>(512, 0), k.middle, 30.0, k.radius);
      for (int x = 0; x < width; ++x) {
        for (int y = 0; y < 20; ++y) {
          std::uint32_t expected = 0;
          for (const auto& [row, weight] : k.rows) expected = row == y ? Dimmed(weight) : expected;
          ASSERT_EQ(frame.at(x, y), expected) << "width " << width << " middle " << k.middle << " radius "
                                              << k.radius << " at " << x << "," << y;
        }
      }
      EXPECT_TRUE(frame.guardsKept());
    }
  }
}

// The rows of column x lit at least at half the line's colour, as [first,
// last]; empty when first > last. (A steep line crossing from one column to
// the next between two pixel centres lights that row at less than full in
// both, as any antialiased line does.)
std::pair<int, int> StrongRows(const Frame& frame, int x) {
  int first = frame.height, last = -1;
  for (int y = 0; y < frame.height; ++y) {
    if ((frame.at(x, y) & 0xFFu) >= 0x80u) first = std::min(first, y), last = std::max(last, y);
  }
  return {first, last};
}

TEST(DefaultPluginScope, JaggedAndSteepWavesDrawAnUnbrokenLine) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> noise(-100, 100);
  struct Wave {
    std::string name;
    std::vector<std::int8_t> samples;
  };
  std::vector<Wave> waves;
  waves.push_back({"alternating", std::vector<std::int8_t>(512)});
  for (int i = 0; i < 512; ++i) waves.back().samples[i] = static_cast<std::int8_t>(i % 2 ? 100 : -100);
  waves.push_back({"noise", std::vector<std::int8_t>(512)});
  for (auto& v : waves.back().samples) v = static_cast<std::int8_t>(noise(random));
  waves.push_back({"sine", std::vector<std::int8_t>(512)});
  for (int i = 0; i < 512; ++i) waves.back().samples[i] = static_cast<std::int8_t>(std::lrint(100 * std::sin(i * 0.06)));
  waves.push_back({"step", std::vector<std::int8_t>(512)});
  for (int i = 0; i < 512; ++i) waves.back().samples[i] = static_cast<std::int8_t>(i < 256 ? -100 : 100);

  for (const Wave& wave : waves) {
    for (int width : {40, 270, 511, 512, 1280}) {
      Frame frame(width, 60);
      frame.draw(wave.samples, 30.0, 25.0, 0.9);  // stays inside rows 10 to 50
      // Drawing it again changes nothing: the line lightens, it does not add up.
      const std::vector<std::uint32_t> once = frame.pixels;
      frame.draw(wave.samples, 30.0, 25.0, 0.9);
      EXPECT_EQ(frame.pixels, once) << wave.name << " at width " << width;
      auto previous = StrongRows(frame, 0);
      for (int x = 0; x < width; ++x) {
        const auto rows = StrongRows(frame, x);
        ASSERT_LE(rows.first, rows.second) << wave.name << " at width " << width << ": column " << x << " is dark";
        // Each column's run meets its neighbour's: no gap a row wide.
        ASSERT_LE(rows.first, previous.second + 1) << wave.name << " at width " << width << ", column " << x;
        ASSERT_GE(rows.second, previous.first - 1) << wave.name << " at width " << width << ", column " << x;
        previous = rows;
        for (int y = 0; y < 60; ++y) {
          const std::uint32_t p = frame.at(x, y);
          ASSERT_TRUE((p & 0xFF) <= (kColour & 0xFF) && (p & 0xFF00) <= (kColour & 0xFF00) &&
                      (p & 0xFF0000) <= (kColour & 0xFF0000) && p <= 0xFFFFFFu)
              << wave.name << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(DefaultPluginScope, ASteepEdgeIsAsThickSidewaysAsAFlatLineUpAndDown) {
  // The step's rise in the middle column; the columns beside it light the
  // rows between the two levels at the weights a flat line's rows above and
  // below it have.
  std::vector<std::int8_t> step(512);
  for (int i = 0; i < 512; ++i) step[i] = static_cast<std::int8_t>(i < 256 ? -100 : 100);
  for (double radius : {0.9, 2.0}) {
    Frame frame(512, 60);
    frame.draw(step, 30.0, 25.0, radius);
    // Samples 255 and 256 stand at x = 255 and 256: the rise's lower half
    // (rows 30 to 49) is in column 255, its upper half (10 to 30) in 256.
    const double reach = radius + 0.5;
    for (int d = 1; d <= 3; ++d) {
      const auto weight = static_cast<std::uint32_t>(std::max(0.0, 1.0 - d / reach) * 256.0);
      EXPECT_EQ(frame.at(255 - d, 40), weight ? Dimmed(weight) : 0u) << "radius " << radius << ", " << d << " left";
      EXPECT_EQ(frame.at(256 + d, 20), weight ? Dimmed(weight) : 0u) << "radius " << radius << ", " << d << " right";
    }
  }
}

TEST(DefaultPluginScope, ALineOutsideTheFrameOrOddSizesStayInside) {
  std::vector<std::int8_t> wave(512);
  for (int i = 0; i < 512; ++i) wave[i] = static_cast<std::int8_t>(i % 3 == 0 ? 127 : -128);
  struct Case {
    int width, height;
    double middle, amplitude, radius;
  };
  const Case cases[] = {
      {270, 80, 40.0, 4000.0, 3.1},   // swings far past both edges
      {270, 80, -500.0, 10.0, 0.9},   // wholly above
      {270, 80, 500.0, 10.0, 0.9},    // wholly below
      {2, 1, 0.0, 1e30, 1e9},         // absurd numbers are kept within
      {3, 4, 2.0, 2.0, 0.0},          // a radius below half a pixel counts as half
      {1280, 3, 1.0, 1.0, 16.0},
  };
  for (const Case& k : cases) {
    Frame frame(k.width, k.height);
    frame.draw(wave, k.middle, k.amplitude, k.radius);
    EXPECT_TRUE(frame.guardsKept()) << k.width << "x" << k.height << " middle " << k.middle;
  }
  // Too narrow to draw a line across: nothing happens.
  Frame narrow(1, 10);
  narrow.draw(wave, 5.0, 5.0, 1.0);
  EXPECT_TRUE(std::all_of(narrow.pixels.begin() + 1, narrow.pixels.end() - 1, [](std::uint32_t p) { return p == 0; }));
}

}  // namespace
}  // namespace vantrel
