/* The oscilloscope: one channel's 512 waveform bytes drawn across the
 * frame as an antialiased line that lightens what is there (so it shows
 * over the warp's trails and another line without hiding them).
 *
 * The line is drawn column by column, as an oscilloscope's beam shows it:
 * each column lights the span between the lowest and the highest point the
 * wave passes in it, with a soft edge of `radius` around it, upward and
 * downward from the span's ends and sideways into the neighbouring columns.
 * So a wave with more points than the frame has columns costs no more than
 * a smooth one, and a flat stretch looks as a drawn line does. */
#ifndef VANTREL_VIS_DEFAULT_SCOPE_H
#define VANTREL_VIS_DEFAULT_SCOPE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  double middle;     /* y of a zero sample */
  double amplitude;  /* pixels for a full-scale sample (128) */
  double radius;     /* half the line's thickness, in pixels, 0.5 to 16 (kept within) */
  uint32_t colour;   /* 0x00RRGGBB at full strength */
} ScopeLine;

void DrawScope(uint32_t *frame, int32_t width, int32_t height, const int8_t wave[512], const ScopeLine *line);

#ifdef __cplusplus
}
#endif

#endif
