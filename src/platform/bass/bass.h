// The audio library: BASS-style calls on Debian's decoders, SDL2 output and
// libcdio, with our own declarations and constants.
//
// Errors: every call sets the calling thread's error code, BASS_OK after a
// success; BASS_ErrorGetCode() reads it. Codes are per thread, so one
// thread's failure never shows up as another thread's code. A call that
// fails returns 0 / FALSE, or (DWORD)-1 / (QWORD)-1 where a number is
// returned, as each declaration says.
//
// Strings: paths are byte strings as Linux keeps them (UTF-8 in practice,
// but any bytes open the file they name); nothing is converted. Only
// regular files are opened (a FIFO or a device would block or never end).
//
// Units: all sound is converted to 16-bit samples at 44100 Hz, keeping the
// source's 1 or 2 channels. Stream and module positions and lengths are in
// bytes of that converted sound (frame-aligned: 4 bytes a frame for stereo,
// 2 for mono; an unaligned byte offset is rounded down to its frame). CD
// positions and lengths are milliseconds. Positions are what has been
// heard (the output's play cursor), not what has been decoded.
//
// Threads: every call may be made from any thread; calls are serialised
// inside. Each channel decodes ahead on a thread of its own; its DSP
// callbacks run on the mixer thread (the output device's, or the caller of
// BASS_PullFrames) on each block as it is mixed, so a DSP attached, changed
// or removed while playing is heard with the next block the device takes
// (one attached before the channel's first frames are mixed sees every
// frame), as are volume, pan, pause and seek. The recording callback runs
// on the capture thread. Callbacks must return quickly (a slow DSP holds
// up the output) and must not call into this library.
// BASS_ChannelRemoveDSP returns only when the callback can no longer run.
// No call waits on a thread that waits on the caller.
//
// Fixed channels: the CD channel is handle 0 (BASS_CDCHANNEL) and the
// recording channel is handle 1 (BASS_RECORDCHANNEL); streams and modules
// get other handles, never reused within one BASS_Init.
//
// CD drives: BASS_CDInit(drive, ...) names the drive for the following CD
// calls: a device path ("/dev/sr0") or the path of a .cue image. A CD entry
// "<drive>/TrackNN.cda" therefore maps to BASS_CDInit("<drive>", 0) and
// track NN. NULL keeps the drive already named (none at first: CD calls
// then fail with BASS_ERROR_NOCD). The drive is opened lazily, on the first
// call that needs the disc, so a machine without a drive starts cleanly.
// Calling BASS_CDInit again with another path stops the CD channel and
// switches drives; with the same path it changes nothing.
//
// Outputs: BASS_Init opens SDL's default output device (16-bit stereo,
// 44100 Hz); it fails with BASS_ERROR_DRIVER or BASS_ERROR_DEVICE where
// there is none. BASS_SetOutput("pull") before BASS_Init selects the
// pull-mode output for tests: nothing plays until the caller takes frames
// with BASS_PullFrames, and the recording input is then fed by the caller
// with BASS_PushRecordFrames.
#pragma once

#include <cstdint>

extern "C" {

typedef std::uint32_t DWORD;
typedef std::uint64_t QWORD;
typedef int BOOL;
typedef DWORD HMUSIC;    // a music module
typedef DWORD HSTREAM;   // a file stream
typedef DWORD HCHANNEL;  // any channel: stream, module, CD (0), recording (1)
typedef DWORD HDSP;      // a DSP attached to a channel

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// --- error codes (BASS_ErrorGetCode) ---
enum : DWORD {
  BASS_OK = 0,
  BASS_ERROR_MEM = 1,        // out of memory
  BASS_ERROR_FILEOPEN = 2,   // the file is missing, unreadable, or not a regular file
  BASS_ERROR_DRIVER = 3,     // no sound driver is available
  BASS_ERROR_HANDLE = 4,     // unknown handle
  BASS_ERROR_FORMAT = 5,     // unsupported output format or device parameters
  BASS_ERROR_POSITION = 6,   // position outside the channel
  BASS_ERROR_INIT = 7,       // BASS_Init (or BASS_CDInit / BASS_RecordInit) has not succeeded
  BASS_ERROR_START = 8,      // BASS_Start has not been called / the output cannot run
  BASS_ERROR_ALREADY = 9,    // already initialised / already recording
  BASS_ERROR_NOPAUSE = 10,   // the channel is not paused
  BASS_ERROR_NOCD = 11,      // no drive named, the drive cannot be opened, or no disc
  BASS_ERROR_CDTRACK = 12,   // no such track, or it is a data track
  BASS_ERROR_ILLPARAM = 13,  // a parameter is out of its range
  BASS_ERROR_DEVICE = 14,    // the device cannot be opened
  BASS_ERROR_NOPLAY = 15,    // the channel is not playing
  BASS_ERROR_FILEFORM = 16,  // the file's content is not a supported format
  BASS_ERROR_DECODE = 17,    // the file is damaged beyond its first frames
  BASS_ERROR_NOTAVAIL = 18,  // not available for this kind of channel
  BASS_ERROR_UNKNOWN = 0xFFFFFFFFu,
};

// --- fixed channels ---
enum : DWORD {
  BASS_CDCHANNEL = 0,
  BASS_RECORDCHANNEL = 1,
};

// --- channel flags (BASS_ChannelGetFlags) ---
enum : DWORD {
  BASS_SAMPLE_MONO = 0x0002,  // the channel carries one channel of sound
};

// --- BASS_MusicLoad flags ---
enum : DWORD {
  BASS_MUSIC_RAMP = 0x0001,     // volume ramping (avoids clicks on note changes)
  BASS_MUSIC_CALCLEN = 0x2000,  // measure the play length at load (it always is)
};

// --- BASS_StreamGetFilePosition modes ---
enum : DWORD {
  BASS_FILEPOS_END = 2,  // the file size in bytes (the only mode offered)
};

// --- BASS_ChannelIsActive results ---
enum : DWORD {
  BASS_ACTIVE_STOPPED = 0,  // stopped, or its last sample has been heard
  BASS_ACTIVE_PLAYING = 1,
  BASS_ACTIVE_PAUSED = 3,
};

// --- BASS_ChannelGetData: the length argument is a byte count of 16-bit
// stereo sample data (any multiple of 4 up to BASS_DATA_MAXBYTES), or one
// of these flags ---
enum : DWORD {
  BASS_DATA_FFT512 = 0x80000001u,  // 512 float magnitudes of a 1024-point FFT
  BASS_DATA_MAXBYTES = 16384,      // 4096 stereo frames
};

// Attribute values that leave the attribute unchanged.
enum : int {
  BASS_ATTRIB_KEEP = -1,       // frequency or volume
  BASS_ATTRIB_PAN_KEEP = -101, // pan
};

// Called on the capture thread with 16-bit stereo 44100 Hz frames; length
// in bytes. Returning FALSE stops the recording.
typedef BOOL RECORDPROC(const void* buffer, DWORD length, void* user);

// Called on the mixer thread with the channel's interleaved 16-bit 44100 Hz
// samples (2 channels for stereo, 1 for mono channels), length in bytes,
// before the output and the analysis see them. It may change the samples
// in place.
typedef void DSPPROC(HDSP handle, DWORD channel, void* buffer, DWORD length, void* user);

// 0x00060001: version 1.6 (low word 1, high word 6).
DWORD BASS_GetVersion(void);
// The calling thread's last error code; BASS_OK after a success.
DWORD BASS_ErrorGetCode(void);

// Opens the output. device: -1 = the default device (the only one offered);
// freq must be 44100; flags must be 0; win is accepted and unused.
// BASS_ERROR_ALREADY when already initialised, BASS_ERROR_DRIVER /
// BASS_ERROR_DEVICE when no output device can be opened. The output stays
// silent until BASS_Start.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, void* win);
// Stops and frees everything (streams, modules, CD, recording, output).
void BASS_Free(void);
// Processor time that decoding and mixing used since the previous call
// (or BASS_Init), in percent of one core.
float BASS_GetCPU(void);
// Starts (or resumes) the output.
BOOL BASS_Start(void);
// Halts the output and stops every stream, module and CD channel; the
// recording input keeps running.
BOOL BASS_Stop(void);
// Halts the output; channels keep their state and continue at BASS_Start.
// The recording input keeps running.
BOOL BASS_Pause(void);
// Master gain 0..100 (linear, applied by the mixer; the system mixer is
// never touched). BASS_ERROR_ILLPARAM outside 0..100.
BOOL BASS_SetVolume(DWORD volume);

// Loads a music module (XM, MOD, S3M, IT, MTM, UMX, ...) rendered by
// libopenmpt, stereo, played once (no looping). mem must be FALSE and file
// a path; offset and length must be 0. flags: BASS_MUSIC_RAMP and/or
// BASS_MUSIC_CALCLEN. 0 on failure.
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags);
void BASS_MusicFree(HMUSIC handle);
// playlen TRUE: the play length in bytes; FALSE: the number of orders.
// (QWORD)-1 on failure.
QWORD BASS_MusicGetLength(HMUSIC handle, BOOL playlen);
// Plays from the current position (a module that has ended restarts).
BOOL BASS_MusicPlay(HMUSIC handle);

// Opens a file stream: WAV (RIFF/WAVE), Ogg Vorbis (OggS) or MPEG audio
// layer 1/2/3, chosen by content. mem must be FALSE and file a path;
// offset, length and flags must be 0. 0 on failure: BASS_ERROR_FILEOPEN
// (missing, unreadable, not a regular file), BASS_ERROR_FILEFORM (empty or
// not a supported format), BASS_ERROR_DECODE (no decodable sound).
HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags);
void BASS_StreamFree(HSTREAM handle);
// The length in bytes; (QWORD)-1 on failure.
QWORD BASS_StreamGetLength(HSTREAM handle);
// flush TRUE restarts from the start; FALSE continues from the current
// position (a stream that has ended restarts). flags must be 0.
BOOL BASS_StreamPlay(HSTREAM handle, BOOL flush, DWORD flags);
// BASS_FILEPOS_END: the file's size in bytes (a file of 4 GiB or more
// gives 0xFFFFFFFE); (DWORD)-1 on failure.
DWORD BASS_StreamGetFilePosition(HSTREAM handle, DWORD mode);

// Names the CD drive (see the top of this file); flags must be 0. Needs
// BASS_Init (CD sound plays through the output): BASS_ERROR_INIT without.
BOOL BASS_CDInit(const char* drive, DWORD flags);
// Stops the CD channel and closes the drive; CD calls then fail with
// BASS_ERROR_INIT until the next BASS_CDInit.
void BASS_CDFree(void);
// Plays track (1-based) from its start on the CD channel; loop TRUE repeats
// it. wait is accepted for compatibility: the call returns once the track
// was checked and reading has started (the disc is read on its own thread).
BOOL BASS_CDPlay(DWORD track, BOOL loop, BOOL wait);
// The track's length in milliseconds; (DWORD)-1 for a data track, a track
// that does not exist, or no disc.
DWORD BASS_CDGetTrackLength(DWORD track);

// Prepares the recording input (needs BASS_Init). device: -1 = SDL's
// default capture device; BASS_ERROR_DEVICE when there is none.
BOOL BASS_RecordInit(int device);
// Stops the recording and closes the capture device.
void BASS_RecordFree(void);
// Starts the recording at freq (must be 44100), flags 0 (16-bit stereo);
// proc is called with each captured block (it may be NULL). The recording
// runs until BASS_ChannelStop(BASS_RECORDCHANNEL), BASS_RecordFree or the
// callback returning FALSE; BASS_Pause and BASS_Stop do not halt it.
BOOL BASS_RecordStart(DWORD freq, DWORD flags, RECORDPROC* proc, void* user);

// Bytes of the channel's sound to seconds, and seconds to bytes rounded
// down to a whole frame. For the CD channel the "bytes" are milliseconds.
// Bytes2Seconds gives a negative value on failure; Seconds2Bytes
// (QWORD)-1.
double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos);
QWORD BASS_ChannelSeconds2Bytes(DWORD handle, double pos);
// A BASS_ACTIVE_* value. A stream, module or CD track turns to
// BASS_ACTIVE_STOPPED only once its last sample has been heard; a decode
// error counts as the end.
DWORD BASS_ChannelIsActive(DWORD handle);
// BASS_SAMPLE_MONO for mono channels, else 0; (DWORD)-1 on failure.
DWORD BASS_ChannelGetFlags(DWORD handle);
// Stops the channel (keeping its heard position for a later play).
BOOL BASS_ChannelStop(DWORD handle);
BOOL BASS_ChannelPause(DWORD handle);
// Resumes a paused channel; a stopped channel (a stopped CD too) stays
// stopped: BASS_ERROR_NOPAUSE.
BOOL BASS_ChannelResume(DWORD handle);
// freq: BASS_ATTRIB_KEEP or 44100 (the rate is fixed). volume: 0..100
// (linear) or BASS_ATTRIB_KEEP. pan: -100 (left) .. +100 (right) or
// BASS_ATTRIB_PAN_KEEP; the side away from the pan is scaled by
// (100 - |pan|) / 100, the other side is unchanged.
BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan);
// Streams: a byte position. Modules: a byte position, or the seconds form
// (seconds in the low 16 bits, 0xFFFF in bits 16..31; bits 32..63 all 0 or
// all 1). CD channel: milliseconds into the track. What is heard next
// starts at the new position.
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos);
// What has been heard, in the channel's units; (QWORD)-1 on failure.
QWORD BASS_ChannelGetPosition(DWORD handle);
// Peak of the last ~1024 frames heard (before volume and pan), 0..128 per
// side: left in the low word, right in the high word. (DWORD)-1 when the
// channel is stopped or unknown.
DWORD BASS_ChannelGetLevel(DWORD handle);
// length = byte count: the last length/4 stereo 16-bit frames heard, after
// the DSP, before volume and pan (mono duplicated to both sides; zeros in
// front when less has been heard); returns the byte count.
// length = BASS_DATA_FFT512: 512 floats, the magnitudes of a Hann-windowed
// 1024-point FFT of the last 1024 frames heard (mono mix), bin 0 first,
// scaled so that a full-scale sine on a bin peaks at 1.0; returns 2048.
// (DWORD)-1 when the channel is stopped or unknown.
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);
// Attaches proc to a stream, module or CD channel; callbacks run in the
// order they were attached. 0 on failure.
HDSP BASS_ChannelSetDSP(DWORD handle, DSPPROC* proc, void* user);
// Detaches it; returns only once the callback can no longer run.
BOOL BASS_ChannelRemoveDSP(DWORD handle, HDSP dsp);

// --- our own additions ---

// Chooses the output before BASS_Init: "sdl" (the default) or "pull".
// BASS_ERROR_ALREADY after BASS_Init, BASS_ERROR_ILLPARAM for another name.
BOOL BASS_SetOutput(const char* name);
// Pull mode only: mixes up to frames stereo 16-bit frames into buffer, as
// if the device had played them (positions, ends and analysis advance).
// Waits for the decoders, so the result does not depend on timing. Returns
// the frames written: frames while the output runs, 0 while it is halted
// (before BASS_Start, after BASS_Pause / BASS_Stop); (DWORD)-1 when not
// in pull mode.
DWORD BASS_PullFrames(void* buffer, DWORD frames);
// Pull mode only: feeds stereo 16-bit 44100 Hz frames to the recording
// input, as if they had been captured (the recording callback runs on the
// calling thread). FALSE when no recording runs.
BOOL BASS_PushRecordFrames(const void* buffer, DWORD frames);

}  // extern "C"
