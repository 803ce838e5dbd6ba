/*
 * Carries out the front end's audio operations on the BASS library. Register enters a load
 * procedure in the registry; once run, it binds the operations to member functions and initialises
 * the library. The operations take no arguments but work on the fields of the shared api_ object,
 * where AudioFileType, set on opening, selects the handle that later ones act on. Library failures
 * in opening, playing and resuming go through BassShowError, which also stops playback. After a
 * bound operation the current channel is published in an atomic, so that another thread can read
 * analysis data without touching the main thread's fields.
 */
#include "audio/BASSApi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/EQFilters.h"
#include "common/Paths.h"
#include "common/PlaylistEntry.h"
#include "platform/bass/bass.h"
#include "platform/skinkit/Services.h"

namespace vantrel {

namespace {

constexpr DWORD kRequiredVersion = 0x00060001;  // 1.6
constexpr DWORD kDwordFailure = 0xFFFFFFFFu;
constexpr QWORD kQwordFailure = ~QWORD{0};
// BASS_MUSIC_CALCLEN has the playing length worked out during loading; BassOpenFile needs it,
// because Opened treats a module without a length as a failed open.
constexpr DWORD kMusicLoadFlags = BASS_MUSIC_CALCLEN | BASS_MUSIC_RAMP;  // 0x2001

static_assert(sizeof(StereoSample) == 4, "SampleData is read as 512 frames of two 16-bit samples");
static_assert(sizeof(float) == 4, "FFTData holds the library's 32-bit floats");

// The extension with its ASCII letters in upper case.
std::string UpperExtension(std::string_view path) {
  std::string ext = ExtensionPart(path);
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext;
}

// The library calls this with the pointer given to BASS_ChannelSetDSP as user. The length is in
// bytes, four to a stereo frame, and the samples are changed in place.
void BassEQDSPStereo(HDSP handle, DWORD channel, void* buffer, DWORD length, void* user) {
  static_cast<EQFilterBank*>(user)->FilterStereoBlock(buffer, length);
}

void BassEQDSPMono(HDSP handle, DWORD channel, void* buffer, DWORD length, void* user) {
  static_cast<EQFilterBank*>(user)->FilterMonoBlock(buffer, length);
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int64_t RoundSeconds(double seconds) { return static_cast<std::int64_t>(std::nearbyint(seconds)); }

}  // namespace

AudioFileTypeEnum GetAudioFileType(const std::string& path) {
  std::string ext = UpperExtension(path);
  // The matched extension guarantees the five characters taken off here. Only one is looked
  // through: "a.mp3.temp.temp" still ends in .TEMP afterwards and is unknown.
  if (ext == ".TEMP") ext = UpperExtension(std::string_view(path).substr(0, path.size() - 5));
  for (const char* e : {".MP3", ".MP2", ".MP1", ".OGG", ".WAV"})
    if (ext == e) return ftStream;
  for (const char* e : {".XM", ".MOD", ".S3M", ".IT", ".MTM", ".UMX"})
    if (ext == e) return ftMusicModule;
  if (ext == ".CDA") return ftCDTrack;
  return ftUnknown;
}

std::uint32_t CDTrackFromPath(const std::string& path) {
  const std::string name = FileNamePart(path);
  // "Track" + number + ".cda": the number is what lies between the first
  // five and the last four characters.
  if (name.size() < 10 || !EqualNoCase(std::string_view(name).substr(0, 5), "Track")) return 0;
  // "Track07.cda" has 11 characters, so 11 - 9 = 2 are taken: "07". The shortest name let through,
  // 10 characters, leaves one digit.
  const std::string digits = name.substr(5, name.size() - 9);
  if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  // At most two digits reach this point, and at least one, so stoul can neither overflow nor
  // throw. "Track00.cda" gives 0, the same answer as a name that does not fit.
  return static_cast<std::uint32_t>(std::stoul(digits));
}

BassBackEnd::BassBackEnd(QuillmarkAudioApi& api, Notifier& notifier, Clock& clock, EQFilterBank& filterBank)
    : api_(api), notifier_(notifier), clock_(clock), filterBank_(filterBank) {}

BassBackEnd::~BassBackEnd() = default;

void BassBackEnd::Register() {
  for (int i = 0; i < kBandCount; ++i)
    api_.EQBandFrequencies[i] = static_cast<std::int32_t>(std::nearbyint(filterBank_.CentreFrequency(i)));
  const DWORD version = BASS_GetVersion();
  // The low word is the major number and the high word the minor: 0x00060001 gives "1" and "6",
  // hence "1.6".
  versionText_ = std::to_string(version & 0xFFFF) + "." + std::to_string(version >> 16);
  // This only records the load procedure; the library's output is not initialised until the front
  // end runs it.
  api_.RegisterAudioAPI(1, {[this] { BassLoadAPI(); },
                            "BASS " + versionText_ + " - the Vantrel audio library on mpg123, Vorbis, libsndfile, "
                                                     "libopenmpt, libcdio and SDL2",
                            "BASS " + versionText_, versionText_, "bass.dll"});
}

void BassBackEnd::BassLoadAPI() {
  // Each operation may change the file type or the handles: it leaves the
  // channel that the render thread's BassGetAnalysisData reads.
  const auto bind = [this](AudioOperation& operation, void (BassBackEnd::*procedure)()) {
    operation.Bind([this, procedure] {
      (this->*procedure)();
      // This also runs when the procedure returned early on an error, so a type reset to unknown
      // reaches the other thread as "no channel".
      PublishAnalysisChannel();
    });
  };
  bind(api_.APIOpenFile, &BassBackEnd::BassOpenFile);
  bind(api_.APIPlay, &BassBackEnd::BassPlay);
  bind(api_.APIPause, &BassBackEnd::BassPause);
  bind(api_.APIResume, &BassBackEnd::BassResume);
  bind(api_.APIStop, &BassBackEnd::BassStop);
  bind(api_.APISeek, &BassBackEnd::BassSeek);
  bind(api_.APISetVolume, &BassBackEnd::BassSetVolume);
  bind(api_.APISetBalance, &BassBackEnd::BassSetBalance);
  bind(api_.APIUpdatePosition, &BassBackEnd::BassUpdatePosition);
  bind(api_.APICheckEndOfSong, &BassBackEnd::BassCheckEndOfSong);
  bind(api_.APIEnableEQ, &BassBackEnd::BassEnableEQ);
  bind(api_.APIDisableEQ, &BassBackEnd::BassDisableEQ);
  bind(api_.APIApplyEQ, &BassBackEnd::BassApplyEQ);
  bind(api_.APIGetSampleData, &BassBackEnd::BassGetSampleData);
  bind(api_.APIGetFFTData, &BassBackEnd::BassGetFFTData);
  bind(api_.APIGetLevel, &BassBackEnd::BassGetLevel);
  bind(api_.APIGetCPU, &BassBackEnd::BassGetCPU);
  bind(api_.APIFreeAudio, &BassBackEnd::BassFree);
  // The operations are bound before this, so they are in place even when initialisation fails.
  BassInit();
  api_.SongEnded = 0;
  PublishAnalysisChannel();
}

void BassBackEnd::BassInit() {
  // The handles and the type are cleared before anything can fail: BassShowError calls BassStop,
  // which would otherwise act on a channel left from an earlier load.
  BassStreamHandle = 0;
  BassMusicHandle = 0;
  BassDSPHandle = 0;
  api_.AudioFileType = ftUnknown;
  // The comparison is for equality, so a later version is refused as well as an earlier one.
  if (BASS_GetVersion() != kRequiredVersion) {
    BassShowError("BASS version 1.6 was not loaded");
    programMustEnd_ = true;
    if (programEndHandler_) programEndHandler_();
    return;
  }
  // A failure here or in the CD system is shown but does not end the load; the remaining steps are
  // still tried.
  if (!BASS_Init(-1, 44100, 0, reinterpret_cast<void*>(api_.MainWindowHandle)))
    BassShowError("Can't initialize digital sound system");
  if (!BASS_CDInit(nullptr, 0)) BassShowError("Can't initialize CD system");
  BASS_Start();
  // The recording input is never opened: on Linux it is the user's
  // microphone, and every channel's analysis comes from its own sound.
}

void BassBackEnd::BassShowError(const std::string& text) {
  // The code is read before BassStop, whose own library call could replace it.
  const auto code = static_cast<std::int32_t>(BASS_ErrorGetCode());
  BassStop();
  notifier_.ShowMessage(text + "\n(error code: " + std::to_string(code) + ")", "Error", MessageIcon::Error,
                        MessageButtons::Ok);
}

// For an unknown type the argument is left untouched, and AnalysisChannel relies on that to keep
// its preset value. Callers must go by the return value, since 0 is the CD channel and not a sign
// of "none".
bool BassBackEnd::PlayingChannel(std::uint32_t& channel) const {
  switch (api_.AudioFileType) {
    case ftStream: channel = BassStreamHandle; return true;
    case ftMusicModule: channel = BassMusicHandle; return true;
    case ftCDTrack: channel = BASS_CDCHANNEL; return true;
    default: return false;
  }
}

std::uint32_t BassBackEnd::AnalysisChannel() const {
  std::uint32_t channel = kNoAnalysisChannel;
  PlayingChannel(channel);
  return channel;
}

// Callers pass kQwordFailure as the length when creation itself failed, so one test covers both
// cases. On failure the handle is 0 afterwards, and a later open or BassFree does not free it
// again.
bool BassBackEnd::Opened(std::uint32_t& handle, std::uint64_t lengthBytes, void (*freeHandle)(std::uint32_t),
                         const char* failureText) {
  if (lengthBytes != kQwordFailure) return true;
  // No handle, or one without a length (which would read as 2^64 bytes): an open failure.
  if (handle != 0) freeHandle(handle);
  handle = 0;
  api_.AudioFileType = ftUnknown;
  BassShowError(failureText);
  return false;
}

// The rate recorded is the 44100 given to BASS_Init, not one read from the file. The channel count
// set here later decides which DSP procedure BassEnableEQ attaches.
void BassBackEnd::FinishOpen(std::uint32_t channel) {
  api_.SampleRate = 44100;
  api_.Channels = (BASS_ChannelGetFlags(channel) & BASS_SAMPLE_MONO) != 0 ? 1 : 2;
  api_.NewFileLoaded = 1;
}

// The type is set before the file is opened, so each failure path has to set it back to ftUnknown;
// otherwise later operations would act on a handle that was never made. NewFileLoaded is raised
// only on success.
void BassBackEnd::BassOpenFile() {
  const std::string path = GetSongPathFromPLEntry(api_.CurrentPlaylistEntry);
  api_.AudioFileType = GetAudioFileType(path);
  if (api_.AudioFileType == ftCDTrack) BassCDTrack = CDTrackFromPath(path);

  switch (api_.AudioFileType) {
    case ftStream: {
      // Only the previous handle of the same kind is freed here. A module loaded earlier stays
      // until the next module or BassFree.
      if (BassStreamHandle != 0) BASS_StreamFree(BassStreamHandle);
      BassStreamHandle = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
      const QWORD bytes = BassStreamHandle != 0 ? BASS_StreamGetLength(BassStreamHandle) : kQwordFailure;
      if (!Opened(BassStreamHandle, bytes, BASS_StreamFree, "Can't create stream")) return;
      api_.LengthSeconds = RoundSeconds(BASS_ChannelBytes2Seconds(BassStreamHandle, bytes));
      const DWORD fileBytes = BASS_StreamGetFilePosition(BassStreamHandle, BASS_FILEPOS_END);
      std::int64_t bitRate = 0;
      // A sound that rounds to 0 seconds keeps bit rate 0 instead of dividing by zero. Otherwise
      // 4,800,000 bytes over 200 seconds give 38,400,000 / 200,000 = 192 kbit/s. The size is
      // widened first because eight times a large 32-bit size would overflow.
      if (api_.LengthSeconds > 0 && fileBytes != kDwordFailure) {
        const double kbits =
            static_cast<double>(std::int64_t{fileBytes} * 8) / static_cast<double>(api_.LengthSeconds * 1000);
        bitRate = static_cast<std::int64_t>(std::nearbyint(kbits));
      }
      // A large file with a very short length could exceed the 16-bit field, so the value is
      // capped at 32767 before it is narrowed.
      api_.BitRate =
          static_cast<std::int16_t>(std::min<std::int64_t>(bitRate, std::numeric_limits<std::int16_t>::max()));
      FinishOpen(BassStreamHandle);
      return;
    }
    case ftMusicModule: {
      if (BassMusicHandle != 0) BASS_MusicFree(BassMusicHandle);
      BassMusicHandle = BASS_MusicLoad(FALSE, path.c_str(), 0, 0, kMusicLoadFlags);
      const QWORD bytes = BassMusicHandle != 0 ? BASS_MusicGetLength(BassMusicHandle, TRUE) : kQwordFailure;
      if (!Opened(BassMusicHandle, bytes, BASS_MusicFree, "Can't load music")) return;
      api_.LengthSeconds = RoundSeconds(BASS_ChannelBytes2Seconds(BassMusicHandle, bytes));
      FinishOpen(BassMusicHandle);
      return;
    }
    case ftCDTrack: {
      // The drive is named by the part before the last '/': a device or a .cue image.
      std::string drive = FolderPart(path);
      if (!drive.empty()) drive.pop_back();
      if (BassCDTrack == 0) {
        api_.AudioFileType = ftUnknown;
        BassShowError("Can't play CD");
        return;
      }
      // The CD system is initialised again for every track, since the path may name another drive
      // than the one before. Without a folder part the library is left to its default drive.
      if (!BASS_CDInit(drive.empty() ? nullptr : drive.c_str(), 0)) {
        api_.AudioFileType = ftUnknown;
        BassShowError("Can't initialize CD system");
        return;
      }
      const DWORD ms = BASS_CDGetTrackLength(BassCDTrack);
      if (ms == kDwordFailure) {
        api_.AudioFileType = ftUnknown;
        BassShowError("Can't play CD");
        return;
      }
      // Whole seconds are cut off here, not rounded as for streams: 185,900 ms gives 185.
      api_.LengthSeconds = ms / 1000;
      api_.SampleRate = 44100;
      api_.Channels = 2;
      api_.NewFileLoaded = 1;
      return;
    }
    default:
      return;  // reported by the following play ("Unknown File Type")
  }
}

void BassBackEnd::BassPlay() {
  // The state is set before the attempt; if that fails, BassShowError puts it to stStopped through
  // BassStop.
  api_.PlayerState = stPlaying;
  // Otherwise the filters would ring on from the previous sound. The call only leaves a request,
  // which the filter bank carries out at the start of its next block.
  filterBank_.ClearEQFilterHistory();
  switch (api_.AudioFileType) {
    case ftStream:
      if (!BASS_StreamPlay(BassStreamHandle, FALSE, 0)) {
        api_.AudioFileType = ftUnknown;
        BassShowError("Can't play stream");
      }
      break;
    case ftMusicModule:
      if (!BASS_MusicPlay(BassMusicHandle)) {
        api_.AudioFileType = ftUnknown;
        BassShowError("Can't play music");
      }
      break;
    case ftCDTrack:
      if (!BASS_CDPlay(BassCDTrack, FALSE, FALSE)) {
        api_.AudioFileType = ftUnknown;
        BassShowError("Can't play CD");
      }
      break;
    default:
      BassShowError("Unknown File Type");
      return;
  }
  api_.PlayStartTime = clock_.NowMs();
  // BassUpdatePosition takes a module's position from this counter and not from the library, so it
  // has to start again with each play.
  api_.MusicPositionMs = 0;
}

// Both pauses are made whatever the file type, and BassResume takes back both: the CD channel's
// own and that of the whole output.
void BassBackEnd::BassPause() {
  api_.PlayerState = stPaused;
  BASS_ChannelPause(BASS_CDCHANNEL);
  BASS_Pause();
}

void BassBackEnd::BassResume() {
  api_.PlayerState = stPlaying;
  filterBank_.ClearEQFilterHistory();
  BASS_ChannelResume(BASS_CDCHANNEL);
  // The output lets its device go during a long pause and opens it again here: a device that cannot be
  // opened is said as a play that failed, not shown as playing in silence. With nothing loaded there is
  // nothing to say.
  if (BASS_Start()) return;
  // Unlike a failed play, this keeps AudioFileType, so the file still counts as loaded and can be
  // played again; BassShowError only moves the state to stStopped.
  switch (api_.AudioFileType) {
    case ftStream: BassShowError("Can't play stream"); break;
    case ftMusicModule: BassShowError("Can't play music"); break;
    case ftCDTrack: BassShowError("Can't play CD"); break;
    default: break;
  }
}

// The handle is kept, so a play can follow without opening the file again. BassShowError calls
// this, so it must not report errors itself.
void BassBackEnd::BassStop() {
  api_.PlayerState = stStopped;
  std::uint32_t channel = 0;
  if (PlayingChannel(channel)) BASS_ChannelStop(channel);
}

void BassBackEnd::BassSeek() {
  // The product is formed in 64 bits and the division drops the fraction: 33 percent of 250
  // seconds is 8250 / 100 = 82.
  const std::int64_t s = std::int64_t{api_.PositionPercent} * api_.LengthSeconds / 100;
  switch (api_.AudioFileType) {
    case ftStream:
      BASS_ChannelSetPosition(BassStreamHandle,
                              BASS_ChannelSeconds2Bytes(BassStreamHandle, static_cast<float>(s)));
      break;
    case ftMusicModule: {
      // The seconds form: seconds in the low 16 bits, 0xFFFF above, widened with its sign.
      const auto form = static_cast<std::int32_t>(0xFFFF0000u | (static_cast<std::uint32_t>(s) & 0xFFFFu));
      // For 90 seconds the form is 0xFFFF005A, which widens to 0xFFFFFFFFFFFF005A.
      BASS_ChannelSetPosition(BassMusicHandle, static_cast<QWORD>(std::int64_t{form}));
      // The counter has to follow the seek, or the next position update would still show the old
      // place.
      api_.MusicPositionMs = s * 1000;
      break;
    }
    case ftCDTrack:
      BASS_ChannelSetPosition(BASS_CDCHANNEL, static_cast<QWORD>(s * 1000));
      break;
    default:
      break;
  }
}

void BassBackEnd::BassSetVolume() {
  // One gain for every kind of file: the library's master gain scales every
  // channel, the CD channel too, so a CD track given its own volume on top
  // of it would play at the product of the two (half of half after a
  // stream at 50). The CD channel's own volume stays at its full 100.
  std::uint32_t channel = 0;
  // With no known file type nothing is sent to the library; the value stays in api_.Volume until
  // this operation runs again with a file open.
  if (PlayingChannel(channel)) BASS_SetVolume(static_cast<DWORD>(api_.Volume));
}

void BassBackEnd::BassSetBalance() {
  // The front end's 0 to 100 becomes -100 to 100: 50 gives 0 (centre), 75 gives 50.
  // BASS_ATTRIB_KEEP leaves the channel's frequency and volume as they are.
  const int pan = (api_.Balance - 50) * 2;
  std::uint32_t channel = 0;
  if (PlayingChannel(channel)) BASS_ChannelSetAttributes(channel, BASS_ATTRIB_KEEP, BASS_ATTRIB_KEEP, pan);
}

void BassBackEnd::BassUpdatePosition() {
  bool computed = true;
  switch (api_.AudioFileType) {
    case ftStream:
      api_.PositionSeconds =
          RoundSeconds(BASS_ChannelBytes2Seconds(BassStreamHandle, BASS_ChannelGetPosition(BassStreamHandle)));
      break;
    case ftMusicModule:
      api_.PositionSeconds = api_.MusicPositionMs / 1000;
      break;
    case ftCDTrack:
      api_.PositionSeconds = static_cast<std::int64_t>(BASS_ChannelGetPosition(BASS_CDCHANNEL) / 1000);
      break;
    default:
      computed = false;
      break;
  }
  if (computed) {
    const std::int64_t seconds = api_.PositionSeconds;
    SecondsToHMS(api_.PositionH, api_.PositionM, api_.PositionS, seconds);
    // A length of 0 gives 0 percent instead of a division by zero; 45 of 180 seconds give 25.
    const std::int64_t percent = api_.LengthSeconds != 0 ? seconds * 100 / api_.LengthSeconds : 0;
    api_.LastPositionPercent = static_cast<std::int32_t>(percent);  // the low 32 bits, with their sign
  }
  // This runs for an unknown type too and then puts back the last percentage computed, whatever
  // has been written to PositionPercent since.
  api_.PositionPercent = static_cast<std::int32_t>(api_.LastPositionPercent);
}

void BassBackEnd::BassCheckEndOfSong() {
  std::uint32_t channel = 0;
  if (!PlayingChannel(channel)) return;
  // The state is tested as well because a channel halted by BassStop is inactive too and must not
  // count as ended. Leaving stPlaying makes each end reported once.
  if (api_.PlayerState == stPlaying && BASS_ChannelIsActive(channel) == BASS_ACTIVE_STOPPED) {
    api_.PlayerState = stEnded;
    api_.SongEnded = 1;
  }
}

void BassBackEnd::BassEnableEQ() {
  if (api_.AudioFileType != ftStream && api_.AudioFileType != ftMusicModule) return;  // CD audio is never equalised
  // One channel at a time carries the filter: its histories and its
  // coefficient hand-over serve a single DSP thread.
  BassDisableEQ();
  std::uint32_t channel = 0;
  PlayingChannel(channel);
  // The procedure has to match the channel's sample layout, so it follows the count stored by
  // FinishOpen. The filter bank's address comes back as the procedure's user argument.
  BassDSPHandle = BASS_ChannelSetDSP(channel, api_.Channels == 2 ? BassEQDSPStereo : BassEQDSPMono, &filterBank_);
  BassDSPChannel = channel;
}

void BassBackEnd::BassDisableEQ() {
  // From the channel it was attached to, even when the current file type has
  // changed since (a Stop on the deck makes it "unknown").
  if (BassDSPHandle == 0) return;
  BASS_ChannelRemoveDSP(BassDSPChannel, BassDSPHandle);
  BassDSPHandle = 0;
}

void BassBackEnd::BassApplyEQ() {
  if (api_.EQEnabled != 1) return;
  // The gains are computed into api_.EQGains first; ApplyGains then takes entry 0 as the preamp
  // and the following ones as the bands. It publishes a fresh coefficient block, so the DSP thread
  // need not be stopped.
  ComputeEQGains(api_);
  filterBank_.ApplyGains(api_.EQGains);
}

namespace {

// The analysis data of channel, or silence (zeros) without one or when the
// library has none.
void ReadSpectrum(std::uint32_t channel, std::array<float, kFFTValues>& fft) {
  if (channel == kNoAnalysisChannel || BASS_ChannelGetData(channel, fft.data(), BASS_DATA_FFT512) == kDwordFailure)
    fft.fill(0.0f);
}

void ReadSamples(std::uint32_t channel, std::array<StereoSample, kSampleFrames>& samples) {
  if (channel == kNoAnalysisChannel ||
      BASS_ChannelGetData(channel, samples.data(), sizeof samples) == kDwordFailure)
    samples.fill(StereoSample{});
}

}  // namespace

void BassBackEnd::BassGetFFTData() { ReadSpectrum(AnalysisChannel(), api_.FFTData); }

void BassBackEnd::BassGetSampleData() { ReadSamples(AnalysisChannel(), api_.SampleData); }

// The choice is made here on the main thread, so readers on other threads get a finished channel
// number and never look at AudioFileType or the handles.
void BassBackEnd::PublishAnalysisChannel() { analysisChannel_.store(AnalysisChannel()); }

void BassBackEnd::BassGetAnalysisData(std::array<float, kFFTValues>& fft,
                                      std::array<StereoSample, kSampleFrames>& samples) const {
  // The channel is loaded once so that the spectrum and the samples are asked of the same one,
  // even if the main thread publishes another in between.
  const std::uint32_t channel = analysisChannel_.load();
  ReadSpectrum(channel, fft);
  ReadSamples(channel, samples);
}

void BassBackEnd::BassGetLevel() {
  const std::uint32_t channel = AnalysisChannel();
  const DWORD level = channel == kNoAnalysisChannel ? kDwordFailure : BASS_ChannelGetLevel(channel);
  // The failure value has all bits set and would otherwise read as the highest possible level, so
  // it is turned into silence.
  api_.ChannelLevel = level == kDwordFailure ? 0 : level;
}

void BassBackEnd::BassGetCPU() { api_.CPUUsage = BASS_GetCPU(); }

// Streams and modules are freed while the library is still initialised, and only then is the
// library itself closed. Zeroing the handles keeps a second call from freeing them twice; the DSP
// handle is simply forgotten, as its channel is gone.
void BassBackEnd::BassFree() {
  BASS_Stop();
  if (BassStreamHandle != 0) BASS_StreamFree(BassStreamHandle);
  if (BassMusicHandle != 0) BASS_MusicFree(BassMusicHandle);
  BassStreamHandle = 0;
  BassMusicHandle = 0;
  BassDSPHandle = 0;
  BASS_Free();
  BASS_CDFree();
}

std::unique_ptr<BassBackEnd> RegisterBassApi(QuillmarkAudioApi& api, Notifier& notifier, Clock& clock,
                                             EQFilterBank& filterBank) {
  // The procedures stored by Register hold this object's address. It lives on the heap, so that
  // address stays good when the returned pointer is moved.
  auto backEnd = std::make_unique<BassBackEnd>(api, notifier, clock, filterBank);
  backEnd->Register();
  return backEnd;
}

}  // namespace vantrel
