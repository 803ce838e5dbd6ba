// The own format's layout tables held against two sources typed apart from
// them: the skin generator's places of the controls (its artwork is drawn
// around them) and its table of pieces (every frame and picture is cut at
// the size of its target).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/SkinState.h"
#include "skingen/Layout.h"
#include "skingen/SkinTable.h"
#include "skins/OwnSkinLayout.h"

namespace vantrel {
namespace {

namespace gl = skingen::layout;

// The fields are in the same order as a PieceRect's x, y, w and h, and the defaulted comparison
// lets one EXPECT_EQ check all four numbers.
struct Placed {
  std::int32_t left, top, width, height;
  bool operator==(const Placed&) const = default;
};
// gtest uses this to print both sides of a failed comparison; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "(" << p.left << ", " << p.top << ", " << p.width << " x " << p.height << ")";
}

// Each control's place and size after the format's steps, with the
// title-bar pieces where their panels put them.
std::map<std::string, Placed, std::less<>> Layout(SkinWindowId window, std::int32_t rightPieceLeft = 0) {
  SkinState state;
  // Must come before the places are resolved, since knob positions are read from the slider
  // records in the state.
  SetFrontEndSliderRecords(state);
  // Stands in for the panels: only the right-hand title bar pieces get a left edge from the
  // caller, and any other control asked for is at 0.
  const auto leftOf = [&](std::string_view control) {
    return control == "PLTitleBarRightImage" || control == "VisExTitleBarRightImage" ? rightPieceLeft : 0;
  };
  std::map<std::string, Placed, std::less<>> placed;
  for (const ResolvedPlace& place : ResolveControlPositions(FrontEndLayout(), window, state, leftOf)) {
    const ControlSize* size = FindControlSize(FrontEndLayout(), window, place.control);
    // A control without a listed size gets -1 x -1, which no drawn rectangle can equal, so a
    // missing size shows up as a mismatch. A control without a place is not in the map at all, and
    // at() throws for it in the tests.
    placed[std::string(place.control)] = {place.left, place.top, size ? size->width : -1, size ? size->height : -1};
  }
  return placed;
}

// Turns a generator rectangle into the type the layout is compared in.
Placed P(const skingen::PieceRect& r) { return {r.x, r.y, r.w, r.h}; }

TEST(OwnSkinLayout, DeckControlsStandWhereTheDefaultSkinIsDrawnAroundThem) {
  // The deck has no right-hand title bar piece to follow, so the default of 0 is enough here and
  // for the equalizer.
  const auto deck = Layout(SkinWindowId::Deck);
  const std::pair<const char*, skingen::PieceRect> expected[] = {
      {"TitleBarImage", gl::deck::kTitleBar},    {"MainMenuButton", gl::deck::kMainMenu},
      {"MinimizeWindowButton", gl::deck::kMinimize}, {"ToggleWindowButton", gl::deck::kToggleWindow},
      {"CloseWindowButton", gl::deck::kClose},   {"BackwardButton", gl::deck::kTransport[0]},
      {"PlayButton", gl::deck::kTransport[1]},   {"PauseButton", gl::deck::kTransport[2]},
      {"StopButton", gl::deck::kTransport[3]},   {"ForwardButton", gl::deck::kTransport[4]},
      {"EjectButton", gl::deck::kTransport[5]},  {"RepeatButton", gl::deck::kRepeat},
      {"ShuffleButton", gl::deck::kShuffle},     {"EqualizerButton", gl::deck::kEqualizer},
      {"PlaylistButton", gl::deck::kPlaylist},   {"PosbarImage", gl::deck::kPosBar},
      {"PosBarButton", gl::deck::kPosKnob},      {"BalanceImage", gl::deck::kBalance},
      {"BalanceButton", gl::deck::kBalanceKnob}, {"VolumeImage", gl::deck::kVolume},
      {"VolumeButton", gl::deck::kVolumeKnob},   {"MonoButton", gl::deck::kMono},
      {"StereoButton", gl::deck::kStereo},       {"SongCurrectPlayingTimeWindow", gl::deck::kCurrentTime},
      {"SongTotalTimeWindow", gl::deck::kTotalTime}, {"TransmissionImage", gl::deck::kTransmission},
      {"PlayPauseStateImage", gl::deck::kPlayState}, {"KbpsTextWindow", gl::deck::kKbps},
      {"KhzTextWindow", gl::deck::kKhz},         {"MP3Button", gl::deck::kLights[0]},
      {"MODButton", gl::deck::kLights[1]},       {"CDButton", gl::deck::kLights[2]},
      {"SongArtistWindow", gl::deck::kArtist},   {"SongTitleWindow", gl::deck::kTitle},
      {"PlayerStatusWindow", gl::deck::kStatus},
  };
  for (const auto& [control, rect] : expected) EXPECT_EQ(deck.at(control), P(rect)) << control;
  // Below the 130-pixel deck: the format shows no visualisation there.
  EXPECT_EQ(deck.at("VisualizationDrawingCanvas"), (Placed{24, 243, 76, 16}));
}

TEST(OwnSkinLayout, EqualizerControlsStandWhereTheDefaultSkinIsDrawnAroundThem) {
  const auto eq = Layout(SkinWindowId::Equalizer);
  const std::pair<const char*, skingen::PieceRect> expected[] = {
      {"EQTitleBarImage", gl::eq::kTitleBar}, {"EQMainMenuButton", gl::eq::kMainMenu},
      {"EQCloseWindowButton", gl::eq::kClose}, {"EQToggleWindowButton", gl::eq::kToggleWindow},
      {"EQDiagramImageCanvas", gl::eq::kDiagram}, {"EQOnButton", gl::eq::kOn},
      {"EQAutoButton", gl::eq::kAuto},        {"EQPresetsButton", gl::eq::kPresets},
      {"EQPreAmpImage", gl::eq::kPreAmp},     {"EQVolLevelCanvas", gl::eq::kVolLevel},
  };
  for (const auto& [control, rect] : expected) EXPECT_EQ(eq.at(control), P(rect)) << control;
  // Bands are numbered from 1 in the control names and in gl::eq::Band alike, so n is used
  // unchanged for both.
  for (int n = 1; n <= 10; ++n) {
    const skingen::PieceRect band = gl::eq::Band(n);
    EXPECT_EQ(eq.at("EQBandImage" + std::to_string(n)), P(band)) << n;
    // The knob stands one pixel right of its track, at the record's KnobTop.
    EXPECT_EQ(eq.at("EQBandButton" + std::to_string(n)),
              (Placed{band.x + 1, 64, gl::eq::kKnobSize, gl::eq::kKnobSize}))
        << n;
  }
  // Fixed numbers beside the computed ones: if the generator's Band() and the layout table moved
  // together, the loop above would still pass and this line would not.
  EXPECT_EQ(eq.at("EQBandImage10").left, 228);
  EXPECT_EQ(eq.at("EQPreAmpButton"), (Placed{266, 64, 11, 11}));
  // The display area is exactly one frame of its background list.
  const FrameSize diagram = FrameSizeOf(FrontEndLayout(), SkinWindowId::Equalizer, "EQDiagramImageList");
  EXPECT_EQ(diagram, (FrameSize{156, 37}));
  EXPECT_EQ(diagram.width, eq.at("EQDiagramImageCanvas").width);
  EXPECT_EQ(diagram.height, eq.at("EQDiagramImageCanvas").height);
}

TEST(OwnSkinLayout, TitleBarButtonsFollowTheTitleBarPieces) {
  // The right piece is put at 250, as if the window had been given some width. The close and
  // toggle buttons must move with it, while the main menu button and the four menu toggles keep
  // their distance from the left edge.
  const auto pl = Layout(SkinWindowId::Playlist, 250);
  EXPECT_EQ(pl.at("PLMainMenuButton"), (Placed{gl::pl::kMainMenuX, gl::pl::kButtonY, 9, 9}));
  EXPECT_EQ(pl.at("PLCloseWindowButton"), (Placed{250 + gl::pl::kCloseX, gl::pl::kButtonY, 9, 9}));
  EXPECT_EQ(pl.at("PLToggleWindowButton"), (Placed{250 + gl::pl::kToggleWindowX, gl::pl::kButtonY, 9, 9}));
  for (int m = 0; m < 4; ++m) {
    EXPECT_EQ(pl.at("ToggleMenu" + std::to_string(m + 1) + "Button"),
              (Placed{gl::pl::kMenuToggleX[m], gl::pl::kMenuToggleY, 28, 20}))
        << m;
  }
  // A different left edge from the playlist's, so a value fixed in the table could not satisfy
  // both windows.
  const auto vis = Layout(SkinWindowId::Visuals, 270);
  EXPECT_EQ(vis.at("VisExMainMenuButton"), (Placed{gl::vis::kMainMenuX, gl::vis::kButtonY, 9, 9}));
  EXPECT_EQ(vis.at("VisExCloseWindowButton"), (Placed{270 + gl::vis::kCloseX, gl::vis::kButtonY, 9, 9}));
  // Only the size of the text window is compared here; its place is left unchecked.
  EXPECT_EQ(vis.at("VisExTextWindow").width, gl::vis::kTextWindow.w);
  EXPECT_EQ(vis.at("VisExTextWindow").height, gl::vis::kTextWindow.h);
}

TEST(OwnSkinLayout, PlacesGoIntoTheWindowsPositionTablesInOrder) {
  SkinState state;
  SetFrontEndSliderRecords(state);
  // Set after SetFrontEndSliderRecords, which writes the slider records and could replace it.
  state.BalanceSlider.KnobPos = 250;  // the table reads the record, not a constant
  // The call has two results: the list it returns and the positions it writes into the state. Both
  // use the same order, so entry 13 is BalanceButton in each.
  const auto places = ResolveControlPositions(FrontEndLayout(), SkinWindowId::Deck, state, [](std::string_view) { return 0; });
  // The size is asserted first because the next line subscripts the list. With 36 places the last
  // one written is index 35, and index 36 must keep its initial 0.
  ASSERT_EQ(places.size(), 36u);
  EXPECT_EQ(places[13].control, "BalanceButton");
  EXPECT_EQ(state.DeckControlPositions[13].Left, 250);
  EXPECT_EQ(state.DeckControlPositions[35].Left, 201);
  EXPECT_EQ(state.DeckControlPositions[35].Top, 43);
  EXPECT_EQ(state.DeckControlPositions[36].Left, 0);  // beyond the table: untouched
}

// Frame sizes and picture sizes from the layout equal the rectangles the
// generator's table cuts for them.
TEST(OwnSkinLayout, EveryPieceHasTheSizeOfTheFrameOrPictureItGoesTo) {
  for (const skingen::SkinPiece& piece : skingen::SkinPieces()) {
    // A colour entry goes into a colour table and has no control or frame whose size could be
    // compared.
    if (piece.kind == skingen::PieceKind::ColourEntry) continue;
    bool found = false;
    // The loop does not stop at the first match, so a target known to several windows must have
    // the right size in each of them.
    for (SkinWindowId window : {SkinWindowId::Deck, SkinWindowId::Equalizer, SkinWindowId::Playlist,
                                SkinWindowId::Visuals}) {
      if (piece.kind == skingen::PieceKind::Frame) {
        const FrameSize size = FrameSizeOf(FrontEndLayout(), window, piece.target);
        // An empty size means that this window has no such list, which is no error as long as
        // another window has it.
        if (size == FrameSize{}) continue;
        found = true;
        EXPECT_EQ(size, (FrameSize{piece.rect.w, piece.rect.h})) << piece.target;
      } else if (const ControlSize* size = FindControlSize(FrontEndLayout(), window, piece.target)) {
        found = true;
        EXPECT_EQ((FrameSize{size->width, size->height}), (FrameSize{piece.rect.w, piece.rect.h})) << piece.target;
      }
    }
    // Without this a misspelt target would be skipped in all four windows and pass unnoticed.
    EXPECT_TRUE(found) << piece.target;
  }
}

TEST(OwnSkinLayout, SliderRecordsStartAsTheFormatSetsThem) {
  SkinState state;
  // Marker values set before the call: 77 and 5 must still be there afterwards, which shows that
  // the function writes single fields and does not reset whole records.
  state.PosBarSlider.KnobPos = 77;  // not written by the format
  state.PLScrollSlider.LastFrame = 5;
  SetFrontEndSliderRecords(state);
  EXPECT_EQ(state.PosBarSlider.KnobPos, 77);
  EXPECT_EQ(state.PLScrollSlider.LastFrame, 5);
  EXPECT_EQ(state.VolumeSlider.Value, 78);
  EXPECT_EQ(state.VolumeSlider.Frame, 21);
  EXPECT_EQ(state.VolumeSlider.Offset, gl::deck::kVolumeKnobOffset);
  EXPECT_EQ(state.BalanceSlider.Offset, gl::deck::kHorizontalKnobOffset);
  EXPECT_EQ(state.BalanceSlider.Value, 50);
  // The same record whose KnobPos was left alone does get its last frame written.
  EXPECT_EQ(state.PosBarSlider.LastFrame, gl::deck::kSliderLastFrame);
  for (const SliderRecord& band : state.EQBandSliders) EXPECT_EQ(band.LastFrame, gl::eq::kLastFrame);
  EXPECT_EQ(state.EQButtonState, 0);
  // This is also the frame that the deck's PlaylistButton is expected to show in OwnSkinFilesTest.
  EXPECT_EQ(state.PLButtonState, 4);
}

}  // namespace
}  // namespace vantrel
