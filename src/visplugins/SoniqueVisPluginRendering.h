// TSoniqueVisPluginRenderingForm: the external visuals window. It owns the
// visualisation plug-in host: showing the window starts the plug-in, hiding
// it stops it, and each frame the plug-in draws lands on PaintBox1's canvas.
// Main thread only (the host's render thread reaches it only through queued
// calls, which the host cancels before it stops).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/skinkit/SkinWindow.h"

namespace vantrel {

struct PlayerContext;
class ImageControl;
class PaintBox;
class SoniqueVisPluginHost;

class TSoniqueVisPluginRenderingForm : public SkinWindow {
  Q_OBJECT
 public:
  // Design size, before a skin or the settings set it.
  static constexpr int kDesignWidth = 300;
  static constexpr int kDesignHeight = 130;
  // Edges around the drawing area: title bar, sides, bottom.
  static constexpr int kTopEdge = 15;
  static constexpr int kSideEdge = 15;
  static constexpr int kBottomEdge = 25;

  explicit TSoniqueVisPluginRenderingForm(PlayerContext& context);
  ~TSoniqueVisPluginRenderingForm() override;

  void HideAllVisExDebuggingControls();
  void CheckIfVisExFormIsSnappedToOtherForm();

  // What the window's destruction hands over at shut-down, run before any
  // window is deleted: the plug-in is stopped, then position, size and
  // plug-in path go into the deck's fields.
  void HandOverSettings();

  // The frame's tile counts from the canvases' sizes, and the frame tiled
  // onto the four edge canvases from the holder images.
  void CalcVisExTileCounts();
  void DrawVisExFrame();

  SoniqueVisPluginHost& Host() { return *host_; }
  const SoniqueVisPluginHost& Host() const { return *host_; }
  const std::string& VisExPluginName() const { return VisExPluginName_; }

  std::uint8_t SnapID = 3;  // soSnappedToVisEx
  std::uint8_t SnappedTo = 4;    // the window this one is docked to (soSnappedToNoneObject: none)
  std::uint8_t SnappedSide = 4;  // and on which side (soSnappedNoWhere: none)
  // Minimum window size, set by the skin loaders.
  std::int32_t VisExMinWidth = kDesignWidth;
  std::int32_t VisExMinHeight = kDesignHeight;
  std::int32_t VisExTitleTiles = 0;
  std::int32_t VisExSideTiles = 0;
  // The plug-in's drawing area.
  PaintBox* PaintBox1 = nullptr;
  // The edges the frame is tiled onto.
  PaintBox* VisExTopCanvas = nullptr;
  PaintBox* VisExLeftCanvas = nullptr;
  PaintBox* VisExRightCanvas = nullptr;
  PaintBox* VisExBottomCanvas = nullptr;
  // Sources of the frame's tiles, only copied onto the canvases.
  ImageControl* VisExTitleBarMainImage = nullptr;
  ImageControl* VisExTitleBarHorizontalImage = nullptr;
  ImageControl* VisExBottomExtraImage1 = nullptr;
  ImageControl* VisExBottomExtraImage2 = nullptr;
  ImageControl* VisExVerticalLeftImage = nullptr;
  ImageControl* VisExVerticalRightImage = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void VisExSaveControlsPositions();
  void DrawVisFrame();
  // Frames may come at the host's idle rate: nothing is playing, or the window is minimised.
  bool VisFramesMayIdle() const;
  void PlacePaintBox();
  void ShowPluginName();
  // The equalizer's, the playlist's and this window's docking checks, in this order.
  void CheckAllDocking();

  PlayerContext& context_;
  std::string VisExPluginName_;
  std::unique_ptr<SoniqueVisPluginHost> host_;
};

}  // namespace vantrel
