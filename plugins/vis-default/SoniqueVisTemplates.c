/* The player's default visualisation: spectrum bars with falling peak caps
 * in the lower part and an oscilloscope of the mono mix above them, cyan on
 * graphite like the default skin. Any size from 1 x 1 up; the state is the
 * peak caps only. */
#include <stdint.h>
#include <string.h>

#include "visplugins/VisPluginABI.h"

enum { kMaxBars = 64, kBarStride = 5 };

static const uint32_t kGraphite = 0x1E2226u;
static const uint32_t kGridLine = 0x2A3036u;
static const uint32_t kBarTop = 0x00D8F0u;
static const uint32_t kBarBottom = 0x00566Au;
static const uint32_t kPeakCap = 0xB8F8FFu;
static const uint32_t kScope = 0x7FF4FFu;

/* Peak heights in 1/256 of the bar area, falling a little every frame. */
static int32_t g_peaks[kMaxBars];

static uint32_t Blend(uint32_t a, uint32_t b, int32_t t, int32_t range) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t ca = (int32_t)((a >> shift) & 0xFFu);
    const int32_t cb = (int32_t)((b >> shift) & 0xFFu);
    out |= (uint32_t)(ca + (cb - ca) * t / range) << shift;
  }
  return out;
}

static void FillRect(uint32_t *video, int32_t pitch, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                     uint32_t colour) {
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) video[(int64_t)y * pitch + x] = colour;
}

static void DrawBars(uint32_t *video, int32_t width, int32_t pitch, int32_t top, int32_t height,
                     const VisPluginData *data) {
  int32_t bars = width / kBarStride;
  if (bars < 1) bars = 1;
  if (bars > kMaxBars) bars = kMaxBars;
  const int32_t slot = width / bars;
  const int32_t barWidth = slot > 1 ? slot - 1 : 1;
  for (int32_t b = 0; b < bars; ++b) {
    /* More bars for the low bins, where the music is. */
    const int32_t first = 256 * b * b / (bars * bars);
    int32_t last = 256 * (b + 1) * (b + 1) / (bars * bars);
    if (last <= first) last = first + 1;
    int32_t loudest = 0;
    for (int32_t k = first; k < last && k < 256; ++k)
      if (data->Spectrum[0][k] > loudest) loudest = data->Spectrum[0][k];
    if (loudest > 127) loudest = 127;
    const int32_t level = loudest * 256 / 127;
    g_peaks[b] = level > g_peaks[b] ? level : (g_peaks[b] > 4 ? g_peaks[b] - 4 : 0);

    const int32_t x0 = b * slot;
    const int32_t x1 = x0 + barWidth;
    const int32_t barHeight = (int32_t)((int64_t)level * height / 256);
    for (int32_t y = 0; y < barHeight; ++y) {
      const uint32_t colour = Blend(kBarBottom, kBarTop, y, height);
      FillRect(video, pitch, x0, top + height - 1 - y, x1, top + height - y, colour);
    }
    const int32_t capY = top + height - 1 - (int32_t)((int64_t)g_peaks[b] * (height - 1) / 256);
    FillRect(video, pitch, x0, capY, x1, capY + 1, kPeakCap);
  }
}

static void DrawScope(uint32_t *video, int32_t width, int32_t pitch, int32_t height, const VisPluginData *data) {
  const int32_t middle = height / 2;
  FillRect(video, pitch, 0, middle, width, middle + 1, kGridLine);
  int32_t previous = middle;
  for (int32_t x = 0; x < width; ++x) {
    const int32_t i = (int32_t)((int64_t)x * 512 / width);
    const int32_t mono = ((int32_t)data->Waveform[0][i] + (int32_t)data->Waveform[1][i]) / 2;
    int32_t y = middle - mono * (height / 2) / 128;
    if (y < 0) y = 0;
    if (y >= height) y = height - 1;
    /* Join the points so fast swings stay a line. */
    const int32_t from = x == 0 ? y : (previous < y ? previous : y);
    const int32_t to = x == 0 ? y : (previous > y ? previous : y);
    FillRect(video, pitch, x, from, x + 1, to + 1, kScope);
    previous = y;
  }
}

static int32_t Render(uint32_t *video, int32_t width, int32_t height, int32_t pitch, const VisPluginData *data) {
  if (video == 0 || data == 0 || width <= 0 || height <= 0 || pitch < width) return 0;
  FillRect(video, pitch, 0, 0, width, height, kGraphite);
  const int32_t scopeHeight = height * 2 / 5;
  if (scopeHeight > 0) DrawScope(video, width, pitch, scopeHeight, data);
  const int32_t barsHeight = height - scopeHeight;
  if (barsHeight > 0) DrawBars(video, width, pitch, scopeHeight, barsHeight, data);
  return 1;
}

static void Initialize(void) { memset(g_peaks, 0, sizeof g_peaks); }

static void Deinit(void) { memset(g_peaks, 0, sizeof g_peaks); }

static const VisPluginInfo kInfo = {
    0x0100u, "Vantrel Scope and Bars", VIS_PLUGIN_WANTS_WAVEFORM | VIS_PLUGIN_WANTS_SPECTRUM, Initialize, Render,
    0, 0, Deinit};

VIS_PLUGIN_EXPORT const VisPluginInfo *QueryModule(void) { return &kInfo; }
