/* The feedback warp: each frame is the previous one zoomed and turned
 * about a centre, and dimmed, so whatever was drawn flows outward in
 * fading trails. Bilinear sampling in 8-bit fixed point on packed
 * 0x00RRGGBB pixels; a source point outside the frame gives black. */
#ifndef VANTREL_VIS_DEFAULT_WARP_H
#define VANTREL_VIS_DEFAULT_WARP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  double zoom;     /* > 1: the picture grows outward */
  double angle;    /* radians turned this frame */
  double centreX;  /* the fixed point, in pixels */
  double centreY;
  int32_t keep;    /* brightness kept, 0..256 (256: all) */
} WarpStep;

/* dst (width x height, rows of width pixels) := src warped by step. */
void WarpFrame(uint32_t *dst, const uint32_t *src, int32_t width, int32_t height, const WarpStep *step);

#ifdef __cplusplus
}
#endif

#endif
