// The Winamp format's layout tables held against the format's sizes and
// places typed here again on their own, against the slider records the
// format starts with, and against the places the generator draws the
// Winamp default skin around.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/SkinState.h"
#include "skingen/Layout.h"
#include "skins/WinampSkinLayout.h"

namespace vantrel {
namespace {

namespace wl = skingen::layout::winamp;

// One control's rectangle in pixels. The defaulted equality compares all four numbers, so
// comparing two maps of these checks every control's name, place and size in one step.
struct Placed {
  std::int32_t left, top, width, height;
  bool operator==(const Placed&) const = default;
};
// Lets a failed map comparison print readable numbers, such as (16, 88, 23 x 18) for
// BackwardButton, instead of raw bytes. It has to stay in the same namespace as Placed, because
// the test library finds it through the argument's type.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "(" << p.left << ", " << p.top << ", " << p.width << " x " << p.height << ")";
}

// Far outside the coordinates used here, so it cannot be mistaken for a real place such as 0. A
// control that gains or loses its place in the layout therefore fails the comparison.
constexpr std::int32_t kUnplaced = -1000;  // a control the format sizes but does not place

// Each control's place and size after the format's steps, with the
// title-bar pieces where their panels put them.
std::map<std::string, Placed, std::less<>> Layout(SkinWindowId window, std::int32_t rightPieceLeft = 0) {
  SkinState state;
  // The records go into the state before it is handed to the resolver below. The left edges
  // expected for BalanceButton and VolumeButton, 189 and 150, are the KnobPos values this call
  // sets.
  SetWinAmpSliderRecords(state);
  // Stands in for the windows' panels, which do not exist here: it tells the resolver where a
  // piece that other controls are placed against begins. Just the two right-hand title pieces can
  // move; any other name answers 0.
  const auto leftOf = [&](std::string_view control) {
    return control == "PLTitleBarRightImage" || control == "VisExTitleBarRightImage" ? rightPieceLeft : 0;
  };
  std::map<std::string, Placed, std::less<>> placed;
  // Every sized control goes in first as unplaced, and the loop below overwrites those that have a
  // place. What is left at kUnplaced is exactly what the format sizes without placing.
  for (const ControlSize& size : WinAmpLayout().Of(window).sizes) {
    placed[std::string(size.control)] = {kUnplaced, kUnplaced, size.width, size.height};
  }
  for (const ResolvedPlace& place : ResolveControlPositions(WinAmpLayout(), window, state, leftOf)) {
    // A control with a place but no size still enters the map, as -1 by -1, so it shows up as a
    // difference instead of dropping out of the comparison.
    const ControlSize* size = FindControlSize(WinAmpLayout(), window, place.control);
    placed[std::string(place.control)] = {place.left, place.top, size ? size->width : -1, size ? size->height : -1};
  }
  return placed;
}

using Table = std::map<std::string, Placed, std::less<>>;

// The whole map is compared, so a control missing from the layout or added to it fails the test
// just as a wrong number does. The same holds for the equalizer, playlist and visuals tests.
TEST(WinampSkinLayout, DeckSizesAndPlaces) {
  const Table want = {
      {"MainImage", {kUnplaced, kUnplaced, 275, 116}},  // put at (0, 0) directly, not through the table
      {"BackwardButton", {16, 88, 23, 18}},
      {"PlayButton", {39, 88, 23, 18}},
      {"PauseButton", {62, 88, 23, 18}},
      {"StopButton", {85, 88, 23, 18}},
      {"ForwardButton", {108, 88, 23, 18}},
      {"EjectButton", {137, 90, 20, 16}},
      {"RepeatButton", {210, 90, 28, 15}},
      {"ShuffleButton", {164, 90, 47, 15}},
      {"EqualizerButton", {219, 58, 23, 12}},
      {"PlaylistButton", {242, 58, 23, 12}},
      {"PosbarImage", {16, 72, 248, 10}},
      {"PosBarButton", {16, 72, 29, 10}},
      {"BalanceImage", {177, 57, 38, 13}},
      {"BalanceButton", {189, 58, 14, 11}},
      {"VolumeImage", {107, 57, 68, 13}},
      {"VolumeButton", {150, 58, 14, 11}},
      {"MonoButton", {212, 41, 27, 12}},
      {"StereoButton", {240, 41, 29, 12}},
      {"TitleBarImage", {0, 0, 274, 14}},
      {"MainMenuButton", {6, 3, 9, 9}},
      {"MinimizeWindowButton", {244, 3, 9, 9}},
      {"ToggleWindowButton", {254, 3, 9, 9}},
      {"CloseWindowButton", {264, 3, 9, 9}},
      {"VisualizationDrawingCanvas", {24, 43, 76, 16}},
      {"SongCurrectPlayingTimeWindow", {36, 26, 75, 13}},
      {"TransmissionImage", {24, 28, 3, 9}},
      {"PlayPauseStateImage", {26, 28, 9, 9}},
      {"KbpsTextWindow", {111, 43, 15, 6}},
      {"KhzTextWindow", {156, 43, 10, 6}},
      {"SongArtistWindow", {111, 27, 155, 6}},
      {"PlayerStatusWindow", {25, 44, 76, 16}},
  };
  EXPECT_EQ(Layout(SkinWindowId::Deck), want);
}

// The ten bands follow a pattern and are filled in by a loop; the other controls are typed out one
// by one.
TEST(WinampSkinLayout, EqualizerSizesAndPlaces) {
  Table want = {
      {"EQTitleBarImage", {0, 0, 275, 14}},
      {"EQCloseWindowButton", {264, 3, 9, 9}},
      {"EQToggleWindowButton", {254, 3, 9, 9}},
      {"EQDiagramImageCanvas", {86, 17, 113, 19}},
      {"EQDiagramPreAmpLine", {kUnplaced, kUnplaced, 113, 1}},
      {"EQOnButton", {14, 18, 25, 12}},
      {"EQAutoButton", {39, 18, 33, 12}},
      {"EQPresetsButton", {217, 18, 44, 12}},
      {"EQPreAmpImage", {21, 38, 14, 63}},
      {"EQPreAmpButton", {22, 64, 11, 11}},
  };
  // The bands stand 18 pixels apart, from 78 for the first to 78 + 9 * 18 = 240 for the tenth.
  // Control names count from 1 and this array from 0, hence the n - 1 below.
  const std::int32_t bandX[10] = {78, 96, 114, 132, 150, 168, 186, 204, 222, 240};
  for (int n = 1; n <= 10; ++n) {
    want["EQBandImage" + std::to_string(n)] = {bandX[n - 1], 38, 14, 63};
    // The knob is 11 wide on a track of 14, so it starts one pixel in. Its top, 64, is the KnobTop
    // the slider records give each band.
    want["EQBandButton" + std::to_string(n)] = {bandX[n - 1] + 1, 64, 11, 11};
  }
  EXPECT_EQ(Layout(SkinWindowId::Equalizer), want);
  // Frame sizes are looked up by image list and never enter the map above, so they need checks of
  // their own. They equal the controls' sizes: 113 x 19 as the diagram canvas, 14 x 63 as a band
  // image.
  EXPECT_EQ(FrameSizeOf(WinAmpLayout(), SkinWindowId::Equalizer, "EQDiagramImageList"), (FrameSize{113, 19}));
  EXPECT_EQ(FrameSizeOf(WinAmpLayout(), SkinWindowId::Equalizer, "EQBandsImageList"), (FrameSize{14, 63}));
}

// The right title piece is put at 250, and the close and toggle buttons must land 14 and 4 pixels
// to its right, at 264 and 254. A nonzero position is needed to tell an offset from a fixed place.
TEST(WinampSkinLayout, PlaylistSizesAndPlacesFollowTheRightTitlePiece) {
  Table want = {
      {"PLMainMenuButton", {kUnplaced, kUnplaced, 9, 9}},
      {"PLCloseWindowButton", {250 + 14, 3, 9, 9}},
      {"PLToggleWindowButton", {250 + 4, 3, 9, 9}},
      {"PLTopPanel", {kUnplaced, kUnplaced, kKeepDimension, 20}},
      {"PLTitleBarLeftImage", {kUnplaced, kUnplaced, 25, 20}},
      {"PLTitleBarRightImage", {kUnplaced, kUnplaced, 25, 20}},
      {"PLTitleBarHorizontalImage", {kUnplaced, kUnplaced, 25, 20}},
      {"PLTitleBarMainImage", {kUnplaced, kUnplaced, 100, 20}},
      {"PLBottomPanel", {kUnplaced, kUnplaced, kKeepDimension, 38}},
      {"PLBottomLeftImage", {kUnplaced, kUnplaced, 125, 38}},
      {"PLBottomRightImage", {kUnplaced, kUnplaced, 150, 38}},
      {"PLBottomExtraImage1", {kUnplaced, kUnplaced, 25, 38}},
      {"PLBottomExtraImage2", {kUnplaced, kUnplaced, 75, 38}},
      {"PLTextWindow", {158, 11, 80, 6}},
      {"PLLeftPanel", {kUnplaced, kUnplaced, 25, kKeepDimension}},
      {"PLRightPanel", {kUnplaced, kUnplaced, 25, kKeepDimension}},
      {"PLVerticalLeftImage", {kUnplaced, kUnplaced, 25, 29}},
      {"PLVerticalRightImage", {kUnplaced, kUnplaced, 25, 29}},
      {"PLScrollImage", {kUnplaced, kUnplaced, 8, 167}},
      {"PLScrollButton", {kUnplaced, kUnplaced, 8, 18}},
      {"PLMenu2Panel", {kUnplaced, kUnplaced, 25, 72}},
      {"Panel4", {kUnplaced, kUnplaced, 22, 72}},
      {"PLMenu2Image", {kUnplaced, kUnplaced, 3, 72}},
      {"PLRightCanvas", {kUnplaced, kUnplaced, kKeepDimension, 1025}},
  };
  // The first four buttons are 29 pixels apart; the fifth stands alone at the right.
  const std::int32_t toggleX[5] = {14, 43, 72, 101, 256};
  for (int m = 1; m <= 5; ++m) {
    const std::string n = std::to_string(m);
    want["ToggleMenu" + n + "Button"] = {toggleX[m - 1], 8, 22, 18};
    // Menu 2 has four buttons of 18 pixels, making its panel 72 high, and is typed out above. The
    // others have three, which gives 3 * 18 = 54.
    if (m != 2) {
      want["PLMenu" + n + "Panel"] = {kUnplaced, kUnplaced, 25, 54};
      want["PLMenu" + n + "Image"] = {kUnplaced, kUnplaced, 3, 54};
    }
    for (int b = 1; b <= (m == 2 ? 4 : 3); ++b) {
      want["PLMenu" + n + "Button" + std::to_string(b)] = {kUnplaced, kUnplaced, 22, 18};
    }
  }
  // These four share the height of a three-button menu; Panel4, at 72, is already in the table.
  for (const char* panel : {"Panel3", "Panel5", "Panel6", "Panel7"}) want[panel] = {kUnplaced, kUnplaced, 22, 54};
  EXPECT_EQ(Layout(SkinWindowId::Playlist, 250), want);
  EXPECT_EQ(FrameSizeOf(WinAmpLayout(), SkinWindowId::Playlist, "PLMenuButtonsImageList"), (FrameSize{22, 18}));
}

// With the right title piece at 270, the close button must come out at 284, while the main menu
// button stays at 6 because its piece begins at 0.
TEST(WinampSkinLayout, VisualsWindowSizesAndPlaces) {
  const Table want = {
      {"VisExMainMenuButton", {0 + 6, 3, 9, 9}},
      {"VisExCloseWindowButton", {270 + 14, 3, 9, 9}},
      {"VisExTopPanel", {kUnplaced, kUnplaced, kKeepDimension, 20}},
      {"VisExTitleBarLeftImage", {kUnplaced, kUnplaced, 25, 20}},
      {"VisExTitleBarRightImage", {kUnplaced, kUnplaced, 25, 20}},
      {"VisExTitleBarHorizontalImage", {kUnplaced, kUnplaced, 25, 20}},
      {"VisExTitleBarMainImage", {kUnplaced, kUnplaced, 100, 20}},
      {"VisExBottomPanel", {kUnplaced, kUnplaced, kKeepDimension, 38}},
      {"VisExBottomLeftImage", {kUnplaced, kUnplaced, 125, 38}},
      {"VisExBottomRightImage", {kUnplaced, kUnplaced, 125, 38}},
      {"VisExBottomExtraImage1", {kUnplaced, kUnplaced, 25, 38}},
      {"VisExBottomExtraImage2", {kUnplaced, kUnplaced, 75, 38}},
      {"VisExTextWindow", {150, 16, 80, 6}},
      {"VisExLeftPanel", {kUnplaced, kUnplaced, 11, kKeepDimension}},
      {"VisExVerticalLeftImage", {kUnplaced, kUnplaced, 11, 29}},
      {"VisExRightPanel", {kUnplaced, kUnplaced, 8, kKeepDimension}},
      {"VisExVerticalRightImage", {kUnplaced, kUnplaced, 8, 29}},
      {"VisExRightCanvas", {kUnplaced, kUnplaced, kKeepDimension, 1025}},
  };
  EXPECT_EQ(Layout(SkinWindowId::Visuals, 270), want);
  EXPECT_EQ(FrameSizeOf(WinAmpLayout(), SkinWindowId::Visuals, "VisExTitleBarRestImageList"), (FrameSize{25, 20}));
}

TEST(WinampSkinLayout, SliderRecordsStartAsTheFormatSetsThem) {
  SkinState state;
  state.PosBarSlider.KnobPos = 77;  // not written by the format
  // Set beforehand to show that the call leaves the playlist's scroll record alone; a 5 that
  // survives proves it was not reset.
  state.PLScrollSlider.LastFrame = 5;
  SetWinAmpSliderRecords(state);
  // Lists the fields in a fixed order, the one the expected vectors below follow. KnobPos and
  // KnobTop are left out and checked separately, since not every slider has them written.
  const auto fields = [](const SliderRecord& r) {
    return std::vector<std::int32_t>{r.LastFrame, r.Frame, r.Offset, r.Min, r.Max, r.Value};
  };
  // A value of 50 out of 100 is the middle, and the knob agrees: 14 wide on a track of 38 starting
  // at 177, it is centred at 177 + (38 - 14) / 2 = 189.
  EXPECT_EQ(fields(state.BalanceSlider), (std::vector<std::int32_t>{27, 0, -12, 0, 100, 50}));
  EXPECT_EQ(state.BalanceSlider.KnobPos, 189);
  // Frame 21 fits the value: 78 hundredths of the last frame, 27, is 21.06.
  EXPECT_EQ(fields(state.VolumeSlider), (std::vector<std::int32_t>{27, 21, -12, 0, 100, 78}));
  EXPECT_EQ(state.VolumeSlider.KnobPos, 150);
  EXPECT_EQ(fields(state.PosBarSlider), (std::vector<std::int32_t>{0, 0, -10, 0, 100, 0}));
  EXPECT_EQ(state.PosBarSlider.KnobPos, 77);
  for (const SliderRecord& r : state.EQBandSliders) {
    EXPECT_EQ(fields(r), (std::vector<std::int32_t>{27, 0, 1, 0, 100, 0}));
    EXPECT_EQ(r.KnobTop, 64);
  }
  EXPECT_EQ(state.PLScrollSlider.LastFrame, 5);
  EXPECT_EQ(state.EQButtonState, 0);
  EXPECT_EQ(state.PLButtonState, 4);
  // The knobs stand 12 (10 for the position bar) pixels above their tracks' bottom edges.
  EXPECT_EQ(57 + 13 + state.VolumeSlider.Offset, 58);
  // The results, 58 above and 72 here, are the tops the deck table expects for VolumeButton and
  // PosBarButton.
  EXPECT_EQ(72 + 10 + state.PosBarSlider.Offset, 72);
}

// The generator's artwork is drawn around the controls' places.
TEST(WinampSkinLayout, ControlsStandWhereTheDefaultSkinIsDrawnAroundThem) {
  const auto deck = Layout(SkinWindowId::Deck);
  // Turns the generator's rectangle into a Placed, so both sides of a comparison have one type and
  // print alike.
  const auto at = [](const skingen::PieceRect& r) { return Placed{r.x, r.y, r.w, r.h}; };
  for (int i = 0; i < 5; ++i) {
    const char* names[5] = {"BackwardButton", "PlayButton", "PauseButton", "StopButton", "ForwardButton"};
    // The names must stay in the order of kTransport, as both are read with the same index.
    // Looking up with at() throws on an unknown control, so a renamed one fails the test instead
    // of comparing an empty entry.
    EXPECT_EQ(deck.at(names[i]), at(wl::kTransport[i])) << names[i];
  }
  const std::pair<const char*, skingen::PieceRect> places[] = {
      {"EjectButton", wl::kEject},       {"ShuffleButton", wl::kShuffle},
      {"RepeatButton", wl::kRepeat},     {"EqualizerButton", wl::kEqualizer},
      {"PlaylistButton", wl::kPlaylist}, {"PosbarImage", wl::kPosBar},
      {"VolumeImage", wl::kVolume},      {"BalanceImage", wl::kBalance},
      {"MonoButton", wl::kMono},         {"StereoButton", wl::kStereo},
      {"SongCurrectPlayingTimeWindow", wl::kTime}, {"TransmissionImage", wl::kTransmission},
      {"PlayPauseStateImage", wl::kPlayState},     {"KbpsTextWindow", wl::kKbps},
      {"KhzTextWindow", wl::kKhz},       {"SongArtistWindow", wl::kSongTitle},
      {"PlayerStatusWindow", wl::kStatus}, {"TitleBarImage", wl::kTitleBar},
  };
  for (const auto& [control, rect] : places) EXPECT_EQ(deck.at(control), at(rect)) << control;
  const auto eq = Layout(SkinWindowId::Equalizer);
  EXPECT_EQ(eq.at("EQDiagramImageCanvas"), at(wl::eq::kDiagram));
  // The last band is enough to expose a wrong start or spacing, since an error of one pixel per
  // band would have grown to nine here.
  EXPECT_EQ(eq.at("EQBandImage10"), at(wl::eq::Band(10)));
  SkinState state;
  SetWinAmpEQLayoutIntegers(state);
  EXPECT_EQ(state.EQCurveLeft, wl::eq::kCurveLeft);
  EXPECT_EQ(state.EQCurveBandSpacing, wl::eq::kCurveSpacing);
  EXPECT_EQ(state.EQPreAmpLineX, 0);
}

}  // namespace
}  // namespace vantrel
