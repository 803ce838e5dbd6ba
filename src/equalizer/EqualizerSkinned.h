// TEqualizerFormSkinned: the equalizer window, as it stands at start-up:
// its display timer (off until start-up enables it), the hidden preamp-line
// picture, and the hooks start-up and shut-down call. Main thread only.
#pragma once

#include <QTimer>
#include <cstdint>

#include "platform/skinkit/SkinWindow.h"

namespace vantrel {

struct PlayerContext;
class ImageControl;

class TEqualizerFormSkinned : public SkinWindow {
  Q_OBJECT
 public:
  // Design size, before a skin sets it.
  static constexpr int kDesignWidth = 300;
  static constexpr int kDesignHeight = 130;

  explicit TEqualizerFormSkinned(PlayerContext& context);
  ~TEqualizerFormSkinned() override;

  void ResetEQBands();
  void HideAllEqualizerFormSkinnedDebuggingControls();
  void CheckIfEQFormIsSnappedToOtherForm();

  // What the window's destruction hands over at shut-down, run before any
  // window is deleted: its part of the settings into the deck's fields.
  void HandOverSettings();

  std::uint8_t SnapID = 1;  // soSnappedToEQ
  std::uint8_t SnappedTo = 4;    // the window this one is docked to (soSnappedToNoneObject: none)
  std::uint8_t SnappedSide = 4;  // and on which side (soSnappedNoWhere: none)
  ImageControl* EQDiagramPreAmpLine = nullptr;  // drawing source of the curve's preamp line
  QTimer Timer1;                                // display timer, 20 ms

 private:
  void Timer1Timer();
  void EQSaveControlsPositions();

  PlayerContext& context_;
};

}  // namespace vantrel
