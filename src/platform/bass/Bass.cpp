// The BASS_* calls: argument checks, handles, error codes, and the one
// library state they share.
//
// The calls are a C-style global interface, so the library state is one
// object owned by BASS_Init and released by BASS_Free; every call takes
// g_mutex for its bookkeeping. Nothing that the mixer, a decoder or a DSP
// stage runs takes g_mutex, so a call may wait for them (for example
// BASS_ChannelRemoveDSP for a running callback) without any thread waiting
// in a circle.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/bass/AudioOutput.h"
#include "platform/bass/CdDrive.h"
#include "platform/bass/Channel.h"
#include "platform/bass/Decoder.h"
#include "platform/bass/Mixer.h"
#include "platform/bass/RecordChannel.h"
#include "platform/bass/SourceFeeder.h"
#include "platform/bass/bass.h"

namespace vantrel::bass {
namespace {

constexpr DWORD kVersion = 0x00060001;
// BASS_Init, BASS_RecordStart and BASS_ChannelSetAttributes refuse every other rate, so the
// position and time conversions below can use this constant without asking the channel.
constexpr int kRate = 44100;
// All bits set, the failure result of calls for which 0 is a valid answer; calls that return a
// handle fail with 0 instead.
constexpr DWORD kFail = static_cast<DWORD>(-1);
constexpr QWORD kFail64 = static_cast<QWORD>(-1);

// One code per thread, so a failing call on a render thread does not overwrite what the main
// thread is about to read. Successful calls set it back to BASS_OK, so it has to be read right
// after the call in question and on the same thread.
thread_local DWORD t_error = BASS_OK;

// A stream or module and what was learnt when it was opened.
struct FileChannel {
  std::shared_ptr<Channel> channel;
  std::int64_t file_size = 0;  // streams
  std::int32_t orders = 0;     // modules
};

struct Engine {
  explicit Engine(const OutputDriver& chosen) : driver(chosen) {}
  // The capture is closed first because its sink holds a bare pointer to record; only when Close
  // has returned can no more frames arrive there. The output goes before the members are
  // destroyed, since it mixes from mixer and the channels.
  ~Engine() {
    if (capture) capture->Close();
    record.End();
    output.reset();  // no more mixing from here on
  }

  const OutputDriver& driver;  // immutable
  Mixer mixer;                 // locks itself
  Spectrum spectrum;           // immutable after construction
  // Lives as long as the engine and is added to the mixer once, in BASS_Init. BASS_CDInit and
  // BASS_CDFree only change its source and the cd_initialised flag, which decides whether
  // FindPlayable gives it out.
  const std::shared_ptr<Channel> cd_channel =  // immutable pointer; the channel locks itself
      std::make_shared<Channel>(BASS_CDCHANNEL, ChannelKind::kCD);

  // protected by g_mutex
  std::map<DWORD, FileChannel> files;
  // Only counts up, so the handle of a freed file is not given to the next one; a stale handle
  // fails its lookup instead of reaching somebody else's channel.
  DWORD next_handle = 2;  // 0 and 1 are the CD and recording channels
  // Starts at 1 because BASS_ChannelSetDSP returns 0 for failure.
  HDSP next_dsp = 1;
  bool cd_initialised = false;
  std::unique_ptr<CdDrive> cd_drive;
  bool record_initialised = false;
  // Shared, so that BASS_PushRecordFrames can go on delivering through its own copy while
  // BASS_RecordFree drops this one.
  std::shared_ptr<CaptureInput> capture;
  RecordChannel record;  // locks itself
  // The mixer's busy counter and the time as of the last BASS_GetCPU call; the next call measures
  // from here.
  std::int64_t cpu_busy_ns = 0;
  std::chrono::steady_clock::time_point cpu_since = std::chrono::steady_clock::now();

  // immutable while initialised; declared last so it is destroyed first
  std::unique_ptr<AudioOutput> output;
};

std::mutex g_mutex;
// Shared, so that the analysis calls and BASS_PullFrames can copy it under the lock and work on
// after releasing it. If BASS_Free runs meanwhile, the engine is destroyed when the last of these
// copies goes.
std::shared_ptr<Engine> g_engine;      // protected by g_mutex
// BASS_SetOutput stores only names that FindOutputDriver knows, and BASS_Init dereferences the
// lookup without a check, so the initial name must be in the driver table too.
std::string g_output_name = "sdl";     // protected by g_mutex

void SetError(DWORD code) { t_error = code; }

// Sets the code and passes the result through, so a call can fail in one return statement. T is
// deduced from the argument, which is why callers write HSTREAM{0} or DWORD{...}: both arms of a
// conditional and the return type have to agree.
template <typename T>
T Fail(DWORD code, T result) {
  t_error = code;
  return result;
}

template <typename T>
T Ok(T result) {
  t_error = BASS_OK;
  return result;
}

// The stream or module behind handle, or nullptr.
FileChannel* FindFile(Engine& engine, DWORD handle) {
  // The pointer returned leads into the map: it holds only while g_mutex is held and until the
  // entry is erased.
  auto it = engine.files.find(handle);
  return it == engine.files.end() ? nullptr : &it->second;
}

// Any channel that plays through the mixer: a stream, a module or the CD.
std::shared_ptr<Channel> FindPlayable(Engine& engine, DWORD handle) {
  // Null before BASS_CDInit, which callers report as a bad handle. The recording channel is not
  // found here either, so calls that support it must test for its handle before they come here.
  if (handle == BASS_CDCHANNEL) return engine.cd_initialised ? engine.cd_channel : nullptr;
  FileChannel* file = FindFile(engine, handle);
  return file ? file->channel : nullptr;
}

// Two bytes per 16-bit sample: 4 for stereo, 2 for mono. A channel count of 0 is taken as 1, so
// the result can be divided by.
std::int64_t FrameBytes(Channel& channel) { return 2 * std::max(channel.Channels(), 1); }

// The source of a channel: its decoder, decoding ahead on its own thread
// while the mixer runs the channel's DSPs on what it takes.
std::unique_ptr<SourceFeeder> MakeSource(Engine& engine, std::unique_ptr<Decoder> decoder) {
  // Read before the decoder is moved away: inside the call below, the order in which the arguments
  // are evaluated would not be guaranteed.
  const std::int64_t length = decoder->Format().frames;
  return std::make_unique<SourceFeeder>(std::move(decoder), length, engine.mixer.busy_ns());
}

DWORD AddFile(Engine& engine, ChannelKind kind, std::unique_ptr<Decoder> decoder, std::int64_t file_size,
              std::int32_t orders) {
  // The caller holds g_mutex. The source is set before the channel goes to the mixer, so the mixer
  // does not meet a file channel that has nothing to play.
  const DWORD handle = engine.next_handle++;
  auto channel = std::make_shared<Channel>(handle, kind);
  channel->SetSource(MakeSource(engine, std::move(decoder)), false);
  engine.mixer.Add(channel);
  engine.files[handle] = FileChannel{channel, file_size, orders};
  return handle;
}

void FreeFile(Engine& engine, DWORD handle, ChannelKind kind) {
  FileChannel* file = FindFile(engine, handle);
  // The kind is compared as well, so a module handle given to BASS_StreamFree is refused as
  // unknown instead of freeing the module.
  if (file == nullptr || file->channel->kind != kind) return SetError(BASS_ERROR_HANDLE);
  // The mixer has to give up its reference before the map does, or the erase would leave the
  // channel alive and mixed. After the erase, file points to nothing.
  engine.mixer.Remove(file->channel);
  engine.files.erase(handle);  // joins the channel's decoder thread
  t_error = BASS_OK;
}

// After a channel was played or resumed: the output opens its device
// again if it let it go. When it cannot, the channel goes back to stopped
// or paused, so that nothing claims to play what nobody hears.
DWORD WakeOutput(Engine& engine, Channel& channel, bool resumed) {
  // The code returned is Wake's own; what Pause or Stop return during the way back is dropped.
  // Needs g_mutex held, and a channel whose Play or Resume has just succeeded.
  const DWORD error = engine.output->Wake();
  if (error != BASS_OK) {
    if (resumed) channel.Pause(0);
    else channel.Stop(0);
  }
  return error;
}

// Locks g_mutex and gives the engine, or sets BASS_ERROR_INIT.
struct Locked {
  // The order of these two members matters: lock is initialised first, so g_engine is read with
  // g_mutex held. The bare engine pointer is good only as long as this object lives.
  std::unique_lock<std::mutex> lock{g_mutex};
  Engine* engine = g_engine.get();
  explicit operator bool() const { return engine != nullptr; }
};

// The audio track `track` of the named drive, opening it on first use.
DWORD FindCdTrack(Engine& engine, DWORD track, CdTrack& info) {
  if (!engine.cd_initialised) return BASS_ERROR_INIT;
  // BASS_CDInit accepts a null drive name, so the CD can be initialised with no drive chosen; that
  // case gets its own code.
  if (!engine.cd_drive) return BASS_ERROR_NOCD;
  // Also keeps the cast below in range: a track of 0xFFFFFFFF would otherwise arrive as -1.
  if (track > 99) return BASS_ERROR_CDTRACK;
  return engine.cd_drive->Track(static_cast<int>(track), info);
}

// Runs action(engine, channel) on the stream, module or CD channel behind
// handle and turns its error code into the call's result.
template <typename Action>
BOOL OnPlayable(DWORD handle, Action action) {
  // The action runs with g_mutex held, so it must not call a BASS_* function that locks: the mutex
  // is not recursive and the thread would wait for itself. The recording channel is refused before
  // the lookup, to answer "not available" rather than "bad handle".
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  if (handle == BASS_RECORDCHANNEL) return Fail(BASS_ERROR_NOTAVAIL, FALSE);
  std::shared_ptr<Channel> channel = FindPlayable(*l.engine, handle);
  if (!channel) return Fail(BASS_ERROR_HANDLE, FALSE);
  const DWORD error = action(*l.engine, *channel);
  return error == BASS_OK ? Ok(TRUE) : Fail(error, FALSE);
}

}  // namespace
}  // namespace vantrel::bass

using namespace vantrel::bass;

extern "C" {

DWORD BASS_GetVersion(void) { return Ok(kVersion); }

DWORD BASS_ErrorGetCode(void) { return t_error; }

BOOL BASS_SetOutput(const char* name) {
  std::lock_guard lock(g_mutex);
  // The output can be chosen only while no engine exists, since a running one keeps the driver it
  // was made with.
  if (g_engine) return Fail(BASS_ERROR_ALREADY, FALSE);
  if (name == nullptr || FindOutputDriver(name) == nullptr) return Fail(BASS_ERROR_ILLPARAM, FALSE);
  g_output_name = name;
  return Ok(TRUE);
}

BOOL BASS_Init(int device, DWORD freq, DWORD flags, void* /*win*/) {
  std::lock_guard lock(g_mutex);
  if (g_engine) return Fail(BASS_ERROR_ALREADY, FALSE);
  if (device != -1) return Fail(BASS_ERROR_DEVICE, FALSE);
  if (freq != kRate) return Fail(BASS_ERROR_FORMAT, FALSE);
  if (flags != 0) return Fail(BASS_ERROR_ILLPARAM, FALSE);
  // Built in a local and published in g_engine only after the device has opened. On failure the
  // local is destroyed and g_engine stays null, so BASS_Init can be tried again.
  auto engine = std::make_shared<Engine>(*FindOutputDriver(g_output_name));
  engine->output = engine->driver.make_output();
  // The device opens halted; nothing sounds until BASS_Start.
  const DWORD error = engine->output->Open(engine->mixer);
  if (error != BASS_OK) return Fail(error, FALSE);
  engine->mixer.Add(engine->cd_channel);
  g_engine = std::move(engine);
  return Ok(TRUE);
}

void BASS_Free(void) {
  std::shared_ptr<Engine> engine;
  {
    std::lock_guard lock(g_mutex);
    // The move leaves g_engine null, so from here on other calls fail with BASS_ERROR_INIT while
    // the old engine is still closing down. Without an engine this does nothing.
    engine = std::move(g_engine);
  }
  // Released outside the lock: closing the devices waits for their threads.
  engine.reset();
  t_error = BASS_OK;
}

// The share of wall time, in percent, that was counted as busy since the previous call: 5 ms busy
// within 100 ms gives 5.0. Every call starts a new interval, so two callers would shorten each
// other's.
float BASS_GetCPU(void) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, 0.0f);
  const auto now = std::chrono::steady_clock::now();
  const std::int64_t busy = l.engine->mixer.busy_ns().load(std::memory_order_relaxed);
  const auto wall = std::chrono::duration_cast<std::chrono::nanoseconds>(now - l.engine->cpu_since).count();
  const float load = wall > 0 ? static_cast<float>(100.0 * double(busy - l.engine->cpu_busy_ns) / double(wall)) : 0.0f;
  l.engine->cpu_busy_ns = busy;
  l.engine->cpu_since = now;
  return Ok(load);
}

BOOL BASS_Start(void) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  // Start comes first because Wake reopens the device of a started output. If Wake fails the
  // output stays started all the same, and the next play or resume tries the device again.
  l.engine->output->Start();
  const DWORD error = l.engine->output->Wake();
  return error == BASS_OK ? Ok(TRUE) : Fail(error, FALSE);
}

BOOL BASS_Pause(void) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  // Only the output halts; the channels keep their state, so BASS_Start carries on where they
  // were.
  l.engine->output->Halt();
  return Ok(TRUE);
}

BOOL BASS_Stop(void) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  // Halted before the delay is read: once nothing more is mixed, one figure holds for every
  // channel stopped below.
  l.engine->output->Halt();
  const std::int64_t delay = l.engine->output->Delay();
  for (auto& [handle, file] : l.engine->files) file.channel->Stop(delay);
  l.engine->cd_channel->Stop(delay);
  return Ok(TRUE);
}

BOOL BASS_SetVolume(DWORD volume) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  // The volume is unsigned, so this one test also refuses a negative argument, which arrives as a
  // huge number.
  if (volume > 100) return Fail(BASS_ERROR_ILLPARAM, FALSE);
  l.engine->mixer.SetMasterVolume(static_cast<int>(volume));
  return Ok(TRUE);
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
  {
    // This early check spares opening a file when there is no engine. Its scope ends the lock
    // before the slow part, so the engine must be looked up afresh afterwards: BASS_Free may have
    // run in between.
    Locked l;
    if (!l) return Fail(BASS_ERROR_INIT, HSTREAM{0});
  }
  if (mem || file == nullptr || offset != 0 || length != 0 || flags != 0) return Fail(BASS_ERROR_ILLPARAM, HSTREAM{0});
  // Opening scans the whole file; the lock is not held meanwhile.
  StreamOpenResult opened = OpenStreamDecoder(static_cast<const char*>(file));
  if (!opened.decoder) return Fail(opened.error, HSTREAM{0});
  // A stream without a known positive length is refused, so BASS_StreamGetLength has a real length
  // to report.
  if (opened.decoder->Format().frames <= 0) return Fail(BASS_ERROR_DECODE, HSTREAM{0});
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, HSTREAM{0});
  return Ok(AddFile(*l.engine, ChannelKind::kStream, std::move(opened.decoder), opened.file_size, 0));
}

void BASS_StreamFree(HSTREAM handle) {
  Locked l;
  if (!l) return SetError(BASS_ERROR_INIT);
  FreeFile(*l.engine, handle, ChannelKind::kStream);
}

QWORD BASS_StreamGetLength(HSTREAM handle) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, kFail64);
  FileChannel* file = FindFile(*l.engine, handle);
  if (file == nullptr || file->channel->kind != ChannelKind::kStream) return Fail(BASS_ERROR_HANDLE, kFail64);
  // Frames times bytes per frame: 3 s of stereo is 132300 frames, or 529200 bytes.
  return Ok(static_cast<QWORD>(file->channel->LengthFrames() * FrameBytes(*file->channel)));
}

BOOL BASS_StreamPlay(HSTREAM handle, BOOL flush, DWORD flags) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  FileChannel* file = FindFile(*l.engine, handle);
  if (file == nullptr || file->channel->kind != ChannelKind::kStream) return Fail(BASS_ERROR_HANDLE, FALSE);
  if (flags != 0) return Fail(BASS_ERROR_ILLPARAM, FALSE);
  DWORD error = file->channel->Play(flush != FALSE);
  if (error == BASS_OK) error = WakeOutput(*l.engine, *file->channel, false);
  return error == BASS_OK ? Ok(TRUE) : Fail(error, FALSE);
}

DWORD BASS_StreamGetFilePosition(HSTREAM handle, DWORD mode) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, kFail);
  FileChannel* file = FindFile(*l.engine, handle);
  if (file == nullptr || file->channel->kind != ChannelKind::kStream) return Fail(BASS_ERROR_HANDLE, kFail);
  if (mode != BASS_FILEPOS_END) return Fail(BASS_ERROR_ILLPARAM, kFail);
  // A file of 4 GiB or more is reported as the largest size that is not the failure value.
  return Ok(static_cast<DWORD>(std::min<std::int64_t>(file->file_size, kFail - 1)));
}

HMUSIC BASS_MusicLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
  {
    Locked l;
    if (!l) return Fail(BASS_ERROR_INIT, HMUSIC{0});
  }
  // Flags other than these two are refused. BASS_MUSIC_RAMP goes on to the decoder;
  // BASS_MUSIC_CALCLEN is accepted without effect, as BASS_MusicGetLength can give the playing
  // length either way.
  if (mem || file == nullptr || offset != 0 || length != 0 || (flags & ~(BASS_MUSIC_RAMP | BASS_MUSIC_CALCLEN)) != 0)
    return Fail(BASS_ERROR_ILLPARAM, HMUSIC{0});
  ModuleOpenResult opened = OpenModuleDecoder(static_cast<const char*>(file), (flags & BASS_MUSIC_RAMP) != 0);
  if (!opened.decoder) return Fail(opened.error, HMUSIC{0});
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, HMUSIC{0});
  return Ok(AddFile(*l.engine, ChannelKind::kMusic, std::move(opened.decoder), 0, opened.orders));
}

void BASS_MusicFree(HMUSIC handle) {
  Locked l;
  if (!l) return SetError(BASS_ERROR_INIT);
  FreeFile(*l.engine, handle, ChannelKind::kMusic);
}

QWORD BASS_MusicGetLength(HMUSIC handle, BOOL playlen) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, kFail64);
  FileChannel* file = FindFile(*l.engine, handle);
  if (file == nullptr || file->channel->kind != ChannelKind::kMusic) return Fail(BASS_ERROR_HANDLE, kFail64);
  // Without playlen the answer is a number of orders, not bytes.
  if (!playlen) return Ok(static_cast<QWORD>(file->orders));
  return Ok(static_cast<QWORD>(file->channel->LengthFrames() * FrameBytes(*file->channel)));
}

BOOL BASS_MusicPlay(HMUSIC handle) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  FileChannel* file = FindFile(*l.engine, handle);
  if (file == nullptr || file->channel->kind != ChannelKind::kMusic) return Fail(BASS_ERROR_HANDLE, FALSE);
  DWORD error = file->channel->Play(false);
  if (error == BASS_OK) error = WakeOutput(*l.engine, *file->channel, false);
  return error == BASS_OK ? Ok(TRUE) : Fail(error, FALSE);
}

BOOL BASS_CDInit(const char* drive, DWORD flags) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  if (flags != 0) return Fail(BASS_ERROR_ILLPARAM, FALSE);
  Engine& engine = *l.engine;
  // Naming the same drive again, or passing null, keeps the drive and lets a playing track go on.
  // Only a different name ends the source and replaces the drive.
  if (drive != nullptr && (!engine.cd_drive || engine.cd_drive->path() != drive)) {
    engine.cd_channel->SetSource(nullptr, false);  // the old track's reader ends here
    engine.cd_drive = std::make_unique<CdDrive>(drive);
  }
  engine.cd_initialised = true;
  return Ok(TRUE);
}

void BASS_CDFree(void) {
  Locked l;
  if (!l) return SetError(BASS_ERROR_INIT);
  // The source goes before the drive. The channel itself stays in the mixer, silent and out of
  // reach until the next BASS_CDInit.
  l.engine->cd_channel->SetSource(nullptr, false);
  l.engine->cd_drive.reset();
  l.engine->cd_initialised = false;
  t_error = BASS_OK;
}

BOOL BASS_CDPlay(DWORD track, BOOL loop, BOOL /*wait*/) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  Engine& engine = *l.engine;
  CdTrack info;
  const DWORD error = FindCdTrack(engine, track, info);
  if (error != BASS_OK) return Fail(error, FALSE);
  // Every play makes a new decoder and feeder for the track, and setting them replaces the source
  // of the track before.
  engine.cd_channel->SetSource(MakeSource(engine, MakeCdTrackDecoder(engine.cd_drive->path(), info)), loop != FALSE);
  engine.cd_channel->Play(false);
  const DWORD woken = WakeOutput(engine, *engine.cd_channel, false);
  return woken == BASS_OK ? Ok(TRUE) : Fail(woken, FALSE);
}

DWORD BASS_CDGetTrackLength(DWORD track) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, kFail);
  CdTrack info;
  const DWORD error = FindCdTrack(*l.engine, track, info);
  if (error != BASS_OK) return Fail(error, kFail);
  // A CD has 75 sectors per second: 15000 sectors give 200000 ms. Multiplying first keeps the
  // fraction of a second.
  return Ok(static_cast<DWORD>(info.sectors * 1000 / 75));
}

BOOL BASS_RecordInit(int device) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  if (l.engine->record_initialised) return Fail(BASS_ERROR_ALREADY, FALSE);
  if (device != -1) return Fail(BASS_ERROR_DEVICE, FALSE);
  std::shared_ptr<CaptureInput> capture = l.engine->driver.make_input();
  // Checked before it is stored, so a missing device leaves recording uninitialised and the call
  // can be repeated.
  const DWORD error = capture->Check();
  if (error != BASS_OK) return Fail(error, FALSE);
  l.engine->capture = std::move(capture);
  l.engine->record_initialised = true;
  return Ok(TRUE);
}

void BASS_RecordFree(void) {
  Locked l;
  if (!l) return SetError(BASS_ERROR_INIT);
  // Closed before End, so that no frames arrive in a recording that is being ended. The test
  // allows a call without BASS_RecordInit.
  if (l.engine->capture) l.engine->capture->Close();
  l.engine->record.End();
  l.engine->capture.reset();
  l.engine->record_initialised = false;
  t_error = BASS_OK;
}

BOOL BASS_RecordStart(DWORD freq, DWORD flags, RECORDPROC* proc, void* user) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, FALSE);
  Engine& engine = *l.engine;
  if (!engine.record_initialised) return Fail(BASS_ERROR_INIT, FALSE);
  if (freq != kRate) return Fail(BASS_ERROR_FORMAT, FALSE);
  if (flags != 0) return Fail(BASS_ERROR_ILLPARAM, FALSE);
  if (engine.record.Recording()) return Fail(BASS_ERROR_ALREADY, FALSE);
  engine.capture->Close();  // a recording that its callback ended still holds the device
  // Begun before the device starts, because the capture thread may deliver at once. If the start
  // fails, both steps are undone below.
  engine.record.Begin(proc, user);
  // A bare pointer is enough for the sink: the record belongs to the engine, whose destructor
  // closes the capture first.
  RecordChannel* record = &engine.record;
  const DWORD error =
      engine.capture->Start([record](const std::int16_t* frames, long count) { record->Captured(frames, count); });
  if (error != BASS_OK) {
    engine.capture->Close();
    engine.record.End();
    return Fail(error, FALSE);
  }
  return Ok(TRUE);
}

double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, -1.0);
  // Recordings are 16-bit stereo, 4 bytes per frame, so 176400 bytes make one second.
  if (handle == BASS_RECORDCHANNEL) return Ok(static_cast<double>(pos) / (kRate * 4.0));
  std::shared_ptr<Channel> channel = FindPlayable(*l.engine, handle);
  if (!channel) return Fail(BASS_ERROR_HANDLE, -1.0);
  // CD positions are milliseconds, not bytes: 1500 gives 1.5 s.
  if (handle == BASS_CDCHANNEL) return Ok(static_cast<double>(pos) / 1000.0);
  return Ok(static_cast<double>(pos) / (kRate * static_cast<double>(FrameBytes(*channel))));
}

QWORD BASS_ChannelSeconds2Bytes(DWORD handle, double pos) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, kFail64);
  // Written as a negation so that NaN is refused too. The upper bound keeps the conversions well
  // inside 64 bits.
  if (!(pos >= 0.0) || pos > 1e9) return Fail(BASS_ERROR_ILLPARAM, kFail64);
  // The small allowance keeps a decimal like 2.3 s from landing one frame short.
  auto whole = [pos](double per_second) { return static_cast<QWORD>(std::floor(pos * per_second + 1e-6)); };
  // Rounded down to whole frames before the multiplication, so the result falls on a frame
  // boundary: 2.3 s is 101430 frames, or 405720 bytes.
  if (handle == BASS_RECORDCHANNEL) return Ok(whole(kRate) * 4);
  std::shared_ptr<Channel> channel = FindPlayable(*l.engine, handle);
  if (!channel) return Fail(BASS_ERROR_HANDLE, kFail64);
  if (handle == BASS_CDCHANNEL) return Ok(whole(1000.0));
  return Ok(whole(kRate) * static_cast<QWORD>(FrameBytes(*channel)));
}

DWORD BASS_ChannelIsActive(DWORD handle) {
  Locked l;
  // Failure also reads as stopped; only BASS_ErrorGetCode tells the two apart.
  if (!l) return Fail(BASS_ERROR_INIT, DWORD{BASS_ACTIVE_STOPPED});
  if (handle == BASS_RECORDCHANNEL)
    return Ok(DWORD{l.engine->record.Recording() ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED});
  std::shared_ptr<Channel> channel = FindPlayable(*l.engine, handle);
  if (!channel) return Fail(BASS_ERROR_HANDLE, DWORD{BASS_ACTIVE_STOPPED});
  return Ok(channel->Active());
}

DWORD BASS_ChannelGetFlags(DWORD handle) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, kFail);
  if (handle == BASS_RECORDCHANNEL) return Ok(DWORD{0});
  std::shared_ptr<Channel> channel = FindPlayable(*l.engine, handle);
  if (!channel) return Fail(BASS_ERROR_HANDLE, kFail);
  return Ok(channel->Channels() == 1 ? DWORD{BASS_SAMPLE_MONO} : DWORD{0});
}

BOOL BASS_ChannelStop(DWORD handle) {
  if (handle == BASS_RECORDCHANNEL) {
    Locked l;
    // The initialised flag guarantees that capture is not null. The capture object is kept, so
    // BASS_RecordStart can follow without another BASS_RecordInit.
    if (!l || !l.engine->record_initialised) return Fail(BASS_ERROR_INIT, FALSE);
    l.engine->capture->Close();
    l.engine->record.End();
    return Ok(TRUE);
  }
  return OnPlayable(handle, [](Engine& engine, Channel& channel) { return channel.Stop(engine.output->Delay()); });
}

BOOL BASS_ChannelPause(DWORD handle) {
  return OnPlayable(handle, [](Engine& engine, Channel& channel) { return channel.Pause(engine.output->Delay()); });
}

BOOL BASS_ChannelResume(DWORD handle) {
  return OnPlayable(handle, [](Engine& engine, Channel& channel) {
    const DWORD error = channel.Resume();
    return error == BASS_OK ? WakeOutput(engine, channel, true) : error;
  });
}

BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
  // Judged here but reported inside the action, so a bad handle takes precedence over a bad value.
  // The frequency is only checked, not passed on.
  const bool freq_ok = freq == BASS_ATTRIB_KEEP || freq == kRate;
  const bool volume_ok = volume == BASS_ATTRIB_KEEP || (volume >= 0 && volume <= 100);
  const bool pan_ok = pan == BASS_ATTRIB_PAN_KEEP || (pan >= -100 && pan <= 100);
  return OnPlayable(handle, [&](Engine&, Channel& channel) {
    if (!freq_ok || !volume_ok || !pan_ok) return DWORD{BASS_ERROR_ILLPARAM};
    return channel.SetAttributes(volume, pan);
  });
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos) {
  return OnPlayable(handle, [pos](Engine&, Channel& channel) {
    const QWORD low = pos & 0xFFFFFFFFu;
    const QWORD high = pos >> 32;
    std::int64_t frame = 0;
    if (channel.kind == ChannelKind::kCD) {
      // The bound keeps the product below from overflowing. 1500 ms becomes frame 66150.
      if (pos > QWORD{1} << 40) return DWORD{BASS_ERROR_POSITION};
      frame = static_cast<std::int64_t>(pos * kRate / 1000);
    } else if (channel.kind == ChannelKind::kMusic && (low >> 16) == 0xFFFF && (high == 0 || high == 0xFFFFFFFFu)) {
      // The low 16 bits are whole seconds: 0xFFFF001E is second 30, frame 1323000. The upper half
      // may be all ones because a negative 32-bit value widened to 64 bits looks so. For a module,
      // byte offsets from 0xFFFF0000 to 0xFFFFFFFF are therefore read as seconds.
      frame = static_cast<std::int64_t>(low & 0xFFFF) * kRate;  // the seconds form
    } else {
      if (pos > QWORD{1} << 48) return DWORD{BASS_ERROR_POSITION};
      // An offset inside a frame is rounded down to its start: in stereo, byte 405722 gives frame
      // 101430.
      frame = static_cast<std::int64_t>(pos) / FrameBytes(channel);
    }
    return channel.SetPosition(frame);
  });
}

QWORD BASS_ChannelGetPosition(DWORD handle) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, kFail64);
  if (handle == BASS_RECORDCHANNEL) return Fail(BASS_ERROR_NOTAVAIL, kFail64);
  std::shared_ptr<Channel> channel = FindPlayable(*l.engine, handle);
  if (!channel) return Fail(BASS_ERROR_HANDLE, kFail64);
  // The output's delay is handed in so that the answer follows what is heard rather than what has
  // been mixed ahead.
  const std::int64_t frame = channel->HeardFrame(l.engine->output->Delay());
  // Rounds down, as setting does, so a position can read back 1 ms lower: 1 ms is set as frame 44,
  // and frame 44 gives 0 ms.
  if (channel->kind == ChannelKind::kCD) return Ok(static_cast<QWORD>(frame * 1000 / kRate));
  return Ok(static_cast<QWORD>(frame * FrameBytes(*channel)));
}

}  // extern "C"

namespace vantrel::bass {
namespace {

// What the analysis calls read from: the recent frames of one channel,
// taken with g_mutex released (the channel locks itself), so a render
// thread asking for data never waits behind a slow open.
struct RecentSource {
  std::shared_ptr<Engine> engine;
  std::shared_ptr<Channel> channel;  // null for the recording channel
  std::int64_t delay = 0;
  DWORD error = BASS_OK;

  // Call only when error is BASS_OK: a failed lookup also leaves channel null, and would be read
  // here as the recording channel.
  bool Read(std::int16_t* out, long frames, DWORD& code) {
    if (channel) return channel->Recent(out, frames, delay, code);
    return engine->record.Recent(out, frames, code);
  }
};

RecentSource FindRecent(DWORD handle) {
  RecentSource source;
  std::lock_guard lock(g_mutex);
  source.engine = g_engine;
  if (!source.engine) {
    source.error = BASS_ERROR_INIT;
    return source;
  }
  if (handle != BASS_RECORDCHANNEL) {
    source.channel = FindPlayable(*source.engine, handle);
    if (!source.channel) source.error = BASS_ERROR_HANDLE;
    // Taken while g_mutex still guards the engine's state; the frames themselves are read later,
    // without it.
    source.delay = source.engine->output->Delay();
  }
  return source;
}

}  // namespace
}  // namespace vantrel::bass

extern "C" {

DWORD BASS_ChannelGetLevel(DWORD handle) {
  RecentSource source = FindRecent(handle);
  if (source.error != BASS_OK) return Fail(source.error, kFail);
  DWORD error = BASS_OK;
  std::array<std::int16_t, 2 * 1024> frames;
  if (!source.Read(frames.data(), 1024, error)) return Fail(error, kFail);
  // Each side is at most 128, so the largest result is 0x00800080 and cannot be mistaken for the
  // failure value.
  return Ok(StereoLevel(frames.data(), 1024));
}

DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  if (buffer == nullptr) return Fail(BASS_ERROR_ILLPARAM, kFail);
  // BASS_DATA_FFT512 is a request code, not a size, so it is exempt from the byte limit.
  if (length != BASS_DATA_FFT512 && length > BASS_DATA_MAXBYTES) return Fail(BASS_ERROR_ILLPARAM, kFail);
  RecentSource source = FindRecent(handle);
  if (source.error != BASS_OK) return Fail(source.error, kFail);
  DWORD error = BASS_OK;
  if (length == BASS_DATA_FFT512) {
    std::array<std::int16_t, 2 * Spectrum::kPoints> frames;
    if (!source.Read(frames.data(), Spectrum::kPoints, error)) return Fail(error, kFail);
    // Writes 512 floats, so the caller's buffer must hold 2048 bytes although length does not say
    // so.
    source.engine->spectrum.Compute(frames.data(), static_cast<float*>(buffer));
    return Ok(DWORD{Spectrum::kValues * sizeof(float)});
  }
  // The frames are stereo even for a mono channel, hence 4 bytes each. An odd length is rounded
  // down: 4099 bytes ask for 1024 frames and 4096 is returned.
  const long frames = static_cast<long>(length / 4);
  if (!source.Read(static_cast<std::int16_t*>(buffer), frames, error)) return Fail(error, kFail);
  return Ok(static_cast<DWORD>(frames * 4));
}

HDSP BASS_ChannelSetDSP(DWORD handle, DSPPROC* proc, void* user) {
  Locked l;
  if (!l) return Fail(BASS_ERROR_INIT, HDSP{0});
  if (proc == nullptr) return Fail(BASS_ERROR_ILLPARAM, HDSP{0});
  std::shared_ptr<Channel> channel = FindPlayable(*l.engine, handle);
  if (!channel) return Fail(BASS_ERROR_HANDLE, HDSP{0});
  // Numbered across the whole engine, so a DSP handle used with the wrong channel does not match
  // another DSP there.
  const HDSP dsp = l.engine->next_dsp++;
  channel->dsp_chain()->Add(dsp, proc, user);
  return Ok(dsp);
}

BOOL BASS_ChannelRemoveDSP(DWORD handle, HDSP dsp) {
  std::shared_ptr<Channel> channel;
  {
    Locked l;
    if (!l) return Fail(BASS_ERROR_INIT, FALSE);
    // The shared copy keeps the channel alive after the lock is released, even if its file is
    // freed during the wait below.
    channel = FindPlayable(*l.engine, handle);
  }
  if (!channel) return Fail(BASS_ERROR_HANDLE, FALSE);
  // Waits (without g_mutex) for a callback of this channel that is running.
  return channel->dsp_chain()->Remove(dsp) ? Ok(TRUE) : Fail(BASS_ERROR_HANDLE, FALSE);
}

DWORD BASS_PullFrames(void* buffer, DWORD frames) {
  std::shared_ptr<Engine> engine;
  {
    std::lock_guard lock(g_mutex);
    engine = g_engine;
  }
  if (!engine) return Fail(BASS_ERROR_INIT, kFail);
  if (buffer == nullptr && frames > 0) return Fail(BASS_ERROR_ILLPARAM, kFail);
  // Runs with g_mutex released, so DSP callbacks run by this mixing do not hold up other calls. An
  // output that plays by itself answers -1, which becomes "not available"; 0 means halted and is a
  // success.
  const long got = engine->output->Pull(static_cast<std::int16_t*>(buffer), static_cast<long>(frames));
  if (got < 0) return Fail(BASS_ERROR_NOTAVAIL, kFail);
  return Ok(static_cast<DWORD>(got));
}

BOOL BASS_PushRecordFrames(const void* buffer, DWORD frames) {
  std::shared_ptr<Engine> engine;  // keeps the recording channel alive while delivering
  std::shared_ptr<CaptureInput> capture;
  {
    std::lock_guard lock(g_mutex);
    if (!g_engine) return Fail(BASS_ERROR_INIT, FALSE);
    engine = g_engine;
    capture = g_engine->capture;
  }
  // Null until BASS_RecordInit has succeeded, and again after BASS_RecordFree.
  if (!capture) return Fail(BASS_ERROR_INIT, FALSE);
  if (buffer == nullptr && frames > 0) return Fail(BASS_ERROR_ILLPARAM, FALSE);
  return capture->Push(static_cast<const std::int16_t*>(buffer), static_cast<long>(frames)) ? Ok(TRUE)
                                                                                            : Fail(BASS_ERROR_NOTAVAIL, FALSE);
}

}  // extern "C"
