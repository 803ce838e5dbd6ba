// The equalizer window driven by synthetic mouse events offscreen: the
// eleven sliders with their read-out on the deck, the On and Auto toggles,
// the close button, dragging and docking, and its part of the settings.
#include <gtest/gtest.h>

#include "common/Docking.h"
#include "common/SliderControls.h"
#include "support/SkinnedWindows.h"

namespace vantrel {
namespace {

using namespace testing_windows;

// Numbers the eleven sliders 0 to 10, with the preamp as 0 and band n as n, so tests can loop over
// all of them. Knob(), Track() and Record() turn such a number into the window's widgets and the
// skin's record; slider 6, for example, is element 5 of the band arrays.
class EqualizerWindow : public testing::Test {
 protected:
  void SetUp() override {
    eq.ResetEQBands();
    // Starts with the deck's text scrolling, so a 0 seen later can only come from a knob being
    // held.
    deck.ScrollTextEnabled = 1;
  }
  // Reads 24 characters from the deck's text line, so expected strings are padded to that length:
  // "EQ: 16000 Hz:50" has 15 characters and takes 9 spaces.
  std::string ReadOut() { return TextIn(*deck.SongArtistWindow, deck.FontSmallImageList, 24); }
  ImageControl& Knob(int slider) { return slider == 0 ? *eq.EQPreAmpButton : *eq.EQBandButton[slider - 1]; }
  ImageControl& Track(int slider) { return slider == 0 ? *eq.EQPreAmpImage : *eq.EQBandImage[slider - 1]; }
  SliderRecord& Record(int slider) { return slider == 0 ? skin.EQPreAmpSlider : skin.EQBandSliders[slider - 1]; }

  // Must stay first: the references below are bound from it in order of declaration.
  SkinnedWindows w;
  TDeckForm& deck = *w.deck;
  TEqualizerFormSkinned& eq = *w.equalizer;
  SkinState& skin = w.Skin();
  QuillmarkAudioApi& audio = w.Audio();
};

TEST_F(EqualizerWindow, ResetPutsEverySliderInTheMiddleWithoutTheAudio) {
  // A value the reset would not write, so finding it unchanged proves that the audio was not
  // touched.
  audio.EQPreAmpValue = 7;
  eq.ResetEQBands();
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(Record(i).Value, 50) << "slider " << i;
    // The track starts at y = 58 and the travel is 54 pixels, so the middle value 50 puts the knob
    // 27 pixels down, at 85.
    EXPECT_EQ(Knob(i).y(), 58 + 27) << "slider " << i;
    EXPECT_EQ(Knob(i).toolTip(), "50");
  }
  EXPECT_EQ(w.calls.Count("ApplyEQ"), 0);
  EXPECT_EQ(audio.EQPreAmpValue, 7) << "the values reach the audio only at a release or the deck's apply";
  EXPECT_EQ(deck.ScrollTextEnabled, 1);
  // The reset sets the bands in order and each writes its read-out, so the last one, band 10, is
  // left standing.
  EXPECT_EQ(ReadOut(), "EQ: 16000 Hz:50         ") << "band 10's read-out stays until the deck scrolls again";
}

TEST_F(EqualizerWindow, DragShowsTheReadOutAndAppliesOnlyOnRelease) {
  ImageControl& knob = Knob(6);  // band 6, 1000 Hz
  Press(knob, 5, 5);
  EXPECT_EQ(deck.ScrollTextEnabled, 0);
  EXPECT_EQ(ReadOut(), "EQ: 1000 Hz:50          ");
  EXPECT_EQ(FrameShown(knob, eq.EQBandButtonImageList), 1);

  // The travel is 65 - 11 = 54 pixels; up is more.
  Move(knob, 5, 5 - 27);
  // The knob started in the middle; 27 of the 54 pixels are half the range, which takes 50 to 100.
  EXPECT_EQ(Record(6).Value, 100);
  EXPECT_EQ(ReadOut(), "EQ: 1000 Hz:100         ");
  EXPECT_EQ(FrameShown(*eq.EQBandImage[5], eq.EQBandsImageList), 27);
  Move(knob, 5, 5 - 80);
  EXPECT_EQ(knob.y(), 58) << "kept on its track";
  EXPECT_EQ(Record(6).Value, 100);
  EXPECT_EQ(w.calls.Count("ApplyEQ"), 0) << "the sound changes only at the release";

  // A tick of the deck while the knob is held leaves the read-out standing.
  Tick(deck.Timer1);
  EXPECT_EQ(ReadOut(), "EQ: 1000 Hz:100         ");

  Release(knob, 5, 5 - 80);
  // One release sends the whole set once. The moved band arrives at index 5, and the untouched
  // bands and the preamp arrive with their 50.
  EXPECT_EQ(w.calls.Count("ApplyEQ"), 1);
  EXPECT_EQ(audio.EQBandValues[5], 100);
  EXPECT_EQ(audio.EQBandValues[0], 50);
  EXPECT_EQ(audio.EQPreAmpValue, 50);
  EXPECT_EQ(FrameShown(knob, eq.EQBandButtonImageList), 0);
  EXPECT_EQ(deck.ScrollTextEnabled, 1);

  Press(knob, 5, 5);
  Move(knob, 5, 200);
  EXPECT_EQ(Record(6).Value, 0);
  // Dragged far past the lower end, the knob stops at the full travel, y = 112, where the value is
  // 0.
  EXPECT_EQ(knob.y(), 58 + 54);
  Release(knob, 5, 200);
  EXPECT_EQ(audio.EQBandValues[5], 0);
}

TEST_F(EqualizerWindow, PreAmpReadOutNamesIt) {
  Press(Knob(0), 5, 5);
  EXPECT_EQ(ReadOut(), "EQ: PreAmp:50           ");
  Release(Knob(0), 5, 5);
}

TEST_F(EqualizerWindow, RightButtonDoesNotDragButItsReleaseApplies) {
  // The right button neither starts a drag nor stops the scrolling, so value and flag stay as they
  // were. The release handler applies whichever button is let go, hence the one ApplyEQ.
  Press(Knob(3), 5, 5, Qt::RightButton);
  Move(Knob(3), 5, -20, Qt::RightButton);
  EXPECT_EQ(Record(3).Value, 50);
  EXPECT_EQ(deck.ScrollTextEnabled, 1);
  Release(Knob(3), 5, -20, Qt::RightButton);
  EXPECT_EQ(w.calls.Count("ApplyEQ"), 1);
}

// Own format: track 65, knob 11; Winamp: track 63, knob 11. Both travels are even.
struct Geometry {
  const char* name;
  int trackHeight;
};

// Adds the track geometry to the fixture, so the same test body runs once for each skin format.
class EqualizerDoubleClick : public EqualizerWindow, public testing::WithParamInterface<Geometry> {};

TEST_P(EqualizerDoubleClick, EverySliderGoesToFiftyAndAppliesAtTheRelease) {
  for (int i = 0; i <= 10; ++i) {
    // The track is resized before the value is set, because the knob's place is worked out from
    // the track's height.
    Track(i).resize(Track(i).width(), GetParam().trackHeight);
    // 80 is off the middle, so the later jump to 50 is a real change of both value and position.
    VerticalSliderSetValue(Knob(i), Track(i), eq.EQBandsImageList, 80, Record(i));
  }
  for (int i = 0; i <= 10; ++i) {
    ImageControl& knob = Knob(i);
    w.calls.names.clear();
    Click(knob, 5, 5);  // the double click's first press and release
    ASSERT_EQ(w.calls.Count("ApplyEQ"), 1);
    // Qt sends a double click as press, release, double click, release. The second press thus
    // arrives as its own event type, and the handler for it must set the value without applying.
    Send(knob, QEvent::MouseButtonDblClick, 5, 5, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Record(i).Value, 50) << "slider " << i;
    // Half the travel: (65 - 11) / 2 = 27 gives y = 85, and (63 - 11) / 2 = 26 gives y = 84. With
    // an odd travel the middle would fall between two pixels.
    EXPECT_EQ(knob.y(), 58 + (GetParam().trackHeight - 11) / 2);
    EXPECT_EQ(w.calls.Count("ApplyEQ"), 1) << "the double click itself leaves the sound alone";
    Release(knob, 5, 5);
    EXPECT_EQ(w.calls.Count("ApplyEQ"), 2);
    EXPECT_EQ(i == 0 ? audio.EQPreAmpValue : audio.EQBandValues[i - 1], 50);
  }
}

// The name given here becomes the suffix of the test's name, which googletest allows to hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Skins, EqualizerDoubleClick,
                         testing::Values(Geometry{"OwnFormat", 65}, Geometry{"Winamp", 63}),
                         [](const testing::TestParamInfo<Geometry>& info) { return std::string(info.param.name); });

TEST_F(EqualizerWindow, OnButtonSwitchesTheEqualizerAlsoWithNothingPlaying) {
  ImageControl& on = *eq.EQOnButton;
  Press(on, 4, 4);
  EXPECT_EQ(FrameShown(on, eq.EQOnButtonImageList), 1);
  // Sliding off while the button is held takes back the pressed picture, and the release out there
  // is no click.
  Move(on, 40, 4);
  EXPECT_EQ(FrameShown(on, eq.EQOnButtonImageList), 0);
  Release(on, 40, 4);
  EXPECT_EQ(audio.EQEnabled, 0) << "released off the button: nothing changes";
  EXPECT_TRUE(w.calls.names.empty());

  Press(on, 4, 4);
  Move(on, 40, 4);
  Move(on, 25, 12);  // back on, its edge included
  EXPECT_EQ(FrameShown(on, eq.EQOnButtonImageList), 1);
  Release(on, 25, 12);
  EXPECT_EQ(audio.EQEnabled, 1);
  EXPECT_EQ(FrameShown(on, eq.EQOnButtonImageList), 2);
  // The order counts: the equalizer is switched first, then the current slider values are applied
  // to it.
  EXPECT_EQ(w.calls.names, (std::vector<std::string>{"EnableEQ", "ApplyEQ"}));
  EXPECT_EQ(audio.EQBandValues[9], 50);

  w.calls.names.clear();
  Click(on, 4, 4);
  EXPECT_EQ(audio.EQEnabled, 0);
  EXPECT_EQ(FrameShown(on, eq.EQOnButtonImageList), 0);
  EXPECT_EQ(w.calls.names, (std::vector<std::string>{"DisableEQ", "ApplyEQ"}));

  // A fast double click switches twice: flag and picture agree.
  DoubleClick(on, 4, 4);
  // The flag goes from 0 to 1 and back to 0. If the second press, which Qt sends as a double-click
  // event, were ignored, the equalizer would be left on.
  EXPECT_EQ(audio.EQEnabled, 0);
  EXPECT_EQ(FrameShown(on, eq.EQOnButtonImageList), 0);
}

TEST_F(EqualizerWindow, AutoButtonSaysNotImplementedAndFlipsOnlyItsFlag) {
  Click(*eq.EQAutoButton, 4, 4);
  EXPECT_EQ(deck.EQAuto, 1);
  EXPECT_EQ(FrameShown(*eq.EQAutoButton, eq.EQAutoButtonImageList), 2);
  Click(*eq.EQAutoButton, 4, 4);
  EXPECT_EQ(deck.EQAuto, 0);
  const auto& messages = w.Fakes().notifier->messages;
  // One message for each click, whether the flag goes on or off.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Not Implemented Yet");
  EXPECT_EQ(messages[0].caption, "Message");
  EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
  EXPECT_TRUE(w.calls.names.empty());
}

TEST_F(EqualizerWindow, CloseHidesAndTheDeckToggleFollows) {
  deck.show();
  eq.show();
  // Showing the window sets this state by itself, with no click on the deck's button; closing must
  // undo it the same way.
  EXPECT_EQ(skin.EQButtonState, 2);
  EXPECT_EQ(FrameShown(*deck.EqualizerButton, deck.EQPLButtonImageList), 2);
  Press(*eq.EQCloseWindowButton, 4, 4);
  // The two title bar buttons share one image list: frames 0 and 1 are the menu button at rest and
  // pressed, 2 and 3 the close button.
  EXPECT_EQ(FrameShown(*eq.EQCloseWindowButton, eq.EQTitleBarButtonsImageList), 3);
  Release(*eq.EQCloseWindowButton, 4, 4);
  EXPECT_FALSE(eq.isVisible());
  EXPECT_FALSE(deck.SavedEQVisible);
  EXPECT_EQ(skin.EQButtonState, 0);
  EXPECT_EQ(FrameShown(*deck.EqualizerButton, deck.EQPLButtonImageList), 0);
  EXPECT_EQ(FrameShown(*eq.EQCloseWindowButton, eq.EQTitleBarButtonsImageList), 2);
}

TEST_F(EqualizerWindow, MainMenuButtonOnlyShowsItsPress) {
  Press(*eq.EQMainMenuButton, 4, 4);
  EXPECT_EQ(FrameShown(*eq.EQMainMenuButton, eq.EQTitleBarButtonsImageList), 1);
  Release(*eq.EQMainMenuButton, 4, 4);
  EXPECT_EQ(FrameShown(*eq.EQMainMenuButton, eq.EQTitleBarButtonsImageList), 0);
}

TEST_F(EqualizerWindow, BandTrackHintsNameTheirFrequencies) {
  EXPECT_EQ(eq.EQBandImage[0]->Hint(), "31 Hz Band Level");
  EXPECT_EQ(eq.EQBandImage[5]->Hint(), "1000 Hz Band Level");
  EXPECT_EQ(eq.EQBandImage[9]->Hint(), "16000 Hz Band Level");
}

// --- Dragging and docking with the real windows ---

class EqualizerDocking : public EqualizerWindow {
 protected:
  void SetUp() override {
    // This override hides the base fixture's SetUp(), so it must be called here to get the flat
    // sliders and the scrolling deck.
    EqualizerWindow::SetUp();
    // The deck covers x 100 to 400 and y 170 to 300. The equalizer starts far outside the snapping
    // distance, so each test begins undocked.
    deck.setGeometry(100, 170, 300, 130);
    deck.show();
    eq.setGeometry(600, 500, 300, 130);
    eq.show();
  }
  void DragEqualizerTo(QPoint topLeft) {
    // The drag's end is worked out from the window's present position, so the helper can be called
    // again after a snap has moved it.
    const QPoint grab = eq.EQTitleBarImage->mapToGlobal(QPoint(150, 7));
    DragTitleBar(*eq.EQTitleBarImage, grab, grab + (topLeft - eq.pos()), 6);
  }
};

TEST_F(EqualizerDocking, SnapsToTheDeckWithinTenPixels) {
  // The left edge is 6 pixels from the deck's right edge at 400 and the top 2 pixels from the
  // deck's top at 170, so both are pulled into line.
  DragEqualizerTo(QPoint(406, 172));
  EXPECT_EQ(eq.pos(), QPoint(400, 170));
  EXPECT_EQ(eq.SnappedTo, soSnappedToDeck);
  EXPECT_EQ(eq.SnappedSide, soSnappedRight);

  // 11 pixels from the deck's edge is just out of reach: the window stays where it was dropped and
  // the old docking is cleared.
  DragEqualizerTo(QPoint(411, 250));
  EXPECT_EQ(eq.pos(), QPoint(411, 250));
  EXPECT_EQ(eq.SnappedTo, soSnappedToNoneObject);
}

TEST_F(EqualizerDocking, DeckWinsWhenThePlaylistIsInReachToo) {
  w.playlist->setGeometry(100, 300, 300, 130);
  w.playlist->show();
  // The playlist lies right below the deck, so both have their right edge at x = 400 and meet at y
  // = 300. The drop point is 5 pixels from each line, and the tie goes to the deck.
  DragEqualizerTo(QPoint(405, 295));
  EXPECT_EQ(eq.pos(), QPoint(400, 300));
  EXPECT_EQ(eq.SnappedTo, soSnappedToDeck);
}

TEST_F(EqualizerDocking, HiddenWindowIsDockedToNothing) {
  DragEqualizerTo(QPoint(402, 170));
  // Without a docking in place first, the checks after hide() would pass without proving anything.
  ASSERT_EQ(eq.SnappedTo, soSnappedToDeck);
  eq.hide();
  EXPECT_EQ(eq.SnappedTo, soSnappedToNoneObject);
  EXPECT_EQ(eq.SnappedSide, soSnappedNoWhere);
}

// --- Settings ---

TEST_F(EqualizerWindow, SettingsGoToTheDeckAndComeBackWithinRange) {
  eq.move(432, 210);
  audio.EQEnabled = 1;
  deck.EQAuto = 1;
  skin.EQBandSliders[2].Value = 73;
  skin.EQVisualMode = 2;
  skin.EQMeterOn = 1;
  deck.SavedEQVisible = false;
  eq.EQSaveControlsPositions();
  EXPECT_EQ(deck.SavedEQLeft, 432);
  EXPECT_EQ(deck.SavedEQTop, 210);
  EXPECT_TRUE(deck.SavedEQOn);
  EXPECT_TRUE(deck.SavedEQAuto);
  EXPECT_EQ(deck.SavedEQPreAmp, 50);
  EXPECT_EQ(deck.SavedEQBands[2], 73);
  EXPECT_EQ(deck.SavedEQVisualMode, 2);
  EXPECT_TRUE(deck.SavedEQMeterOn);
  EXPECT_FALSE(deck.SavedEQVisible) << "visibility is the toggles' to save";

  // Changes some of the saved fields and leaves the rest, such as band 3's 73, to show that values
  // within the range come back as they were saved.
  deck.SavedEQVisible = true;
  deck.SavedEQLeft = 50;
  deck.SavedEQOn = false;
  deck.SavedEQPreAmp = 150;  // from a hand-edited file
  deck.SavedEQBands[4] = -5;
  eq.EQLoadControlsPositions();
  EXPECT_TRUE(eq.isVisible());
  EXPECT_EQ(eq.x(), 50);
  EXPECT_EQ(audio.EQEnabled, 0);
  // Loading brings values into 0 to 100: 150 becomes 100, and the -5 of the band below becomes 0.
  EXPECT_EQ(skin.EQPreAmpSlider.Value, 100);
  EXPECT_EQ(skin.EQBandSliders[4].Value, 0);
  EXPECT_EQ(skin.EQBandSliders[2].Value, 73);
  // EQEnabled is set as a plain field, without a call to EnableEQ, DisableEQ or ApplyEQ.
  EXPECT_TRUE(w.calls.names.empty()) << "loading touches no audio state";
}

}  // namespace
}  // namespace vantrel
