// TSoniqueVisPluginRenderingForm: the external visuals window. A borderless
// window the skin draws entirely: a title bar of tiled pieces with the
// main-menu and close buttons, tiled sides, a bottom bar with the plug-in's
// name in the skin font and the size grip, and the plug-in's drawing area
// (PaintBox1) in the middle. It owns the visualisation plug-in host:
// showing the window starts the plug-in, hiding it stops it (a spontaneous
// hide or show, as minimising gives, does neither), and each frame the
// plug-in draws lands on PaintBox1's canvas. The skin loaders fill the
// pictures, image lists, sizes and positions of the components named here.
//
// The window's behaviour is split by concern: creation, the plug-in, show,
// hide, activation, buttons and settings here (SoniqueVisPluginRendering.cpp);
// the components, the frame tiling, the grip, the title-bar drag and the
// docking in SoniqueVisPluginFrame.cpp. The arithmetic lives apart from the
// widgets (common/FrameTiling, VisExFrameLayout).
//
// Main thread only (the host's render thread reaches it only through queued
// calls, which the host cancels before it stops).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/skinkit/ImageList.h"
#include "platform/skinkit/MouseAdapter.h"
#include "platform/skinkit/PulseTimer.h"
#include "platform/skinkit/SkinWindow.h"

namespace vantrel {

struct PlayerContext;
class ImageControl;
class PaintBox;
class Panel;
class SoniqueVisPluginHost;

class TSoniqueVisPluginRenderingForm : public SkinWindow {
  Q_OBJECT
 public:
  // Design size, before a skin or the settings set it.
  static constexpr int kDesignWidth = 300;
  static constexpr int kDesignHeight = 130;
  // Design edges around the drawing area: title bar, sides, bottom.
  static constexpr int kTopEdge = 15;
  static constexpr int kSideEdge = 15;
  static constexpr int kBottomEdge = 25;
  // Cells of the plug-in's name in the text window.
  static constexpr int kTextWindowCells = 18;

  explicit TSoniqueVisPluginRenderingForm(PlayerContext& context);
  ~TSoniqueVisPluginRenderingForm() override;

  // --- Start-up and shut-down (SoniqueVisPluginRendering.cpp) ---
  void HideAllVisExDebuggingControls();
  // The window's destruction, run before any window is deleted: the
  // plug-in is stopped, then the persisted state goes to the deck.
  void HandOverSettings();
  // The window's own position and size and the plug-in's path into the
  // deck's saved fields.
  void VisExSaveControlsPositions();

  // --- Frame (SoniqueVisPluginFrame.cpp) ---
  // The frame's tile counts from the canvases' sizes, and the frame tiled
  // onto the four edge canvases from the holder images; the close button
  // and the text window follow the right-hand pieces.
  void CalcVisExTileCounts();
  void DrawVisExFrame();
  // The plug-in's name in the skin font on VisExTextWindow.
  void DrawVisExText();
  // Panel1 and the window take width x height (their position stays), the
  // grip goes to the bottom-right corner, and the frame is tiled again.
  void SetVisExSize(std::int32_t width, std::int32_t height);
  // Applying the saved sizes: Panel1's size brought to whole border tiles
  // between the corner pieces and raised to the skin's minimum.
  void ApplyVisExSavedSize();
  void CheckIfVisExFormIsSnappedToOtherForm();

  // An image list of the window by its component name, for the skin
  // loaders; nullptr for other names.
  ImageList* ImageListNamed(std::string_view name);

  SoniqueVisPluginHost& Host() { return *host_; }
  const SoniqueVisPluginHost& Host() const { return *host_; }
  const std::string& VisExPluginName() const { return VisExPluginName_; }

  // --- Fields ---
  std::uint8_t SnapID = 3;       // soSnappedToVisEx
  std::uint8_t SnappedTo = 4;    // the window this one is docked to (soSnappedToNoneObject: none)
  std::uint8_t SnappedSide = 4;  // and on which side (soSnappedNoWhere: none)
  // Minimum window size, set by the skin loaders.
  std::int32_t VisExMinWidth = kDesignWidth;
  std::int32_t VisExMinHeight = kDesignHeight;
  std::int32_t VisExTitleTiles = 0;
  std::int32_t VisExSideTiles = 0;
  std::uint8_t VisExResizing = 0;  // the grip is being dragged

  // --- Components ---
  Panel* Panel1 = nullptr;
  Panel* VisExTopPanel = nullptr;
  ImageControl* VisExTitleBarLeftImage = nullptr;
  ImageControl* VisExTitleBarRightImage = nullptr;
  PaintBox* VisExTopCanvas = nullptr;
  ImageControl* VisExMainMenuButton = nullptr;
  ImageControl* VisExCloseWindowButton = nullptr;
  Panel* VisExLeftPanel = nullptr;
  ImageControl* VisExVerticalLeftImage = nullptr;
  PaintBox* VisExLeftCanvas = nullptr;
  Panel* VisExRightPanel = nullptr;
  ImageControl* VisExVerticalRightImage = nullptr;
  PaintBox* VisExRightCanvas = nullptr;
  Panel* VisExBottomPanel = nullptr;
  ImageControl* VisExBottomLeftImage = nullptr;
  ImageControl* VisExBottomRightImage = nullptr;
  PaintBox* VisExBottomCanvas = nullptr;
  PaintBox* VisExTextWindow = nullptr;
  // The plug-in's drawing area.
  PaintBox* PaintBox1 = nullptr;
  // Tiling sources outside Panel1: only copied onto the frame's canvases.
  ImageControl* VisExTitleBarMainImage = nullptr;
  ImageControl* VisExTitleBarHorizontalImage = nullptr;
  ImageControl* VisExBottomExtraImage1 = nullptr;
  ImageControl* VisExBottomExtraImage2 = nullptr;

  ImageList VisExTitleBarMainImageList{100, 15};    // 0 active, 1 inactive
  ImageList VisExTitleBarRestImageList{15, 15};     // 0/1 left piece, 2/3 fill, 4/5 right piece
  ImageList VisExTitleBarButtonsImageList{9, 9};    // 0/1 main menu up/down, 2/3 close up/down

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Creation (SoniqueVisPluginFrame.cpp, SoniqueVisPluginRendering.cpp).
  void CreateComponents();
  void ConnectFrameHandlers();
  void ConnectButtonHandlers();

  // Handlers (SoniqueVisPluginRendering.cpp).
  void FormShow();
  void FormHide();
  void FormActivate();
  void FormDeactivate();
  void ShowTitleBarFrames(bool active);
  void VisExMainMenuButtonClick();
  void VisExCloseWindowButtonClick();
  void ShowPluginName();
  void DrawVisFrame();
  // Frames may come at the host's idle rate: nothing is playing, or the window is minimised.
  bool VisFramesMayIdle() const;
  // Each tick of VisFramePickupTimer: paints the frame the render thread handed over since the last one, then
  // follows the pace (the frame rate's or the idle rate's interval).
  void VisFramePickupTimerTimer();
  void FollowVisFramePace();

  // Frame handlers (SoniqueVisPluginFrame.cpp).
  void TitleBarMouseDown(MouseButton button, int x, int y);
  void TitleBarMouseMove(ShiftState shift, int x, int y);
  void TitleBarMouseUp();
  void GripMouseDown(MouseButton button, int x, int y);
  void GripMouseMove(ShiftState shift, int x, int y);
  void GripMouseUp();
  void PlaceGrip();
  // Lays out the panels at once (a hidden window gets its resize events
  // only when shown), gives the plug-in the drawing area's size and tiles
  // the frame again.
  void ApplyLayout();
  // The equalizer's, the playlist's and this window's docking checks, in this order.
  void CheckAllDocking();

  PlayerContext& context_;
  std::string VisExPluginName_;
  // The render thread's hand-off waits here (the host hands over one frame at a time) for the next tick of
  // VisFramePickupTimer, which runs on the display pulse with the equalizer's display timer: a frame then
  // costs the program no wake-up of its own. The mutex guards the slot, which the render thread fills.
  std::mutex frameHandOffMutex_;
  std::function<void()> frameHandOff_;
  PulseTimer VisFramePickupTimer;
  std::unique_ptr<SoniqueVisPluginHost> host_;
  int gripCursor_ = 0;      // the cursor number the grip shows now
  bool layingOut_ = false;  // ApplyLayout is running: its own resizes do not start it again
};

}  // namespace vantrel
