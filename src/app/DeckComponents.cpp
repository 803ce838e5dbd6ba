/*
 * Builds the deck's widgets in one pass: each is made as a named child of the deck, given a fixed
 * rectangle and sometimes a tooltip, and its pointer is stored in the caller's struct. The order
 * of the calls is part of the layout, since a later sibling lies over an earlier one and gets the
 * mouse first where they overlap. The image lists in the struct are left alone here, so the
 * controls have no skin pictures from this step.
 */
#include "app/DeckComponents.h"

#include <QString>

#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"

namespace vantrel {
namespace {

// The own skin format's places; a skin load sets them again.
struct Place {
  // Pixels in the deck's own coordinates, in the order setGeometry takes them: {276, 3, 9, 9}
  // covers x 276 to 284 and y 3 to 11.
  int left, top, width, height;
};

// The deck owns the new control as its parent, so callers keep the pointer but must not delete it.
// A null hint leaves the control without a tooltip.
template <typename Control>
Control* Make(QWidget& deck, const char* name, Place place, const char* hint = nullptr) {
  auto* control = new Control(&deck, name);
  control->setGeometry(place.left, place.top, place.width, place.height);
  if (hint != nullptr) control->setToolTip(QString::fromUtf8(hint));
  return control;
}

ImageControl* Image(QWidget& deck, const char* name, Place place, const char* hint = nullptr) {
  return Make<ImageControl>(deck, name, place, hint);
}

PaintBox* Box(QWidget& deck, const char* name, Place place, const char* hint = nullptr) {
  return Make<PaintBox>(deck, name, place, hint);
}

}  // namespace

// Call once per deck: a second call would overwrite the pointers while the first set stayed on the
// deck as its children.
void CreateDeckComponents(QWidget& deck, DeckComponents& c) {
  // The background comes first because it spans the whole 300 by 130 area and would cover the
  // buttons if made later.
  c.MainImage = Image(deck, "MainImage", {0, 0, 300, 130});
  // Made before the four buttons inside its strip, or it would take their presses as title-bar
  // drags.
  c.TitleBarImage = Image(deck, "TitleBarImage", {0, 0, 300, 15}, "Vantrel Audio Player Title Bar");
  c.MainMenuButton = Image(deck, "MainMenuButton", {3, 3, 9, 9}, "Main Menu");
  c.MinimizeWindowButton = Image(deck, "MinimizeWindowButton", {276, 3, 9, 9}, "Minimize");
  c.ToggleWindowButton =
      Image(deck, "ToggleWindowButton", {253, 3, 9, 9}, "Toggle Deck Window (Not Yet Supported)");
  c.CloseWindowButton = Image(deck, "CloseWindowButton", {288, 3, 9, 9}, "Close");

  c.BackwardButton = Image(deck, "BackwardButton", {57, 108, 30, 20}, "Play Previous Song");
  c.PlayButton = Image(deck, "PlayButton", {88, 108, 30, 20}, "Play Current Song");
  c.PauseButton = Image(deck, "PauseButton", {119, 108, 30, 20}, "Pause Song");
  c.StopButton = Image(deck, "StopButton", {150, 108, 30, 20}, "Stop Player");
  c.ForwardButton = Image(deck, "ForwardButton", {181, 108, 30, 20}, "Play Next Song");
  c.EjectButton = Image(deck, "EjectButton", {213, 108, 30, 20}, "Open New Song");

  c.RepeatButton = Image(deck, "RepeatButton", {0, 15, 55, 16}, "Toggle Repeat Mode");
  c.ShuffleButton = Image(deck, "ShuffleButton", {0, 31, 55, 16}, "Toggle Shuffle Mode");
  c.EqualizerButton = Image(deck, "EqualizerButton", {0, 47, 55, 16}, "Toggle Equalizer");
  c.PlaylistButton = Image(deck, "PlaylistButton", {0, 63, 55, 16}, "Toggle PlayList Editor");

  // Each knob after its track, so it lies on top.
  c.PosbarImage = Image(deck, "PosbarImage", {58, 89, 184, 15}, "Song Position");
  c.PosBarButton = Image(deck, "PosBarButton", {58, 89, 26, 9}, "Song Position Slider");
  c.BalanceImage = Image(deck, "BalanceImage", {244, 97, 55, 13}, "Balance Level");
  c.BalanceButton = Image(deck, "BalanceButton", {266, 97, 5, 11}, "Balance Slider");
  // Upright track: the 11 by 5 knob sits one pixel in from its left edge (266 against 265) and
  // starts at the top.
  c.VolumeImage = Image(deck, "VolumeImage", {265, 29, 13, 55}, "Volume Level");
  c.VolumeButton = Image(deck, "VolumeButton", {266, 29, 11, 5}, "Volume Slider");

  c.MonoButton = Image(deck, "MonoButton", {57, 56, 32, 13});
  c.StereoButton = Image(deck, "StereoButton", {92, 56, 32, 13});
  c.VisualizationDrawingCanvas = Box(deck, "VisualizationDrawingCanvas", {24, 243, 76, 16});
  c.SongCurrectPlayingTimeWindow = Box(deck, "SongCurrectPlayingTimeWindow", {138, 43, 48, 13}, "Playing Time");
  c.SongTotalTimeWindow = Box(deck, "SongTotalTimeWindow", {201, 43, 48, 13}, "Total Time");
  // Ends at x 65, the first column of the next image, which therefore covers that column.
  c.TransmissionImage = Image(deck, "TransmissionImage", {63, 45, 3, 9});
  c.PlayPauseStateImage = Image(deck, "PlayPauseStateImage", {65, 45, 9, 9});
  c.KbpsTextWindow = Box(deck, "KbpsTextWindow", {126, 56, 24, 13}, "Song Kbps");
  c.KhzTextWindow = Box(deck, "KhzTextWindow", {191, 56, 40, 13}, "Output Sampling Rate");
  c.MP3Button = Image(deck, "MP3Button", {58, 72, 60, 16});
  c.MODButton = Image(deck, "MODButton", {120, 72, 60, 16});
  c.CDButton = Image(deck, "CDButton", {182, 72, 60, 16});
  // Also borrowed for the volume and balance read-out while one of those knobs is held.
  c.SongArtistWindow = Box(deck, "SongArtistWindow", {57, 17, 192, 13}, "Song Artist");
  c.SongTitleWindow = Box(deck, "SongTitleWindow", {57, 30, 192, 13}, "Song Title");
  // Over the visualisation canvas where a Winamp layout puts both in one place.
  c.PlayerStatusWindow = Box(deck, "PlayerStatusWindow", {81, 43, 56, 13}, "Vantrel Audio Player Status");
  c.SongFileNameTextWindow = Box(deck, "SongFileNameTextWindow", {0, 0, 0, 0}, "Song Filename");
}

}  // namespace vantrel
