/*
 * Reads a skin folder's cursor files into a numbered set and supplies the tables that link those
 * numbers to file names and to controls. The number is the common key: one table gives its file,
 * the other the controls that show it, and the set holds the cursor read for it. No widget or live
 * cursor table is touched here; the results are handed to whoever applies the skin. The one shared
 * object changed is the skin state passed to SetSkinCursorFileNames.
 */
#include "skins/SkinCursors.h"

#include "common/Paths.h"
#include "platform/skinkit/CursorTable.h"

namespace vantrel {
namespace {

using W = SkinWindowId;

// Names must equal the widgets' object names, since a name that is not found is skipped silently
// when the cursors are assigned. Order matters where a control is listed twice: a later entry
// overrides an earlier one, so the 22 at the end has to stay after the 17.
constexpr CursorAssignment kAssignments[] = {
    {W::Deck, "MainImage", 1},
    {W::Deck, "BackwardButton", 1},
    {W::Deck, "PlayButton", 1},
    {W::Deck, "PauseButton", 1},
    {W::Deck, "StopButton", 1},
    {W::Deck, "ForwardButton", 1},
    {W::Deck, "EjectButton", 1},
    {W::Deck, "RepeatButton", 1},
    {W::Deck, "ShuffleButton", 1},
    {W::Deck, "EqualizerButton", 1},
    {W::Deck, "PlaylistButton", 1},
    {W::Deck, "MonoButton", 1},
    {W::Deck, "StereoButton", 1},
    {W::Deck, "MainMenuButton", 2},
    {W::Deck, "MinimizeWindowButton", 3},
    {W::Deck, "CloseWindowButton", 4},
    {W::Deck, "ToggleWindowButton", 5},
    {W::Deck, "TitleBarImage", 6},
    {W::Deck, "PosbarImage", 7},
    {W::Deck, "PosBarButton", 7},
    {W::Deck, "VolumeButton", 8},
    {W::Deck, "VolumeImage", 9},
    {W::Deck, "BalanceButton", 10},
    {W::Deck, "BalanceImage", 11},
    {W::Deck, "SongArtistWindow", 12},
    {W::Equalizer, "EQMainImage", 13},
    {W::Equalizer, "EQOnButton", 13},
    {W::Equalizer, "EQAutoButton", 13},
    {W::Equalizer, "EQPresetsButton", 13},
    {W::Equalizer, "EQDiagramImageCanvas", 13},
    {W::Equalizer, "EQCloseWindowButton", 14},
    {W::Equalizer, "EQTitleBarImage", 15},
    {W::Equalizer, "EQToggleWindowButton", 15},
    {W::Equalizer, "EQPreAmpButton", 16},
    {W::Equalizer, "EQBandButton1", 16},
    {W::Equalizer, "EQBandButton2", 16},
    {W::Equalizer, "EQBandButton3", 16},
    {W::Equalizer, "EQBandButton4", 16},
    {W::Equalizer, "EQBandButton5", 16},
    {W::Equalizer, "EQBandButton6", 16},
    {W::Equalizer, "EQBandButton7", 16},
    {W::Equalizer, "EQBandButton8", 16},
    {W::Equalizer, "EQBandButton9", 16},
    {W::Equalizer, "EQBandButton10", 16},
    {W::Equalizer, "EQPreAmpImage", 16},
    {W::Equalizer, "EQBandImage1", 16},
    {W::Equalizer, "EQBandImage2", 16},
    {W::Equalizer, "EQBandImage3", 16},
    {W::Equalizer, "EQBandImage4", 16},
    {W::Equalizer, "EQBandImage5", 16},
    {W::Equalizer, "EQBandImage6", 16},
    {W::Equalizer, "EQBandImage7", 16},
    {W::Equalizer, "EQBandImage8", 16},
    {W::Equalizer, "EQBandImage9", 16},
    {W::Equalizer, "EQBandImage10", 16},
    {W::Playlist, "VisualPlayListListBox", 17},
    {W::Playlist, "PLLeftCanvas", 17},
    {W::Playlist, "PLVerticalLeftImage", 17},
    {W::Playlist, "PLRightCanvas", 17},
    {W::Playlist, "PLVerticalRightImage", 17},
    {W::Playlist, "PLBottomCanvas", 17},
    {W::Playlist, "PLBottomLeftImage", 17},
    {W::Playlist, "PLBottomRightImage", 17},
    {W::Playlist, "PLCloseWindowButton", 18},
    {W::Playlist, "PLToggleWindowButton", 19},
    {W::Playlist, "PLTopCanvas", 20},
    {W::Playlist, "PLTitleBarLeftImage", 20},
    {W::Playlist, "PLTitleBarRightImage", 20},
    {W::Playlist, "PLScrollButton", 21},
    {W::Playlist, "PLScrollImage", 21},
    {W::Playlist, "PLBottomRightImage", 22},
};

}  // namespace

const std::array<std::string_view, kSkinCursorCount + 1>& SkinCursorFileNames() {
  // The position in the array is the cursor number, for example 12 for SongName.Cur, so inserting
  // or removing a name shifts all later ones away from the numbers in kAssignments. Being static,
  // the array outlives the call, and the returned reference stays valid.
  static constexpr std::array<std::string_view, kSkinCursorCount + 1> kNames = {
      "",             "Normal.Cur",   "MainMenu.Cur", "Min.Cur",      "Close.Cur",    "WinBut.Cur",
      "TitleBar.Cur", "PosBar.Cur",   "VolBal.Cur",   "VolBal.Cur",   "VolBal.Cur",   "VolBal.Cur",
      "SongName.Cur", "EQNormal.Cur", "EQClose.Cur",  "EQTitle.Cur",  "EQSlid.Cur",   "PNormal.Cur",
      "PClose.Cur",   "PWinBut.Cur",  "PTBar.Cur",    "PVScroll.Cur", "PSize.Cur",    "PWSNorm.Cur",
      "PWSSize.Cur",  "WSClose.Cur",  "WSMin.Cur",    "WSNormal.Cur", "WSPosBar.Cur", "WSWinBut.Cur"};
  return kNames;
}

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const CursorAssignment> SkinCursorAssignments() { return kAssignments; }

void SetSkinCursorFileNames(SkinState& skin) {
  const auto& names = SkinCursorFileNames();
  // Starts at 1 and so leaves entry 0 of the state untouched.
  for (std::size_t i = 1; i < names.size(); ++i) skin.SkinCursorFiles[i] = std::string(names[i]);
}

// Missing cursors are not an error: a folder without any cursor files gives a set whose entries
// are all empty, and the caller is not told which files were absent.
SkinCursorSet ReadSkinCursors(const std::string& skinFolder) {
  SkinCursorSet cursors;
  // A scratch table: the live one changes only when the whole skin is applied.
  CursorTable scratch;
  const auto& names = SkinCursorFileNames();
  for (int number = 1; number <= kSkinCursorCount; ++number) {
    const std::optional<std::string> path = FindFileNoCase(skinFolder, names[static_cast<std::size_t>(number)]);
    // Loading is tried only when a file was found. If either step fails, the entry stays empty and
    // the loop goes on to the next number. A name shared by several numbers is looked up and
    // loaded once for each, so VolBal.Cur fills entries 8 to 11 in four rounds.
    if (path && scratch.LoadFromFile(number, *path)) cursors[static_cast<std::size_t>(number)] = scratch.Get(number);
  }
  return cursors;
}

}  // namespace vantrel
