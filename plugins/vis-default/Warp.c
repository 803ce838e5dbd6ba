#include "Warp.h"

#include <math.h>
#include <stdatomic.h>
#include <stddef.h>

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

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
/* Four or eight pixels at once, the same sums in 16-bit lanes of vectors:
 * blue and red of each pixel in one pair of lanes, green (and the zero top
 * byte) in another, so that no product leaves its lane (see Spread). The
 * compiler maps four pixels onto SSE2, which every x86-64 has, and eight
 * onto AVX2 where the processor has it (chosen once, at the first frame). */
typedef uint32_t Lanes32 __attribute__((vector_size(16)));
typedef uint16_t Lanes16 __attribute__((vector_size(16)));
typedef int32_t Signed32 __attribute__((vector_size(16)));
typedef uint32_t Wide32 __attribute__((vector_size(32)));
typedef uint16_t Wide16 __attribute__((vector_size(32)));
typedef int32_t WideSigned32 __attribute__((vector_size(32)));
typedef uint64_t Pairs2 __attribute__((vector_size(16)));
typedef uint64_t Pairs4 __attribute__((vector_size(32)));
#define kHasLanes 1

/* A pixel and its right neighbour, loaded at once. */
static inline uint64_t Pair(const uint32_t *p) {
  uint64_t pair;
  __builtin_memcpy(&pair, p, sizeof pair);
  return pair;
}

/* Pixels out[0..n-1] from source points sx + k * dxx, sy + k * dyx, for n
 * = 4 or 8, in vectors of types U32 and S32 (unsigned and signed 32-bit
 * lanes) and U16 (16-bit lanes over the same bytes). Macros, not loops over
 * lanes: at -O2 such a loop goes through memory. WARP_POINTS finds the
 * source points, WARP_AT(k) pixel k's upper left neighbour p<k>; the caller
 * loads each pixel's upper and lower pair of neighbours into upperA/B and
 * lowerA/B (in that order, a pair's left pixel in the lower lane), and WARP_MIX sorts them by corner and weighs them. */
#define WARP_POINTS(S32, U32, STEP)                      \
  const S32 x_ = sx + (STEP) * dxx, y_ = sy + (STEP) * dyx; \
  const U32 ux_ = (U32)x_, uy_ = (U32)y_
#define WARP_AT(k) const uint32_t *p##k = src + (int64_t)(y_[k] >> 16) * width + (x_[k] >> 16)
#define WARP_MIX(U32, U16, EVENS, ODDS)                                                                        \
  do {                                                                                                          \
    const U32 upperLeft = __builtin_shuffle(upperA, upperB, EVENS);                                             \
    const U32 upperRight = __builtin_shuffle(upperA, upperB, ODDS);                                             \
    const U32 lowerLeft = __builtin_shuffle(lowerA, lowerB, EVENS);                                             \
    const U32 lowerRight = __builtin_shuffle(lowerA, lowerB, ODDS);                                             \
    const U32 tx = (ux_ >> 8) & 0xFFu, ty = (uy_ >> 8) & 0xFFu;                                                 \
    const U32 w11 = (U32)((U16)tx * (U16)ty) >> 8;                                                              \
    const U32 w00 = 256u - tx - ty + w11, w10 = tx - w11, w01 = ty - w11;                                       \
    /* Each weight (0..256) in both halves of its 32-bit lane. */                                               \
    const U16 w00s = (U16)(w00 | (w00 << 16)), w10s = (U16)(w10 | (w10 << 16));                                \
    const U16 w01s = (U16)(w01 | (w01 << 16)), w11s = (U16)(w11 | (w11 << 16));                                \
    const U16 keeps = (U16)((U32){} + (keep | (keep << 16)));                                                 \
    U16 blueRed = (U16)(upperLeft & 0xFF00FFu) * w00s + (U16)(upperRight & 0xFF00FFu) * w10s +                  \
                  (U16)(lowerLeft & 0xFF00FFu) * w01s + (U16)(lowerRight & 0xFF00FFu) * w11s;                   \
    U16 green = (U16)((upperLeft >> 8) & 0xFF00FFu) * w00s + (U16)((upperRight >> 8) & 0xFF00FFu) * w10s +      \
                (U16)((lowerLeft >> 8) & 0xFF00FFu) * w01s + (U16)((lowerRight >> 8) & 0xFF00FFu) * w11s;       \
    blueRed = ((blueRed >> 8) * keeps) >> 8;                                                                    \
    green = ((green >> 8) * keeps) >> 8;                                                                        \
    const U32 pixels = (U32)blueRed | ((U32)green << 8);                                                        \
    __builtin_memcpy(out, &pixels, sizeof pixels);                                                              \
  } while (0)

static inline __attribute__((always_inline)) void WarpFour(uint32_t *out, const uint32_t *src, int32_t width,
                                                           int32_t sx, int32_t sy, int32_t dxx, int32_t dyx,
                                                           uint32_t keep) {
  WARP_POINTS(Signed32, Lanes32, ((Signed32){0, 1, 2, 3}));
  WARP_AT(0); WARP_AT(1); WARP_AT(2); WARP_AT(3);
  const Lanes32 upperA = (Lanes32)(Pairs2){Pair(p0), Pair(p1)}, upperB = (Lanes32)(Pairs2){Pair(p2), Pair(p3)};
  const Lanes32 lowerA = (Lanes32)(Pairs2){Pair(p0 + width), Pair(p1 + width)};
  const Lanes32 lowerB = (Lanes32)(Pairs2){Pair(p2 + width), Pair(p3 + width)};
  WARP_MIX(Lanes32, Lanes16, ((Lanes32){0, 2, 4, 6}), ((Lanes32){1, 3, 5, 7}));
}

static inline __attribute__((always_inline)) void WarpEight(uint32_t *out, const uint32_t *src, int32_t width,
                                                            int32_t sx, int32_t sy, int32_t dxx, int32_t dyx,
                                                            uint32_t keep) {
  WARP_POINTS(WideSigned32, Wide32, ((WideSigned32){0, 1, 2, 3, 4, 5, 6, 7}));
  WARP_AT(0); WARP_AT(1); WARP_AT(2); WARP_AT(3); WARP_AT(4); WARP_AT(5); WARP_AT(6); WARP_AT(7);
  const Wide32 upperA = (Wide32)(Pairs4){Pair(p0), Pair(p1), Pair(p2), Pair(p3)};
  const Wide32 upperB = (Wide32)(Pairs4){Pair(p4), Pair(p5), Pair(p6), Pair(p7)};
  const Wide32 lowerA = (Wide32)(Pairs4){Pair(p0 + width), Pair(p1 + width), Pair(p2 + width), Pair(p3 + width)};
  const Wide32 lowerB = (Wide32)(Pairs4){Pair(p4 + width), Pair(p5 + width), Pair(p6 + width), Pair(p7 + width)};
  WARP_MIX(Wide32, Wide16, ((Wide32){0, 2, 4, 6, 8, 10, 12, 14}), ((Wide32){1, 3, 5, 7, 9, 11, 13, 15}));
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

/* The pixels x = first .. end - 1 of a row, whose sources lie inside the
 * frame, from the source (sx, sy) of pixel first; wide: eight at a time. */
static inline __attribute__((always_inline)) void WarpSpan(uint32_t *out, const uint32_t *src, int32_t width,
                                                           int64_t first, int64_t end, int32_t sx, int32_t sy,
                                                           int32_t dxx, int32_t dyx, uint32_t keep, int wide) {
  int64_t x = first;
#if kHasLanes
  if (wide) {
    for (; x + 8 <= end; x += 8, sx += 8 * dxx, sy += 8 * dyx) WarpEight(out + x, src, width, sx, sy, dxx, dyx, keep);
  }
  for (; x + 4 <= end; x += 4, sx += 4 * dxx, sy += 4 * dyx) WarpFour(out + x, src, width, sx, sy, dxx, dyx, keep);
#else
  (void)wide;
#endif
  for (; x < end; ++x, sx += dxx, sy += dyx) out[x] = WarpPixel(src, width, sx, sy, keep);
}

#if kHasLanes
__attribute__((target("avx2"))) static void WarpSpanAvx2(uint32_t *out, const uint32_t *src, int32_t width,
                                                         int64_t first, int64_t end, int32_t sx, int32_t sy,
                                                         int32_t dxx, int32_t dyx, uint32_t keep) {
  WarpSpan(out, src, width, first, end, sx, sy, dxx, dyx, keep, 1);
}
#endif

static void WarpSpanPlain(uint32_t *out, const uint32_t *src, int32_t width, int64_t first, int64_t end, int32_t sx,
                          int32_t sy, int32_t dxx, int32_t dyx, uint32_t keep) {
  WarpSpan(out, src, width, first, end, sx, sy, dxx, dyx, keep, 0);
}

typedef void (*WarpSpanFunction)(uint32_t *, const uint32_t *, int32_t, int64_t, int64_t, int32_t, int32_t, int32_t,
                                 int32_t, uint32_t);

static WarpSpanFunction ChooseWarpSpan(void) {
#if kHasLanes
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return WarpSpanAvx2;
#endif
  return WarpSpanPlain;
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
  /* Threads that meet here before the choice is stored choose the same. */
  static _Atomic(WarpSpanFunction) chosen;
  WarpSpanFunction warpSpan = atomic_load_explicit(&chosen, memory_order_relaxed);
  if (warpSpan == NULL) {
    warpSpan = ChooseWarpSpan();
    atomic_store_explicit(&chosen, warpSpan, memory_order_relaxed);
  }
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
    warpSpan(out, src, width, first, end, sx, sy, dxx, dyx, keep);
    for (int64_t x = end; x < width; ++x) out[x] = 0;
  }
}
