// Where the own skin format puts each control (left, top, width, height in
// the window or, for the frame windows, in their panels). The artwork draws
// the backgrounds around these places, and the preview puts the pieces
// there. Qt-free constants.
#pragma once

#include "skingen/SkinTable.h"

namespace vantrel::skingen::layout {

// Deck window, 300 x 130.
namespace deck {
inline constexpr PieceRect kTitleBar{0, 0, 300, 15};
inline constexpr PieceRect kMainMenu{3, 3, 9, 9};
inline constexpr PieceRect kMinimize{276, 3, 9, 9};
inline constexpr PieceRect kToggleWindow{253, 3, 9, 9};
inline constexpr PieceRect kClose{288, 3, 9, 9};
inline constexpr PieceRect kTransport[6] = {{57, 108, 30, 20},  {88, 108, 30, 20},  {119, 108, 30, 20},
                                            {150, 108, 30, 20}, {181, 108, 30, 20}, {213, 108, 30, 20}};
inline constexpr PieceRect kRepeat{0, 15, 55, 16};
inline constexpr PieceRect kShuffle{0, 31, 55, 16};
inline constexpr PieceRect kEqualizer{0, 47, 55, 16};
inline constexpr PieceRect kPlaylist{0, 63, 55, 16};
inline constexpr PieceRect kPosBar{58, 89, 184, 15};
inline constexpr PieceRect kPosKnob{58, 89, 26, 9};
inline constexpr PieceRect kBalance{244, 97, 55, 13};
inline constexpr PieceRect kBalanceKnob{266, 97, 5, 11};
inline constexpr PieceRect kVolume{265, 29, 13, 55};
inline constexpr PieceRect kVolumeKnob{266, 29, 11, 5};
inline constexpr PieceRect kMono{57, 56, 32, 13};
inline constexpr PieceRect kStereo{92, 56, 32, 13};
inline constexpr PieceRect kCurrentTime{138, 43, 48, 13};
inline constexpr PieceRect kTotalTime{201, 43, 48, 13};
inline constexpr PieceRect kTransmission{63, 45, 3, 9};
inline constexpr PieceRect kPlayState{65, 45, 9, 9};
inline constexpr PieceRect kKbps{126, 56, 24, 13};
inline constexpr PieceRect kKhz{191, 56, 40, 13};
inline constexpr PieceRect kLights[3] = {{58, 72, 60, 16}, {120, 72, 60, 16}, {182, 72, 60, 16}};
inline constexpr PieceRect kArtist{57, 17, 192, 13};
inline constexpr PieceRect kTitle{57, 30, 192, 13};
inline constexpr PieceRect kStatus{81, 43, 56, 13};
// Slider geometry: knob offsets across the track and the track frame count.
inline constexpr int kSliderLastFrame = 25;
inline constexpr int kVolumeKnobOffset = 1;     // right of the track's left edge
inline constexpr int kHorizontalKnobOffset = -12;  // from the track's bottom edge
}  // namespace deck

// Equalizer window, 300 x 130.
namespace eq {
inline constexpr PieceRect kTitleBar{0, 0, 300, 15};
inline constexpr PieceRect kMainMenu{3, 3, 9, 9};
inline constexpr PieceRect kClose{288, 3, 9, 9};
inline constexpr PieceRect kToggleWindow{254, 3, 9, 9};
inline constexpr PieceRect kDiagram{75, 16, 156, 37};
inline constexpr PieceRect kOn{259, 30, 25, 12};
inline constexpr PieceRect kAuto{21, 22, 33, 12};
inline constexpr PieceRect kPresets{15, 38, 44, 12};
inline constexpr PieceRect kPreAmp{265, 58, 13, 65};
inline constexpr PieceRect kVolLevel{21, 57, 30, 65};
inline constexpr int kBandLeft = 66;  // band n (1..10) at kBandLeft + kBandStep * (n - 1)
inline constexpr int kBandStep = 18;
inline constexpr int kTrackTop = 58;
inline constexpr PieceRect Band(int n) { return {kBandLeft + kBandStep * (n - 1), kTrackTop, 13, 65}; }
inline constexpr int kKnobSize = 11;
inline constexpr int kLastFrame = 27;
inline constexpr int kMeterRightX = 17;  // the right meter frame within the meter area
}  // namespace eq

// Playlist window: panel thicknesses and the places of controls relative to
// the panel or picture they follow.
namespace pl {
inline constexpr int kTop = 20;
inline constexpr int kBottom = 38;
inline constexpr int kLeft = 25;
inline constexpr int kRight = 25;
inline constexpr int kListLeft = 12;  // the list area starts inside the left panel
inline constexpr int kListWidthLess = 32;
inline constexpr int kMainMenuX = 3;  // from the left title piece
inline constexpr int kCloseX = 13;    // from the right title piece
inline constexpr int kToggleWindowX = 4;
inline constexpr int kButtonY = 3;
inline constexpr int kScrollX = 10;   // the scroll track within the right panel
inline constexpr int kScrollWidth = 8;
inline constexpr int kMenuToggleX[4] = {1, 33, 65, 97};
inline constexpr int kMenuToggleY = 8;
inline constexpr int kMenu5ToggleX = 121;  // from the right bottom piece
inline constexpr PieceRect kTextWindow{0, 11, 120, 13};  // from the right bottom piece
inline constexpr int kMinWidth = 300;
inline constexpr int kMinHeight = 130;
}  // namespace pl

// External visuals window.
namespace vis {
inline constexpr int kTop = 15;
inline constexpr int kBottom = 25;
inline constexpr int kSide = 15;
inline constexpr int kMainMenuX = 3;
inline constexpr int kCloseX = 3;  // from the right title piece
inline constexpr int kButtonY = 3;
inline constexpr PieceRect kTextWindow{0, 6, 150, 13};  // from the right bottom piece
inline constexpr int kGrip = 13;                        // the grip is the last 13 x 13 pixels
}  // namespace vis

// The Winamp 2.x format's places (its windows are 275 x 116; the frame
// windows' places are relative to the piece they follow).
namespace winamp {
inline constexpr PieceRect kTitleBar{0, 0, 274, 14};
inline constexpr int kTitleButtonX[4] = {6, 244, 254, 264};  // main menu, minimize, toggle window, close
inline constexpr int kTitleButtonY = 3;
inline constexpr PieceRect kTransport[5] = {
    {16, 88, 23, 18}, {39, 88, 23, 18}, {62, 88, 23, 18}, {85, 88, 23, 18}, {108, 88, 23, 18}};
inline constexpr PieceRect kEject{137, 90, 20, 16};
inline constexpr PieceRect kShuffle{164, 90, 47, 15};
inline constexpr PieceRect kRepeat{210, 90, 28, 15};
inline constexpr PieceRect kEqualizer{219, 58, 23, 12};
inline constexpr PieceRect kPlaylist{242, 58, 23, 12};
inline constexpr PieceRect kPosBar{16, 72, 248, 10};
inline constexpr int kPosKnobWidth = 29;
inline constexpr PieceRect kVolume{107, 57, 68, 13};
inline constexpr PieceRect kBalance{177, 57, 38, 13};
inline constexpr int kKnobWidth = 14;  // volume and balance knobs, 14 x 11
inline constexpr int kKnobHeight = 11;
inline constexpr PieceRect kMono{212, 41, 27, 12};
inline constexpr PieceRect kStereo{240, 41, 29, 12};
inline constexpr PieceRect kVis{24, 43, 76, 16};
inline constexpr PieceRect kTime{36, 26, 75, 13};
inline constexpr PieceRect kTransmission{24, 28, 3, 9};
inline constexpr PieceRect kPlayState{26, 28, 9, 9};
inline constexpr PieceRect kKbps{111, 43, 15, 6};
inline constexpr PieceRect kKhz{156, 43, 10, 6};
inline constexpr PieceRect kSongTitle{111, 27, 155, 6};
inline constexpr PieceRect kStatus{25, 44, 76, 16};
// The time digits: the sign at kTime.x, then digits at these offsets; the
// colon is the gap between the second and the third digit.
inline constexpr int kDigitX[4] = {12, 24, 42, 54};
inline constexpr int kColonX = 33;
inline constexpr int kSliderLastFrame = 27;

namespace eq {
inline constexpr PieceRect kTitleBar{0, 0, 275, 14};
inline constexpr int kCloseX = 264;
inline constexpr PieceRect kDiagram{86, 17, 113, 19};
inline constexpr PieceRect kOn{14, 18, 25, 12};
inline constexpr PieceRect kAuto{39, 18, 33, 12};
inline constexpr PieceRect kPresets{217, 18, 44, 12};
inline constexpr PieceRect kPreAmp{21, 38, 14, 63};
inline constexpr PieceRect Band(int n) { return {78 + 18 * (n - 1), 38, 14, 63}; }
inline constexpr int kKnobSize = 11;
inline constexpr int kCurveLeft = 2;  // band i's point at kCurveLeft + kCurveSpacing * i
inline constexpr int kCurveSpacing = 12;
}  // namespace eq

// Playlist and visuals window frames.
namespace frame {
inline constexpr int kTop = 20;
inline constexpr int kBottom = 38;
inline constexpr int kPLSide = 25;
inline constexpr int kListLeft = 12;    // the playlist's list starts inside the left panel
inline constexpr int kListIntoRight = 5;  // and ends 5 pixels into the right one
inline constexpr int kScrollX = 10;
inline constexpr int kScrollWidth = 8;
inline constexpr int kCloseX = 14;      // from the right title piece
inline constexpr int kMainMenuX = 6;    // from the left title piece (visuals window)
inline constexpr int kButtonY = 3;
inline constexpr int kMenuToggleX[4] = {14, 43, 72, 101};  // on the left bottom piece
inline constexpr int kMenu5ToggleX = 106;                  // on the right one
inline constexpr int kMenuToggleY = 8;
inline constexpr PieceRect kPLTextWindow{6, 11, 80, 6};     // on the right bottom piece
inline constexpr PieceRect kVisTextWindow{5, 16, 80, 6};
inline constexpr int kVisLeft = 11;
inline constexpr int kVisRight = 8;
inline constexpr int kPLGrip = 22;   // the playlist grip's corner zone
inline constexpr int kVisGrip = 13;
}  // namespace frame
}  // namespace winamp

}  // namespace vantrel::skingen::layout
