// TSoniqueVisPluginRenderingForm: the external visuals window, as it stands
// at start-up: its hidden tiling sources and the hooks start-up and
// shut-down call. Main thread only.
#pragma once

#include <cstdint>

#include "platform/skinkit/SkinWindow.h"

namespace vantrel {

struct PlayerContext;
class ImageControl;

class TSoniqueVisPluginRenderingForm : public SkinWindow {
  Q_OBJECT
 public:
  // Design size, before a skin or the settings set it.
  static constexpr int kDesignWidth = 300;
  static constexpr int kDesignHeight = 130;

  explicit TSoniqueVisPluginRenderingForm(PlayerContext& context);
  ~TSoniqueVisPluginRenderingForm() override;

  void HideAllVisExDebuggingControls();
  void CheckIfVisExFormIsSnappedToOtherForm();

  // What the window's destruction hands over at shut-down, run before any
  // window is deleted: position, size and plug-in path into the deck's fields.
  void HandOverSettings();

  std::uint8_t SnapID = 3;  // soSnappedToVisEx
  std::uint8_t SnappedTo = 4;    // the window this one is docked to (soSnappedToNoneObject: none)
  std::uint8_t SnappedSide = 4;  // and on which side (soSnappedNoWhere: none)
  // Sources of the frame's tiles, only copied onto the canvases.
  ImageControl* VisExTitleBarMainImage = nullptr;
  ImageControl* VisExTitleBarHorizontalImage = nullptr;
  ImageControl* VisExBottomExtraImage1 = nullptr;
  ImageControl* VisExBottomExtraImage2 = nullptr;

 private:
  void VisExSaveControlsPositions();

  PlayerContext& context_;
};

}  // namespace vantrel
