/*
 * Presses the deck's transport buttons and ticks its end-of-song timer against a simulated back
 * end, then checks what the deck shows and what the back end was asked to do. Rig wires one
 * DeckTransport to the play requests, the playlist, a fake clock and a FakeDeck, and holds the
 * status text, pause flag and animation step that the transport changes. Operations are recorded
 * by name in call order, frames and drawn texts by the deck. A test first brings the Rig into a
 * state, then calls Forget so that only the following step is judged.
 */
#include "app/DeckTransportCore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/QuillmarkAudioApi.h"
#include "common/SkinState.h"
#include "platform/skinkit/FakeServices.h"
#include "playlist/PlayRequests.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {
namespace {

using Calls = std::vector<std::string>;

// A back end that behaves as the real one does towards its callers: the file
// type comes from the extension, the player state from the last operation.
class SimulatedBackEnd {
 public:
  // The bound functions capture this, so the object has to stay at its address for as long as
  // operations of audio are called.
  explicit SimulatedBackEnd(QuillmarkAudioApi& audio) : audio_(audio) {
    audio.AudioFileType = ftUnknown;
    Bind(audio.APIOpenFile, "Open", [this] {
      const std::string& entry = audio_.CurrentPlaylistEntry;
      // The semicolon ties the match to the end of the path field: in
      // ";PL_SONGPATH_ID=/m/a.mp3;PL_SONGARTIST_ID=A" it is found right after the name. An entry
      // whose path came last would be taken as unknown.
      if (entry.find(".mp3;") != std::string::npos) {
        audio_.AudioFileType = ftStream;
      } else if (entry.find(".xm;") != std::string::npos) {
        audio_.AudioFileType = ftMusicModule;
      } else if (entry.find(".cda;") != std::string::npos) {
        audio_.AudioFileType = ftCDTrack;
      } else {
        audio_.AudioFileType = ftUnknown;  // the back end has shown its error box
      }
    });
    Bind(audio.APIPlay, "Play", [this] {
      // The name is already recorded by then, so "Play" appears in the calls even where nothing
      // starts and the player state stays as it was.
      if (audio_.AudioFileType == ftUnknown) return;  // "Unknown File Type"
      audio_.PlayerState = stPlaying;
      // A started song has its whole length ahead. Left set, the next timer tick would end the new
      // song at once.
      ended = false;
    });
    Bind(audio.APIPause, "Pause", [this] { audio_.PlayerState = stPaused; });
    Bind(audio.APIResume, "Resume", [this] { audio_.PlayerState = stPlaying; });
    // The file type is left alone here, so the ftUnknown expected after a stop is set by the code
    // under test.
    Bind(audio.APIStop, "Stop", [this] { audio_.PlayerState = stStopped; });
    Bind(audio.APISeek, "Seek", [] {});
    Bind(audio.APISetBalance, "Balance", [] {});
    Bind(audio.APISetVolume, "Volume", [] {});
    // Bound directly rather than through Bind, so polling leaves no name in calls and an idle tick
    // can be checked against an empty list. Once the state is stEnded the condition fails, so one
    // end raises the flag once.
    audio.APICheckEndOfSong.Bind([this] {
      if (audio_.PlayerState == stPlaying && audio_.AudioFileType != ftUnknown && ended) {
        audio_.PlayerState = stEnded;
        audio_.SongEnded = 1;
      }
    });
  }

  Calls calls;
  bool ended = false;  // the channel has run out

 private:
  // Records the name before the effect runs. The name is kept as a pointer, which suits the string
  // literals passed in.
  void Bind(AudioOperation& op, const char* name, std::function<void()> effect) {
    op.Bind([this, name, effect] {
      calls.push_back(name);
      effect();
    });
  }
  QuillmarkAudioApi& audio_;
};

// The deck as the transport and the play requests see it.
class FakeDeck : public TransportView, public PlayRequestView {
 public:
  void ShowPlayPauseState(std::int32_t frame) override { frames.push_back(frame); }
  void DrawStatusText(const std::string& text) override { drawn.push_back(text); }
  void ShowTransmission(bool shown) override { transmission = shown; }
  void ShowFileTypeLights() override { ++lightUpdates; }
  void AddFilesToPlayList() override { ++addFilesDialogs; }

  void RepaintPlaylist() override {}
  void SetPlaylistCaret(std::int32_t) override {}
  // Writes into the Rig's StatusText, the same string the transport was given, so a status set by
  // either side is seen by both.
  void SetStatusText(const std::string& text) override { *statusText = text; }
  void SetArtistScrollerText(const std::string&) override {}
  void SetTitleScrollerText(const std::string&) override {}
  void ResetScrollerPositions() override {}
  void SetKbpsKhzTexts(const std::string&, const std::string&) override {}
  void DisplayFileType() override { transport->DisplayFileType(); }
  void SetPositionBar(std::int32_t) override {}

  // Both pointers are filled in by Rig's constructor, because the deck must exist before the
  // transport that is built from it.
  DeckTransport* transport = nullptr;
  std::string* statusText = nullptr;
  // In display order; the cases expect 0 for playing, 1 for paused and 2 for stopped.
  std::vector<std::int32_t> frames;
  Calls drawn;
  bool transmission = false;
  int lightUpdates = 0;
  int addFilesDialogs = 0;
};

std::string Entry(const std::string& name) {
  return ";PL_SONGPATH_ID=/m/" + name + ";PL_SONGARTIST_ID=A;PL_SONGTITLE_ID=T";
}

enum class Button { Back, Play, Pause, Stop, Forward, Eject };

// One deck, playlist and back end, wired as the program wires them.
struct Rig {
  Rig() {
    deck.transport = &transport;
    deck.statusText = &StatusText;
    // The cases depend on this order: rows 0 and 2 are streams, row 1 is a module, and row 3 has
    // an extension the back end does not know, so it can be opened but not played.
    playlist.Assign({Entry("a.mp3"), Entry("b.xm"), Entry("c.mp3"), Entry("broken.xyz")});
    skin.BalanceSlider.Value = 50;
    skin.VolumeSlider.Value = 78;
  }
  void Press(Button button) {
    switch (button) {
      case Button::Back: transport.BackwardButtonClick(); break;
      case Button::Play: transport.PlayButtonClick(); break;
      case Button::Pause: transport.PauseButtonClick(); break;
      case Button::Stop: transport.StopButtonClick(); break;
      case Button::Forward: transport.ForwardButtonClick(); break;
      case Button::Eject: transport.EjectButtonClick(); break;
    }
  }
  // Play starts from the selection, so an earlier selection is cleared first.
  void PlayRow(int row) {
    playlist.SelectNone();
    playlist.SetSelected(row, true);
    Press(Button::Play);
  }
  // Clears the recordings only. Playback, the transmission flag and the dialog and light counters
  // carry on, so a test compares those counters with an earlier value or starts with a new Rig.
  void Forget() {
    backEnd.calls.clear();
    deck.frames.clear();
    deck.drawn.clear();
  }

  // The deck's own fields.
  std::string StatusText;
  std::uint8_t PausePressed = 0;
  std::int32_t FileTypeEffectStep = 0;

  // Members are built in this order: backEnd needs audio, requests needs the playlist and the
  // deck, and transport needs requests, so it stays last.
  QuillmarkAudioApi audio;
  SimulatedBackEnd backEnd{audio};
  SkinState skin;
  PlaylistModel playlist;
  // The fixed seed makes random choices repeat from run to run.
  std::mt19937 random{1};
  FakeClock clock;
  FakeDeck deck;
  PlayRequests requests{playlist, audio, skin, random, deck};
  DeckTransport transport{audio, skin, requests, clock, deck, {StatusText, PausePressed, FileTypeEffectStep}};
};

enum class State { Start, StartNothingSelected, Playing, PlayingRow2, PlayingLast, PlayingLastRepeat, Paused, Stopped, StoppedThenPaused };

void Enter(Rig& rig, State state) {
  switch (state) {
    case State::Start: rig.playlist.SetSelected(0, true); break;
    case State::StartNothingSelected: break;
    case State::Playing: rig.PlayRow(0); break;
    case State::PlayingRow2: rig.PlayRow(2); break;
    // Row 3 cannot play, so row 2 is played and the current index is then moved to 3: the player
    // is playing while the list stands on its last row.
    case State::PlayingLast: rig.PlayRow(2); rig.playlist.SetPlaylistCurrentIndex(3); break;
    case State::PlayingLastRepeat:
      rig.PlayRow(2);
      rig.playlist.SetPlaylistCurrentIndex(3);
      rig.skin.RepeatOn = 1;
      break;
    case State::Paused: rig.PlayRow(0); rig.Press(Button::Pause); break;
    case State::Stopped: rig.PlayRow(0); rig.Press(Button::Stop); break;
    case State::StoppedThenPaused: rig.PlayRow(0); rig.Press(Button::Stop); rig.Press(Button::Pause); break;
  }
}

// The calls of a request that opens a row and plays it. Resume and the first Stop come even when
// nothing was playing, as the case at the start shows.
const Calls kPlay = {"Resume", "Stop", "Open", "Seek", "Stop", "Balance", "Volume", "Play"};
// The same sequence cut off before the sliders and Play, for a row that is opened but not started.
const Calls kOpenOnly = {"Resume", "Stop", "Open", "Seek", "Stop"};

// Takes the list by value, so the shared constant stays unchanged.
Calls Then(Calls calls, const char* more) {
  calls.push_back(more);
  return calls;
}

TEST(DeckTransport, ButtonsInEachState) {
  struct Case {
    const char* name;
    State state;
    Button button;
    const char* status;
    std::vector<std::int32_t> frames;
    bool transmission;
    std::uint8_t pausePressed;
    Calls calls;
    std::uint8_t fileType;
    std::int32_t current;
  };
  // Back from row 0, traced: the index wraps to 3, "broken.xyz" leaves the type ftUnknown, Play is
  // recorded without effect, and a last Stop follows. That gives kPlay plus "Stop", the frames 2
  // and 2, and 3 as current row.
  const Case cases[] = {
      {"play at start plays the selected row", State::Start, Button::Play, "Playing", {0}, true, 0, kPlay, ftStream, 0},
      {"play with nothing selected stops", State::StartNothingSelected, Button::Play, "Stopped", {2}, false, 0,
       {"Stop"}, ftUnknown, -1},
      {"first pause pauses", State::Playing, Button::Pause, "Paused", {1}, false, 1, {"Pause"}, ftStream, 0},
      {"second pause resumes", State::Paused, Button::Pause, "Playing", {0}, true, 0, {"Resume"}, ftStream, 0},
      {"play while paused resumes", State::Paused, Button::Play, "Playing", {0}, true, 0, {"Resume"}, ftStream, 0},
      {"stop", State::Playing, Button::Stop, "Stopped", {2}, false, 0, {"Stop"}, ftUnknown, 0},
      {"pause while stopped pauses all the same", State::Stopped, Button::Pause, "Paused", {1}, false, 1, {"Pause"},
       ftUnknown, 0},
      {"leaving that pause resumes nothing and stops", State::StoppedThenPaused, Button::Pause, "Stopped", {2}, false,
       0, {"Resume", "Stop"}, ftUnknown, 0},
      {"forward plays the next row", State::Playing, Button::Forward, "Playing", {2, 0}, true, 0, kPlay, ftMusicModule,
       1},
      {"back plays the row before", State::PlayingRow2, Button::Back, "Playing", {2, 0}, true, 0, kPlay, ftMusicModule,
       1},
      {"back from the first row opens the last, which cannot play, and stops", State::Playing, Button::Back,
       "Stopped", {2, 2}, false, 0, Then(kPlay, "Stop"), ftUnknown, 3},
      {"forward on the last row without repeat stops at the first", State::PlayingLast, Button::Forward, "Stopped",
       {2, 2}, false, 0, Then(kOpenOnly, "Stop"), ftUnknown, 0},
      {"forward on the last row with repeat plays the first", State::PlayingLastRepeat, Button::Forward, "Playing",
       {2, 0}, true, 0, kPlay, ftStream, 0},
      {"eject opens the dialog and ends only the blinking", State::Paused, Button::Eject, "Paused", {}, false, 0, {},
       ftStream, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    Enter(rig, c.state);
    rig.Forget();
    const int dialogsBefore = rig.deck.addFilesDialogs;
    rig.Press(c.button);
    EXPECT_EQ(rig.StatusText, c.status);
    EXPECT_EQ(rig.deck.frames, c.frames);
    EXPECT_EQ(rig.deck.transmission, c.transmission);
    EXPECT_EQ(rig.PausePressed, c.pausePressed);
    EXPECT_EQ(rig.backEnd.calls, c.calls);
    EXPECT_EQ(rig.audio.AudioFileType, c.fileType);
    EXPECT_EQ(rig.playlist.PlaylistCurrentIndex(), c.current);
    EXPECT_EQ(rig.deck.addFilesDialogs - dialogsBefore, c.button == Button::Eject ? 1 : 0);
    // A press such as Eject draws no text; where texts were drawn, the last one has to match the
    // status.
    if (!rig.deck.drawn.empty()) {
      EXPECT_EQ(rig.deck.drawn.back(), c.status) << "what is set is drawn";
    }
  }
}

TEST(DeckTransport, EndOfSongAdvancesOnceAsForwardWould) {
  Rig rig;
  rig.PlayRow(0);
  rig.Forget();
  rig.transport.Timer2Timer();
  EXPECT_EQ(rig.backEnd.calls, Calls{}) << "still playing: nothing happens";

  rig.backEnd.ended = true;
  rig.transport.Timer2Timer();
  EXPECT_EQ(rig.playlist.PlaylistCurrentIndex(), 1);
  EXPECT_EQ(rig.backEnd.calls, kPlay);
  EXPECT_EQ(rig.StatusText, "Playing");
  // The transport takes the flag back and Play has cleared ended, so the two ticks below find
  // nothing to do.
  EXPECT_EQ(rig.audio.SongEnded, 0);

  rig.Forget();
  rig.transport.Timer2Timer();
  rig.transport.Timer2Timer();
  EXPECT_EQ(rig.playlist.PlaylistCurrentIndex(), 1) << "one end, one step";
  EXPECT_EQ(rig.backEnd.calls, Calls{});
}

TEST(DeckTransport, EndedFlagWithoutTheEndedStateIsOnlyCleared) {
  Rig rig;
  rig.PlayRow(0);
  rig.Press(Button::Pause);
  rig.Forget();
  // Set by hand: the player is paused, so the simulated check would not raise it.
  rig.audio.SongEnded = 1;
  rig.transport.Timer2Timer();
  EXPECT_EQ(rig.audio.SongEnded, 0);
  EXPECT_EQ(rig.backEnd.calls, Calls{});
  EXPECT_EQ(rig.playlist.PlaylistCurrentIndex(), 0);
}

TEST(DeckTransport, ResumingAModuleLeavesThePauseOutOfItsClock) {
  for (const bool module : {true, false}) {
    SCOPED_TRACE(module ? "module" : "stream");
    for (const Button resume : {Button::Pause, Button::Play}) {
      Rig rig;
      rig.clock.Set(1000);
      rig.PlayRow(module ? 1 : 0);
      // The simulated Play does not touch this field.
      rig.audio.PlayStartTime = 1000;  // what the back end's play set
      rig.Press(Button::Pause);
      rig.clock.Set(5000);
      rig.Press(resume);
      // The pause lasts from 1000 to 5000, so a module's start moves by 4000 to 5000 and its
      // elapsed time is unchanged. A stream keeps 1000.
      EXPECT_EQ(rig.audio.PlayStartTime, module ? 5000 : 1000);
    }
  }
}

TEST(DeckTransport, FileTypeLightsShowWhatIsLoaded) {
  struct Case {
    std::uint8_t type;
    std::int32_t mp3, mod, cd;
  };
  // Each light has an unlit and a lit frame: 0 and 2 for MP3, 4 and 6 for MOD, 8 and 10 for CD. At
  // most one is lit.
  const Case cases[] = {{ftStream, 2, 4, 8}, {ftMusicModule, 0, 6, 8}, {ftCDTrack, 0, 4, 10}, {ftUnknown, 0, 4, 8}};
  for (const Case& c : cases) {
    Rig rig;
    // 99 is none of the expected frames, so a light that is not written shows up.
    rig.skin.MP3LightFrame = rig.skin.MODLightFrame = rig.skin.CDLightFrame = 99;
    rig.audio.AudioFileType = c.type;
    rig.transport.DisplayFileType();
    EXPECT_EQ(rig.skin.MP3LightFrame, c.mp3) << int(c.type);
    EXPECT_EQ(rig.skin.MODLightFrame, c.mod) << int(c.type);
    EXPECT_EQ(rig.skin.CDLightFrame, c.cd) << int(c.type);
    EXPECT_EQ(rig.deck.lightUpdates, 1);
  }
}

TEST(DeckTransport, StopRestartsTheLightsAnimation) {
  Rig rig;
  rig.PlayRow(0);
  rig.FileTypeEffectStep = 7;
  rig.Press(Button::Stop);
  EXPECT_EQ(rig.FileTypeEffectStep, 0);
}

}  // namespace
}  // namespace vantrel
