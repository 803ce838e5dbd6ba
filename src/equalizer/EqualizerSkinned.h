// TEqualizerFormSkinned: the equalizer window. A preamp and ten band
// sliders (0..100, 50 flat) whose releases hand the values to the audio
// front end and recompute the filter, an On toggle that switches the
// equalizer DSP, an Auto toggle that keeps a flag, the presets, close,
// main-menu and window-toggle buttons, a title bar by which the window is
// dragged and docked, and the display (diagram and level meter) with its
// 20 ms timer. While a knob is held, the deck's artist window shows the
// slider's read-out. The skin loaders size, place and picture the
// components and fill the image lists; the constructor gives them the
// own-format design places. Main thread only.
#pragma once

#include <QTimer>
#include <array>
#include <cstdint>
#include <string>

#include "common/SliderRecord.h"
#include "common/ToggleStates.h"
#include "equalizer/EqualizerDisplay.h"
#include "platform/skinkit/ImageList.h"
#include "platform/skinkit/PulseTimer.h"
#include "platform/skinkit/SkinWindow.h"

namespace vantrel {

struct PlayerContext;
class ImageControl;
class PaintBox;

class TEqualizerFormSkinned : public SkinWindow {
  Q_OBJECT
 public:
  // Design size, before a skin sets it.
  static constexpr int kDesignWidth = 300;
  static constexpr int kDesignHeight = 130;
  static constexpr int kBands = 10;

  explicit TEqualizerFormSkinned(PlayerContext& context);
  ~TEqualizerFormSkinned() override;

  // --- Operations other windows call ---
  // EQPreAmpValue and EQBandValues := the eleven slider values.
  void CopyEQSliderValuesToAudioAPI();
  // A knob's release: knob up, the deck's scrolling texts released, the values handed over, APIApplyEQ.
  void UpdateEqualizerControl(ImageControl& knob, const ImageList& knobList);
  // Docks this window to the visuals window, the playlist or the deck (the deck wins) and records where.
  void CheckIfEQFormIsSnappedToOtherForm();
  // Every slider to the middle of its track (value 50), the audio API untouched.
  void ResetEQBands();
  void HideAllEqualizerFormSkinnedDebuggingControls();
  // This window's part of the settings into the deck's saved fields, and back.
  void EQSaveControlsPositions();
  void EQLoadControlsPositions();
  // The diagram of the current mode (scope, bars, spectrum, text or curve).
  void DrawEQDiagramImage();
  // The diagram's click: the next display mode, the plug-in started on mode 3
  // and stopped on every other (also the visuals window's close button).
  void EQDiagramImageCanvasClick();

  // What the window's destruction hands over at shut-down, run before any
  // window is deleted: its part of the settings into the deck's fields.
  void HandOverSettings();

  // --- Docking ---
  std::uint8_t SnapID = 1;       // soSnappedToEQ
  std::uint8_t SnappedTo = 4;    // soSnappedToNoneObject
  std::uint8_t SnappedSide = 4;  // soSnappedNoWhere

  // --- Components, in the order they stack (later ones on top) ---
  ImageControl* EQMainImage = nullptr;
  ImageControl* EQTitleBarImage = nullptr;
  ImageControl* EQMainMenuButton = nullptr;
  ImageControl* EQToggleWindowButton = nullptr;
  ImageControl* EQCloseWindowButton = nullptr;
  PaintBox* EQDiagramImageCanvas = nullptr;
  ImageControl* EQDiagramPreAmpLine = nullptr;  // drawing source of the curve's preamp line; hidden at start-up
  ImageControl* EQOnButton = nullptr;
  ImageControl* EQAutoButton = nullptr;
  ImageControl* EQPresetsButton = nullptr;
  ImageControl* EQPreAmpImage = nullptr;
  ImageControl* EQPreAmpButton = nullptr;
  std::array<ImageControl*, kBands> EQBandImage{};   // EQBandImage1 .. EQBandImage10
  std::array<ImageControl*, kBands> EQBandButton{};  // EQBandButton1 .. EQBandButton10
  PaintBox* EQVolLevelCanvas = nullptr;
  // Display timer, 20 ms. While its pictures cannot change (nothing plays and
  // the last tick drew nothing new, or the window is hidden) it rests; the
  // play and resume slots, showing the window, a mode, skin or meter change
  // wake it. It ticks on the program's display pulse with the visuals
  // window's frames, so that the two wake the program once.
  PulseTimer Timer1;
  static constexpr int kDisplayTimerMs = 20;

  ImageList EQTitleBarImageList;          // 0 active, 1 inactive
  ImageList EQTitleBarButtonsImageList;   // 0/1 main menu up/pressed, 2/3 close up/pressed
  ImageList EQOnButtonImageList;          // 0 off, 1 off pressed, 2 on, 3 on pressed
  ImageList EQAutoButtonImageList;        // the same four
  ImageList EQPresetsButtonImageList;     // 0 up, 1 pressed
  ImageList EQBandButtonImageList;        // knobs: 0 up, 1 pressed
  ImageList EQBandsImageList;             // tracks: frame 0 at value 0 .. LastFrame at 100
  ImageList EQDiagramImageList;
  ImageList EQVisualEffectsImageList;
  ImageList EQVisualEffectsVolLevelImageList;

 private:
  // One of the eleven sliders: the preamp (index 0) or band k (index k).
  struct Slider {
    ImageControl* knob;
    ImageControl* track;
    SliderRecord* record;
  };
  static constexpr int kSliders = kBands + 1;
  Slider SliderAt(int index);
  std::string ReadOutText(int index);
  void ShowReadOut(int index);

  void FormCreate();
  void CreateComponents();
  void WireSliders();
  void WireButtons();

  // Handlers (names as the form declares them).
  void FormShow();
  void FormHide();
  void FormActivate();
  void FormDeactivate();
  void EQTitleBarImageMouseDown(bool left, int x, int y);
  void EQTitleBarImageMouseMove(bool left, int x, int y);
  void EQTitleBarImageMouseUp();
  void EQCloseWindowButtonClick();
  void EQOnButtonClick();
  void EQAutoButtonClick();
  void EQPresetsButtonClick();
  void EQSliderMouseDown(int index, bool left, int x, int y);
  void EQSliderMouseMove(int index, bool left, int x, int y);
  void EQSliderMouseUp(int index);
  void EQSliderClick(int index);
  void EQSliderDblClick(int index);
  void EQDiagramImageCanvasPaint();
  void EQVolLevelCanvasClick();
  void EQVolLevelCanvasPaint();
  void Timer1Timer();

  // Runs the other two windows' docking checks after this one's.
  void CheckAllDocking();
  EQDisplaySurfaces DisplaySurfaces();
  // A resting display timer starts again, with a tick at once.
  void WakeDisplay();

  TogglePress onPress_;
  TogglePress autoPress_;
  EQDisplayTickMemo displayMemo_;
  bool displayResting_ = false;  // Timer1 stopped itself; only a wake starts it again
  PlayerContext& context_;
};

}  // namespace vantrel
