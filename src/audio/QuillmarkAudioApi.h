// The audio-API front end: the only road from the windows to the sound.
//
// It holds a registry of up to ten audio back ends, the parameterless
// operations the selected back end binds (called only through their slots),
// and the player state through which every operation takes its inputs and
// gives its results: a caller sets the input fields, calls the operation,
// and reads the output fields.
//
// Threads: everything is main-thread state except where a field says
// otherwise. An operation slot that no back end has bound does nothing, so
// the player runs (silently) without a back end.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace vantrel {

// What the opened file is; selects the channel every operation acts on.
enum AudioFileTypeEnum : std::uint8_t {
  ftStream = 0,       // .MP3 .MP2 .MP1 .OGG .WAV
  ftMusicModule = 1,  // .XM .MOD .S3M .IT .MTM .UMX
  ftCDTrack = 2,      // .CDA
  ftUnknown = 3,      // unknown or none
};

enum PlayerStateEnum : std::uint8_t {
  stPlaying = 0,
  stPaused = 1,
  stStopped = 2,
  stEnded = 3,
};

// One slot of the registry. An entry whose LoadProc is empty is unused.
struct AudioAPIToLoadStructure {
  std::function<void()> LoadProc;  // binds the operations, then initialises the back end
  std::string APIDeveloper;
  std::string APIName;
  std::string APIVersion;
  std::string APIDLLFilename;
};

// A parameterless operation slot. Calling an unbound slot does nothing.
// A watcher, when set, runs after every call (bound or not): a display that
// rests while nothing plays wakes through the play and resume slots' watcher.
class AudioOperation {
 public:
  void Bind(std::function<void()> procedure) { procedure_ = std::move(procedure); }
  void Unbind() { procedure_ = nullptr; }
  bool IsBound() const { return static_cast<bool>(procedure_); }
  void SetWatcher(std::function<void()> watcher) { watcher_ = std::move(watcher); }
  void operator()() const {
    if (procedure_) procedure_();
    if (watcher_) watcher_();
  }

 private:
  std::function<void()> procedure_;
  std::function<void()> watcher_;
};

struct StereoSample {
  std::int16_t left = 0;
  std::int16_t right = 0;
};

inline constexpr int kAudioAPISlots = 10;
inline constexpr int kBandCount = 10;
inline constexpr int kSampleFrames = 512;
inline constexpr int kFFTValues = 512;

struct QuillmarkAudioApi {
  // --- registry ---
  std::array<AudioAPIToLoadStructure, kAudioAPISlots> AudioAPIs{};
  std::int32_t AudioAPICount = 0;
  std::int32_t CurrentAudioAPIIndex = -1;
  AudioAPIToLoadStructure CurrentAudioAPI{};

  // Fills entry index (0..9) and counts it. False for an index out of range.
  bool RegisterAudioAPI(std::int32_t index, AudioAPIToLoadStructure entry);
  // Copies entry index into CurrentAudioAPI and selects it. False, changing
  // nothing, when the index is out of range or the entry is unused.
  bool SelectAudioAPI(std::int32_t index);

  // --- operations (bound by the selected back end's LoadProc) ---
  AudioOperation APIOpenFile, APIPlay, APIPause, APIResume, APIStop, APISeek, APISetVolume, APISetBalance,
      APIUpdatePosition, APICheckEndOfSong, APIEnableEQ, APIDisableEQ, APIApplyEQ, APIGetSampleData,
      APIGetFFTData, APIGetLevel, APIGetCPU, APIFreeAudio;

  // --- player state ---
  std::string CurrentPlaylistEntry;
  std::uint8_t AudioFileType = ftUnknown;
  std::uint8_t PlayerState = stPlaying;
  std::uint8_t NewFileLoaded = 0;
  std::uint8_t SongEnded = 0;

  std::int64_t LengthSeconds = 0;
  // Read by the plug-in render thread while the main thread writes it.
  std::atomic<std::int64_t> PositionSeconds{0};
  std::int32_t PositionH = 0, PositionM = 0, PositionS = 0;
  std::int32_t LengthH = 0, LengthM = 0, LengthS = 0;
  std::string TimeText, TotalTimeText;
  std::int32_t PositionPercent = 0;
  std::int64_t LastPositionPercent = 0;
  std::uint8_t PositionDragging = 0;

  std::int32_t Volume = 0;   // 0..100
  std::int32_t Balance = 0;  // 0..100, 50 = centre
  std::uint8_t Channels = 0;
  std::int32_t SampleRate = 0;
  std::int16_t BitRate = 0;
  std::int64_t PlayStartTime = 0;    // clock milliseconds
  std::int64_t MusicPositionMs = 0;  // elapsed ms of a playing module

  std::uint8_t EQEnabled = 0;
  std::int32_t EQPreAmpValue = 0;
  std::array<std::int32_t, kBandCount> EQBandValues{};
  std::array<double, kBandCount + 1> EQGains{};  // [0] preamp, [1..10] bands, -1..+1
  std::array<std::int32_t, kBandCount> EQBandFrequencies{};
  std::array<long double, kBandCount> EQBandPeaks{};
  std::array<StereoSample, kSampleFrames> EQScopePoints{};

  std::array<float, kFFTValues> FFTData{};
  std::array<StereoSample, kSampleFrames> SampleData{};
  std::uint32_t ChannelLevel = 0;  // left in the low 16 bits, right in the high 16 bits
  long double CPUUsage = 0;

  std::uintptr_t MainWindowHandle = 0;
  std::string ExeFileName;
};

// Gain of a slider value 0..100 (50 = flat): (value - 50) * 2 / 100, -1.0..+1.0.
double SliderValueToGain(std::int32_t value);
// EQGains from EQPreAmpValue and EQBandValues.
void ComputeEQGains(QuillmarkAudioApi& api);

// H := total div 3600, M and S from the rest (64-bit, truncating).
void SecondsToHMS(std::int32_t& h, std::int32_t& m, std::int32_t& s, std::int64_t total);
// total := h*3600 + m*60 + s, in 64 bits.
void HMSToSeconds(std::int32_t h, std::int32_t m, std::int32_t s, std::int64_t& total);

}  // namespace vantrel
