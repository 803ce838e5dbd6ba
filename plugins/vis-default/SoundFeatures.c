#include "SoundFeatures.h"

#include <math.h>

/* A beat: the bass at least this much above its recent level, at least
 * this loud, and not sooner than this after the last one. */
static const double kBeatRise = 1.3;
static const double kBeatMargin = 0.08;
static const double kBeatFloor = 0.2;
static const double kBeatGap = 0.2;

/* Seconds in which each feature comes most of the way to what it follows. */
static const double kLoudnessAttack = 0.04;
static const double kLoudnessRelease = 0.35;
static const double kPeakRelease = 1.5;
static const double kBassMemory = 0.45;
static const double kPulseFade = 0.16;
static const double kHueDrift = 0.8;

/* While no spectrum byte reaches this the picture takes its idle colour. */
static const int kSilentSpectrum = 6;

static double Follow(double current, double target, double seconds, double timeConstant) {
  return target + (current - target) * exp(-seconds / timeConstant);
}

static double Clamp01(double value) { return value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value; }

void ResetSoundFeatures(SoundFeatures *features) {
  features->loudness = 0.0;
  features->peak = 0.0;
  features->bassAverage = 0.0;
  features->pulse = 0.0;
  features->sinceBeat = kBeatGap;
  features->hue = 0.55;
  features->idle = 0.0;
}

/* The waveform's root mean square over both channels (a full-scale sine at
 * about 0.7) and its largest swing, 0..1. */
static void WaveLevel(const VisPluginData *data, double *rms, double *peak) {
  double sum = 0.0;
  int largest = 0;
  for (int channel = 0; channel < 2; ++channel) {
    for (int i = 0; i < 512; ++i) {
      const int v = data->Waveform[channel][i];
      sum += (double)(v * v);
      if (v > largest) largest = v;
      if (-v > largest) largest = -v;
    }
  }
  *rms = sqrt(sum / 1024.0) / 128.0;
  *peak = Clamp01((double)largest / 128.0);
}

void UpdateSoundFeatures(SoundFeatures *features, const VisPluginData *data, double seconds) {
  const uint8_t *spectrum = data->Spectrum[0];
  features->idle += seconds;

  double rms, peak;
  WaveLevel(data, &rms, &peak);
  const double level = Clamp01(rms * 1.6);
  features->loudness = Follow(features->loudness, level, seconds,
                              level > features->loudness ? kLoudnessAttack : kLoudnessRelease);
  features->peak = Follow(features->peak, peak, seconds, peak > features->peak ? kLoudnessAttack : kPeakRelease);

  /* Entries 1 to 3 hold the 86 to 260 Hz bins, where kick drums and bass lines are. */
  const double bass = Clamp01(((double)spectrum[1] + spectrum[2] + spectrum[3]) / (3.0 * 127.0));
  features->sinceBeat += seconds;
  if (bass > features->bassAverage * kBeatRise + kBeatMargin && bass > kBeatFloor &&
      features->sinceBeat >= kBeatGap) {
    features->pulse = 1.0;
    features->sinceBeat = 0.0;
  } else {
    features->pulse *= exp(-seconds / kPulseFade);
  }
  features->bassAverage = Follow(features->bassAverage, bass, seconds, kBassMemory);

  /* The colour: the spectrum's centre of weight, from red for a bass-heavy
   * sound through yellow and green to blue and violet for a bright one; in
   * silence a slow drift about teal. */
  double moment = 0.0, energy = 0.0;
  int loudest = 0;
  for (int k = 1; k < 256; ++k) {
    const double power = (double)spectrum[k] * spectrum[k];  /* the bytes are square roots of the magnitudes */
    energy += power;
    moment += (double)k * power;
    if (spectrum[k] > loudest) loudest = spectrum[k];
  }
  double target;
  if (loudest < kSilentSpectrum) {
    target = 0.55 + 0.06 * sin(features->idle * 0.3);
  } else {
    const double centre = moment / energy;  /* in entries of 86 Hz */
    target = 0.02 + 0.70 * Clamp01((log2(centre) - 1.5) / 4.5);
  }
  features->hue = Follow(features->hue, target, seconds, kHueDrift);
}

double ScopeGain(const SoundFeatures *features) {
  const double gain = 0.85 / (features->peak > 0.1 ? features->peak : 0.1);
  return gain > 3.5 ? 3.5 : gain < 0.85 ? 0.85 : gain;
}

uint32_t HsvColour(double hue, double saturation, double value) {
  hue -= floor(hue);
  saturation = Clamp01(saturation);
  value = Clamp01(value);
  const double h = hue * 6.0;
  const int sector = (int)h % 6;
  const double f = h - floor(h);
  const double p = value * (1.0 - saturation);
  const double q = value * (1.0 - saturation * f);
  const double t = value * (1.0 - saturation * (1.0 - f));
  double r, g, b;
  switch (sector) {
    case 0: r = value, g = t, b = p; break;
    case 1: r = q, g = value, b = p; break;
    case 2: r = p, g = value, b = t; break;
    case 3: r = p, g = q, b = value; break;
    case 4: r = t, g = p, b = value; break;
    default: r = value, g = p, b = q; break;
  }
  return ((uint32_t)lrint(r * 255.0) << 16) | ((uint32_t)lrint(g * 255.0) << 8) | (uint32_t)lrint(b * 255.0);
}
