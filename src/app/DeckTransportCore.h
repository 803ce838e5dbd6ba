// The deck's transport: the six buttons (Back, Play, Pause, Stop, Forward,
// Eject) turn a click into a play request to the playlist or a direct audio
// operation and then confirm on the deck what happened (status text,
// play/pause/stop picture, transmission light); the end-of-song timer moves
// on when a song has ended by itself; the file-type lights show what kind of
// file is loaded.
//
// Widget-free: the deck's pictures are reached through TransportView, the
// playlist through PlaySongRequester, the sound through the front end.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

class Clock;
class PlaySongRequester;
struct QuillmarkAudioApi;
struct SkinState;

// Frames of PlayPauseStateImageList.
enum PlayPauseFrame : std::int32_t { ppPlaying = 0, ppPaused = 1, ppStopped = 2 };

class TransportView {
 public:
  virtual ~TransportView() = default;
  virtual void ShowPlayPauseState(std::int32_t frame) = 0;
  // Draws the status text (7 characters of the small font) in PlayerStatusWindow.
  virtual void DrawStatusText(const std::string& text) = 0;
  virtual void ShowTransmission(bool shown) = 0;
  // MP3Button, MODButton and CDButton show the skin state's light frames.
  virtual void ShowFileTypeLights() = 0;
  // The playlist's add-files dialog; the chosen files are appended, nothing plays.
  virtual void AddFilesToPlayList() = 0;
};

// The deck's fields the transport writes; they stay the deck's, which its
// displays read too.
struct TransportFields {
  std::string& StatusText;           // TDeckForm.StatusText: "Playing", "Paused" or "Stopped"
  std::uint8_t& PausePressed;        // 1 after the first press of Pause: the time display blinks
  std::int32_t& FileTypeEffectStep;  // step of the stopped-lights animation, restarted by Stop
};

class DeckTransport {
 public:
  DeckTransport(QuillmarkAudioApi& audio, SkinState& skin, PlaySongRequester& playlist, Clock& clock,
                TransportView& view, TransportFields fields);

  void BackwardButtonClick();
  void PlayButtonClick();
  void PauseButtonClick();
  void StopButtonClick();
  void ForwardButtonClick();
  void EjectButtonClick();

  // Confirms a play request on the deck: "Playing", or Stop when nothing plays.
  void CheckIfPlayingWasStartedCorrectly();
  // The end-of-song timer's tick (Timer2, 400 ms).
  void Timer2Timer();
  // Lights the file-type light of AudioFileType.
  void DisplayFileType();

 private:
  void SetStatus(const char* text);
  // A module's elapsed time is counted by the deck: leave the pause out of it.
  void RestartModuleClockIfResumed();

  QuillmarkAudioApi& audio_;
  SkinState& skin_;
  PlaySongRequester& playlist_;
  Clock& clock_;
  TransportView& view_;
  TransportFields deck_;
};

}  // namespace vantrel
