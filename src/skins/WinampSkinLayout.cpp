/*
 * Holds the constant tables that describe four windows of a skin and hands them out as one
 * SkinLayout, together with functions that put matching starting values into a SkinState. The
 * tables refer to each other by name: an image list can take its frame size from a control in the
 * size table, and a frame table pairs a control with a list and a frame number. A name changed in
 * one table must therefore change in the others. The setters complete the place tables, because
 * slider knobs take one coordinate from the slider records instead of from a fixed number.
 */
#include "skins/WinampSkinLayout.h"

#include <array>

namespace vantrel {
namespace {

using namespace std::string_view_literals;
// Marks a width or height that the size tables leave as it is, for panels and canvases with only
// one fixed dimension. {"PLTopPanel", K, 20} sets the height to 20 and leaves the width alone.
constexpr std::int32_t K = kKeepDimension;

// --- controls this format hides ---

constexpr std::array kDeckHidden{"MP3Button"sv, "MODButton"sv, "CDButton"sv, "SongTitleWindow"sv,
                                 "SongTotalTimeWindow"sv};
// Neither name appears in the equalizer's size, place or frame tables, so a control taken off this
// list would also need entries there.
constexpr std::array kEQHidden{"EQMainMenuButton"sv, "EQVolLevelCanvas"sv};
// Unlike the hidden deck and equalizer controls, this button still gets a size in kPLSizes, but it
// has no place and no frame.
constexpr std::array kPLHidden{"PLMainMenuButton"sv};

// --- control sizes ---

constexpr ControlSize kDeckSizes[] = {
    {"MainImage", 275, 116},
    {"TitleBarImage", 274, 14},
    {"MainMenuButton", 9, 9},
    {"MinimizeWindowButton", 9, 9},
    {"ToggleWindowButton", 9, 9},
    {"CloseWindowButton", 9, 9},
    {"BackwardButton", 23, 18},
    {"PlayButton", 23, 18},
    {"PauseButton", 23, 18},
    {"StopButton", 23, 18},
    {"ForwardButton", 23, 18},
    {"EjectButton", 20, 16},
    {"RepeatButton", 28, 15},
    {"ShuffleButton", 47, 15},
    {"EqualizerButton", 23, 12},
    {"PlaylistButton", 23, 12},
    {"PosbarImage", 248, 10},
    {"PosBarButton", 29, 10},
    {"BalanceImage", 38, 13},
    {"BalanceButton", 14, 11},
    // Both sliders lie flat in this format.
    {"VolumeImage", 68, 13},
    {"VolumeButton", 14, 11},
    {"MonoButton", 27, 12},
    {"StereoButton", 29, 12},
    {"VisualizationDrawingCanvas", 76, 16},
    {"SongCurrectPlayingTimeWindow", 75, 13},
    {"TransmissionImage", 3, 9},
    {"PlayPauseStateImage", 9, 9},
    {"KbpsTextWindow", 15, 6},
    {"KhzTextWindow", 10, 6},
    {"SongArtistWindow", 155, 6},
    {"PlayerStatusWindow", 76, 16},
};

// The eleven track images must stay equal in size, because EQBandsImageList takes its frame size
// from EQBandImage1 alone and serves the pre-amp and all ten bands. The same holds for the eleven
// knobs, whose list is measured by EQBandButton1. EQDiagramPreAmpLine is as wide as the diagram
// canvas, 113, and one pixel high.
constexpr ControlSize kEQSizes[] = {
    // EQMainImage keeps its size.
    {"EQTitleBarImage", 275, 14},
    {"EQCloseWindowButton", 9, 9},
    {"EQToggleWindowButton", 9, 9},
    {"EQDiagramImageCanvas", 113, 19},
    {"EQDiagramPreAmpLine", 113, 1},
    {"EQOnButton", 25, 12},
    {"EQAutoButton", 33, 12},
    {"EQPresetsButton", 44, 12},
    {"EQPreAmpImage", 14, 63},
    {"EQBandImage1", 14, 63},
    {"EQBandImage2", 14, 63},
    {"EQBandImage3", 14, 63},
    {"EQBandImage4", 14, 63},
    {"EQBandImage5", 14, 63},
    {"EQBandImage6", 14, 63},
    {"EQBandImage7", 14, 63},
    {"EQBandImage8", 14, 63},
    {"EQBandImage9", 14, 63},
    {"EQBandImage10", 14, 63},
    {"EQPreAmpButton", 11, 11},
    {"EQBandButton1", 11, 11},
    {"EQBandButton2", 11, 11},
    {"EQBandButton3", 11, 11},
    {"EQBandButton4", 11, 11},
    {"EQBandButton5", 11, 11},
    {"EQBandButton6", 11, 11},
    {"EQBandButton7", 11, 11},
    {"EQBandButton8", 11, 11},
    {"EQBandButton9", 11, 11},
    {"EQBandButton10", 11, 11},
};

// The pieces add up, so a change to one needs a change to its neighbours. A menu is 25 wide, a
// strip image of 3 plus a button panel of 22, and its height is 18 for each button: 54 for three,
// 72 for the four of menu 2. The bottom corners, 125 and 150, together fill the minimum width of
// 275. At the minimum height of 116 the top and bottom panels, 20 and 38, leave 58, which is two
// side pieces of 29.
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
    {"PLTextWindow", 80, 6},
    {"PLLeftPanel", 25, K},
    {"PLRightPanel", 25, K},
    {"PLVerticalLeftImage", 25, 29},
    {"PLVerticalRightImage", 25, 29},
    {"PLScrollImage", 8, 167},
    {"PLScrollButton", 8, 18},
    {"PLMenu1Panel", 25, 54},
    {"PLMenu3Panel", 25, 54},
    {"PLMenu4Panel", 25, 54},
    {"PLMenu5Panel", 25, 54},
    {"PLMenu2Panel", 25, 72},
    // The button panels inside menus 1, 3, 4 and 5, then inside menu 2.
    {"Panel3", 22, 54},
    {"Panel5", 22, 54},
    {"Panel6", 22, 54},
    {"Panel7", 22, 54},
    {"Panel4", 22, 72},
    {"ToggleMenu1Button", 22, 18},
    {"ToggleMenu2Button", 22, 18},
    {"ToggleMenu3Button", 22, 18},
    {"ToggleMenu4Button", 22, 18},
    {"ToggleMenu5Button", 22, 18},
    {"PLMenu1Image", 3, 54},
    {"PLMenu3Image", 3, 54},
    {"PLMenu4Image", 3, 54},
    {"PLMenu5Image", 3, 54},
    {"PLMenu2Image", 3, 72},
    {"PLMenu1Button1", 22, 18},
    {"PLMenu1Button2", 22, 18},
    {"PLMenu1Button3", 22, 18},
    {"PLMenu2Button1", 22, 18},
    {"PLMenu2Button2", 22, 18},
    {"PLMenu2Button3", 22, 18},
    {"PLMenu2Button4", 22, 18},
    {"PLMenu3Button1", 22, 18},
    {"PLMenu3Button2", 22, 18},
    {"PLMenu3Button3", 22, 18},
    {"PLMenu4Button1", 22, 18},
    {"PLMenu4Button2", 22, 18},
    {"PLMenu4Button3", 22, 18},
    {"PLMenu5Button1", 22, 18},
    {"PLMenu5Button2", 22, 18},
    {"PLMenu5Button3", 22, 18},
    // Last, one pixel taller than the largest screen the side was drawn for.
    {"PLRightCanvas", K, 1025},
};

// The sides are narrower than the playlist's, 11 and 8 instead of 25. The bottom corners are 125
// each, so at the minimum width of 275 they leave 25 between them, exactly the width of
// VisExBottomExtraImage1; the playlist's corners leave nothing at that width.
constexpr ControlSize kVisExSizes[] = {
    {"VisExMainMenuButton", 9, 9},
    {"VisExCloseWindowButton", 9, 9},
    {"VisExTopPanel", K, 20},
    {"VisExTitleBarLeftImage", 25, 20},
    {"VisExTitleBarRightImage", 25, 20},
    {"VisExTitleBarHorizontalImage", 25, 20},
    {"VisExTitleBarMainImage", 100, 20},
    {"VisExBottomPanel", K, 38},
    {"VisExBottomLeftImage", 125, 38},
    {"VisExBottomRightImage", 125, 38},
    {"VisExBottomExtraImage1", 25, 38},
    {"VisExBottomExtraImage2", 75, 38},
    {"VisExTextWindow", 80, 6},
    {"VisExLeftPanel", 11, K},
    {"VisExVerticalLeftImage", 11, 29},
    {"VisExRightPanel", 8, K},
    {"VisExVerticalRightImage", 8, 29},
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
    {"NumbersImageList", "", 9, 13},
    {"FontSmallImageList", "", 5, 6},
};

// An entry that names a control follows that control's size, so EQBandsImageList has frames of 14
// by 63 and changes with EQBandImage1. The diagram list gives its numbers directly; they must be
// kept equal to the size of EQDiagramImageCanvas, 113 by 19, by hand.
constexpr ListFrameSize kEQLists[] = {
    {"EQDiagramImageList", "", 113, 19},
    {"EQBandsImageList", "EQBandImage1"},
    {"EQOnButtonImageList", "EQOnButton"},
    {"EQAutoButtonImageList", "EQAutoButton"},
    {"EQPresetsButtonImageList", "EQPresetsButton"},
    {"EQBandButtonImageList", "EQBandButton1"},
    {"EQTitleBarButtonsImageList", "EQCloseWindowButton"},
    {"EQTitleBarImageList", "EQTitleBarImage"},
};

// PLTitleBarRestImageList serves the left, horizontal and right title-bar pieces, which is why all
// three are 25 by 20. PLMenuButtonsImageList is measured by PLMenu1Button1 but serves the sixteen
// buttons of all five menus, so none of them can have a size of its own.
constexpr ListFrameSize kPLLists[] = {
    {"PLTitleBarMainImageList", "", 100, 20},
    {"PLTitleBarRestImageList", "", 25, 20},
    {"PLTitleBarButtonsImageList", "PLCloseWindowButton"},
    {"PLScrollButtonImageList", "PLScrollButton"},
    {"PLMenuButtonsImageList", "PLMenu1Button1"},
};

// The title-bar frames have the same sizes as the playlist's. The two direct sizes must match the
// title-bar entries in kVisExSizes, since nothing links them.
constexpr ListFrameSize kVisExLists[] = {
    {"VisExTitleBarMainImageList", "", 100, 20},
    {"VisExTitleBarRestImageList", "", 25, 20},
    {"VisExTitleBarButtonsImageList", "VisExCloseWindowButton"},
};

// --- places, in the order of the windows' position tables ---

constexpr ControlPlace kDeckPlaces[] = {
    {"BackwardButton", 16, 88},
    {"PlayButton", 39, 88},
    {"PauseButton", 62, 88},
    {"StopButton", 85, 88},
    {"ForwardButton", 108, 88},
    {"EjectButton", 137, 90},
    {"RepeatButton", 210, 90},
    {"ShuffleButton", 164, 90},
    {"EqualizerButton", 219, 58},
    {"PlaylistButton", 242, 58},
    {"PosbarImage", 16, 72},
    {"PosBarButton", 16, 72},
    {"BalanceImage", 177, 57},
    {"BalanceButton", 0, 58, PlaceRule::LeftFromKnobPos, {}, SkinSlider::Balance},
    {"VolumeImage", 107, 57},
    {"VolumeButton", 0, 58, PlaceRule::LeftFromKnobPos, {}, SkinSlider::Volume},
    {"MonoButton", 212, 41},
    {"StereoButton", 240, 41},
    {"TitleBarImage", 0, 0},
    {"MainMenuButton", 6, 3},
    {"MinimizeWindowButton", 244, 3},
    {"ToggleWindowButton", 254, 3},
    {"CloseWindowButton", 264, 3},
    {"VisualizationDrawingCanvas", 24, 43},
    {"SongCurrectPlayingTimeWindow", 36, 26},
    {"TransmissionImage", 24, 28},
    {"PlayPauseStateImage", 26, 28},
    {"KbpsTextWindow", 111, 43},
    {"KhzTextWindow", 156, 43},
    {"SongArtistWindow", 111, 27},
    // Over the visualisation area.
    {"PlayerStatusWindow", 25, 44},
};

// The bands stand 18 pixels apart from x = 78, counting n from 1: band 1 is at 78, band 2 at 96
// and band 10 at 78 + 18 * 9 = 240. With a width of 14 the last track ends at 254, inside the
// window's 275.
constexpr ControlPlace BandImage(std::string_view control, int n) { return {control, 78 + 18 * (n - 1), 38}; }
// The knob stands one pixel to the right of its track's left edge, so band 10 has its knob at 241.
// The top of 0 is only a filler: TopFromKnobTop takes it from the slider record that BandSlider(n)
// selects, so the knob stands where the band's value puts it.
constexpr ControlPlace BandKnob(std::string_view control, int n) {
  return {control, 79 + 18 * (n - 1), 0, PlaceRule::TopFromKnobTop, {}, BandSlider(n)};
}

// The pre-amp pair keeps the same one-pixel offset as the bands, track at 21 and knob at 22. The
// On and Auto buttons touch: 14 plus the width of 25 gives 39, so widening the first would cover
// the second. EQDiagramPreAmpLine has no entry here; its x comes from SetWinAmpEQLayoutIntegers.
constexpr ControlPlace kEQPlaces[] = {
    {"EQTitleBarImage", 0, 0},
    {"EQCloseWindowButton", 264, 3},
    {"EQToggleWindowButton", 254, 3},
    {"EQDiagramImageCanvas", 86, 17},
    {"EQOnButton", 14, 18},
    {"EQAutoButton", 39, 18},
    {"EQPresetsButton", 217, 18},
    {"EQPreAmpImage", 21, 38},
    {"EQPreAmpButton", 22, 0, PlaceRule::TopFromKnobTop, {}, SkinSlider::PreAmp},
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
};

// The title-bar buttons follow the right title-bar piece wherever it stands
// when the skin is loaded; the main-menu button is hidden and not placed.
constexpr ControlPlace kPLPlaces[] = {
    {"PLCloseWindowButton", 14, 3, PlaceRule::AfterControl, "PLTitleBarRightImage"},
    {"PLToggleWindowButton", 4, 3, PlaceRule::AfterControl, "PLTitleBarRightImage"},
    {"ToggleMenu1Button", 14, 8},
    {"ToggleMenu2Button", 43, 8},
    {"ToggleMenu3Button", 72, 8},
    {"ToggleMenu4Button", 101, 8},
    {"ToggleMenu5Button", 256, 8},
    {"PLTextWindow", 158, 11},
};

// For the two buttons the numbers are offsets from a title-bar piece, not window coordinates. With
// the right piece at 250, its place in a window 275 wide, the close button lands at 264, as on the
// deck. The main-menu button is shown in this window, so it is placed too, against the left piece.
constexpr ControlPlace kVisExPlaces[] = {
    {"VisExMainMenuButton", 6, 3, PlaceRule::AfterControl, "VisExTitleBarLeftImage"},
    {"VisExCloseWindowButton", 14, 3, PlaceRule::AfterControl, "VisExTitleBarRightImage"},
    {"VisExTextWindow", 150, 16},
};

// --- frames shown when the load ends ---

constexpr FrameShown kDeckFrames[] = {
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
    {"TitleBarImage", "TitleBarImageList", 0},
    {"MainMenuButton", "TitleBarButtonsImageList", 0},
    {"MinimizeWindowButton", "TitleBarButtonsImageList", 2},
    {"CloseWindowButton", "TitleBarButtonsImageList", 4},
    {"ToggleWindowButton", "TitleBarButtonsImageList", 6},
    {"VolumeImage", "VolumeImageList", 0},
    {"VolumeButton", "VolumeButtonImageList", 1},
    {"BalanceImage", "BalanceImageList", 0},
    {"BalanceButton", "BalanceButtonImageList", 1},
    {"PosbarImage", "PosBarImageList", 0},
    {"PosBarButton", "PosBarButtonImageList", 0},
    {"StereoButton", "MonoStereoButtonImageList", 1},
    {"MonoButton", "MonoStereoButtonImageList", 3},
    {"PlayPauseStateImage", "PlayPauseStateImageList", 0},
    {"TransmissionImage", "TransmissionImageList", 0},
};

// Until the stored values are applied, band n shows frame n.
constexpr FrameShown BandTrack(std::string_view control, int n) { return {control, "EQBandsImageList", n}; }

// The pre-amp track starts on frame 0 and the bands on frames 1 to 10, so EQBandsImageList needs
// at least eleven frames for this table. The knobs all start on frame 0 of their shared list.
constexpr FrameShown kEQFrames[] = {
    {"EQCloseWindowButton", "EQTitleBarButtonsImageList", 0},
    {"EQOnButton", "EQOnButtonImageList", 0},
    {"EQAutoButton", "EQAutoButtonImageList", 0},
    {"EQTitleBarImage", "EQTitleBarImageList", 0},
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
    {"EQPreAmpImage", "EQBandsImageList", 0},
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
};

// The menu buttons use the even frames of one list, in menu order, so a button's frame is twice
// the number of buttons before it. PLMenu3Button1 follows the three buttons of menu 1 and the four
// of menu 2, which gives 2 * 7 = 14. A button added in the middle would shift every later number.
// The close button starts at frame 2 although the main-menu button is hidden, because the list
// keeps the same order as the one for the visuals window.
constexpr FrameShown kPLFrames[] = {
    {"PLTitleBarMainImage", "PLTitleBarMainImageList", 0},
    {"PLTitleBarLeftImage", "PLTitleBarRestImageList", 0},
    {"PLTitleBarHorizontalImage", "PLTitleBarRestImageList", 2},
    {"PLTitleBarRightImage", "PLTitleBarRestImageList", 4},
    {"PLCloseWindowButton", "PLTitleBarButtonsImageList", 2},
    {"PLScrollButton", "PLScrollButtonImageList", 0},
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

// Both title-bar buttons draw from one list, the main-menu button from frame 0 and the close
// button from frame 2. The three title-bar end and filler pieces likewise start two frames apart.
constexpr FrameShown kVisExFrames[] = {
    {"VisExTitleBarMainImage", "VisExTitleBarMainImageList", 0},
    {"VisExTitleBarLeftImage", "VisExTitleBarRestImageList", 0},
    {"VisExTitleBarHorizontalImage", "VisExTitleBarRestImageList", 2},
    {"VisExTitleBarRightImage", "VisExTitleBarRestImageList", 4},
    {"VisExMainMenuButton", "VisExTitleBarButtonsImageList", 0},
    {"VisExCloseWindowButton", "VisExTitleBarButtonsImageList", 2},
};

// --- whole pictures ---

constexpr std::array kDeckPictures{"MainImage"sv};
// These controls show a picture of their own and not a frame of an image list, so they have no
// entry in kEQFrames. A control belongs in one of the two tables, not in both.
constexpr std::array kEQPictures{"EQMainImage"sv, "EQDiagramPreAmpLine"sv};
// The five toggle buttons are here because each has a single picture, while the buttons inside the
// menus have frames in PLMenuButtonsImageList.
constexpr std::array kPLPictures{"PLBottomExtraImage1"sv, "PLBottomExtraImage2"sv, "PLVerticalLeftImage"sv,
                                 "PLVerticalRightImage"sv, "PLBottomLeftImage"sv, "PLBottomRightImage"sv,
                                 "PLMenu1Image"sv, "PLMenu2Image"sv, "PLMenu3Image"sv, "PLMenu4Image"sv,
                                 "PLMenu5Image"sv, "ToggleMenu1Button"sv, "ToggleMenu2Button"sv,
                                 "ToggleMenu3Button"sv, "ToggleMenu4Button"sv, "ToggleMenu5Button"sv};
// Every name here also has an entry in kVisExSizes.
constexpr std::array kVisExPictures{"VisExBottomExtraImage1"sv, "VisExBottomExtraImage2"sv,
                                    "VisExVerticalLeftImage"sv, "VisExVerticalRightImage"sv,
                                    "VisExBottomLeftImage"sv,   "VisExBottomRightImage"sv};

// The rows are matched by position: deck, equalizer, playlist, visuals, and within a row sizes,
// lists, places, frames, pictures. A row in the wrong position would give a window the control
// names of another. The arrays have static storage, so references to them hold for the whole run
// of the program.
constexpr SkinLayout kLayout{
    {kDeckSizes, kDeckLists, kDeckPlaces, kDeckFrames, kDeckPictures},
    {kEQSizes, kEQLists, kEQPlaces, kEQFrames, kEQPictures},
    {kPLSizes, kPLLists, kPLPlaces, kPLFrames, kPLPictures},
    {kVisExSizes, kVisExLists, kVisExPlaces, kVisExFrames, kVisExPictures},
};

}  // namespace

// Returns the one constant object and builds nothing, so callers can keep the reference.
const SkinLayout& WinAmpLayout() { return kLayout; }

// The spans point at the static arrays above and stay valid after the call. The visuals window
// hides nothing and gets an empty span. The return after the switch covers a value outside the
// listed windows.
std::span<const std::string_view> WinAmpHiddenControls(SkinWindowId window) {
  switch (window) {
    case SkinWindowId::Deck: return kDeckHidden;
    case SkinWindowId::Equalizer: return kEQHidden;
    case SkinWindowId::Playlist: return kPLHidden;
    case SkinWindowId::Visuals: return {};
  }
  return {};
}

// The place table takes the left edge of the volume and balance knobs from KnobPos, so these
// records must be set before the places are applied. KnobPos is assigned after each helper call,
// so the value here stands whatever the helper wrote.
void SetWinAmpSliderRecords(SkinState& skin) {
  SetDeckSliderRecord(skin.BalanceSlider, kWinAmpDeckSliderLastFrame, 0, -12, 50);
  // Centres the knob: the track starts at 177 and is 38 wide, the knob is 14 wide, and 177 + (38 -
  // 14) / 2 = 189.
  skin.BalanceSlider.KnobPos = 189;
  SetDeckSliderRecord(skin.VolumeSlider, kWinAmpDeckSliderLastFrame, 21, -12, 78);
  // The track runs from 107 to 175, so a knob 14 wide at 150 ends at 164, right of the middle.
  skin.VolumeSlider.KnobPos = 150;
  // The position track is one picture.
  SetDeckSliderRecord(skin.PosBarSlider, 0, 0, -10, 0);
  // These two states equal the frames that kDeckFrames shows for EqualizerButton and
  // PlaylistButton, 0 and 4 of the shared EQPLButtonImageList. Change them together, or the stored
  // state and the picture disagree after a load.
  skin.EQButtonState = 0;
  skin.PLButtonState = 4;
  SetEQAndScrollSliderRecords(skin);
}

// The numbers fit the diagram canvas, which is 113 wide: starting at 2 with a step of 12, the
// tenth band falls at 2 + 9 * 12 = 110. The pre-amp line is as wide as the canvas and so starts at
// 0.
void SetWinAmpEQLayoutIntegers(SkinState& skin) {
  skin.EQCurveBandSpacing = 12;
  skin.EQPreAmpLineX = 0;
  skin.EQCurveLeft = 2;
}

}  // namespace vantrel
