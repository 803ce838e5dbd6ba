#include "Warp.h"

#include <math.h>

/* A pixel spread into 16-bit lanes of one 64-bit word, red and blue in the
 * low half, green in the high half, so that one multiplication weights all
 * three bytes: a byte times a weight of at most 256, and sums of such with
 * weights adding up to 256, stay within their lane. */
static inline uint64_t Spread(uint32_t p) { return (p & 0xFF00FFu) | ((uint64_t)(p & 0x00FF00u) << 24); }

static const uint64_t kLanes = 0x000000FF00FF00FFull;  /* one byte at the bottom of each lane */

static inline uint32_t Gather(uint64_t lanes) {
  return (uint32_t)(lanes & 0xFF00FFu) | (uint32_t)((lanes >> 24) & 0x00FF00u);
}

/* One pixel of the warp, from its source point (sx, sy) in 16.16, which
 * must have its right and lower neighbours inside the frame. */
static inline uint32_t WarpPixel(const uint32_t *src, int32_t width, int32_t sx, int32_t sy, uint32_t keep) {
  const uint32_t *p = src + (int64_t)(sy >> 16) * width + (sx >> 16);
  const uint32_t tx = ((uint32_t)sx >> 8) & 0xFFu;
  const uint32_t ty = ((uint32_t)sy >> 8) & 0xFFu;
  /* The four neighbours' bilinear weights, adding up to 256. */
  const uint32_t w11 = (tx * ty) >> 8;
  const uint32_t w10 = tx - w11;
  const uint32_t w01 = ty - w11;
  const uint32_t w00 = 256u - tx - ty + w11;
  const uint64_t mixed =
      Spread(p[0]) * w00 + Spread(p[1]) * w10 + Spread(p[width]) * w01 + Spread(p[width + 1]) * w11;
  return Gather((((mixed >> 8) & kLanes) * keep) >> 8);
}

#if defined(__GNUC__) && !defined(__clang__)
/* Four pixels at once, the same sums in 16-bit lanes of vectors: blue and
 * red of each pixel in one pair of lanes, green (and the zero top byte) in
 * another, so that no product leaves its lane (see Spread). The compiler
 * maps these onto the machine's vector unit (SSE2 at least on x86-64). */
typedef uint32_t Lanes32 __attribute__((vector_size(16)));
typedef uint16_t Lanes16 __attribute__((vector_size(16)));
typedef int32_t Signed32 __attribute__((vector_size(16)));
#define kHasLanes 1

/* A weight 0..256 into both halves of each 32-bit lane. */
static inline Lanes16 Twice(Lanes32 w) { return (Lanes16)(w | (w << 16)); }

/* Pixels out[0..3] from source points sx + k * dxx, sy + k * dyx. */
static inline void WarpFour(uint32_t *out, const uint32_t *src, int32_t width, int32_t sx, int32_t sy,
                            int32_t dxx, int32_t dyx, Lanes16 keep) {
  const Signed32 step = {0, 1, 2, 3};
  const Signed32 x = sx + step * dxx, y = sy + step * dyx;
  const Lanes32 ux = (Lanes32)x, uy = (Lanes32)y;
  /* Spelled out, not looped: at -O2 a loop over lanes goes through memory. */
  const uint32_t *p0 = src + (int64_t)(y[0] >> 16) * width + (x[0] >> 16);
  const uint32_t *p1 = src + (int64_t)(y[1] >> 16) * width + (x[1] >> 16);
  const uint32_t *p2 = src + (int64_t)(y[2] >> 16) * width + (x[2] >> 16);
  const uint32_t *p3 = src + (int64_t)(y[3] >> 16) * width + (x[3] >> 16);
  /* Each pixel's upper and lower pair of neighbours, then sorted by corner. */
  const Lanes32 upper01 = {p0[0], p0[1], p1[0], p1[1]}, upper23 = {p2[0], p2[1], p3[0], p3[1]};
  const Lanes32 lower01 = {p0[width], p0[width + 1], p1[width], p1[width + 1]};
  const Lanes32 lower23 = {p2[width], p2[width + 1], p3[width], p3[width + 1]};
  const Lanes32 evens = {0, 2, 4, 6}, odds = {1, 3, 5, 7};
  const Lanes32 upperLeft = __builtin_shuffle(upper01, upper23, evens);
  const Lanes32 upperRight = __builtin_shuffle(upper01, upper23, odds);
  const Lanes32 lowerLeft = __builtin_shuffle(lower01, lower23, evens);
  const Lanes32 lowerRight = __builtin_shuffle(lower01, lower23, odds);
  const Lanes32 tx = (ux >> 8) & 0xFFu;
  const Lanes32 ty = (uy >> 8) & 0xFFu;
  const Lanes32 w11 = (Lanes32)((Lanes16)tx * (Lanes16)ty) >> 8;
  const Lanes16 w00 = Twice(256u - tx - ty + w11), w10 = Twice(tx - w11), w01 = Twice(ty - w11), w11s = Twice(w11);
  Lanes16 blueRed = (Lanes16)(upperLeft & 0xFF00FFu) * w00 + (Lanes16)(upperRight & 0xFF00FFu) * w10 +
                    (Lanes16)(lowerLeft & 0xFF00FFu) * w01 + (Lanes16)(lowerRight & 0xFF00FFu) * w11s;
  Lanes16 green = (Lanes16)((upperLeft >> 8) & 0xFF00FFu) * w00 + (Lanes16)((upperRight >> 8) & 0xFF00FFu) * w10 +
                  (Lanes16)((lowerLeft >> 8) & 0xFF00FFu) * w01 + (Lanes16)((lowerRight >> 8) & 0xFF00FFu) * w11s;
  blueRed = ((blueRed >> 8) * keep) >> 8;
  green = ((green >> 8) * keep) >> 8;
  const Lanes32 pixels = (Lanes32)blueRed | ((Lanes32)green << 8);
  __builtin_memcpy(out, &pixels, sizeof pixels);
}
#else
#define kHasLanes 0
#endif

/* Division rounded toward minus infinity, b != 0. */
static inline int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

/* Narrows [*first, *end) to the x where lo <= start + x * step <= hi. */
static void KeepInside(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t *first, int64_t *end) {
  int64_t from, to;  /* inclusive */
  if (step == 0) {
    if (start >= lo && start <= hi) return;
    from = 0, to = -1;
  } else if (step > 0) {
    from = -FloorDiv(start - lo, step);  /* ceil((lo - start) / step) */
    to = FloorDiv(hi - start, step);
  } else {
    from = -FloorDiv(start - hi, step);
    to = FloorDiv(lo - start, step);
  }
  if (from > *first) *first = from;
  if (to + 1 < *end) *end = to + 1;
}

void WarpFrame(uint32_t *dst, const uint32_t *src, int32_t width, int32_t height, const WarpStep *step) {
  /* The source of pixel p is centre + R(-angle) (p - centre) / zoom: an
   * affine map, stepped along each row in 16.16 fixed point. */
  const double inverse = step->zoom > 0.0 ? 1.0 / step->zoom : 1.0;
  const double c = cos(step->angle) * inverse;
  const double s = sin(step->angle) * inverse;
  const double cx = step->centreX;
  const double cy = step->centreY;
  const int32_t dxx = (int32_t)lrint(c * 65536.0);  /* source step per pixel along a row */
  const int32_t dyx = (int32_t)lrint(-s * 65536.0);
  const uint32_t keep = step->keep < 0 ? 0u : step->keep > 256 ? 256u : (uint32_t)step->keep;
#if kHasLanes
  const Lanes16 keepLanes = Twice((Lanes32){keep, keep, keep, keep});
#endif
  /* A source point needs its right and lower neighbours inside the frame. */
  const int64_t xLimit = (int64_t)(width - 1) * 65536 - 1;
  const int64_t yLimit = (int64_t)(height - 1) * 65536 - 1;
  for (int32_t y = 0; y < height; ++y) {
    /* The source of (0, y). */
    const double px = 0.0 - cx;
    const double py = (double)y - cy;
    const int32_t sx0 = (int32_t)lrint((cx + c * px + s * py) * 65536.0);
    const int32_t sy0 = (int32_t)lrint((cy - s * px + c * py) * 65536.0);
    uint32_t *out = dst + (int64_t)y * width;
    /* The pixels whose source lies inside, found once per row, so that the
     * loop over them has no test; the rest are black. */
    int64_t first = 0, end = width;
    KeepInside(sx0, dxx, 0, xLimit, &first, &end);
    KeepInside(sy0, dyx, 0, yLimit, &first, &end);
    if (first > end) first = end = 0;
    for (int64_t x = 0; x < first; ++x) out[x] = 0;
    int32_t sx = (int32_t)(sx0 + first * dxx);
    int32_t sy = (int32_t)(sy0 + first * dyx);
    int64_t x = first;
#if kHasLanes
    for (; x + 4 <= end; x += 4, sx += 4 * dxx, sy += 4 * dyx) WarpFour(out + x, src, width, sx, sy, dxx, dyx, keepLanes);
#endif
    for (; x < end; ++x, sx += dxx, sy += dyx) out[x] = WarpPixel(src, width, sx, sy, keep);
    for (x = end; x < width; ++x) out[x] = 0;
  }
}
