/* What the picture follows in the sound, smoothed over real time so that it
 * moves the same at 60 frames a second as at 10: the loudness, the bass
 * beats (a sudden rise of the bass over its recent level) and the colour,
 * a hue from the spectrum's balance between low and high. */
#ifndef VANTREL_VIS_DEFAULT_SOUNDFEATURES_H
#define VANTREL_VIS_DEFAULT_SOUNDFEATURES_H

#include <stdint.h>

#include "visplugins/VisPluginABI.h"

typedef struct {
  double loudness;     /* 0..1, the waveform's level, quick up, slow down */
  double peak;         /* 0..1, the waveform's largest swing, quick up, slower down */
  double bassAverage;  /* 0..1, the bass over the last half second or so */
  double pulse;        /* 1 at a bass beat, fading to 0 */
  double sinceBeat;    /* seconds since the last beat */
  double hue;          /* 0..1 around the colour circle */
  double idle;         /* seconds of time, for the slow drift the picture has even in silence */
} SoundFeatures;

void ResetSoundFeatures(SoundFeatures *features);

/* The features after seconds of time in which data is what sounds. */
void UpdateSoundFeatures(SoundFeatures *features, const VisPluginData *data, double seconds);

/* How much the scope enlarges the waveform, so that quiet music fills the
 * picture as loud music does: between 0.85 and 3.5. */
double ScopeGain(const SoundFeatures *features);

/* 0x00RRGGBB of hue (0..1), saturation and value (0..1). */
uint32_t HsvColour(double hue, double saturation, double value);

#endif
