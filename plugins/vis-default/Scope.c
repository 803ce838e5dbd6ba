#include "Scope.h"

#include <math.h>

/* The pixel lightened to colour * weight / 256, byte by byte: a line over
 * its own trail keeps its colour instead of adding up to white. */
static inline void LightenPixel(uint32_t *pixel, uint32_t colour, uint32_t weight) {
  const uint32_t c = ((((colour & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu) |
                     ((((colour & 0x00FF00u) * weight) >> 8) & 0x00FF00u);
  const uint32_t p = *pixel;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t a = (p >> shift) & 0xFFu;
    const uint32_t b = (c >> shift) & 0xFFu;
    out |= (a > b ? a : b) << shift;
  }
  *pixel = out;
}

/* A soft dot across the minor axis: pixels within radius of `at` along
 * that axis, weighted by how close they are. */
static void Brush(uint32_t *frame, int32_t width, int32_t height, int32_t major, double at, int steep,
                  double radius, uint32_t colour) {
  const int32_t limit = steep ? width : height;
  int32_t from = (int32_t)floor(at - radius + 0.5);
  int32_t to = (int32_t)floor(at + radius + 0.5);
  if (from < 0) from = 0;
  if (to > limit - 1) to = limit - 1;
  for (int32_t m = from; m <= to; ++m) {
    const double distance = fabs((double)m - at);
    const double strength = 1.0 - distance / (radius + 0.5);
    if (strength <= 0.0) continue;
    const uint32_t weight = (uint32_t)(strength * 256.0);
    uint32_t *pixel = steep ? frame + (int64_t)major * width + m : frame + (int64_t)m * width + major;
    LightenPixel(pixel, colour, weight > 256u ? 256u : weight);
  }
}

/* One segment, one brush per pixel along its longer axis. */
static void Segment(uint32_t *frame, int32_t width, int32_t height, double x0, double y0, double x1, double y1,
                    double radius, uint32_t colour) {
  const int steep = fabs(y1 - y0) > fabs(x1 - x0);
  double a0 = steep ? y0 : x0, a1 = steep ? y1 : x1;  /* the major axis */
  double b0 = steep ? x0 : y0, b1 = steep ? x1 : y1;
  if (a1 < a0) {
    double t = a0; a0 = a1; a1 = t;
    t = b0; b0 = b1; b1 = t;
  }
  const int32_t majorLimit = steep ? height : width;
  int32_t first = (int32_t)ceil(a0);
  /* Each pixel along the major axis once: the next segment draws a1 itself,
   * and a segment that holds no whole pixel leaves it to its neighbours. */
  int32_t last = (int32_t)ceil(a1) - 1;
  if (first < 0) first = 0;
  if (last > majorLimit - 1) last = majorLimit - 1;
  const double slope = a1 > a0 ? (b1 - b0) / (a1 - a0) : 0.0;
  for (int32_t m = first; m <= last; ++m) {
    Brush(frame, width, height, m, b0 + ((double)m - a0) * slope, steep, radius, colour);
  }
}

void DrawScope(uint32_t *frame, int32_t width, int32_t height, const int8_t wave[512], const ScopeLine *line) {
  if (width < 2 || height < 1) return;
  const double radius = line->radius < 0.5 ? 0.5 : line->radius;
  const double xStep = (double)(width - 1) / 511.0;
  double px = 0.0;
  double py = line->middle - (double)wave[0] * line->amplitude / 128.0;
  for (int i = 1; i < 512; ++i) {
    const double x = (double)i * xStep;
    const double y = line->middle - (double)wave[i] * line->amplitude / 128.0;
    Segment(frame, width, height, px, py, x, y, radius, line->colour);
    px = x;
    py = y;
  }
}
