/*
 * Holds the tables that say which rectangle of which bitmap each piece of a skin occupies, with
 * the lookups over them. The own format's tables are built on first use: the Add functions list
 * the pieces through a TableBuilder, and SkinPieces keeps the result. For the Winamp format the
 * same lookups go to that format's tables. DrawSheet and the preview both read these rectangles,
 * so an edit here moves a piece in both. Probe colours pack a sheet and a piece's position into
 * one pixel and can be decoded again.
 */
#include "skingen/SkinTable.h"

#include "skingen/TableBuilder.h"

#include <algorithm>
#include <set>

namespace vantrel::skingen {
namespace {

// Sheet numbers, in loading order.
enum Sheet {
  // These numbers serve as indexes into the list MakeSheets returns, so a sheet added or moved
  // here has to be added or moved there at the same place.
  kDeckMain,
  kPlayButtons,
  kShuffleRepeat,
  kEQPLButtons,
  kMP3MODCD,
  kVolumeBars,
  kBalanceBars,
  kPositionBar,
  kMonoStereo,
  kPlayPause,
  kFontSmall,
  kNumbers,
  kEQMain,
  kVisuals,
  kPlaylist,
  kVisualsExternal,
};

// Each sheet is as large as the pieces it holds (the format cuts at fixed
// places and never looks at a bitmap's size).
std::vector<SkinSheet> MakeSheets() {
  // A size follows from the outermost pieces and must grow with them: VolumeBars is 26 tracks of
  // 13 plus an 11 wide knob, 349, and FontSmall is 33 glyphs of 8, 264.
  return {
      {"DeckMain.bmp", 300, 172, "deck background, title bar, title-bar buttons"},
      {"PlayButtons.bmp", 180, 40, "the six transport buttons"},
      {"ShuffleRepeat.bmp", 110, 64, "repeat and shuffle toggles"},
      {"EQPLButtons.bmp", 110, 64, "the deck's equalizer and playlist toggles"},
      {"MP3MODCD.bmp", 180, 64, "the MP3, MOD and CD file-type lights"},
      {"VolumeBars.bmp", 349, 55, "volume track and knob"},
      {"BalanceBars.bmp", 55, 349, "balance track and knob"},
      {"PositionBar.bmp", 184, 399, "position track and knob"},
      {"MonoStereo.bmp", 64, 26, "mono and stereo lights"},
      {"playpaus.bmp", 42, 9, "play state light and transmission light"},
      {"FontSmall.bmp", 264, 65, "the bitmap font of all skinned text"},
      {"numbers.bmp", 128, 13, "the time digits"},
      {"eqmain.bmp", 313, 346, "the equalizer window and its two colour tables"},
      {"visuals.bmp", 416, 99, "the equalizer display's bars and level meter"},
      {"Playlist.bmp", 309, 215, "the playlist window's frame, buttons and menus"},
      {"VisualsExternal.bmp", 196, 73, "the external visuals window's frame"},
  };
}


void AddDeck(TableBuilder& b) {
  b.Picture(kDeckMain, "MainImage", {0, 0, 300, 130}, "deck background");
  b.Frame(kDeckMain, "TitleBarImageList", 0, {0, 131, 300, 15}, "title bar, window active");
  b.Frame(kDeckMain, "TitleBarImageList", 1, {0, 147, 300, 15}, "title bar, window inactive");
  const char* titleButtons[] = {"main menu button up", "main menu button down", "minimize button up",
                                "minimize button down", "close button up", "close button down"};
  for (int i = 0; i < 6; ++i) b.Frame(kDeckMain, "TitleBarButtonsImageList", i, {9 * i, 163, 9, 9}, titleButtons[i]);

  const char* transport[] = {"backward", "play", "pause", "stop", "forward", "eject"};
  // Up pictures fill the upper row and take even frames, pressed ones sit below with the next odd
  // frame: stop, i = 3, has frames 6 and 7 at x = 90.
  for (int i = 0; i < 6; ++i) {
    b.Frame(kPlayButtons, "PlayerMainButtonsImageList", 2 * i, {30 * i, 0, 30, 20}, std::string(transport[i]) + " button up");
    b.Frame(kPlayButtons, "PlayerMainButtonsImageList", 2 * i + 1, {30 * i, 20, 30, 20},
            std::string(transport[i]) + " button pressed");
  }

  const char* toggleStates[] = {"off", "off and pressed", "on", "on and pressed"};
  for (int s = 0; s < 4; ++s) {
    b.Frame(kShuffleRepeat, "RepeatButtonImageList", s, {0, 16 * s, 55, 16}, std::string("repeat toggle ") + toggleStates[s]);
  }
  for (int s = 0; s < 4; ++s) {
    b.Frame(kShuffleRepeat, "ShuffleButtonImageList", s, {55, 16 * s, 55, 16},
            std::string("shuffle toggle ") + toggleStates[s]);
  }
  for (int s = 0; s < 4; ++s) {
    b.Frame(kEQPLButtons, "EQPLButtonImageList", s, {0, 16 * s, 55, 16}, std::string("equalizer toggle ") + toggleStates[s]);
  }
  // The playlist toggle shares the equalizer toggle's list, so its states continue at 4: on is
  // frame 6, at 55, 32.
  for (int s = 0; s < 4; ++s) {
    b.Frame(kEQPLButtons, "EQPLButtonImageList", 4 + s, {55, 16 * s, 55, 16},
            std::string("playlist toggle ") + toggleStates[s]);
  }

  const char* lights[] = {"MP3", "MOD", "CD"};
  const char* lightStates[] = {"off", "off (never shown)", "on", "on (never shown)"};
  // Lights go across and states down: CD on is frame 4 * 2 + 2 = 10, at 120, 32.
  for (int c = 0; c < 3; ++c) {
    for (int s = 0; s < 4; ++s) {
      b.Frame(kMP3MODCD, "MP3MODCDImageList", 4 * c + s, {60 * c, 16 * s, 60, 16},
              std::string(lights[c]) + " light " + lightStates[s]);
    }
  }

  // The frames run from 0 to 25, so a slider needs 25 as its last frame; frame 20 lies at x = 260.
  for (int i = 0; i < 26; ++i) {
    b.Frame(kVolumeBars, "VolumeImageList", i, {13 * i, 0, 13, 55}, "volume track frame " + std::to_string(i));
  }
  // For the volume and balance knobs frame 0 is the pressed one, for the position knob it is the
  // released one. Callers choose frames by these numbers.
  b.Frame(kVolumeBars, "VolumeButtonImageList", 0, {338, 0, 11, 5}, "volume knob pressed");
  b.Frame(kVolumeBars, "VolumeButtonImageList", 1, {338, 5, 11, 5}, "volume knob released");

  for (int i = 0; i < 26; ++i) {
    b.Frame(kBalanceBars, "BalanceImageList", i, {0, 13 * i, 55, 13}, "balance track frame " + std::to_string(i));
  }
  b.Frame(kBalanceBars, "BalanceButtonImageList", 0, {0, 338, 5, 11}, "balance knob pressed");
  b.Frame(kBalanceBars, "BalanceButtonImageList", 1, {5, 338, 5, 11}, "balance knob released");

  for (int i = 0; i < 26; ++i) {
    b.Frame(kPositionBar, "PosBarImageList", i, {0, 15 * i, 184, 15}, "position track frame " + std::to_string(i));
  }
  b.Frame(kPositionBar, "PosBarButtonImageList", 0, {0, 390, 26, 9}, "position knob released");
  b.Frame(kPositionBar, "PosBarButtonImageList", 1, {26, 390, 26, 9}, "position knob pressed");

  b.Frame(kMonoStereo, "MonoStereoButtonImageList", 0, {0, 0, 32, 13}, "stereo light lit");
  b.Frame(kMonoStereo, "MonoStereoButtonImageList", 1, {0, 13, 32, 13}, "stereo light unlit");
  b.Frame(kMonoStereo, "MonoStereoButtonImageList", 2, {32, 0, 32, 13}, "mono light lit");
  b.Frame(kMonoStereo, "MonoStereoButtonImageList", 3, {32, 13, 32, 13}, "mono light unlit");

  const char* playStates[] = {"playing", "paused", "stopped", "fourth state (never shown)"};
  for (int i = 0; i < 4; ++i) {
    b.Frame(kPlayPause, "PlayPauseStateImageList", i, {9 * i, 0, 9, 9}, std::string("play state light: ") + playStates[i]);
  }
  b.Frame(kPlayPause, "TransmissionImageList", 0, {36, 0, 3, 9}, "transmission light");
  b.Frame(kPlayPause, "TransmissionImageList", 1, {39, 0, 3, 9}, "transmission light, second picture (never shown)");

  // Glyph rows of the small font: codes 32..64, 65..90, 91..96, 97..122, 123..126.
  struct Row { int y, first, last; };
  const Row rows[] = {{0, 32, 64}, {13, 65, 90}, {26, 91, 96}, {39, 97, 122}, {52, 123, 126}};
  for (const Row& row : rows) {
    // The frame follows from the code alone, the place from the row: 'A' (65) is frame 33 at 0,
    // 13, and '~' (126) is frame 94 at 24, 52. Together the rows cover 32 to 126 without a gap,
    // which DrawSkinText relies on.
    for (int code = row.first; code <= row.last; ++code) {
      std::string shows = code == 32 ? std::string("glyph of the blank") : "glyph of '" + std::string(1, char(code)) + "'";
      b.Frame(kFontSmall, "FontSmallImageList", code - 32, {8 * (code - row.first), row.y, 8, 13}, shows);
    }
  }

  const char* numberGlyphs[16] = {"digit 0", "digit 1", "digit 2", "digit 3", "digit 4", "digit 5",
                                  "digit 6", "digit 7", "digit 8", "digit 9", "blank", "minus",
                                  "unused glyph 12", "colon", "unused glyph 14", "unused glyph 15"};
  // DrawSkinNumbers relies on this order: the digits are their own frames, 10 is the blank, 11 the
  // minus and 13 the colon.
  for (int i = 0; i < 16; ++i) b.Frame(kNumbers, "NumbersImageList", i, {8 * i, 0, 8, 13}, numberGlyphs[i]);
}

void AddEqualizer(TableBuilder& b) {
  b.Picture(kEQMain, "EQMainImage", {0, 0, 300, 130}, "equalizer background");
  b.Frame(kEQMain, "EQTitleBarImageList", 0, {0, 131, 300, 15}, "equalizer title bar, active");
  b.Frame(kEQMain, "EQTitleBarImageList", 1, {0, 147, 300, 15}, "equalizer title bar, inactive");
  const char* titleButtons[] = {"main menu button up", "main menu button down", "close button up", "close button down"};
  for (int i = 0; i < 4; ++i) b.Frame(kEQMain, "EQTitleBarButtonsImageList", i, {9 * i, 163, 9, 9}, titleButtons[i]);
  b.Frame(kEQMain, "EQBandButtonImageList", 0, {37, 163, 11, 11}, "band knob released");
  b.Frame(kEQMain, "EQBandButtonImageList", 1, {48, 163, 11, 11}, "band knob pressed");
  // The 28 band frames take two rows of 14, with a pixel free between neighbours. Frame 20 is i =
  // 6 in the second row, so it lies at 84, 241.
  for (int i = 0; i < 14; ++i) {
    b.Frame(kEQMain, "EQBandsImageList", i, {14 * i, 175, 13, 65}, "band track frame " + std::to_string(i));
  }
  for (int i = 0; i < 14; ++i) {
    b.Frame(kEQMain, "EQBandsImageList", 14 + i, {14 * i, 241, 13, 65}, "band track frame " + std::to_string(14 + i));
  }
  b.Frame(kEQMain, "EQPresetsButtonImageList", 0, {196, 175, 44, 12}, "presets button up");
  b.Frame(kEQMain, "EQPresetsButtonImageList", 1, {196, 187, 44, 12}, "presets button down");
  const char* toggleStates[] = {"off", "off and pressed", "on", "on and pressed"};
  // The on buttons are 25 wide from 196 and the auto buttons start at 221, so a wider on button
  // would run into them.
  for (int s = 0; s < 4; ++s) {
    b.Frame(kEQMain, "EQOnButtonImageList", s, {196, 200 + 12 * s, 25, 12}, std::string("on button ") + toggleStates[s]);
  }
  for (int s = 0; s < 4; ++s) {
    b.Frame(kEQMain, "EQAutoButtonImageList", s, {221, 200 + 12 * s, 33, 12}, std::string("auto button ") + toggleStates[s]);
  }
  b.Frame(kEQMain, "EQDiagramImageList", 0, {0, 307, 156, 37}, "display background: curve, text and spectrum");
  b.Frame(kEQMain, "EQDiagramImageList", 1, {157, 307, 156, 37}, "display background: oscilloscope");
  b.Picture(kEQMain, "EQDiagramPreAmpLine", {0, 345, 152, 1}, "preamp line of the curve display");
  // Colour tables: entry k is the pixel at y = 303 - k (entry 0 at the bottom).
  for (int k = 0; k <= 32; ++k) {
    b.Colour(kEQMain, "EQSpectrumColors", k, 196, 303 - k, "spectrum column colour " + std::to_string(k));
  }
  for (int k = 0; k <= 32; ++k) {
    b.Colour(kEQMain, "EQScopeColors", k, 198, 303 - k, "oscilloscope colour " + std::to_string(k));
  }

  for (int i = 0; i < 18; ++i) {
    b.Frame(kVisuals, "EQVisualEffectsImageList", i, {15 * i, 0, 15, 33}, "band bar of height " + std::to_string(i));
  }
  // The 32 meters of 13 make up the sheet's width of 416, and start one row below the 33 high
  // bars.
  for (int i = 0; i < 32; ++i) {
    b.Frame(kVisuals, "EQVisualEffectsVolLevelImageList", i, {13 * i, 34, 13, 65}, "level meter at level " + std::to_string(i));
  }
}

void AddPlaylist(TableBuilder& b) {
  b.Frame(kPlaylist, "PLTitleBarMainImageList", 0, {26, 0, 100, 20}, "title bar middle piece, active");
  b.Frame(kPlaylist, "PLTitleBarMainImageList", 1, {26, 21, 100, 20}, "title bar middle piece, inactive");
  b.Frame(kPlaylist, "PLTitleBarRestImageList", 0, {0, 0, 25, 20}, "title bar left piece, active");
  b.Frame(kPlaylist, "PLTitleBarRestImageList", 1, {0, 21, 25, 20}, "title bar left piece, inactive");
  b.Frame(kPlaylist, "PLTitleBarRestImageList", 2, {127, 0, 25, 20}, "title bar fill, active");
  b.Frame(kPlaylist, "PLTitleBarRestImageList", 3, {127, 21, 25, 20}, "title bar fill, inactive");
  b.Frame(kPlaylist, "PLTitleBarRestImageList", 4, {153, 0, 25, 20}, "title bar right piece, active");
  b.Frame(kPlaylist, "PLTitleBarRestImageList", 5, {153, 21, 25, 20}, "title bar right piece, inactive");
  b.Picture(kPlaylist, "PLBottomExtraImage1", {179, 0, 25, 38}, "bottom bar fill");
  b.Picture(kPlaylist, "PLBottomExtraImage2", {205, 0, 75, 38}, "wider bottom bar piece");
  b.Picture(kPlaylist, "PLVerticalLeftImage", {0, 42, 25, 29}, "left side tile");
  b.Picture(kPlaylist, "PLVerticalRightImage", {26, 42, 25, 29}, "right side tile with the scroll groove");
  const char* titleButtons[] = {"main menu button up", "main menu button down", "close button up", "close button down"};
  for (int i = 0; i < 4; ++i) b.Frame(kPlaylist, "PLTitleBarButtonsImageList", i, {52 + 10 * i, 42, 9, 9}, titleButtons[i]);
  b.Frame(kPlaylist, "PLScrollButtonImageList", 0, {52, 53, 8, 18}, "scroll knob up");
  b.Frame(kPlaylist, "PLScrollButtonImageList", 1, {61, 53, 8, 18}, "scroll knob down");
  b.Picture(kPlaylist, "PLBottomLeftImage", {0, 72, 125, 38}, "left end of the bottom bar");
  b.Picture(kPlaylist, "PLBottomRightImage", {126, 72, 150, 38}, "right end of the bottom bar with the size grip");

  // Menus with three buttons leave the fourth label null, and a std::string must not be made from
  // that, so the loops go by buttons and not by the array's size.
  struct Menu { int buttons; const char* labels[4]; };
  const Menu menus[5] = {
      {3, {"Add Url", "Add Dir", "Add Files"}},
      {4, {"Remove All", "Crop Files", "Remove Files", "Miscellaneous"}},
      {3, {"Select Inverse", "Select Zero", "Select All"}},
      {3, {"Sort PlayList", "File Info", "Misc Options"}},
      {3, {"New PlayList", "Save PlayList", "Load PlayList"}},
  };
  const char* toggleNames[5] = {"ToggleMenu1Button", "ToggleMenu2Button", "ToggleMenu3Button", "ToggleMenu4Button",
                                "ToggleMenu5Button"};
  const char* toggleLabels[5] = {"Add Tools", "Remove Tools", "Selection Tools", "Display Options", "PlayList Tools"};
  const char* stripNames[5] = {"PLMenu1Image", "PLMenu2Image", "PLMenu3Image", "PLMenu4Image", "PLMenu5Image"};
  // Counts on through the menus, since they share one list: menu 1 has frames 0 to 5, menu 2 has 6
  // to 13, menu 3 starts at 14.
  int frame = 0;
  for (int m = 0; m < 5; ++m) {
    // A menu's column is 62 wide: the strip takes 0 to 2, the up pictures 4 to 31, the pressed
    // ones 33 to 60, with single free pixels between. Five columns less the last free pixel give
    // the sheet's 309.
    const int c = 62 * m;
    for (int k = 0; k < menus[m].buttons; ++k) {
      const int y = 111 + 21 * k;
      b.Frame(kPlaylist, "PLMenuButtonsImageList", frame++, {c + 4, y, 28, 20}, std::string(menus[m].labels[k]) + " button up");
      b.Frame(kPlaylist, "PLMenuButtonsImageList", frame++, {c + 33, y, 28, 20},
              std::string(menus[m].labels[k]) + " button pressed");
    }
    // The toggle stands one step below the menu's last button. Menu 2 has four buttons, so its
    // toggle is at 111 + 84 = 195 and ends at the sheet's lower edge, 215.
    b.Picture(kPlaylist, toggleNames[m], {c + 4, 111 + 21 * menus[m].buttons, 28, 20},
              std::string("menu toggle \"") + toggleLabels[m] + "\"");
  }
  for (int m = 0; m < 5; ++m) {
    // The strip is 20 a button, without the sheet's gaps, because an open panel stacks its buttons
    // closely: 80 for menu 2, 60 for the others.
    b.Picture(kPlaylist, stripNames[m], {62 * m, 111, 3, 20 * menus[m].buttons},
              "side strip of menu panel " + std::to_string(m + 1));
  }
}

// The title and button lists number their frames as the playlist's do, which lets the preview's
// ComposeFrame draw both windows. Only the sizes differ, so a change of numbering has to be made
// in both.
void AddVisualsExternal(TableBuilder& b) {
  b.Frame(kVisualsExternal, "VisExTitleBarMainImageList", 0, {16, 0, 100, 15}, "title bar middle piece, active");
  b.Frame(kVisualsExternal, "VisExTitleBarMainImageList", 1, {16, 16, 100, 15}, "title bar middle piece, inactive");
  b.Frame(kVisualsExternal, "VisExTitleBarRestImageList", 0, {0, 0, 15, 15}, "title bar left piece, active");
  b.Frame(kVisualsExternal, "VisExTitleBarRestImageList", 1, {0, 16, 15, 15}, "title bar left piece, inactive");
  b.Frame(kVisualsExternal, "VisExTitleBarRestImageList", 2, {117, 0, 15, 15}, "title bar fill, active");
  b.Frame(kVisualsExternal, "VisExTitleBarRestImageList", 3, {117, 16, 15, 15}, "title bar fill, inactive");
  b.Frame(kVisualsExternal, "VisExTitleBarRestImageList", 4, {133, 0, 15, 15}, "title bar right piece, active");
  b.Frame(kVisualsExternal, "VisExTitleBarRestImageList", 5, {133, 16, 15, 15}, "title bar right piece, inactive");
  b.Picture(kVisualsExternal, "VisExBottomExtraImage1", {149, 0, 15, 25}, "bottom bar fill");
  b.Picture(kVisualsExternal, "VisExBottomExtraImage2", {165, 0, 30, 25}, "wider bottom bar piece");
  b.Picture(kVisualsExternal, "VisExVerticalLeftImage", {0, 32, 15, 15}, "left side tile");
  b.Picture(kVisualsExternal, "VisExVerticalRightImage", {16, 32, 15, 15}, "right side tile");
  const char* titleButtons[] = {"main menu button up", "main menu button down", "close button up", "close button down"};
  for (int i = 0; i < 4; ++i) {
    b.Frame(kVisualsExternal, "VisExTitleBarButtonsImageList", i, {32 + 10 * i, 32, 9, 9}, titleButtons[i]);
  }
  b.Picture(kVisualsExternal, "VisExBottomLeftImage", {0, 48, 30, 25}, "left end of the bottom bar");
  b.Picture(kVisualsExternal, "VisExBottomRightImage", {31, 48, 165, 25}, "right end of the bottom bar with the size grip");
}

std::vector<SkinPiece> MakePieces() {
  TableBuilder b;
  AddDeck(b);
  AddEqualizer(b);
  AddPlaylist(b);
  AddVisualsExternal(b);
  return b.TakeBySheet();
}

// Mixes both numbers into the third byte of a probe colour and keeps the low eight bits. For red 1
// and green 2 it is 0xA5 ^ 0x3D ^ 0x2E = 0xB6. DecodeProbeColour computes it again to compare.
std::uint8_t CheckByte(int red, int green) { return static_cast<std::uint8_t>(0xA5 ^ (red * 0x3D) ^ (green * 0x17)); }

}  // namespace

// The own table is built on the first call, whichever format is asked for, and lives until the
// program ends, so references to it stay valid. SkinPieces works the same way.
const std::vector<SkinSheet>& SkinSheets(SkinFormat format) {
  static const std::vector<SkinSheet> sheets = MakeSheets();
  return format == SkinFormat::Winamp ? WinampSheetTable() : sheets;
}

const std::vector<SkinPiece>& SkinPieces(SkinFormat format) {
  static const std::vector<SkinPiece> pieces = MakePieces();
  return format == SkinFormat::Winamp ? WinampPieceTable() : pieces;
}

// Compares names exactly, case included, and returns -1 for an unknown one, which callers must not
// use as an index.
int SheetIndex(const std::string& file, SkinFormat format) {
  const auto& sheets = SkinSheets(format);
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i].file == file) return static_cast<int>(i);
  }
  return -1;
}

// Keeps the table's order and includes alias pieces. The position in this list is the piece number
// in a probe colour, so DrawSheet and DecodeProbeColour must both count by it.
std::vector<const SkinPiece*> PiecesOfSheet(int sheet, SkinFormat format) {
  std::vector<const SkinPiece*> out;
  for (const SkinPiece& p : SkinPieces(format)) {
    if (p.sheet == sheet) out.push_back(&p);
  }
  return out;
}

// Returns the first match or null; sheet, target and index must all agree. The pointer leads into
// the table itself.
const SkinPiece* FindPiece(int sheet, const std::string& target, int index, SkinFormat format) {
  for (const SkinPiece& p : SkinPieces(format)) {
    if (p.sheet == sheet && p.target == target && p.index == index) return &p;
  }
  return nullptr;
}

// Repeated names are kept, VolBal.Cur standing here four times, so the list has 29 entries for 26
// files. DistinctCursorFiles gives each file once.
const std::vector<std::string>& CursorFileNames() {
  static const std::vector<std::string> names = {
      "Normal.Cur",   "MainMenu.Cur", "Min.Cur",     "Close.Cur",    "WinBut.Cur",   "TitleBar.Cur",
      "PosBar.Cur",   "VolBal.Cur",   "VolBal.Cur",  "VolBal.Cur",   "VolBal.Cur",   "SongName.Cur",
      "EQNormal.Cur", "EQClose.Cur",  "EQTitle.Cur", "EQSlid.Cur",   "PNormal.Cur",  "PClose.Cur",
      "PWinBut.Cur",  "PTBar.Cur",    "PVScroll.Cur", "PSize.Cur",   "PWSNorm.Cur",  "PWSSize.Cur",
      "WSClose.Cur",  "WSMin.Cur",    "WSNormal.Cur", "WSPosBar.Cur", "WSWinBut.Cur",
  };
  return names;
}

// insert() reports whether the name was new, so a file keeps the place of its first mention.
std::vector<std::string> DistinctCursorFiles() {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const std::string& name : CursorFileNames()) {
    if (seen.insert(name).second) out.push_back(name);
  }
  return out;
}

// Red is the sheet plus one, so no piece of the first sheet has red 0, which the black between
// pieces has. Piece 2 of sheet 0 gives 0x0102B6. Green has eight bits, so a sheet can number at
// most 256 pieces this way.
std::uint32_t ProbeColour(int sheet, int pieceInSheet) {
  const int red = sheet + 1;
  const int green = pieceInSheet;
  return (std::uint32_t(red & 0xFF) << 16) | (std::uint32_t(green & 0xFF) << 8) | CheckByte(red, green);
}

// Reverses ProbeColour and returns nothing for a colour that names no piece. Black gives sheet -1
// and is refused, and a colour altered by blending or scaling normally fails the check byte.
// 0x0102B6 gives sheet 0, piece 2. The format must be the one the sheet was drawn in, as it sets
// both limits.
std::optional<ProbeId> DecodeProbeColour(std::uint32_t rgb, SkinFormat format) {
  const int red = int((rgb >> 16) & 0xFF);
  const int green = int((rgb >> 8) & 0xFF);
  const int blue = int(rgb & 0xFF);
  const int sheet = red - 1;
  if (sheet < 0 || sheet >= int(SkinSheets(format).size())) return std::nullopt;
  if (blue != CheckByte(red, green)) return std::nullopt;
  if (green >= int(PiecesOfSheet(sheet, format).size())) return std::nullopt;
  return ProbeId{sheet, green};
}

}  // namespace vantrel::skingen
