/*
 * Holds the geometry of one skin format as compile-time tables and hands them out through four
 * small functions. Each window has five tables (sizes, list frames, places, frames, pictures) that
 * refer to one another only by component name, so a misspelt name still compiles and simply fails
 * to match. kLayout gathers the tables and FrontEndLayout returns it, while FrontEndOnlyControls
 * serves the separate lists of names. The two setters write the matching starting numbers into a
 * SkinState. The knob places depend on those slider records, so the records must be set before
 * such places are resolved.
 */
#include "skins/OwnSkinLayout.h"

#include <array>
#include <cstddef>

namespace vantrel {
namespace {

using namespace std::string_view_literals;
// Stands where a row fixes one dimension only: the top and bottom panels give just a height
// (PLTopPanel 20), the side panels just a width (PLLeftPanel 25). The short name keeps the columns
// of the tables readable.
constexpr std::int32_t K = kKeepDimension;

// --- controls only this format has ---

constexpr std::array kDeckOnly{"MP3Button"sv, "MODButton"sv, "CDButton"sv, "SongTitleWindow"sv,
                               "PlayerStatusWindow"sv, "SongTotalTimeWindow"sv};
// Both names also need their rows in kEQSizes and kEQPlaces; this list carries no geometry of its
// own. The array's length is deduced, so a name can be added without changing a count.
constexpr std::array kEQOnly{"EQMainMenuButton"sv, "EQVolLevelCanvas"sv};
// An array even for a single name, so that FrontEndOnlyControls can return it as a span like the
// others.
constexpr std::array kPLOnly{"PLMainMenuButton"sv};

// --- control sizes ---

constexpr ControlSize kDeckSizes[] = {
    {"MainImage", 300, 130},
    {"TitleBarImage", 300, 15},
    {"MainMenuButton", 9, 9},
    {"MinimizeWindowButton", 9, 9},
    {"ToggleWindowButton", 9, 9},
    {"CloseWindowButton", 9, 9},
    {"BackwardButton", 30, 20},
    {"PlayButton", 30, 20},
    {"PauseButton", 30, 20},
    {"StopButton", 30, 20},
    {"ForwardButton", 30, 20},
    {"EjectButton", 30, 20},
    {"RepeatButton", 55, 16},
    {"ShuffleButton", 55, 16},
    {"EqualizerButton", 55, 16},
    {"PlaylistButton", 55, 16},
    {"PosbarImage", 184, 15},
    {"PosBarButton", 26, 9},
    {"BalanceImage", 55, 13},
    {"BalanceButton", 5, 11},
    // The volume slider stands upright in this format.
    {"VolumeImage", 13, 55},
    {"VolumeButton", 11, 5},
    {"MonoButton", 32, 13},
    {"StereoButton", 32, 13},
    {"VisualizationDrawingCanvas", 76, 16},
    {"SongCurrectPlayingTimeWindow", 48, 13},
    {"SongTotalTimeWindow", 48, 13},
    {"TransmissionImage", 3, 9},
    {"PlayPauseStateImage", 9, 9},
    {"KbpsTextWindow", 24, 13},
    {"KhzTextWindow", 40, 13},
    {"MP3Button", 60, 16},
    {"MODButton", 60, 16},
    {"CDButton", 60, 16},
    {"SongArtistWindow", 192, 13},
    {"SongTitleWindow", 192, 13},
    {"PlayerStatusWindow", 56, 13},
};

// The preamp and the ten bands share one track size and one knob size because they all draw from
// the same two image lists, whose frame sizes are taken from EQBandImage1 and EQBandButton1.
// Changing one band's size alone would make it differ from the frames it shows.
constexpr ControlSize kEQSizes[] = {
    {"EQMainImage", 300, 130},
    {"EQTitleBarImage", 300, 15},
    {"EQMainMenuButton", 9, 9},
    {"EQCloseWindowButton", 9, 9},
    {"EQToggleWindowButton", 9, 9},
    // The display area is exactly one frame of EQDiagramImageList.
    {"EQDiagramImageCanvas", 156, 37},
    {"EQDiagramPreAmpLine", 152, 1},
    {"EQOnButton", 25, 12},
    {"EQAutoButton", 33, 12},
    {"EQPresetsButton", 44, 12},
    {"EQPreAmpImage", 13, 65},
    {"EQPreAmpButton", 11, 11},
    {"EQBandImage1", 13, 65},
    {"EQBandButton1", 11, 11},
    {"EQBandImage2", 13, 65},
    {"EQBandButton2", 11, 11},
    {"EQBandImage3", 13, 65},
    {"EQBandButton3", 11, 11},
    {"EQBandImage4", 13, 65},
    {"EQBandButton4", 11, 11},
    {"EQBandImage5", 13, 65},
    {"EQBandButton5", 11, 11},
    {"EQBandImage6", 13, 65},
    {"EQBandButton6", 11, 11},
    {"EQBandImage7", 13, 65},
    {"EQBandButton7", 11, 11},
    {"EQBandImage8", 13, 65},
    {"EQBandButton8", 11, 11},
    {"EQBandImage9", 13, 65},
    {"EQBandButton9", 11, 11},
    {"EQBandImage10", 13, 65},
    {"EQBandButton10", 11, 11},
    {"EQVolLevelCanvas", 30, 65},
};

// The menu sizes depend on each other. A menu panel is 31 wide: the 3-pixel strip plus the
// 28-pixel button panel. Its height is 20 for each button, so menu 2 with four buttons is 80 high
// and the menus with three are 60; the strip and the inner panel must have the same height. At the
// minimum width of 300, the bottom corner pieces take 125 + 150 = 275, which leaves 25, the width
// of PLBottomExtraImage1.
constexpr ControlSize kPLSizes[] = {
    {"PLMainMenuButton", 9, 9},
    {"PLCloseWindowButton", 9, 9},
    {"PLToggleWindowButton", 9, 9},
    {"PLTopPanel", K, 20},
    {"PLTitleBarLeftImage", 25, 20},
    {"PLTitleBarRightImage", 25, 20},
    {"PLTitleBarHorizontalImage", 25, 20},
    {"PLTitleBarMainImage", 100, 20},
    {"PLBottomPanel", K, 38},
    {"PLBottomLeftImage", 125, 38},
    {"PLBottomRightImage", 150, 38},
    {"PLBottomExtraImage1", 25, 38},
    {"PLBottomExtraImage2", 75, 38},
    {"PLTextWindow", 120, 13},
    {"PLLeftPanel", 25, K},
    {"PLVerticalLeftImage", 25, 29},
    {"PLRightPanel", 25, K},
    {"PLVerticalRightImage", 25, 29},
    {"PLScrollImage", 8, 167},
    {"PLScrollButton", 8, 18},
    // The menu panels, each followed by the button panel inside it.
    {"PLMenu1Panel", 31, 60},
    {"Panel3", 28, 60},
    {"PLMenu2Panel", 31, 80},
    {"Panel4", 28, 80},
    {"PLMenu3Panel", 31, 60},
    {"Panel5", 28, 60},
    {"PLMenu4Panel", 31, 60},
    {"Panel6", 28, 60},
    {"PLMenu5Panel", 31, 60},
    {"Panel7", 28, 60},
    // Then, menu by menu, the toggle, the side strip and the buttons.
    {"ToggleMenu1Button", 28, 20},
    {"PLMenu1Image", 3, 60},
    {"PLMenu1Button1", 28, 20},
    {"PLMenu1Button2", 28, 20},
    {"PLMenu1Button3", 28, 20},
    {"ToggleMenu2Button", 28, 20},
    {"PLMenu2Image", 3, 80},
    {"PLMenu2Button1", 28, 20},
    {"PLMenu2Button2", 28, 20},
    {"PLMenu2Button3", 28, 20},
    {"PLMenu2Button4", 28, 20},
    {"ToggleMenu3Button", 28, 20},
    {"PLMenu3Image", 3, 60},
    {"PLMenu3Button1", 28, 20},
    {"PLMenu3Button2", 28, 20},
    {"PLMenu3Button3", 28, 20},
    {"ToggleMenu4Button", 28, 20},
    {"PLMenu4Image", 3, 60},
    {"PLMenu4Button1", 28, 20},
    {"PLMenu4Button2", 28, 20},
    {"PLMenu4Button3", 28, 20},
    {"ToggleMenu5Button", 28, 20},
    {"PLMenu5Image", 3, 60},
    {"PLMenu5Button1", 28, 20},
    {"PLMenu5Button2", 28, 20},
    {"PLMenu5Button3", 28, 20},
    // Last, one pixel taller than the largest screen the side was drawn for.
    {"PLRightCanvas", K, 1025},
};

// Laid out like the playlist, but with 15-pixel borders instead of 25, and without a toggle
// button, menus or a scroll bar. The left, right and horizontal title pieces must keep one size,
// since they all draw from VisExTitleBarRestImageList.
constexpr ControlSize kVisExSizes[] = {
    {"VisExMainMenuButton", 9, 9},
    {"VisExCloseWindowButton", 9, 9},
    {"VisExTopPanel", K, 15},
    {"VisExTitleBarLeftImage", 15, 15},
    {"VisExTitleBarRightImage", 15, 15},
    {"VisExTitleBarHorizontalImage", 15, 15},
    {"VisExTitleBarMainImage", 100, 15},
    {"VisExBottomPanel", K, 25},
    {"VisExBottomLeftImage", 30, 25},
    {"VisExBottomRightImage", 165, 25},
    {"VisExBottomExtraImage1", 15, 25},
    {"VisExBottomExtraImage2", 30, 25},
    {"VisExTextWindow", 150, 13},
    {"VisExLeftPanel", 15, K},
    {"VisExVerticalLeftImage", 15, 15},
    {"VisExRightPanel", 15, K},
    {"VisExVerticalRightImage", 15, 15},
    {"VisExRightCanvas", K, 1025},
};

// --- image-list frame sizes ---

constexpr ListFrameSize kDeckLists[] = {
    {"PlayerMainButtonsImageList", "PlayButton"},
    {"TitleBarImageList", "TitleBarImage"},
    {"TitleBarButtonsImageList", "CloseWindowButton"},
    {"BalanceImageList", "BalanceImage"},
    {"BalanceButtonImageList", "BalanceButton"},
    {"VolumeImageList", "VolumeImage"},
    {"VolumeButtonImageList", "VolumeButton"},
    {"PosBarImageList", "PosbarImage"},
    {"PosBarButtonImageList", "PosBarButton"},
    {"EQPLButtonImageList", "EqualizerButton"},
    {"RepeatButtonImageList", "RepeatButton"},
    {"ShuffleButtonImageList", "ShuffleButton"},
    {"MonoStereoButtonImageList", "StereoButton"},
    {"PlayPauseStateImageList", "PlayPauseStateImage"},
    {"TransmissionImageList", "TransmissionImage"},
    {"NumbersImageList", "", 8, 13},
    {"FontSmallImageList", "", 8, 13},
    {"MP3MODCDImageList", "MP3Button"},
};

// A row either names a control, whose entry in kEQSizes gives the frame size, or states the size
// itself. EQBandsImageList thus gets 13 by 65 from EQBandImage1 and follows any change made there.
// EQDiagramImageList repeats the 156 by 37 of EQDiagramImageCanvas as numbers, so those two must
// be changed together.
constexpr ListFrameSize kEQLists[] = {
    {"EQDiagramImageList", "", 156, 37},
    {"EQBandsImageList", "EQBandImage1"},
    {"EQOnButtonImageList", "EQOnButton"},
    {"EQAutoButtonImageList", "EQAutoButton"},
    {"EQPresetsButtonImageList", "EQPresetsButton"},
    {"EQBandButtonImageList", "EQBandButton1"},
    {"EQTitleBarButtonsImageList", "EQCloseWindowButton"},
    {"EQTitleBarImageList", "EQTitleBarImage"},
    {"EQVisualEffectsImageList", "", 15, 33},
    {"EQVisualEffectsVolLevelImageList", "", 13, 65},
};

// The two title-bar lists state their sizes as numbers, which have to stay equal to those of the
// title pieces in kPLSizes. PLMenuButtonsImageList serves the buttons of all five menus, so the 28
// by 20 of PLMenu1Button1 has to hold for each of them.
constexpr ListFrameSize kPLLists[] = {
    {"PLTitleBarMainImageList", "", 100, 20},
    {"PLTitleBarRestImageList", "", 25, 20},
    {"PLTitleBarButtonsImageList", "PLCloseWindowButton"},
    {"PLScrollButtonImageList", "PLScrollButton"},
    {"PLMenuButtonsImageList", "PLMenu1Button1"},
};

// The sizes given as numbers repeat those of the title pieces in kVisExSizes. The 9 by 9 taken
// from VisExCloseWindowButton also has to suit VisExMainMenuButton, which shows a frame of the
// same list.
constexpr ListFrameSize kVisExLists[] = {
    {"VisExTitleBarMainImageList", "", 100, 15},
    {"VisExTitleBarRestImageList", "", 15, 15},
    {"VisExTitleBarButtonsImageList", "VisExCloseWindowButton"},
};

// --- places, in the order of the windows' position tables ---

constexpr ControlPlace kDeckPlaces[] = {
    {"BackwardButton", 57, 108},
    {"PlayButton", 88, 108},
    {"PauseButton", 119, 108},
    {"StopButton", 150, 108},
    {"ForwardButton", 181, 108},
    {"EjectButton", 213, 108},
    {"RepeatButton", 0, 15},
    {"ShuffleButton", 0, 31},
    {"EqualizerButton", 0, 47},
    {"PlaylistButton", 0, 63},
    {"PosbarImage", 58, 89},
    {"PosBarButton", 58, 89},
    {"BalanceImage", 244, 97},
    {"BalanceButton", 0, 97, PlaceRule::LeftFromKnobPos, {}, SkinSlider::Balance},
    {"VolumeImage", 265, 29},
    {"VolumeButton", 0, 29, PlaceRule::LeftFromKnobPos, {}, SkinSlider::Volume},
    {"MonoButton", 57, 56},
    {"StereoButton", 92, 56},
    {"TitleBarImage", 0, 0},
    {"MainMenuButton", 3, 3},
    {"MinimizeWindowButton", 276, 3},
    {"ToggleWindowButton", 253, 3},
    {"CloseWindowButton", 288, 3},
    // Below the deck's bottom edge: this format shows no visualisation on the deck.
    {"VisualizationDrawingCanvas", 24, 243},
    {"SongCurrectPlayingTimeWindow", 138, 43},
    {"TransmissionImage", 63, 45},
    {"PlayPauseStateImage", 65, 45},
    {"KbpsTextWindow", 126, 56},
    {"KhzTextWindow", 191, 56},
    {"MP3Button", 58, 72},
    {"MODButton", 120, 72},
    {"CDButton", 182, 72},
    {"SongArtistWindow", 57, 17},
    {"SongTitleWindow", 57, 30},
    {"PlayerStatusWindow", 81, 43},
    {"SongTotalTimeWindow", 201, 43},
};

// Bands count from 1 and stand 18 pixels apart: band 1 is at 66 and band 10 at 66 + 18 * 9 = 228.
// With tracks 13 wide, 5 pixels stay free between neighbours. The tracks end at 58 + 65 = 123,
// inside the window's height of 130.
constexpr ControlPlace BandImage(std::string_view control, int n) { return {control, 66 + 18 * (n - 1), 58}; }
// The left edge is one pixel right of the track's, which centres an 11-pixel knob on a 13-pixel
// track; band 10 gives 67 + 162 = 229. The top is written as 0 because the rule takes it from the
// slider record that BandSlider(n) selects. Moving the tracks in BandImage means moving this base
// too.
constexpr ControlPlace BandKnob(std::string_view control, int n) {
  return {control, 67 + 18 * (n - 1), 0, PlaceRule::TopFromKnobTop, {}, BandSlider(n)};
}

// The number passed with each band sets both its column and its slider, so it must agree with the
// number in the control's name. The preamp follows the same pattern by hand: track at 265, knob
// one pixel further at 266. EQDiagramPreAmpLine, 152 wide at 77, leaves 2 pixels free on either
// side of the display, which runs from 75 to 231.
constexpr ControlPlace kEQPlaces[] = {
    {"EQTitleBarImage", 0, 0},
    {"EQMainMenuButton", 3, 3},
    {"EQCloseWindowButton", 288, 3},
    {"EQToggleWindowButton", 254, 3},
    {"EQDiagramImageCanvas", 75, 16},
    {"EQDiagramPreAmpLine", 77, 40},
    {"EQOnButton", 259, 30},
    {"EQAutoButton", 21, 22},
    {"EQPresetsButton", 15, 38},
    {"EQPreAmpImage", 265, 58},
    {"EQPreAmpButton", 266, 0, PlaceRule::TopFromKnobTop, {}, SkinSlider::PreAmp},
    BandImage("EQBandImage1", 1),   BandKnob("EQBandButton1", 1),
    BandImage("EQBandImage2", 2),   BandKnob("EQBandButton2", 2),
    BandImage("EQBandImage3", 3),   BandKnob("EQBandButton3", 3),
    BandImage("EQBandImage4", 4),   BandKnob("EQBandButton4", 4),
    BandImage("EQBandImage5", 5),   BandKnob("EQBandButton5", 5),
    BandImage("EQBandImage6", 6),   BandKnob("EQBandButton6", 6),
    BandImage("EQBandImage7", 7),   BandKnob("EQBandButton7", 7),
    BandImage("EQBandImage8", 8),   BandKnob("EQBandButton8", 8),
    BandImage("EQBandImage9", 9),   BandKnob("EQBandButton9", 9),
    BandImage("EQBandImage10", 10), BandKnob("EQBandButton10", 10),
    {"EQVolLevelCanvas", 21, 57},
};

// The offsets of the title-bar buttons count from the named piece, so the buttons move with it
// when the window is resized. They fit its 25 pixels: the toggle covers 4 to 13 and the close
// button 13 to 22, so the two touch without overlapping. The menu toggles stand 32 apart, 28 for
// the button and 4 for the gap.
constexpr ControlPlace kPLPlaces[] = {
    {"PLMainMenuButton", 3, 3, PlaceRule::AfterControl, "PLTitleBarLeftImage"},
    {"PLCloseWindowButton", 13, 3, PlaceRule::AfterControl, "PLTitleBarRightImage"},
    {"PLToggleWindowButton", 4, 3, PlaceRule::AfterControl, "PLTitleBarRightImage"},
    {"ToggleMenu1Button", 1, 8},
    {"ToggleMenu2Button", 33, 8},
    {"ToggleMenu3Button", 65, 8},
    {"ToggleMenu4Button", 97, 8},
    {"ToggleMenu5Button", 129, 8},
    {"PLTextWindow", 150, 11},
};

// An offset of 3 centres a 9-pixel button in its 15 by 15 title piece, with 3 pixels left on every
// side.
constexpr ControlPlace kVisExPlaces[] = {
    {"VisExMainMenuButton", 3, 3, PlaceRule::AfterControl, "VisExTitleBarLeftImage"},
    {"VisExCloseWindowButton", 3, 3, PlaceRule::AfterControl, "VisExTitleBarRightImage"},
    {"VisExTextWindow", 150, 6},
};

// --- frames shown when the load ends ---

constexpr FrameShown Track(std::string_view control, std::string_view list, SkinSlider slider) {
  // A slider's track has no fixed picture: the flag and the slider tie the row to a slider record,
  // whereas a plain row gives only a frame number. The 0 just fills the frame field.
  return {control, list, 0, true, slider};
}

// Frame numbers are positions in a list that several controls may share, so the gap between rows
// is the number of frames each control owns. In PlayerMainButtonsImageList each button has two,
// putting PlayButton at 2 and EjectButton at 10; in MP3MODCDImageList each has four.
// EqualizerButton at 0 and PlaylistButton at 4 must agree with the EQButtonState and PLButtonState
// that SetFrontEndSliderRecords writes.
constexpr FrameShown kDeckFrames[] = {
    {"TitleBarImage", "TitleBarImageList", 0},
    {"MainMenuButton", "TitleBarButtonsImageList", 0},
    {"MinimizeWindowButton", "TitleBarButtonsImageList", 2},
    {"CloseWindowButton", "TitleBarButtonsImageList", 4},
    {"BackwardButton", "PlayerMainButtonsImageList", 0},
    {"PlayButton", "PlayerMainButtonsImageList", 2},
    {"PauseButton", "PlayerMainButtonsImageList", 4},
    {"StopButton", "PlayerMainButtonsImageList", 6},
    {"ForwardButton", "PlayerMainButtonsImageList", 8},
    {"EjectButton", "PlayerMainButtonsImageList", 10},
    {"RepeatButton", "RepeatButtonImageList", 0},
    {"ShuffleButton", "ShuffleButtonImageList", 0},
    {"EqualizerButton", "EQPLButtonImageList", 0},
    {"PlaylistButton", "EQPLButtonImageList", 4},
    {"MP3Button", "MP3MODCDImageList", 0},
    {"MODButton", "MP3MODCDImageList", 4},
    {"CDButton", "MP3MODCDImageList", 8},
    Track("VolumeImage", "VolumeImageList", SkinSlider::Volume),
    {"VolumeButton", "VolumeButtonImageList", 1},
    Track("BalanceImage", "BalanceImageList", SkinSlider::Balance),
    {"BalanceButton", "BalanceButtonImageList", 1},
    Track("PosbarImage", "PosBarImageList", SkinSlider::PosBar),
    {"PosBarButton", "PosBarButtonImageList", 0},
    {"StereoButton", "MonoStereoButtonImageList", 1},
    {"MonoButton", "MonoStereoButtonImageList", 3},
    {"PlayPauseStateImage", "PlayPauseStateImageList", 0},
    {"TransmissionImage", "TransmissionImageList", 0},
};

// The bands share one list of track pictures and differ only in the slider that picks the frame.
// As in kEQPlaces, n has to match the number in the control's name.
constexpr FrameShown BandTrack(std::string_view control, int n) {
  return Track(control, "EQBandsImageList", BandSlider(n));
}

// The preamp uses the same track and knob lists as the bands, but calls Track directly because its
// slider is not a numbered band.
constexpr FrameShown kEQFrames[] = {
    {"EQTitleBarImage", "EQTitleBarImageList", 0},
    {"EQMainMenuButton", "EQTitleBarButtonsImageList", 0},
    {"EQCloseWindowButton", "EQTitleBarButtonsImageList", 2},
    {"EQPreAmpButton", "EQBandButtonImageList", 0},
    {"EQBandButton1", "EQBandButtonImageList", 0},
    {"EQBandButton2", "EQBandButtonImageList", 0},
    {"EQBandButton3", "EQBandButtonImageList", 0},
    {"EQBandButton4", "EQBandButtonImageList", 0},
    {"EQBandButton5", "EQBandButtonImageList", 0},
    {"EQBandButton6", "EQBandButtonImageList", 0},
    {"EQBandButton7", "EQBandButtonImageList", 0},
    {"EQBandButton8", "EQBandButtonImageList", 0},
    {"EQBandButton9", "EQBandButtonImageList", 0},
    {"EQBandButton10", "EQBandButtonImageList", 0},
    Track("EQPreAmpImage", "EQBandsImageList", SkinSlider::PreAmp),
    BandTrack("EQBandImage1", 1),
    BandTrack("EQBandImage2", 2),
    BandTrack("EQBandImage3", 3),
    BandTrack("EQBandImage4", 4),
    BandTrack("EQBandImage5", 5),
    BandTrack("EQBandImage6", 6),
    BandTrack("EQBandImage7", 7),
    BandTrack("EQBandImage8", 8),
    BandTrack("EQBandImage9", 9),
    BandTrack("EQBandImage10", 10),
    {"EQPresetsButton", "EQPresetsButtonImageList", 0},
    {"EQOnButton", "EQOnButtonImageList", 0},
    {"EQAutoButton", "EQAutoButtonImageList", 0},
};

// The menu buttons are numbered straight through all five menus, two frames each, so a button's
// frame is twice the number of buttons before it. Menu 3 starts at 14 because menus 1 and 2 hold 3
// + 4 = 7 buttons. A button added in the middle would shift every later row.
constexpr FrameShown kPLFrames[] = {
    {"PLTitleBarMainImage", "PLTitleBarMainImageList", 0},
    {"PLTitleBarLeftImage", "PLTitleBarRestImageList", 0},
    {"PLTitleBarHorizontalImage", "PLTitleBarRestImageList", 2},
    {"PLTitleBarRightImage", "PLTitleBarRestImageList", 4},
    {"PLMainMenuButton", "PLTitleBarButtonsImageList", 0},
    {"PLCloseWindowButton", "PLTitleBarButtonsImageList", 2},
    {"PLScrollButton", "PLScrollButtonImageList", 0},
    // Each menu button shows its up frame.
    {"PLMenu1Button1", "PLMenuButtonsImageList", 0},
    {"PLMenu1Button2", "PLMenuButtonsImageList", 2},
    {"PLMenu1Button3", "PLMenuButtonsImageList", 4},
    {"PLMenu2Button1", "PLMenuButtonsImageList", 6},
    {"PLMenu2Button2", "PLMenuButtonsImageList", 8},
    {"PLMenu2Button3", "PLMenuButtonsImageList", 10},
    {"PLMenu2Button4", "PLMenuButtonsImageList", 12},
    {"PLMenu3Button1", "PLMenuButtonsImageList", 14},
    {"PLMenu3Button2", "PLMenuButtonsImageList", 16},
    {"PLMenu3Button3", "PLMenuButtonsImageList", 18},
    {"PLMenu4Button1", "PLMenuButtonsImageList", 20},
    {"PLMenu4Button2", "PLMenuButtonsImageList", 22},
    {"PLMenu4Button3", "PLMenuButtonsImageList", 24},
    {"PLMenu5Button1", "PLMenuButtonsImageList", 26},
    {"PLMenu5Button2", "PLMenuButtonsImageList", 28},
    {"PLMenu5Button3", "PLMenuButtonsImageList", 30},
};

// The title pieces and buttons use the same frame numbers as in kPLFrames: left, horizontal and
// right piece at 0, 2 and 4, menu and close button at 0 and 2.
constexpr FrameShown kVisExFrames[] = {
    {"VisExTitleBarMainImage", "VisExTitleBarMainImageList", 0},
    {"VisExTitleBarLeftImage", "VisExTitleBarRestImageList", 0},
    {"VisExTitleBarHorizontalImage", "VisExTitleBarRestImageList", 2},
    {"VisExTitleBarRightImage", "VisExTitleBarRestImageList", 4},
    {"VisExMainMenuButton", "VisExTitleBarButtonsImageList", 0},
    {"VisExCloseWindowButton", "VisExTitleBarButtonsImageList", 2},
};

// --- whole pictures ---

// ToggleWindowButton is given an empty picture: the format has none for it.
constexpr std::array kDeckPictures{"MainImage"sv, "ToggleWindowButton"sv};
// These two have no row in kEQFrames, since their picture is set whole and not taken from an image
// list.
constexpr std::array kEQPictures{"EQMainImage"sv, "EQDiagramPreAmpLine"sv};
// The menu toggles and side strips have whole pictures, while the buttons inside the menus take
// frames from PLMenuButtonsImageList. A control belongs either here or in kPLFrames; listed in
// both, it would be given two pictures.
constexpr std::array kPLPictures{"PLBottomExtraImage1"sv, "PLBottomExtraImage2"sv, "PLVerticalLeftImage"sv,
                                 "PLVerticalRightImage"sv, "PLBottomLeftImage"sv, "PLBottomRightImage"sv,
                                 "ToggleMenu1Button"sv, "ToggleMenu2Button"sv, "ToggleMenu3Button"sv,
                                 "ToggleMenu4Button"sv, "ToggleMenu5Button"sv, "PLMenu1Image"sv,
                                 "PLMenu2Image"sv, "PLMenu3Image"sv, "PLMenu4Image"sv, "PLMenu5Image"sv};
// Only the bottom and side pieces are listed, because the title-bar pieces get theirs through
// kVisExFrames.
constexpr std::array kVisExPictures{"VisExBottomExtraImage1"sv, "VisExBottomExtraImage2"sv,
                                    "VisExVerticalLeftImage"sv, "VisExVerticalRightImage"sv,
                                    "VisExBottomLeftImage"sv,   "VisExBottomRightImage"sv};

// Filled by position: one row for each window, and in each row sizes, lists, places, frames,
// pictures. Tables of different kinds cannot be swapped unnoticed because their element types
// differ, but kDeckOnly and the like have the same type as the picture lists and would compile in
// their place.
constexpr SkinLayout kLayout{
    {kDeckSizes, kDeckLists, kDeckPlaces, kDeckFrames, kDeckPictures},
    {kEQSizes, kEQLists, kEQPlaces, kEQFrames, kEQPictures},
    {kPLSizes, kPLLists, kPLPlaces, kPLFrames, kPLPictures},
    {kVisExSizes, kVisExLists, kVisExPlaces, kVisExFrames, kVisExPictures},
};

}  // namespace

// The reference is to a compile-time constant, so it stays valid for the whole run and can be used
// even while other static objects are being initialised.
const SkinLayout& FrontEndLayout() { return kLayout; }

// The spans point at constant arrays of this file, so callers may keep them. The visuals window
// has no controls of its own in this format and yields an empty span, which a loop passes over
// without a special case.
std::span<const std::string_view> FrontEndOnlyControls(SkinWindowId window) {
  switch (window) {
    case SkinWindowId::Deck: return kDeckOnly;
    case SkinWindowId::Equalizer: return kEQOnly;
    case SkinWindowId::Playlist: return kPLOnly;
    case SkinWindowId::Visuals: return {};
  }
  // Reached only when the value matches none of the cases above. Leaving out a default label lets
  // compilers warn when a new window is not handled in the switch.
  return {};
}

// KnobPos is written after each SetDeckSliderRecord call, so the value given here is the one that
// stands. The places of BalanceButton and VolumeButton have 0 as their left edge and take the real
// one from it: 266 puts the 11-pixel volume knob one pixel inside its 13-pixel track at 265. The
// position slider gets no KnobPos, as PosBarButton has a fixed place in kDeckPlaces.
void SetFrontEndSliderRecords(SkinState& skin) {
  SetDeckSliderRecord(skin.BalanceSlider, kDeckSliderLastFrame, 0, -12, 50);
  skin.BalanceSlider.KnobPos = 266;
  SetDeckSliderRecord(skin.VolumeSlider, kDeckSliderLastFrame, 21, 1, 78);
  skin.VolumeSlider.KnobPos = 266;
  SetDeckSliderRecord(skin.PosBarSlider, kDeckSliderLastFrame, 0, -12, 0);
  skin.EQButtonState = 0;
  skin.PLButtonState = 4;
  SetEQAndScrollSliderRecords(skin);
}

// These numbers fit the 156-pixel display of kEQSizes: with the first band at 6 and a spacing of
// 16, the tenth falls at 6 + 16 * 9 = 150. EQPreAmpLineX equals the distance from the display's
// left edge at 75 to EQDiagramPreAmpLine at 77, so moving either in kEQPlaces affects it.
void SetFrontEndEQLayoutIntegers(SkinState& skin) {
  skin.EQCurveBandSpacing = 16;
  skin.EQPreAmpLineX = 2;
  skin.EQCurveLeft = 6;
}

}  // namespace vantrel
