#include "Scope.h"

#include <math.h>
#include <stdlib.h>

/* The widest soft edge a line can have, and how many columns it reaches sideways. */
static const float kMaxRadius = 16.0f;
#define kMaxSideways 16

/* The pixel lightened to colour * weight / 256, byte by byte: a line over
 * its own trail keeps its colour instead of adding up to white. */
static inline uint32_t Lightened(uint32_t p, uint32_t colour, uint32_t weight) {
  const uint32_t c = ((((colour & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu) |
                     ((((colour & 0x00FF00u) * weight) >> 8) & 0x00FF00u);
  const uint32_t r = (p & 0xFF0000u) > (c & 0xFF0000u) ? p & 0xFF0000u : c & 0xFF0000u;
  const uint32_t g = (p & 0x00FF00u) > (c & 0x00FF00u) ? p & 0x00FF00u : c & 0x00FF00u;
  const uint32_t b = (p & 0x0000FFu) > (c & 0x0000FFu) ? p & 0x0000FFu : c & 0x0000FFu;
  return r | g | b;
}

static inline void LightenPixel(uint32_t *pixel, uint32_t colour, uint32_t weight) {
  *pixel = Lightened(*pixel, colour, weight);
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

/* What lights column x, from the spans of the columns around it: united[d]
 * holds the spans of columns x - d to x + d as one range (the line is
 * continuous, so the spans of neighbouring columns meet); rows first..last
 * are those nearer than reach, and within coreFirst..coreLast (the
 * column's own span) every pixel takes the full colour. first > last when
 * the column lights nothing. */
typedef struct {
  int32_t first, last, coreFirst, coreLast;
} ColumnRows;

static ColumnRows UniteColumn(const Span *spans, int32_t columns, int32_t height, int32_t x, float reach,
                              int32_t sideways, Span *united) {
  united[0] = spans[x];
  float top = united[0].lo - reach, bottom = united[0].hi + reach;
  for (int32_t d = 1; d <= sideways; ++d) {
    Span u = united[d - 1];
    if (x - d >= 0) {
      const Span s = spans[x - d];
      if (s.lo < u.lo) u.lo = s.lo;
      if (s.hi > u.hi) u.hi = s.hi;
    }
    if (x + d < columns) {
      const Span s = spans[x + d];
      if (s.lo < u.lo) u.lo = s.lo;
      if (s.hi > u.hi) u.hi = s.hi;
    }
    united[d] = u;
    if (u.lo - (reach - (float)d) < top) top = u.lo - (reach - (float)d);
    if (u.hi + (reach - (float)d) > bottom) bottom = u.hi + (reach - (float)d);
  }
  /* Compared as floats first, so that a wild amplitude cannot overflow the casts. */
  ColumnRows rows = {0, -1, 0, -1};
  const float lastRow = (float)(height - 1);
  float from = floorf(top) + 1.0f, to = ceilf(bottom) - 1.0f;
  if (from < 0.0f) from = 0.0f;
  if (to > lastRow) to = lastRow;
  if (from > to) return rows;
  float coreFrom = ceilf(united[0].lo), coreTo = floorf(united[0].hi);
  if (coreFrom < from) coreFrom = from;
  if (coreTo > to) coreTo = to;
  if (coreFrom > coreTo) coreFrom = to + 1.0f, coreTo = to;
  rows.first = (int32_t)from;
  rows.last = (int32_t)to;
  rows.coreFirst = (int32_t)coreFrom;
  rows.coreLast = (int32_t)coreTo;
  return rows;
}

/* A soft pixel's weight: it falls off with the distance to the nearest of
 * the united spans, counted in whole columns sideways plus pixels up or
 * down, and ends at reach; never below 0 (rounding at the ends) nor above
 * 256. Within the column's own span it comes to 256. */
static inline float Nearest(float nearest, float d, float lo, float hi, float row) {
  float off = lo - row;
  if (row - hi > off) off = row - hi;
  if (off < 0.0f) off = 0.0f;
  return d + off < nearest ? d + off : nearest;
}

static inline uint32_t WeightOf(float nearest, float inverseReach) {
  const float strength = 1.0f - nearest * inverseReach;
  /* Written without branches, and through a signed conversion (0 .. 256
   * either way), so that a row of them goes into vector lanes. */
  float scaled = strength * 256.0f;
  scaled = scaled > 0.0f ? scaled : 0.0f;
  const int32_t weight = (int32_t)scaled;
  return (uint32_t)(weight < 256 ? weight : 256);
}

/* Column by column: for lines that light few of the rows they cross. */
static void DrawColumn(uint32_t *frame, int32_t width, int32_t x, ColumnRows rows, const Span *united,
                       int32_t sideways, float reach, uint32_t colour) {
  const float inverseReach = 1.0f / reach;
  uint32_t *column = frame + x;
  for (int32_t y = rows.first; y <= rows.last; ++y) {
    if (y == rows.coreFirst) {
      for (; y <= rows.coreLast; ++y) LightenPixel(column + (int64_t)y * width, colour, 256u);
      if (y > rows.last) break;
    }
    const float row = (float)y;
    float nearest = reach;
    for (int32_t d = 0; d <= sideways; ++d) nearest = Nearest(nearest, (float)d, united[d].lo, united[d].hi, row);
    LightenPixel(column + (int64_t)y * width, colour, WeightOf(nearest, inverseReach));
  }
}

/* Row by row over the rows the line reaches, every column at once: for
 * noisy waves, whose columns light most of those rows. The same weights as
 * column by column (core pixels come to 256, pixels outside a column's rows
 * to 0, which leaves them as they are), in an order the compiler can put
 * into vector lanes. lo and hi hold united[d] of column x at d * width + x. */
__attribute__((target_clones("avx2", "default")))
static void DrawRows(uint32_t *frame, int32_t width, int32_t fromRow, int32_t toRow, const float *lo, const float *hi,
                     const int32_t *first, const int32_t *last, float *nearest, int32_t sideways, float reach,
                     uint32_t colour) {
  const float inverseReach = 1.0f / reach;
  for (int32_t y = fromRow; y <= toRow; ++y) {
    const float row = (float)y;
    for (int32_t x = 0; x < width; ++x) nearest[x] = reach;
    for (int32_t d = 0; d <= sideways; ++d) {
      const float *l = lo + (int64_t)d * width, *h = hi + (int64_t)d * width;
      for (int32_t x = 0; x < width; ++x) nearest[x] = Nearest(nearest[x], (float)d, l[x], h[x], row);
    }
    uint32_t *out = frame + (int64_t)y * width;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = out[x];
      const uint32_t lit = Lightened(p, colour, WeightOf(nearest[x], inverseReach));
      /* A pixel outside the column's rows is not touched at all. Both are worked out, so that the loop has
       * no branch and goes into vector lanes. */
      out[x] = ((y >= first[x]) & (y <= last[x])) ? lit : p;
    }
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

  /* One block: the spans, each column's rows (also as two arrays of first
   * and last rows), the united spans by distance (lo, then hi) and a row's
   * nearest distances. */
  const size_t columns = (size_t)width, ranks = (size_t)sideways + 1;
  void *block = malloc(columns * (sizeof(Span) + sizeof(ColumnRows) + 2 * sizeof(int32_t) +
                                  sizeof(float) * (2 * ranks + 1)));
  if (block == NULL) return;
  Span *spans = (Span *)block;
  ColumnRows *rows = (ColumnRows *)(spans + columns);
  int32_t *first = (int32_t *)(rows + columns), *last = first + columns;
  float *lo = (float *)(last + columns), *hi = lo + ranks * columns, *nearest = hi + ranks * columns;

  int32_t next = 0;
  for (int32_t c = 0; c < width; ++c) spans[c] = ColumnSpan(&points, c, width, &next);
  int64_t lit = 0;
  int32_t fromRow = height, toRow = -1;
  Span united[kMaxSideways + 1];
  for (int32_t x = 0; x < width; ++x) {
    rows[x] = UniteColumn(spans, width, height, x, reach, sideways, united);
    first[x] = rows[x].first;
    last[x] = rows[x].last;
    for (int32_t d = 0; d <= sideways; ++d) {
      lo[(int64_t)d * width + x] = united[d].lo;
      hi[(int64_t)d * width + x] = united[d].hi;
    }
    if (first[x] > last[x]) continue;
    lit += last[x] - first[x] + 1;
    if (first[x] < fromRow) fromRow = first[x];
    if (last[x] > toRow) toRow = last[x];
  }
  /* Row by row once the columns light a good part of the rows they span between them. */
  if (toRow >= fromRow && lit * 4 >= (int64_t)(toRow - fromRow + 1) * width) {
    DrawRows(frame, width, fromRow, toRow, lo, hi, first, last, nearest, sideways, reach, line->colour);
  } else {
    for (int32_t x = 0; x < width; ++x) {
      if (first[x] > last[x]) continue;
      for (int32_t d = 0; d <= sideways; ++d) {
        united[d].lo = lo[(int64_t)d * width + x];
        united[d].hi = hi[(int64_t)d * width + x];
      }
      DrawColumn(frame, width, x, rows[x], united, sideways, reach, line->colour);
    }
  }
  free(block);
}
