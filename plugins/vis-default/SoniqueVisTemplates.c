/* The player's default visualisation, "Vantrel Nebula": a feedback warp
 * under an oscilloscope of both channels. Every frame the previous picture
 * is zoomed out from a slowly wandering centre, turned a little and dimmed,
 * so the two scope lines leave trails that stream outward and fade. The
 * sound drives it: the louder, the faster it flows and turns and the
 * brighter the lines; a bass beat kicks the zoom and flashes the lines
 * thicker; the colours follow the spectrum, red for bass-heavy sound
 * through yellow and green to blue and violet for bright sound. In silence
 * two still, teal lines drift in a slow, calm stream.
 *
 * Everything moves by real time, not by frames, so it looks the same at
 * the 60 frames a second the host gives while music plays and at the few
 * it gives in silence. The picture is kept in two buffers of its own (the
 * host's buffer belongs to the host between calls).
 *
 * Threads: Render runs on the host's render thread, Initialize and Deinit
 * on the main thread, never at the same time (VisPluginABI.h); the state
 * below is touched by whichever of them runs. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <math.h>
#include <time.h>

#include "Scope.h"
#include "SoundFeatures.h"
#include "Warp.h"
#include "visplugins/VisPluginABI.h"

/* Frames further apart than this (a stall, the first frame) count as this
 * long; closer ones as at least the shortest, so that a burst of frames
 * does not freeze the motion. */
static const double kLongestFrame = 0.25;
static const double kShortestFrame = 1.0 / 240.0;
/* Seconds in which a trail fades to about a third, at full loudness, and
 * how much longer in silence. */
static const double kTrailSeconds = 0.45;
static const double kQuietTrailSeconds = 0.4;

typedef struct {
  uint32_t *front;  /* the picture shown last */
  uint32_t *back;   /* where the next one is made */
  int32_t width, height;
  SoundFeatures sound;
  double lastTime;
  int hasTime;
} NebulaState;

static NebulaState g_state;

static double Seconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static void FreeBuffers(void) {
  free(g_state.front);
  free(g_state.back);
  g_state.front = g_state.back = NULL;
  g_state.width = g_state.height = 0;
}

static void Reset(void) {
  FreeBuffers();
  ResetSoundFeatures(&g_state.sound);
  g_state.hasTime = 0;
}

/* Buffers for width x height, black when new; false when memory runs out. */
static int FitBuffers(int32_t width, int32_t height) {
  if (g_state.front != NULL && g_state.width == width && g_state.height == height) return 1;
  FreeBuffers();
  const size_t pixels = (size_t)width * (size_t)height;
  g_state.front = calloc(pixels, sizeof(uint32_t));
  g_state.back = calloc(pixels, sizeof(uint32_t));
  if (g_state.front == NULL || g_state.back == NULL) {
    FreeBuffers();
    return 0;
  }
  g_state.width = width;
  g_state.height = height;
  return 1;
}

static double FrameSeconds(void) {
  const double now = Seconds();
  double seconds = g_state.hasTime ? now - g_state.lastTime : kLongestFrame;
  g_state.lastTime = now;
  g_state.hasTime = 1;
  if (seconds > kLongestFrame) seconds = kLongestFrame;
  if (seconds < kShortestFrame) seconds = kShortestFrame;
  return seconds;
}

/* How the picture flows this frame, from the sound and the time passed. */
static WarpStep FlowStep(const SoundFeatures *sound, int32_t width, int32_t height, double seconds) {
  const double zoomRate = 0.15 + 1.2 * sound->loudness + 3.0 * sound->pulse;  /* log of the zoom a second */
  const double spin = 0.22 * sin(sound->idle * 0.21) + 0.5 * sound->loudness * sin(sound->idle * 0.07 + 1.0);
  WarpStep step;
  step.zoom = exp(zoomRate * seconds);
  step.angle = spin * seconds;
  step.centreX = width * (0.5 + 0.05 * sin(sound->idle * 0.31));
  step.centreY = height * (0.5 + 0.06 * sin(sound->idle * 0.23 + 0.7));
  /* Quiet sound leaves longer, softer trails. */
  const double trail = kTrailSeconds + kQuietTrailSeconds * (1.0 - sound->loudness);
  step.keep = (int32_t)lrint(256.0 * exp(-seconds / trail));
  return step;
}

static void DrawScopes(const SoundFeatures *sound, const VisPluginData *data) {
  const double loud = sound->loudness;
  double value = 0.55 + 0.45 * (loud * 1.5 > 1.0 ? 1.0 : loud * 1.5) + 0.3 * sound->pulse;
  if (value > 1.0) value = 1.0;
  const double saturation = 0.85 - 0.25 * sound->pulse;
  const double h = g_state.height;
  ScopeLine line;
  line.amplitude = h * 0.3 * ScopeGain(sound);
  line.radius = 0.9 + 0.6 * loud + 1.6 * sound->pulse;
  line.middle = h * 0.38;
  line.colour = HsvColour(sound->hue, saturation, value);
  DrawScope(g_state.front, g_state.width, g_state.height, data->Waveform[0], &line);
  line.middle = h * 0.62;
  line.colour = HsvColour(sound->hue + 0.15, saturation, value);
  DrawScope(g_state.front, g_state.width, g_state.height, data->Waveform[1], &line);
}

static int32_t Render(uint32_t *video, int32_t width, int32_t height, int32_t pitch, const VisPluginData *data) {
  if (video == NULL || data == NULL || width <= 0 || height <= 0 || pitch < width) return 0;
  if (!FitBuffers(width, height)) return 0;
  const double seconds = FrameSeconds();
  UpdateSoundFeatures(&g_state.sound, data, seconds);

  const WarpStep step = FlowStep(&g_state.sound, width, height, seconds);
  WarpFrame(g_state.back, g_state.front, width, height, &step);
  uint32_t *made = g_state.back;
  g_state.back = g_state.front;
  g_state.front = made;
  DrawScopes(&g_state.sound, data);

  for (int32_t y = 0; y < height; ++y) {
    memcpy(video + (int64_t)y * pitch, g_state.front + (int64_t)y * width, (size_t)width * sizeof(uint32_t));
  }
  return 1;
}

static void Initialize(void) { Reset(); }

static void Deinit(void) { Reset(); }

static const VisPluginInfo kInfo = {
    2u, "Vantrel Nebula", VIS_PLUGIN_WANTS_WAVEFORM | VIS_PLUGIN_WANTS_SPECTRUM, Initialize, Render, 0, 0, Deinit};

VIS_PLUGIN_EXPORT const VisPluginInfo *QueryModule(void) { return &kInfo; }
