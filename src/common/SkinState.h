// The skin state: what the skin loaders hand to the four docking windows —
// where skins live, which file holds which picture, the format of the loaded
// skin, toggle and button states, slider records, colours and a few shared
// layout values. One instance, owned by the main program and reached through
// the player context. Main thread only. Qt-free.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/ScrollingText.h"
#include "common/SliderRecord.h"
#include "platform/skinkit/Colour.h"

namespace vantrel {

inline constexpr int kControlPositionCount = 39;  // indexes 0..38
inline constexpr int kSkinCursorCount = 29;       // cursor numbers 1..29

struct ControlPosition {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
};
using ControlPositions = std::array<ControlPosition, kControlPositionCount>;

// Skin types (CurrentSkinType, GetSkinType).
enum SkinTypeEnum : std::uint8_t { stOwnSkin = 0, stWinampSkin = 1, stUnknownSkin = 2 };

struct SkinState {
  // --- skin folders ---
  std::string DefaultSkinDir;        // exe folder + "skins/Default"
  std::string DefaultWinampSkinDir;  // exe folder + "skins/WinampDefault"
  std::string SkinsDir;              // folder holding the skin folders (saved setting)
  std::string SkinName;              // current skin folder's name (saved setting)
  std::string SkinPath;              // SkinsDir + "/" + SkinName: the skin being loaded

  // --- skin file names, set by the loader that runs ---
  std::string SkinMainFile, SkinButtonsFile, SkinShuffleRepeatFile, SkinTitleBarFile, SkinVolumeFile,
      SkinPosBarFile, SkinMonoStereoFile, SkinFileTypeLightsFile, SkinBalanceFile, SkinFontFile,
      SkinEQPLButtonsFile, SkinNumbersFile, SkinNumbersExFile, SkinVisColorFile, SkinPlayPauseFile,
      SkinEQMainFile, SkinVisualsFile, SkinPlaylistFile, SkinPlaylistTextFile, SkinVisExFrameFile;
  std::array<std::string, kSkinCursorCount + 1> SkinCursorFiles{};  // [1..29]; [0] unused

  // --- control positions of the loaded skin format ---
  ControlPositions DeckControlPositions{};
  ControlPositions EQControlPositions{};
  ControlPositions PLControlPositions{};
  ControlPositions VisExControlPositions{};

  std::uint8_t CurrentSkinType = stOwnSkin;

  // --- toggles (1 = on) ---
  std::uint8_t RepeatOn = 0;
  std::uint8_t ShuffleOn = 0;
  std::uint8_t EQMeterOn = 0;

  // --- button image states: frames of the buttons' image lists ---
  std::int32_t ShuffleButtonState = 0;  // 0 off, 1 off pressed, 2 on, 3 on pressed
  std::int32_t RepeatButtonState = 0;
  std::int32_t EQOnButtonState = 0;
  std::int32_t EQAutoButtonState = 0;
  std::int32_t EQButtonState = 0;
  std::int32_t PLButtonState = 4;   // 4 off, 5 off pressed, 6 on, 7 on pressed
  std::int32_t MP3LightFrame = 0;   // 0 off, 2 on
  std::int32_t MODLightFrame = 4;   // 4 off, 6 on
  std::int32_t CDLightFrame = 8;    // 8 off, 10 on

  // --- slider records ---
  SliderRecord PosBarSlider;
  SliderRecord BalanceSlider;
  SliderRecord VolumeSlider;
  SliderRecord EQPreAmpSlider;
  std::array<SliderRecord, 10> EQBandSliders{};
  SliderRecord PLScrollSlider;
  // Title-bar drags use only DownX, DownY.
  SliderRecord DeckTitleBarDrag, EQTitleBarDrag, PLTitleBarDrag, VisExTitleBarDrag;

  // --- colours (Windows colour values) ---
  WinColor PLSelectedBackColor = 0;
  WinColor PLCurrentTextColor = 0;
  WinColor VisBackgroundColor = 0;
  WinColor VisDotsColor = 0;
  std::array<WinColor, 16> VisSpectrumColors{};
  std::array<WinColor, 9> VisScopeColors{};
  std::array<WinColor, 33> EQSpectrumColors{};
  std::array<WinColor, 33> EQScopeColors{};

  // --- other shared values ---
  std::int32_t SnapDistance = 0;  // set to 10 at start-up
  ScrollSettingsRecord ArtistScrollSettings;
  ScrollSettingsRecord TitleScrollSettings;
  std::uint8_t EQVisualMode = 0;  // 0 scope, 1 bars, 2 spectrum, 3 external visuals, 4 curve
  std::int32_t EQCurveBandSpacing = 0;
  std::int32_t EQPreAmpLineX = 0;
  std::int32_t EQCurveLeft = 0;
  std::array<std::int32_t, 75> EQSpectrumHeights{};  // work area of the equalizer display
  std::array<std::int32_t, 113> EQCurveWork{};       // work area of the equalizer display
};

}  // namespace vantrel
