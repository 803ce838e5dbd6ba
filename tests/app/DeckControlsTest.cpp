// The deck's controls driven by synthetic mouse events offscreen: push
// buttons, toggles, the position, volume and balance sliders, the title-bar
// drag with the docked windows, always-on-top and dropped files.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <functional>

#include "common/Docking.h"
#include "common/PlaylistEntry.h"
#include "common/SliderControls.h"
#include "playlist/PlayListView.h"
#include "support/SkinnedWindows.h"

namespace vantrel {
namespace {

using namespace testing_windows;

// Fixture that builds a new set of windows for each test. The references below bind into w, so w
// has to stay the first member.
class DeckControls : public testing::Test {
 protected:
  SkinnedWindows w;
  TDeckForm& deck = *w.deck;
  SkinState& skin = w.Skin();
  QuillmarkAudioApi& audio = w.Audio();
};

// --- Push buttons ---

struct PushCase {
  const char* name;
  // A pointer to member, because the cases are built before any deck exists; the test applies it
  // to its own deck.
  ImageControl* DeckComponents::*button;
  // Index of the released frame in the button's list. The pressed frame is the next one, so Play
  // with 2 shows 3 while held.
  int up;
};

class DeckPushButtons : public DeckControls, public testing::WithParamInterface<PushCase> {};

// Pressed frame while the left button is down on it, up frame at the
// release; moving off before the release makes no click.
TEST_P(DeckPushButtons, PressedWhileHeldUpAfterRelease) {
  const PushCase& c = GetParam();
  ImageControl& button = *(deck.*c.button);
  // The three title-bar buttons have an image list of their own, so frame 0 of MainMenu and frame
  // 0 of Backward are different pictures.
  const ImageList& list = (c.button == &DeckComponents::MainMenuButton ||
                           c.button == &DeckComponents::MinimizeWindowButton ||
                           c.button == &DeckComponents::CloseWindowButton)
                              ? deck.TitleBarButtonsImageList
                              : deck.PlayerMainButtonsImageList;
  Press(button, 3, 3);
  EXPECT_EQ(FrameShown(button, list), c.up + 1);
  // x = -20 lies left of the button, so the release that follows happens outside it.
  Move(button, -20, 3);
  Release(button, -20, 3);
  EXPECT_EQ(FrameShown(button, list), c.up);
  EXPECT_TRUE(w.calls.names.empty()) << "a press released outside acted";
  // Close and Eject show their effect in DeckClosing and in the file dialog's call list, so both
  // are checked besides the recorded calls.
  EXPECT_EQ(deck.DeckClosing, 0);
  EXPECT_TRUE(w.Fakes().fileDialogs->calls.empty());

  // The right button neither presses nor clicks.
  Press(button, 3, 3, Qt::RightButton);
  EXPECT_EQ(FrameShown(button, list), c.up);
  Release(button, 3, 3, Qt::RightButton);
  EXPECT_TRUE(w.calls.names.empty());
}

// Up frames go in steps of two, as each button has an up and a down picture. The numbering starts
// again at 0 for the title-bar list. The names become part of the test names, so they must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    All, DeckPushButtons,
    testing::Values(PushCase{"Backward", &DeckComponents::BackwardButton, 0},
                    PushCase{"Play", &DeckComponents::PlayButton, 2}, PushCase{"Pause", &DeckComponents::PauseButton, 4},
                    PushCase{"Stop", &DeckComponents::StopButton, 6},
                    PushCase{"Forward", &DeckComponents::ForwardButton, 8},
                    PushCase{"Eject", &DeckComponents::EjectButton, 10},
                    PushCase{"MainMenu", &DeckComponents::MainMenuButton, 0},
                    PushCase{"Minimize", &DeckComponents::MinimizeWindowButton, 2},
                    PushCase{"Close", &DeckComponents::CloseWindowButton, 4}),
    [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

struct ActionCase {
  const char* name;
  ImageControl* DeckComponents::*button;
  // Tells whether the button's effect has happened. It gets the windows as an argument because the
  // case exists before the test's windows do.
  std::function<bool(SkinnedWindows&)> acted;
};

class DeckPushButtonActions : public DeckControls, public testing::WithParamInterface<ActionCase> {};

TEST_P(DeckPushButtonActions, ActOnceOnALeftClickInside) {
  const ActionCase& c = GetParam();
  // Minimising and closing are judged by the deck's window state, so the deck has to be on screen
  // first.
  w.deck->show();
  // The effect must be absent before the click; otherwise the check after it would prove nothing.
  ASSERT_FALSE(c.acted(w));
  Click(*(deck.*c.button), 4, 4);
  EXPECT_TRUE(c.acted(w));
}

// The checks for exactly one call fail on a doubled action as well as on a missing one.
INSTANTIATE_TEST_SUITE_P(
    Observable, DeckPushButtonActions,
    testing::Values(
        ActionCase{"PausePauses", &DeckComponents::PauseButton,
                   [](SkinnedWindows& w) { return w.calls.Count("Pause") == 1; }},
        ActionCase{"StopStops", &DeckComponents::StopButton,
                   [](SkinnedWindows& w) { return w.calls.Count("Stop") == 1; }},
        ActionCase{"EjectOpensTheFileDialog", &DeckComponents::EjectButton,
                   [](SkinnedWindows& w) { return w.Fakes().fileDialogs->calls.size() == 1; }},
        ActionCase{"MainMenuShowsPreferences", &DeckComponents::MainMenuButton,
                   [](SkinnedWindows& w) { return w.preferences->isVisible(); }},
        ActionCase{"MinimizeMinimizes", &DeckComponents::MinimizeWindowButton,
                   [](SkinnedWindows& w) { return w.deck->isMinimized(); }},
        ActionCase{"CloseClosesTheDeck", &DeckComponents::CloseWindowButton,
                   [](SkinnedWindows& w) { return w.deck->DeckClosing == 1 && !w.deck->isVisible(); }}),
    [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// --- Toggles ---

TEST_F(DeckControls, RepeatFollowsThePointerWhileHeld) {
  ImageControl& repeat = *deck.RepeatButton;
  // Collects the frame after every step, so a single comparison at the end covers the whole
  // sequence.
  std::vector<int> frames;
  const auto shown = [&] { frames.push_back(FrameShown(repeat, deck.RepeatButtonImageList)); };
  Press(repeat, 10, 8);
  shown();
  Move(repeat, 70, 8);  // off the 55-wide button
  shown();
  Move(repeat, 55, 16);  // its edge counts as inside
  shown();
  Release(repeat, 55, 16);
  shown();
  // Held inside shows 1, moved off falls back to 0, back on the edge shows 1 again, and the
  // release there switches repeat on, frame 2.
  EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 2}));
  EXPECT_EQ(skin.RepeatOn, 1);
  EXPECT_TRUE(deck.SavedRepeat);

  // Second gesture, now starting from on: the release 3 pixels above the button must change
  // neither the state nor the picture.
  Press(repeat, 10, 8);
  Move(repeat, 10, -3);
  Release(repeat, 10, -3);
  EXPECT_EQ(FrameShown(repeat, deck.RepeatButtonImageList), 2) << "released outside: stays on";
  EXPECT_EQ(skin.RepeatOn, 1);
}

TEST_F(DeckControls, FastDoubleClickOnShuffleTogglesTwiceAndPictureAgrees) {
  // Qt reports the second press of a fast double click as a double-click event instead of a press.
  // A button that ignored that event would toggle once and leave ShuffleOn at 1.
  DoubleClick(*deck.ShuffleButton, 10, 8);
  EXPECT_EQ(skin.ShuffleOn, 0);
  EXPECT_FALSE(deck.SavedShuffle);
  EXPECT_EQ(FrameShown(*deck.ShuffleButton, deck.ShuffleButtonImageList), 0);
  // One more click shows that state and picture still move together after the double click.
  Click(*deck.ShuffleButton, 10, 8);
  EXPECT_EQ(skin.ShuffleOn, 1);
  EXPECT_EQ(FrameShown(*deck.ShuffleButton, deck.ShuffleButtonImageList), 2);
}

TEST_F(DeckControls, EqualizerAndPlaylistTogglesShowAndHideTheirWindows) {
  deck.show();
  ASSERT_FALSE(w.equalizer->isVisible());
  // Press and release are sent apart here so that the held frame can be seen between them.
  Press(*deck.EqualizerButton, 5, 5);
  EXPECT_EQ(FrameShown(*deck.EqualizerButton, deck.EQPLButtonImageList), 1);
  Release(*deck.EqualizerButton, 5, 5);
  EXPECT_TRUE(w.equalizer->isVisible());
  EXPECT_TRUE(deck.SavedEQVisible);
  // The state number on matches the frame shown for it, 2.
  EXPECT_EQ(skin.EQButtonState, 2);
  EXPECT_EQ(FrameShown(*deck.EqualizerButton, deck.EQPLButtonImageList), 2);
  Click(*deck.EqualizerButton, 5, 5);
  EXPECT_FALSE(w.equalizer->isVisible());
  EXPECT_FALSE(deck.SavedEQVisible);
  EXPECT_EQ(FrameShown(*deck.EqualizerButton, deck.EQPLButtonImageList), 0);

  // The playlist toggle uses frames 4..7 of the shared list.
  ASSERT_FALSE(w.playlist->isVisible());
  Press(*deck.PlaylistButton, 5, 5);
  EXPECT_EQ(FrameShown(*deck.PlaylistButton, deck.EQPLButtonImageList), 5);
  // y = 30 is off the button, so it falls back to its off frame 4. The pointer then returns before
  // the release, which therefore still counts as a click.
  Move(*deck.PlaylistButton, 5, 30);
  EXPECT_EQ(FrameShown(*deck.PlaylistButton, deck.EQPLButtonImageList), 4);
  Move(*deck.PlaylistButton, 5, 5);
  Release(*deck.PlaylistButton, 5, 5);
  EXPECT_TRUE(w.playlist->isVisible());
  EXPECT_TRUE(deck.SavedPLVisible);
  // The playlist's frames are the equalizer's plus 4: off 4, held 5, on 6.
  EXPECT_EQ(FrameShown(*deck.PlaylistButton, deck.EQPLButtonImageList), 6);
}

// --- Position slider ---

class PositionKnob : public DeckControls {
 protected:
  void SetUp() override {
    // Puts the knob at the left end of its track, so the distances in the tests count from 0
    // percent.
    HorizontalSliderSetValue(*deck.PosBarButton, *deck.PosbarImage, deck.PosBarImageList, 0, skin.PosBarSlider);
    // A release seeks while playing or paused but not when stopped, so the tests start from
    // playing.
    audio.PlayerState = stPlaying;
    // Records the call and copies the percentage at that very moment, since a later tick may
    // change PositionPercent.
    audio.APISeek.Bind([this] {
      w.calls.names.push_back("Seek");
      seekedTo = audio.PositionPercent;
    });
  }
  // -1 is no possible percentage, so it means that no seek has happened.
  int seekedTo = -1;
};

TEST_F(PositionKnob, DragsAndSeeksOnRelease) {
  ImageControl& knob = *deck.PosBarButton;
  // The knob is grabbed at x = 5; later moves are measured from that point.
  Press(knob, 5, 4);
  EXPECT_EQ(audio.PositionDragging, 1);
  EXPECT_EQ(FrameShown(knob, deck.PosBarButtonImageList), 1);
  // The travel is 184 - 26 = 158 pixels: 79 of them is the middle.
  Move(knob, 5 + 79, 4);
  // 58 is the left end of the track. 79 pixels of the 158 give 79 * 100 / 158 = 50 percent.
  EXPECT_EQ(knob.x(), 58 + 79);
  EXPECT_EQ(audio.PositionPercent, 50);
  // Moving the knob changes the percentage but does not seek; that waits for the release.
  EXPECT_EQ(w.calls.Count("Seek"), 0);

  // While held the display timer leaves the knob where it is.
  audio.APIUpdatePosition.Bind([this] { audio.PositionPercent = 10; });
  Tick(deck.Timer1);
  EXPECT_EQ(knob.x(), 58 + 79);

  // The update bound above writes 10 whenever it runs. Putting 50 back fixes the value the release
  // has to seek to.
  audio.PositionPercent = 50;
  // Coordinates are the knob's own. The knob has travelled with the pointer, so the unmoved
  // pointer is over x = 5 again.
  Release(knob, 5, 4);
  EXPECT_EQ(seekedTo, 50);
  EXPECT_EQ(audio.PositionDragging, 0);
  EXPECT_EQ(FrameShown(knob, deck.PosBarButtonImageList), 0);
  EXPECT_EQ(w.calls.Count("Pause"), 0);
}

TEST_F(PositionKnob, DraggedPastTheEndStopsAtTheEnd) {
  Press(*deck.PosBarButton, 5, 4);
  // 900 is far beyond the 158 pixels of travel, so both the percentage and the knob must stop at
  // their upper limits.
  Move(*deck.PosBarButton, 900, 4);
  EXPECT_EQ(audio.PositionPercent, 100);
  EXPECT_EQ(deck.PosBarButton->x(), 58 + 158);
  Release(*deck.PosBarButton, 900, 4);
}

TEST_F(PositionKnob, SeekWhilePausedStaysPaused) {
  audio.PlayerState = stPaused;
  Press(*deck.PosBarButton, 5, 4);
  Move(*deck.PosBarButton, 40, 4);
  Release(*deck.PosBarButton, 40, 4);
  // The whole list is compared, so the order counts: first the seek, then the pause, and no other
  // recorded call.
  ASSERT_EQ(w.calls.names, (std::vector<std::string>{"Seek", "Pause"}));
}

TEST_F(PositionKnob, NoSeekWhenStoppedAndAnyButtonEndsTheDrag) {
  audio.PlayerState = stStopped;
  Press(*deck.PosBarButton, 5, 4);
  Release(*deck.PosBarButton, 5, 4);
  EXPECT_EQ(w.calls.Count("Seek"), 0);

  // The right button's release seeks to the position of the last tick.
  audio.PlayerState = stPlaying;
  // No press or move comes before this release, so 37 can only come from PositionPercent.
  audio.PositionPercent = 37;
  Release(*deck.PosBarButton, 2, 2, Qt::RightButton);
  EXPECT_EQ(seekedTo, 37);
}

// --- Volume and balance ---

class VolumeAndBalance : public DeckControls {
 protected:
  void SetUp() override {
    // Known starting values: the read-outs and the distances in the tests are worked out from
    // volume 78 and balance 50.
    VerticalSliderSetValue(*deck.VolumeButton, *deck.VolumeImage, deck.VolumeImageList, 78, skin.VolumeSlider);
    BalanceSliderSetValue(*deck.BalanceButton, *deck.BalanceImage, deck.BalanceImageList, 50, skin.BalanceSlider);
    // The scrollers start switched on, so that a press can be seen to switch them off.
    deck.ScrollTextEnabled = 1;
  }
  // Reads 24 cells back through the small font. Expected strings are therefore padded with spaces
  // to 24, which also shows that nothing of an earlier, longer text is left behind.
  std::string ArtistText() { return TextIn(*deck.SongArtistWindow, deck.FontSmallImageList, 24); }
};

TEST_F(VolumeAndBalance, VolumeReadOutWhileHeldScrollersBackOnRelease) {
  ImageControl& knob = *deck.VolumeButton;
  Press(knob, 5, 2);
  // The scrollers share this text window, so they stand still while the read-out is up.
  EXPECT_EQ(deck.ScrollTextEnabled, 0);
  EXPECT_EQ(ArtistText(), "Volume:78               ");
  // This knob's frames run the other way round from the position knob's: 0 while held, 1 when
  // released.
  EXPECT_EQ(FrameShown(knob, deck.VolumeButtonImageList), 0);

  // The own-format volume stands upright: 50 pixels of travel, up is louder.
  audio.APISetVolume.Bind([this] { w.calls.names.push_back("SetVolume:" + std::to_string(audio.Volume)); });
  // 50 pixels for 100 percent makes 2 percent a pixel, so 11 pixels up from 78 reaches the limit
  // of 100.
  Move(knob, 5, 2 - 11);
  EXPECT_EQ(skin.VolumeSlider.Value, 100);
  EXPECT_EQ(audio.Volume, 100);
  EXPECT_EQ(w.calls.names, (std::vector<std::string>{"SetVolume:100"}));
  EXPECT_EQ(ArtistText(), "Volume:100              ");
  // Measured from the knob's new place at the top: 25 pixels down take off 50 percent.
  Move(knob, 5, 2 + 25);
  EXPECT_EQ(audio.Volume, 50);
  EXPECT_EQ(deck.ScrollTextEnabled, 0);

  // A tick while held leaves the read-out in place.
  Tick(deck.Timer1);
  EXPECT_EQ(ArtistText(), "Volume:50               ");

  Release(knob, 5, 2);
  EXPECT_EQ(deck.ScrollTextEnabled, 1);
  EXPECT_EQ(FrameShown(knob, deck.VolumeButtonImageList), 1);
  EXPECT_EQ(FrameShown(*deck.VolumeImage, deck.VolumeImageList), skin.VolumeSlider.Frame) << "the click shows the track";
}

TEST_F(VolumeAndBalance, WinampVolumeLiesFlat) {
  // The skin type is switched by hand, so the flat track, the knob and the slider record that
  // belong to it are set by hand as well.
  skin.CurrentSkinType = stWinampSkin;
  deck.VolumeImage->setGeometry(107, 57, 68, 13);
  deck.VolumeButton->setGeometry(150, 58, 14, 11);
  skin.VolumeSlider = SliderRecord{.LastFrame = 27, .Offset = -12, .Max = 100, .Value = 78};
  Press(*deck.VolumeButton, 3, 3);
  // The flat travel is 68 - 14 = 54 pixels. 200 to the left passes the end, so the knob stops at
  // the track's left edge, 107, with volume 0.
  Move(*deck.VolumeButton, 3 - 200, 3);
  EXPECT_EQ(deck.VolumeButton->x(), 107);
  EXPECT_EQ(audio.Volume, 0);
  Release(*deck.VolumeButton, 3, 3);
}

TEST_F(VolumeAndBalance, BalanceMovesAndReadsOut) {
  ImageControl& knob = *deck.BalanceButton;
  Press(knob, 2, 5);
  EXPECT_EQ(ArtistText(), "Balance:50              ");
  // 55 - 5 = 50 pixels of travel.
  Move(knob, 2 + 15, 5);
  EXPECT_EQ(audio.Balance, 80);
  EXPECT_EQ(w.calls.Count("SetBalance"), 1);
  EXPECT_EQ(ArtistText(), "Balance:80              ");
  Release(knob, 2, 5);
  EXPECT_EQ(deck.ScrollTextEnabled, 1);
}

TEST_F(VolumeAndBalance, DoubleClickCentresTheBalance) {
  // Starting off centre makes the centring visible. The slider call does not receive the audio
  // object, so its balance is set separately.
  BalanceSliderSetValue(*deck.BalanceButton, *deck.BalanceImage, deck.BalanceImageList, 80, skin.BalanceSlider);
  audio.Balance = 80;
  ImageControl& knob = *deck.BalanceButton;
  Click(knob, 2, 5);
  // Sent as a bare event without its release, so that the state while the button is still down can
  // be checked.
  Send(knob, QEvent::MouseButtonDblClick, 2, 5, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(skin.BalanceSlider.Value, 50);
  EXPECT_EQ(audio.Balance, 50);
  // The track starts at 244, and half of the 50 pixels of travel is 25.
  EXPECT_EQ(knob.x(), 244 + 25);
  EXPECT_EQ(FrameShown(*deck.BalanceImage, deck.BalanceImageList), 0) << "the centre shows frame 0";
  EXPECT_EQ(deck.ScrollTextEnabled, 0);
  EXPECT_EQ(ArtistText(), "Balance:50              ");
  // At least one call is enough; how many the click and the double click make together is left
  // open.
  EXPECT_GE(w.calls.Count("SetBalance"), 1);
  Release(knob, 2, 5);
  EXPECT_EQ(deck.ScrollTextEnabled, 1);
}

// --- Title bar, docking carried along ---

class DeckDragging : public DeckControls {
 protected:
  void SetUp() override {
    // The deck's right edge is then at 400 and its bottom at 300, which the positions of the
    // docked windows below rely on.
    deck.setGeometry(100, 170, 300, 130);
    deck.show();
  }
  // Puts a window on screen and writes its docking record directly, without dragging it there. The
  // record is passed by reference and written last, so the given values stand whatever moving and
  // showing the window did to it.
  void Place(SkinWindow& window, int left, int top, int width, int height, std::uint8_t to, std::uint8_t side,
             std::uint8_t& snappedTo, std::uint8_t& snappedSide) {
    window.setGeometry(left, top, width, height);
    window.show();
    snappedTo = to;
    snappedSide = side;
  }
  void DragDeckBy(int dx, int dy) {
    // The drag uses screen coordinates, because the title bar moves along with the pointer and its
    // own coordinates would shift during the drag.
    const QPoint grab = deck.TitleBarImage->mapToGlobal(QPoint(150, 7));
    DragTitleBar(*deck.TitleBarImage, grab, grab + QPoint(dx, dy));
  }
};

TEST_F(DeckDragging, CarriesTheEqualizerThePlaylistBelowItAndTheVisualsOnThePlaylist) {
  TEqualizerFormSkinned& eq = *w.equalizer;
  TPlayListEditorForm& pl = *w.playlist;
  TSoniqueVisPluginRenderingForm& vx = *w.visuals;
  // The windows touch edge to edge: the equalizer starts at the deck's right edge, 400, the
  // playlist at the equalizer's bottom, 300, and the visuals at the playlist's right edge, 700.
  Place(eq, 400, 170, 300, 130, soSnappedToDeck, soSnappedRight, eq.SnappedTo, eq.SnappedSide);
  Place(pl, 400, 300, 300, 130, soSnappedToEQ, soSnappedBottom, pl.SnappedTo, pl.SnappedSide);
  Place(vx, 700, 300, 300, 130, soSnappedToPL, soSnappedRight, vx.SnappedTo, vx.SnappedSide);

  DragDeckBy(-60, 25);

  // Every window moves by the same (-60, 25), so the chain from deck to equalizer to playlist to
  // visuals keeps its shape.
  EXPECT_EQ(deck.pos(), QPoint(40, 195));
  EXPECT_EQ(eq.pos(), QPoint(340, 195));
  EXPECT_EQ(pl.pos(), QPoint(340, 325));
  EXPECT_EQ(vx.pos(), QPoint(640, 325));
  EXPECT_EQ(eq.size(), QSize(300, 130));
  // The release records anew what the equalizer hangs on.
  EXPECT_EQ(eq.SnappedTo, soSnappedToDeck);
  EXPECT_EQ(eq.SnappedSide, soSnappedRight);
}

TEST_F(DeckDragging, WindowDockedToAWindowOffTheDeckStays) {
  TEqualizerFormSkinned& eq = *w.equalizer;
  TPlayListEditorForm& pl = *w.playlist;
  TSoniqueVisPluginRenderingForm& vx = *w.visuals;
  Place(eq, 400, 170, 300, 130, soSnappedToDeck, soSnappedRight, eq.SnappedTo, eq.SnappedSide);
  // The playlist is docked to nothing, so the visuals docked to it have no link to the deck, and
  // neither may move.
  Place(pl, 900, 600, 300, 130, soSnappedToNoneObject, soSnappedNoWhere, pl.SnappedTo, pl.SnappedSide);
  Place(vx, 900, 730, 300, 130, soSnappedToPL, soSnappedBottom, vx.SnappedTo, vx.SnappedSide);

  DragDeckBy(30, 30);

  EXPECT_EQ(eq.pos(), QPoint(430, 200));
  EXPECT_EQ(pl.pos(), QPoint(900, 600));
  EXPECT_EQ(vx.pos(), QPoint(900, 730));
}

TEST_F(DeckDragging, RightButtonDoesNotDrag) {
  // Press, move and release all carry the right button, so the whole gesture must leave the deck
  // where SetUp put it.
  Press(*deck.TitleBarImage, 150, 7, Qt::RightButton);
  Move(*deck.TitleBarImage, 200, 40, Qt::RightButton);
  Release(*deck.TitleBarImage, 200, 40, Qt::RightButton);
  EXPECT_EQ(deck.pos(), QPoint(100, 170));
}

// --- Always on top ---

TEST_F(DeckControls, StayOnTopChangesEachWindowOnlyWhenItDiffers) {
  deck.show();
  w.equalizer->show();
  w.visuals->show();
  int deckHides = 0;
  // Changing the window flags of a visible window makes Qt hide it, so a hide event of the deck
  // shows that its window was rebuilt. Returning false lets the event go on to the deck.
  struct HideCounter : QObject {
    int* n;
    explicit HideCounter(int* count) : n(count) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide) ++*n;
      return false;
    }
  } counter(&deckHides);
  deck.installEventFilter(&counter);

  deck.SetAllFormsStayOnTop(true);
  // Playlist, presets and preferences were not shown by this test; the flag has to reach them all
  // the same.
  for (QWidget* window : std::initializer_list<QWidget*>{&deck, w.equalizer.get(), w.playlist.get(), w.presets.get(),
                                                         w.preferences.get()})
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << window->objectName().toStdString();
  EXPECT_FALSE(w.visuals->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the visuals window is not touched";
  // Qt leaves a window hidden after a flag change, so those that were visible must be shown again.
  EXPECT_TRUE(deck.isVisible());
  EXPECT_TRUE(w.equalizer->isVisible());
  // The number of hides a change takes is not fixed here; what matters is that the second call
  // adds none.
  const int hidesAfterChange = deckHides;

  deck.SetAllFormsStayOnTop(true);
  EXPECT_EQ(deckHides, hidesAfterChange) << "no change, no rebuilt window";
  deck.removeEventFilter(&counter);
}

// --- Dropped files ---

TEST_F(DeckControls, FilesDroppedOnTheDeckAreAppendedAndCounted) {
  deck.show();
  // Room for 18 cells of 8 pixels, as many as are read back below.
  w.playlist->PLTextWindow->resize(18 * 8, 13);
  // The drag events keep a pointer to this object, so it has to outlive them.
  QMimeData mime;
  // One remote address among local files: the drag must still be accepted and the address skipped
  // at the drop.
  mime.setUrls({QUrl::fromLocalFile("/music/Alpha - One.mp3"), QUrl("http://example.invalid/stream.mp3"),
                QUrl::fromLocalFile("/music/Beta - Two.ogg"), QUrl::fromLocalFile("/music/gamma.wav")});
  QDragEnterEvent enter(QPoint(150, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&deck, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(150, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&deck, &drop);
  EXPECT_TRUE(drop.isAccepted());

  const PlaylistModel& model = w.playlist->Playlist;
  // Asserted rather than expected, because the entries read next exist only if the count is right.
  ASSERT_EQ(model.PlaylistEntryCount(), 3) << "the remote one is not taken";
  EXPECT_EQ(GetSongPathFromPLEntry(model.Entry(0)), "/music/Alpha - One.mp3");
  // Artist and title come from a file name of the form "artist - title".
  EXPECT_EQ(GetSongArtistFromPLEntry(model.Entry(1)), "Beta");
  // Without a dash the whole name serves as the title, and its first letter is made a capital.
  EXPECT_EQ(GetSongTitleFromPLEntry(model.Entry(2)), "Gamma");
  EXPECT_EQ(TextIn(*w.playlist->PLTextWindow, deck.FontSmallImageList, 18), "Total Files:3     ");

  // The playlist's list takes drops through the same handler; its view's viewport receives them.
  w.playlist->show();
  // Qt delivers drag and drop on a scrolling view to its viewport, so the events go there and not
  // to the list widget itself.
  QWidget& listArea = *w.playlist->VisualPlayListListBox->viewport();
  QMimeData more;
  more.setUrls({QUrl::fromLocalFile("/music/Delta - Four.mp3")});
  QDragEnterEvent enterList(QPoint(5, 5), Qt::CopyAction, &more, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&listArea, &enterList);
  EXPECT_TRUE(enterList.isAccepted());
  QDropEvent dropList(QPointF(5, 5), Qt::CopyAction, &more, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&listArea, &dropList);
  // The count goes on from 3: the drop adds to the list and does not replace it.
  ASSERT_EQ(model.PlaylistEntryCount(), 4);
  EXPECT_EQ(GetSongArtistFromPLEntry(model.Entry(3)), "Delta");
  EXPECT_EQ(TextIn(*w.playlist->PLTextWindow, deck.FontSmallImageList, 18), "Total Files:4     ");

  // Only URLs of local files are offered for a drop.
  QMimeData remote;
  // Nothing local is in this drag, so it must be refused already on entering.
  remote.setUrls({QUrl("http://example.invalid/a.mp3")});
  QDragEnterEvent refused(QPoint(150, 60), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&deck, &refused);
  EXPECT_FALSE(refused.isAccepted());
}

}  // namespace
}  // namespace vantrel
