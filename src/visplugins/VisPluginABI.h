/* The visualisation plug-in ABI: what a plug-in library exports and what the
 * host hands it. Plain C, so plug-ins can be written in C or C++ and link no
 * Qt.
 *
 * A plug-in is an ELF shared library with the extension ".svp" that exports
 * exactly one C symbol, QueryModule (build with hidden visibility and mark
 * only QueryModule visible). QueryModule returns a record the plug-in owns
 * and keeps valid until the library is unloaded.
 *
 * Errors: a null record or a null Render makes the library unusable and the
 * host refuses it. Every other entry may be null and is then not called; a
 * plug-in without Initialize is loaded but never rendered. Render returns 1
 * when it drew a frame; any other value means "nothing new" and the host
 * skips showing that step. The host does not catch faults inside a plug-in.
 *
 * Encoding: PluginName and the settings file name are zero-terminated UTF-8.
 * Pixels are native-endian 0x00RRGGBB (32 bits each), rows top-down, Pitch
 * counted in pixels (Pitch >= Width); the top byte is ignored.
 *
 * Threads: Render runs on the host's render thread; QueryModule,
 * OpenSettings, Initialize, SaveSettings and Deinit run on the main thread,
 * never at the same time as Render. The Video buffer and the Data record are
 * the host's and valid only during the Render call.
 */
#ifndef VANTREL_VISPLUGINS_VISPLUGINABI_H
#define VANTREL_VISPLUGINS_VISPLUGINABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  VIS_PLUGIN_WANTS_WAVEFORM = 1,
  VIS_PLUGIN_WANTS_SPECTRUM = 2,
  VIS_PLUGIN_HOST_CLEARS = 4 /* the host sets the frame to 0 before each Render */
};

/* One frame's sound: 1540 bytes. */
typedef struct {
  uint32_t MillSec;           /* playing position in milliseconds (moves in whole seconds) */
  int8_t Waveform[2][512];    /* left, right: high bytes of the 16-bit samples */
  uint8_t Spectrum[2][256];   /* left, right (equal): 0..127 for magnitudes 0..1 */
} VisPluginData;

typedef struct {
  uint32_t Version;
  const char *PluginName;
  int32_t Flags; /* VIS_PLUGIN_* */
  void (*Initialize)(void);
  int32_t (*Render)(uint32_t *Video, int32_t Width, int32_t Height, int32_t Pitch, const VisPluginData *Data);
  int32_t (*SaveSettings)(const char *FileName);
  int32_t (*OpenSettings)(const char *FileName);
  void (*Deinit)(void);
} VisPluginInfo;

typedef const VisPluginInfo *(*VisQueryModuleProc)(void);

#if defined(__GNUC__)
#define VIS_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define VIS_PLUGIN_EXPORT
#endif

#ifdef __cplusplus
}  /* extern "C" */
static_assert(sizeof(VisPluginData) == 1540, "the frame record is 1540 bytes");
static_assert(offsetof(VisPluginData, Waveform) == 4 && offsetof(VisPluginData, Spectrum) == 1028,
              "plug-ins read the arrays at fixed offsets");
#endif

#endif
