/* The oscilloscope: one channel's 512 waveform bytes drawn across the
 * frame as an antialiased line that lightens what is there (so it shows
 * over the warp's trails and another line without hiding them). */
#ifndef VANTREL_VIS_DEFAULT_SCOPE_H
#define VANTREL_VIS_DEFAULT_SCOPE_H

#include <stdint.h>

typedef struct {
  double middle;     /* y of a zero sample */
  double amplitude;  /* pixels for a full-scale sample (128) */
  double radius;     /* half the line's thickness, in pixels (at least 0.5) */
  uint32_t colour;   /* 0x00RRGGBB at full strength */
} ScopeLine;

void DrawScope(uint32_t *frame, int32_t width, int32_t height, const int8_t wave[512], const ScopeLine *line);

#endif
