#include "Scope.h"

#include <math.h>

/* The widest soft edge a line can have; the columns it reaches sideways
 * are kept in a ring of kRing spans. */
static const float kMaxRadius = 16.0f;
#define kRing 64

/* The pixel lightened to colour * weight / 256, byte by byte: a line over
 * its own trail keeps its colour instead of adding up to white. */
static inline void LightenPixel(uint32_t *pixel, uint32_t colour, uint32_t weight) {
  const uint32_t c = ((((colour & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu) |
                     ((((colour & 0x00FF00u) * weight) >> 8) & 0x00FF00u);
  const uint32_t p = *pixel;
  const uint32_t r = (p & 0xFF0000u) > (c & 0xFF0000u) ? p & 0xFF0000u : c & 0xFF0000u;
  const uint32_t g = (p & 0x00FF00u) > (c & 0x00FF00u) ? p & 0x00FF00u : c & 0x00FF00u;
  const uint32_t b = (p & 0x0000FFu) > (c & 0x0000FFu) ? p & 0x0000FFu : c & 0x0000FFu;
  *pixel = r | g | b;
}

typedef struct {
  float lo, hi;  /* the rows, top and bottom, that the column lights fully */
} Span;

/* The wave as a line through its 512 points, x = i * step. */
typedef struct {
  float y[512];
  float step, inverseStep;
} Wave;

/* The line's y at x, 0 <= x <= 511 * step. */
static inline float WaveAt(const Wave *wave, float x) {
  int32_t k = (int32_t)(x * wave->inverseStep);
  if (k > 510) k = 510;
  const float t = x * wave->inverseStep - (float)k;
  return wave->y[k] + t * (wave->y[k + 1] - wave->y[k]);
}

/* Column c's span: the line's lowest and highest y over the column's width
 * (c - 0.5 to c + 0.5, within the frame), less half a pixel at each end,
 * since the pixels at the ends already hold the line; never less than the
 * point at the column's centre, so a flat stretch lights as a line drawn
 * through the pixel centres does. *next is the first point right of the
 * previous column, and moves on. */
static Span ColumnSpan(const Wave *wave, int32_t c, int32_t width, int32_t *next) {
  const float left = c > 0 ? (float)c - 0.5f : 0.0f;
  const float right = c < width - 1 ? (float)c + 0.5f : (float)(width - 1);
  float lo = WaveAt(wave, left), hi = lo;
  const float end = WaveAt(wave, right);
  if (end < lo) lo = end;
  if (end > hi) hi = end;
  while (*next < 512 && (float)*next * wave->step < right) {
    const float y = wave->y[*next];
    if (y < lo) lo = y;
    if (y > hi) hi = y;
    ++*next;
  }
  const float centre = WaveAt(wave, (float)c);
  Span span;
  span.lo = lo + 0.5f < centre ? lo + 0.5f : centre;
  span.hi = hi - 0.5f > centre ? hi - 0.5f : centre;
  return span;
}

/* Column x lit from the spans of the columns around it: a pixel's weight
 * falls off with its distance to the nearest span, counted in whole columns
 * sideways plus pixels up or down, and ends at reach. */
static void DrawColumn(uint32_t *frame, int32_t width, int32_t height, int32_t x, const Span ring[kRing],
                       int32_t columns, float reach, uint32_t colour) {
  /* united[d]: the spans of columns x - d to x + d as one range; the line is
   * continuous, so the spans of neighbouring columns meet. */
  Span united[kRing / 2];
  const int32_t sideways = (int32_t)ceilf(reach) - 1;
  united[0] = ring[x & (kRing - 1)];
  float top = united[0].lo - reach, bottom = united[0].hi + reach;
  for (int32_t d = 1; d <= sideways; ++d) {
    Span u = united[d - 1];
    if (x - d >= 0) {
      const Span s = ring[(x - d) & (kRing - 1)];
      if (s.lo < u.lo) u.lo = s.lo;
      if (s.hi > u.hi) u.hi = s.hi;
    }
    if (x + d < columns) {
      const Span s = ring[(x + d) & (kRing - 1)];
      if (s.lo < u.lo) u.lo = s.lo;
      if (s.hi > u.hi) u.hi = s.hi;
    }
    united[d] = u;
    if (u.lo - (reach - (float)d) < top) top = u.lo - (reach - (float)d);
    if (u.hi + (reach - (float)d) > bottom) bottom = u.hi + (reach - (float)d);
  }
  /* The rows lit are those nearer than reach: top < y < bottom. Compared as
   * floats first, so that a wild amplitude cannot overflow the casts. */
  const float lastRow = (float)(height - 1);
  float from = floorf(top) + 1.0f, to = ceilf(bottom) - 1.0f;
  if (from < 0.0f) from = 0.0f;
  if (to > lastRow) to = lastRow;
  if (from > to) return;
  /* Within the column's own span every pixel takes the full colour. */
  float coreFrom = ceilf(united[0].lo), coreTo = floorf(united[0].hi);
  if (coreFrom < from) coreFrom = from;
  if (coreTo > to) coreTo = to;
  if (coreFrom > coreTo) coreFrom = to + 1.0f, coreTo = to;
  const int32_t first = (int32_t)from, last = (int32_t)to;
  const int32_t coreFirst = (int32_t)coreFrom, coreLast = (int32_t)coreTo;
  const float inverseReach = 1.0f / reach;
  uint32_t *column = frame + x;
  for (int32_t y = first; y <= last; ++y) {
    if (y == coreFirst) {
      for (; y <= coreLast; ++y) LightenPixel(column + (int64_t)y * width, colour, 256u);
      if (y > last) break;
    }
    const float row = (float)y;
    float nearest = reach;
    for (int32_t d = 0; d <= sideways; ++d) {
      float off = united[d].lo - row;
      if (row - united[d].hi > off) off = row - united[d].hi;
      if (off < 0.0f) off = 0.0f;
      if ((float)d + off < nearest) nearest = (float)d + off;
    }
    /* Never below 0 (rounding at the ends) nor above 256. */
    const float strength = 1.0f - nearest * inverseReach;
    const uint32_t weight = (uint32_t)(strength > 0.0f ? strength * 256.0f : 0.0f);
    LightenPixel(column + (int64_t)y * width, colour, weight > 256u ? 256u : weight);
  }
}

void DrawScope(uint32_t *frame, int32_t width, int32_t height, const int8_t wave[512], const ScopeLine *line) {
  if (width < 2 || height < 1) return;
  float radius = (float)line->radius;
  if (!(radius >= 0.5f)) radius = 0.5f;
  if (radius > kMaxRadius) radius = kMaxRadius;
  const float reach = radius + 0.5f;  /* where the soft edge has faded out */
  const int32_t sideways = (int32_t)ceilf(reach) - 1;

  Wave points;
  points.step = (float)(width - 1) / 511.0f;
  points.inverseStep = 511.0f / (float)(width - 1);
  const float middle = (float)line->middle;
  const float scale = (float)(line->amplitude / 128.0);
  for (int i = 0; i < 512; ++i) points.y[i] = middle - (float)wave[i] * scale;

  /* Each column is drawn once the spans of the columns it reaches are known. */
  Span ring[kRing];
  int32_t next = 0;
  for (int32_t c = 0; c < width + sideways; ++c) {
    if (c < width) ring[c & (kRing - 1)] = ColumnSpan(&points, c, width, &next);
    if (c - sideways >= 0) DrawColumn(frame, width, height, c - sideways, ring, width, reach, line->colour);
  }
}
