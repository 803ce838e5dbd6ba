// The deck's components as its form declares them: the image controls and
// paint boxes the skin loaders size, place and picture, and the image lists
// they fill. Names are the components' own (objectName too), so the loaders
// reach each one by name. CreateDeckComponents makes them on the deck with
// the own format's design places and the hints the deck shows as tooltips;
// the deck wires their mouse handlers (DeckControls.cpp, DeckDisplays.cpp).
// Main thread only.
#pragma once

#include "common/ToggleStates.h"
#include "platform/skinkit/MouseAdapter.h"
#include "platform/skinkit/ImageList.h"

class QWidget;

namespace vantrel {

class ImageControl;
class PaintBox;

struct DeckComponents {
  // In the order they stack, later ones on top.
  ImageControl* MainImage = nullptr;
  ImageControl* TitleBarImage = nullptr;
  ImageControl* MainMenuButton = nullptr;
  ImageControl* MinimizeWindowButton = nullptr;
  ImageControl* ToggleWindowButton = nullptr;
  ImageControl* CloseWindowButton = nullptr;
  ImageControl* BackwardButton = nullptr;
  ImageControl* PlayButton = nullptr;
  ImageControl* PauseButton = nullptr;
  ImageControl* StopButton = nullptr;
  ImageControl* ForwardButton = nullptr;
  ImageControl* EjectButton = nullptr;
  ImageControl* RepeatButton = nullptr;
  ImageControl* ShuffleButton = nullptr;
  ImageControl* EqualizerButton = nullptr;
  ImageControl* PlaylistButton = nullptr;
  ImageControl* PosbarImage = nullptr;
  ImageControl* PosBarButton = nullptr;
  ImageControl* BalanceImage = nullptr;
  ImageControl* BalanceButton = nullptr;
  ImageControl* VolumeImage = nullptr;
  ImageControl* VolumeButton = nullptr;
  ImageControl* MonoButton = nullptr;
  ImageControl* StereoButton = nullptr;
  PaintBox* VisualizationDrawingCanvas = nullptr;
  PaintBox* SongCurrectPlayingTimeWindow = nullptr;
  PaintBox* SongTotalTimeWindow = nullptr;
  ImageControl* TransmissionImage = nullptr;
  ImageControl* PlayPauseStateImage = nullptr;
  PaintBox* KbpsTextWindow = nullptr;
  PaintBox* KhzTextWindow = nullptr;
  ImageControl* MP3Button = nullptr;
  ImageControl* MODButton = nullptr;
  ImageControl* CDButton = nullptr;
  PaintBox* SongArtistWindow = nullptr;
  PaintBox* SongTitleWindow = nullptr;
  PaintBox* PlayerStatusWindow = nullptr;
  PaintBox* SongFileNameTextWindow = nullptr;  // no loader places it: it keeps no size and shows nothing

  ImageList PlayerMainButtonsImageList;  // transport buttons: up / pressed pairs
  ImageList TitleBarImageList;           // 0 active, 1 inactive
  ImageList TitleBarButtonsImageList;    // main menu, minimise, close: up / pressed pairs
  ImageList BalanceImageList;            // balance track
  ImageList BalanceButtonImageList;      // balance knob: 0 held, 1 released
  ImageList VolumeImageList;             // volume track
  ImageList VolumeButtonImageList;       // volume knob: 0 held, 1 released
  ImageList PosBarImageList;             // position track
  ImageList PosBarButtonImageList;       // position knob: 0 released, 1 held
  ImageList EQPLButtonImageList;         // equalizer toggle 0..3, playlist toggle 4..7
  ImageList RepeatButtonImageList;
  ImageList ShuffleButtonImageList;
  ImageList MonoStereoButtonImageList;   // 0/1 stereo lit/unlit, 2/3 mono lit/unlit
  ImageList PlayPauseStateImageList;     // 0 playing, 1 paused, 2 stopped
  ImageList TransmissionImageList;
  ImageList NumbersImageList;            // time digits
  ImageList FontSmallImageList;          // the skin's small bitmap font (empty before a skin is loaded)
  ImageList MP3MODCDImageList;           // MP3 0/2, MOD 4/6, CD 8/10 off/on

  // The four toggles' presses in progress.
  TogglePress RepeatButtonPress, ShuffleButtonPress, EqualizerButtonPress, PlaylistButtonPress;
};

// Makes every component as a child of deck.
void CreateDeckComponents(QWidget& deck, DeckComponents& c);

}  // namespace vantrel
