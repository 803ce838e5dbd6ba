/* Small plug-ins for the host tests, one source built in several variants:
 * VIS_TEST_NO_QUERY (no QueryModule), VIS_TEST_NULL_RECORD, VIS_TEST_NULL_RENDER,
 * VIS_TEST_NO_INITIALIZE, VIS_TEST_FLAGS (default 3), VIS_TEST_DECLINES
 * (Render draws but returns 0).
 *
 * The main-thread entries append a line each to the file named by
 * VANTREL_VIS_TEST_LOG. Render draws x | y << 12 at every pixel, except the
 * first row's first four: MillSec, Waveform[0][0] and Spectrum[0][0] as
 * unsigned bytes, and 1 when pixel (5, 5) was 0 on entry (the host cleared
 * the frame). It also notes the monotonic time of each call, which
 * VisTestRenderTimes gives to the tests. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "visplugins/VisPluginABI.h"

/* Some variants leave an entry out. */
#define UNUSED_IN_SOME __attribute__((unused))

#ifndef VIS_TEST_FLAGS
#define VIS_TEST_FLAGS 3
#endif

static void Log(const char *event, const char *argument) {
  const char *path = getenv("VANTREL_VIS_TEST_LOG");
  if (path == NULL) return;
  FILE *file = fopen(path, "a");
  if (file == NULL) return;
  if (argument != NULL)
    fprintf(file, "%s %s\n", event, argument);
  else
    fprintf(file, "%s\n", event);
  fclose(file);
}

UNUSED_IN_SOME static void Initialize(void) { Log("init", NULL); }
static int32_t OpenSettings(const char *fileName) { Log("open", fileName); return 1; }
static int32_t SaveSettings(const char *fileName) { Log("save", fileName); return 1; }
static void Deinit(void) { Log("deinit", NULL); }

#ifndef VIS_TEST_DECLINES
#define VIS_TEST_RENDER_RESULT 1
#else
#define VIS_TEST_RENDER_RESULT 0
#endif

/* Render runs on the host's render thread and the tests read while it runs: a time is written before the
 * count that covers it is published (release), and read only below a count loaded with acquire. */
#define VIS_TEST_MAX_TIMES 4096
static int64_t renderTimes[VIS_TEST_MAX_TIMES];
static int32_t renderCalls;

/* Copies up to capacity render times (nanoseconds, CLOCK_MONOTONIC) and returns the number of calls so far. */
VIS_PLUGIN_EXPORT int32_t VisTestRenderTimes(int64_t *times, int32_t capacity) {
  const int32_t calls = __atomic_load_n(&renderCalls, __ATOMIC_ACQUIRE);
  for (int32_t i = 0; i < calls && i < capacity && i < VIS_TEST_MAX_TIMES; ++i) times[i] = renderTimes[i];
  return calls;
}

UNUSED_IN_SOME static int32_t Render(uint32_t *video, int32_t width, int32_t height, int32_t pitch, const VisPluginData *data) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int32_t calls = __atomic_load_n(&renderCalls, __ATOMIC_RELAXED); /* this thread is the only writer */
  if (calls < VIS_TEST_MAX_TIMES) renderTimes[calls] = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
  __atomic_store_n(&renderCalls, calls + 1, __ATOMIC_RELEASE);
  const uint32_t cleared = width > 5 && height > 5 && video[5 * pitch + 5] == 0;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) video[(int64_t)y * pitch + x] = (uint32_t)x | ((uint32_t)y << 12);
  if (width >= 4) {
    video[0] = data->MillSec;
    video[1] = (uint8_t)data->Waveform[0][0];
    video[2] = data->Spectrum[0][0];
    video[3] = cleared;
  }
  return VIS_TEST_RENDER_RESULT;
}

#ifdef VIS_TEST_NULL_RENDER
#define VIS_TEST_RENDER 0
#else
#define VIS_TEST_RENDER Render
#endif
#ifdef VIS_TEST_NO_INITIALIZE
#define VIS_TEST_INITIALIZE 0
#else
#define VIS_TEST_INITIALIZE Initialize
#endif

UNUSED_IN_SOME static const VisPluginInfo kInfo = {0x0203u,      "Test Plug-in", VIS_TEST_FLAGS, VIS_TEST_INITIALIZE,
                                    VIS_TEST_RENDER, SaveSettings,  OpenSettings,   Deinit};

#ifdef VIS_TEST_NO_QUERY
VIS_PLUGIN_EXPORT const VisPluginInfo *SomethingElse(void) { return &kInfo; }
#else
VIS_PLUGIN_EXPORT const VisPluginInfo *QueryModule(void) {
#ifdef VIS_TEST_NULL_RECORD
  return 0;
#else
  return &kInfo;
#endif
}
#endif
