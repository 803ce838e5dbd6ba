// The playlist window's five command menus: each toggle button of the bottom
// bar, its label and panel, and the panel's buttons from top to bottom with
// their labels, their up frame in PLMenuButtonsImageList (the down frame is
// the next one) and the command they run. Qt-free.
#pragma once

#include <array>
#include <cstdint>

namespace vantrel {

enum class PLMenuCommand : std::uint8_t {
  AddUrl,         // "Not Implemented Yet"
  AddDir,         // AddDirToPlayList
  AddFiles,       // AddFilesToPlayList
  RemoveAll,      // clear the list
  CropFiles,      // CropSelectedItems
  RemoveFiles,    // DeleteSelectedItems
  Miscellaneous,  // "Not Implemented Yet"
  SelectInverse,  // InverseSelectedItems
  SelectZero,     // SelectNoneItems
  SelectAll,      // SelectAllItems
  SortPlayList,   // the sort menu
  FileInfo,       // File Info
  MiscOptions,    // the display menu
  NewPlayList,
  SavePlayList,
  LoadPlayList,
};

struct PLMenuButtonInfo {
  const char* name;   // component name
  const char* label;  // shown in the text window while the pointer is over it
  std::int32_t upFrame;
  PLMenuCommand command;
};

struct PLMenuInfo {
  const char* toggleName;
  const char* toggleLabel;
  const char* panelName;
  const char* stripName;        // the picture strip on the panel's left
  const char* buttonPanelName;  // the panel that stacks the buttons
  std::int32_t buttonCount;
  std::array<PLMenuButtonInfo, 4> buttons;  // top to bottom; buttonCount of them
};

inline constexpr std::int32_t kPLMenuCount = 5;
inline constexpr std::int32_t kPLMenuButtonFrames = 32;

// Design sizes, before a skin sets them.
inline constexpr std::int32_t kPLMenuButtonWidth = 22;
inline constexpr std::int32_t kPLMenuButtonHeight = 18;
inline constexpr std::int32_t kPLMenuStripWidth = 3;

inline constexpr std::array<PLMenuInfo, kPLMenuCount> kPLMenus = {{
    {"ToggleMenu1Button", "Add Tools", "PLMenu1Panel", "PLMenu1Image", "Panel3", 3,
     {{{"PLMenu1Button1", "Add Url", 0, PLMenuCommand::AddUrl},
       {"PLMenu1Button2", "Add Dir", 2, PLMenuCommand::AddDir},
       {"PLMenu1Button3", "Add Files", 4, PLMenuCommand::AddFiles},
       {}}}},
    {"ToggleMenu2Button", "Remove Tools", "PLMenu2Panel", "PLMenu2Image", "Panel4", 4,
     {{{"PLMenu2Button4", "Miscellaneous", 12, PLMenuCommand::Miscellaneous},
       {"PLMenu2Button1", "Remove All", 6, PLMenuCommand::RemoveAll},
       {"PLMenu2Button2", "Crop Files", 8, PLMenuCommand::CropFiles},
       {"PLMenu2Button3", "Remove Files", 10, PLMenuCommand::RemoveFiles}}}},
    {"ToggleMenu3Button", "Selection Tools", "PLMenu3Panel", "PLMenu3Image", "Panel5", 3,
     {{{"PLMenu3Button1", "Select Inverse", 14, PLMenuCommand::SelectInverse},
       {"PLMenu3Button2", "Select Zero", 16, PLMenuCommand::SelectZero},
       {"PLMenu3Button3", "Select All", 18, PLMenuCommand::SelectAll},
       {}}}},
    {"ToggleMenu4Button", "Display Options", "PLMenu4Panel", "PLMenu4Image", "Panel6", 3,
     {{{"PLMenu4Button1", "Sort PlayList", 20, PLMenuCommand::SortPlayList},
       {"PLMenu4Button2", "File Info", 22, PLMenuCommand::FileInfo},
       {"PLMenu4Button3", "Misc Options", 24, PLMenuCommand::MiscOptions},
       {}}}},
    {"ToggleMenu5Button", "PlayList Tools", "PLMenu5Panel", "PLMenu5Image", "Panel7", 3,
     {{{"PLMenu5Button1", "New PlayList", 26, PLMenuCommand::NewPlayList},
       {"PLMenu5Button2", "Save PlayList", 28, PLMenuCommand::SavePlayList},
       {"PLMenu5Button3", "Load PlayList", 30, PLMenuCommand::LoadPlayList},
       {}}}},
}};

// Design left edges of the toggle buttons on the bottom bar (y 8).
inline constexpr std::array<std::int32_t, kPLMenuCount> kPLToggleDesignLeft = {14, 43, 72, 101, 256};
inline constexpr std::int32_t kPLToggleDesignTop = 8;

// Popup places, in screen coordinates (the window is borderless, so its left
// and top are its client area's): 20 pixels right of the toggle's left edge,
// risen by a number of toggle heights above the window's bottom edge; the
// sort menu by three, the display menu by one.
struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
inline ScreenPoint MenuPopupPlace(std::int32_t windowLeft, std::int32_t windowTop, std::int32_t windowHeight,
                                  std::int32_t toggleLeft, std::int32_t toggleHeight, std::int32_t heightsUp) {
  return {windowLeft + toggleLeft + 20, windowTop + windowHeight - heightsUp * toggleHeight};
}
inline constexpr std::int32_t kSortMenuHeightsUp = 3;
inline constexpr std::int32_t kDisplayMenuHeightsUp = 1;

}  // namespace vantrel
