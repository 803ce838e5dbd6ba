// The BASS back end: every operation of the audio-API front end on the
// audio library of src/platform/bass (version 1.6).
//
// It registers itself as back end 1, initialises the library (output and
// CD audio), classifies files by extension, opens streams, music modules
// and CD tracks, drives playback and delivers the analysis data. Every
// failure is shown in one error box (text, a line "(error code: N)",
// caption "Error") through the Notifier.
//
// The library's recording input is never opened: on Linux the default
// capture device is the user's microphone, and the sound card's analogue CD
// line it once stood for does not exist. A CD track's analysis data come
// from its own decoded samples, as every other channel's do; with nothing
// playing they are silence (zeros).
//
// Which channel an operation acts on follows AudioFileType: a stream, a
// module, the CD channel (0); with "unknown" most operations do nothing and
// the analysis data are zeros.
//
// Threads: every procedure runs on the main thread, except
// BassGetAnalysisData, which any thread may call. The library runs the
// equalizer DSP (EQFilterBank) on its mixer thread.
//
// The end of the program: when the library is not version 1.6 the load
// procedure shows "BASS version 1.6 was not loaded" and stops there; the
// back end never exits by itself. ProgramMustEnd() then reports true and the
// handler given to SetProgramEndHandler (if any) has been called: the
// start-up ends the program.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/QuillmarkAudioApi.h"

namespace vantrel {

class Clock;
class EQFilterBank;
class Notifier;

// The file type of a path by its extension (a trailing ".temp" is looked
// through once: "x.mp3.temp" is a stream).
AudioFileTypeEnum GetAudioFileType(const std::string& path);

// What the analysis reads with no file of a known type: nothing (zeros).
inline constexpr std::uint32_t kNoAnalysisChannel = 0xFFFFFFFFu;

// The CD track number of a ".cda" path ("Track07.cda" gives 7); 0 when the
// name is not "Track" followed by a track number 1..99.
std::uint32_t CDTrackFromPath(const std::string& path);

class BassBackEnd {
 public:
  BassBackEnd(QuillmarkAudioApi& api, Notifier& notifier, Clock& clock, EQFilterBank& filterBank);
  ~BassBackEnd();
  BassBackEnd(const BassBackEnd&) = delete;
  BassBackEnd& operator=(const BassBackEnd&) = delete;

  // Registry entry 1 and the band frequencies; run once at static set-up.
  void Register();

  // The library is not version 1.6: the program must end.
  bool ProgramMustEnd() const { return programMustEnd_; }
  void SetProgramEndHandler(std::function<void()> handler) { programEndHandler_ = std::move(handler); }

  const std::string& BassVersionText() const { return versionText_; }

  // The load procedure: binds the operations, initialises the library.
  void BassLoadAPI();

  // The operations, as bound into the front end's slots.
  void BassOpenFile();
  void BassPlay();
  void BassPause();
  void BassResume();
  void BassStop();
  void BassSeek();
  void BassSetVolume();
  void BassSetBalance();
  void BassUpdatePosition();
  void BassCheckEndOfSong();
  void BassEnableEQ();
  void BassDisableEQ();
  void BassApplyEQ();
  void BassGetFFTData();
  void BassGetSampleData();
  void BassGetLevel();
  void BassGetCPU();
  void BassFree();

  // Any thread (the plug-in render thread): the spectrum and the last sample
  // frames of the channel the operations last left in use, into the caller's
  // own buffers; zeros where the library has none.
  void BassGetAnalysisData(std::array<float, kFFTValues>& fft, std::array<StereoSample, kSampleFrames>& samples) const;

 private:
  // After every operation: the channel BassGetAnalysisData reads.
  void PublishAnalysisChannel();
  void BassInit();
  void BassShowError(const std::string& text);
  // After creating a stream or loading a module: true when it has a length;
  // else frees it, marks the type unknown and shows failureText.
  bool Opened(std::uint32_t& handle, std::uint64_t lengthBytes, void (*freeHandle)(std::uint32_t),
              const char* failureText);
  // Rate, channels and the new-file flag of an opened stream or module.
  void FinishOpen(std::uint32_t channel);
  // The channel of the current file type; false for "unknown".
  bool PlayingChannel(std::uint32_t& channel) const;
  // The channel the analysis data come from; kNoAnalysisChannel for none.
  std::uint32_t AnalysisChannel() const;

  // main thread only (the objects outlive the back end)
  QuillmarkAudioApi& api_;
  Notifier& notifier_;
  Clock& clock_;
  EQFilterBank& filterBank_;  // its DSP side runs on the library's mixer thread

  // main thread only
  std::uint32_t BassStreamHandle = 0;
  std::uint32_t BassMusicHandle = 0;
  std::uint32_t BassCDTrack = 0;
  std::uint32_t BassDSPHandle = 0;   // 0 when the filter is on no channel
  std::uint32_t BassDSPChannel = 0;  // the channel BassDSPHandle is attached to
  std::string versionText_;
  bool programMustEnd_ = false;
  std::function<void()> programEndHandler_;

  // written by the main thread, read by any
  std::atomic<std::uint32_t> analysisChannel_{kNoAnalysisChannel};
};

// Registers the BASS back end as entry 1 of the front end's registry and
// fills EQBandFrequencies from the filter bank's centres. Call it during the
// program's static set-up, after InitEQFilterBank(filterBank). The returned
// back end must outlive every use of the front end's operations; every
// object passed in must outlive the back end.
std::unique_ptr<BassBackEnd> RegisterBassApi(QuillmarkAudioApi& api, Notifier& notifier, Clock& clock,
                                             EQFilterBank& filterBank);

}  // namespace vantrel
