/*
 * Carries out the transport buttons by asking the playlist or the audio front end to act, then
 * reading the resulting audio state back. A play request returns no result here;
 * CheckIfPlayingWasStartedCorrectly looks at AudioFileType and PlayerState afterwards and shows
 * either playing or stopped. It must therefore run after each request. The status text, pause flag
 * and animation step are references to the deck's own fields, so changes are seen there at once.
 */
#include "app/DeckTransportCore.h"

#include "audio/QuillmarkAudioApi.h"
#include "common/SkinState.h"
#include "platform/skinkit/Services.h"
#include "playlist/PlayRequests.h"

namespace vantrel {

DeckTransport::DeckTransport(QuillmarkAudioApi& audio, SkinState& skin, PlaySongRequester& playlist, Clock& clock,
                             TransportView& view, TransportFields fields)
    : audio_(audio), skin_(skin), playlist_(playlist), clock_(clock), view_(view), deck_(fields) {}

void DeckTransport::SetStatus(const char* text) {
  deck_.StatusText = text;
  view_.DrawStatusText(deck_.StatusText);
}

// Call it after the resume request, when PlayerState already tells whether playing went on. Other
// file types and failed resumes leave PlayStartTime alone.
void DeckTransport::RestartModuleClockIfResumed() {
  if (audio_.AudioFileType == ftMusicModule && audio_.PlayerState == stPlaying) audio_.PlayStartTime = clock_.NowMs();
}

void DeckTransport::BackwardButtonClick() {
  view_.ShowPlayPauseState(ppStopped);
  playlist_.PlayPlayListSong(psPrevious);
  CheckIfPlayingWasStartedCorrectly();
}

void DeckTransport::PlayButtonClick() {
  if (audio_.PlayerState == stPaused) {
    playlist_.PlayPlayListSong(psResume);
    RestartModuleClockIfResumed();
  } else {
    playlist_.PlayPlayListSong(psFirstSelected);
  }
  CheckIfPlayingWasStartedCorrectly();
}

void DeckTransport::PauseButtonClick() {
  if (deck_.PausePressed == 0) {
    audio_.APIPause();
    view_.ShowPlayPauseState(ppPaused);
    SetStatus("Paused");
    view_.ShowTransmission(false);
    deck_.PausePressed = 1;
    return;
  }
  // PausePressed is not cleared here; the check below does it, whether the resume worked or ended
  // in Stop.
  playlist_.PlayPlayListSong(psResume);
  RestartModuleClockIfResumed();
  CheckIfPlayingWasStartedCorrectly();
}

void DeckTransport::StopButtonClick() {
  view_.ShowPlayPauseState(ppStopped);
  SetStatus("Stopped");
  view_.ShowTransmission(false);
  deck_.PausePressed = 0;
  deck_.FileTypeEffectStep = 0;
  audio_.APIStop();
  // From here the analysis data come from the recording input and the lights animate.
  audio_.AudioFileType = ftUnknown;
}

void DeckTransport::ForwardButtonClick() {
  view_.ShowPlayPauseState(ppStopped);
  playlist_.PlayPlayListSong(psNext);
  CheckIfPlayingWasStartedCorrectly();
}

void DeckTransport::EjectButtonClick() {
  view_.AddFilesToPlayList();
  // The output stays paused until Play or Pause; only the blinking ends.
  deck_.PausePressed = 0;
}

void DeckTransport::CheckIfPlayingWasStartedCorrectly() {
  // Either condition alone means nothing plays. StopButtonClick never calls back into this check,
  // so there is no loop.
  if (audio_.AudioFileType == ftUnknown || audio_.PlayerState == stStopped) {
    StopButtonClick();
    return;
  }
  view_.ShowPlayPauseState(ppPlaying);
  SetStatus("Playing");
  view_.ShowTransmission(true);
  deck_.PausePressed = 0;
}

void DeckTransport::Timer2Timer() {
  audio_.APICheckEndOfSong();
  if (audio_.SongEnded != 1) return;
  // Cleared before moving on, so one song end advances the playlist once. If the state is no
  // longer stEnded, the signal is dropped.
  audio_.SongEnded = 0;
  if (audio_.PlayerState == stEnded) ForwardButtonClick();
}

void DeckTransport::DisplayFileType() {
  // The three lights share one image list, with unlit frames 0, 4 and 8; the lit frame is two
  // further on. A stream gives 2, 4, 8, and an unknown type leaves all three unlit.
  skin_.MP3LightFrame = 0;
  skin_.MODLightFrame = 4;
  skin_.CDLightFrame = 8;
  switch (audio_.AudioFileType) {
    case ftStream: skin_.MP3LightFrame = 2; break;
    case ftMusicModule: skin_.MODLightFrame = 6; break;
    case ftCDTrack: skin_.CDLightFrame = 10; break;
    default: break;
  }
  view_.ShowFileTypeLights();
}

}  // namespace vantrel
