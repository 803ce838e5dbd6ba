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
  const uint32_t lastX = (uint32_t)(width - 1);
  const uint32_t lastY = (uint32_t)(height - 1);
  for (int32_t y = 0; y < height; ++y) {
    /* The source of (0, y). */
    const double px = 0.0 - cx;
    const double py = (double)y - cy;
    int32_t sx = (int32_t)lrint((cx + c * px + s * py) * 65536.0);
    int32_t sy = (int32_t)lrint((cy - s * px + c * py) * 65536.0);
    uint32_t *out = dst + (int64_t)y * width;
    for (int32_t x = 0; x < width; ++x, sx += dxx, sy += dyx) {
      const uint32_t ix = (uint32_t)(sx >> 16);
      const uint32_t iy = (uint32_t)(sy >> 16);
      if (ix >= lastX || iy >= lastY) {
        out[x] = 0;
        continue;
      }
      const uint32_t *p = src + (int64_t)iy * width + ix;
      const uint32_t tx = ((uint32_t)sx >> 8) & 0xFFu;
      const uint32_t ty = ((uint32_t)sy >> 8) & 0xFFu;
      /* The four neighbours' bilinear weights, adding up to 256. */
      const uint32_t w11 = (tx * ty) >> 8;
      const uint32_t w10 = tx - w11;
      const uint32_t w01 = ty - w11;
      const uint32_t w00 = 256u - tx - ty + w11;
      const uint64_t mixed = Spread(p[0]) * w00 + Spread(p[1]) * w10 + Spread(p[width]) * w01 +
                             Spread(p[width + 1]) * w11;
      out[x] = Gather((((mixed >> 8) & kLanes) * keep) >> 8);
    }
  }
}
