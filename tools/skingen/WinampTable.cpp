// The Winamp 2.x format's sheets and pieces: the standard layout of each
// bitmap, as skin authors draw it.
#include <string>

#include "skingen/SkinTable.h"
#include "skingen/TableBuilder.h"

namespace vantrel::skingen {
namespace {

// Describes every bitmap of the format as data: one table of sheets with their sizes, one of
// pieces with target name, frame index, rectangle and description. The enum values are positions
// in the list made by MakeSheets, and pieces store them as their sheet number, so both must keep
// the same order. MakePieces runs one TableBuilder through the four Add functions and takes the
// list from it. The two public functions build their table on the first call and return that same
// table afterwards.
enum Sheet {
  kMain,
  kCButtons,
  kShufRep,
  kTitleBar,
  kVolume,
  kBalance,
  kPosBar,
  kMonoSter,
  kPlayPaus,
  kText,
  kNumbers,
  kEQMain,
  kPLEdit,
  kMB,
};

// Each size has to hold all pieces of its sheet. The volume knobs, for example, start at row 422
// and are 13 high, which gives the height of 435.
std::vector<SkinSheet> MakeSheets() {
  return {
      {"main.bmp", 275, 116, "the deck's background"},
      {"cbuttons.bmp", 136, 36, "the six transport buttons"},
      {"shufrep.bmp", 92, 85, "repeat, shuffle, the deck's equalizer and playlist toggles"},
      {"titlebar.bmp", 302, 29, "the deck's title bar and its four buttons"},
      {"volume.bmp", 68, 435, "volume bar and knob"},
      {"balance.bmp", 47, 433, "balance bar and knob"},
      {"posbar.bmp", 307, 10, "position bar and knob"},
      {"monoster.bmp", 56, 24, "stereo and mono lights"},
      {"playpaus.bmp", 42, 9, "play state light and transmission light"},
      {"text.bmp", 155, 18, "the bitmap font of all skinned text"},
      {"numbers.bmp", 99, 13, "the time digits"},
      {"eqmain.bmp", 275, 315, "the equalizer window"},
      {"pledit.bmp", 280, 186, "the playlist window's frame, buttons and menus"},
      {"mb.bmp", 202, 119, "the external visuals window's frame"},
  };
}

// Indexed by toggle state: s / 2 tells off from on and s % 2 tells released from pressed, so 3 is
// on and pressed.
const char* const kToggleStates[4] = {"off", "off and pressed", "on", "on and pressed"};

void AddDeck(TableBuilder& b) {
  b.Picture(kMain, "MainImage", {0, 0, 275, 116}, "deck background");

  const char* transport[5] = {"backward", "play", "pause", "stop", "forward"};
  // Even frames are released and odd ones pressed, with the pressed row 18 pixels lower. Pause, i
  // = 2, becomes frames 4 and 5 at x = 46.
  for (int i = 0; i < 5; ++i) {
    b.Frame(kCButtons, "PlayerMainButtonsImageList", 2 * i, {23 * i, 0, 23, 18}, std::string(transport[i]) + " up");
    b.Frame(kCButtons, "PlayerMainButtonsImageList", 2 * i + 1, {23 * i, 18, 23, 18},
            std::string(transport[i]) + " pressed");
  }
  // Eject is smaller than the other five, 20 by 16, so it stands outside the loop. It follows them
  // at x = 5 * 23 = 115.
  b.Frame(kCButtons, "PlayerMainButtonsImageList", 10, {115, 0, 20, 16}, "eject up");
  b.Frame(kCButtons, "PlayerMainButtonsImageList", 11, {115, 16, 20, 16}, "eject pressed");

  for (int s = 0; s < 4; ++s) {
    b.Frame(kShufRep, "RepeatButtonImageList", s, {0, 15 * s, 28, 15}, std::string("repeat ") + kToggleStates[s]);
  }
  for (int s = 0; s < 4; ++s) {
    // Shuffle begins at column 28, where the repeat button ends, and uses the same four rows of 15
    // pixels.
    b.Frame(kShufRep, "ShuffleButtonImageList", s, {28, 15 * s, 47, 15}, std::string("shuffle ") + kToggleStates[s]);
  }
  // The rectangles are listed in state order, which is not the sheet's order: pressed lies 46
  // columns to the right, on lies 12 rows down, and the playlist toggle is 23 columns right of the
  // equalizer's. Frame 6, playlist on, is therefore {23, 73}.
  const PieceRect eqpl[8] = {{0, 61, 23, 12},  {46, 61, 23, 12}, {0, 73, 23, 12},  {46, 73, 23, 12},
                             {23, 61, 23, 12}, {69, 61, 23, 12}, {23, 73, 23, 12}, {69, 73, 23, 12}};
  for (int f = 0; f < 8; ++f) {
    b.Frame(kShufRep, "EQPLButtonImageList", f, eqpl[f],
            std::string(f < 4 ? "equalizer toggle " : "playlist toggle ") + kToggleStates[f % 4]);
  }

  // The bars start at column 27 because the small buttons fill the left of the sheet. A bar is 14
  // rows high, so one row stays free before the inactive one at 15.
  b.Frame(kTitleBar, "TitleBarImageList", 0, {27, 0, 274, 14}, "title bar, active");
  b.Frame(kTitleBar, "TitleBarImageList", 1, {27, 15, 274, 14}, "title bar, inactive");
  const char* titleButtons[8] = {"main menu up",  "main menu pressed", "minimize up",     "minimize pressed",
                                 "close up",      "close pressed",     "toggle window up", "toggle window pressed"};
  // The first three buttons have the pressed picture below the released one; the window toggle has
  // it to the right, both on row 18.
  const PieceRect buttonRects[8] = {{0, 0, 9, 9}, {0, 9, 9, 9}, {9, 0, 9, 9},  {9, 9, 9, 9},
                                    {18, 0, 9, 9}, {18, 9, 9, 9}, {0, 18, 9, 9}, {9, 18, 9, 9}};
  for (int f = 0; f < 8; ++f) b.Frame(kTitleBar, "TitleBarButtonsImageList", f, buttonRects[f], titleButtons[f]);

  // Bar frames every 15 pixels, the knobs 2 pixels below the 28th.
  for (int i = 0; i <= 27; ++i) {
    // A frame uses 13 of its 15 rows. Frame 27, the last, starts at row 405.
    b.Frame(kVolume, "VolumeImageList", i, {0, 15 * i, 68, 13}, "volume bar frame " + std::to_string(i));
  }
  // Frame 0 is the pressed knob here and for the balance, the reverse of the position knob, where
  // frame 0 is released.
  b.Frame(kVolume, "VolumeButtonImageList", 0, {0, 422, 14, 13}, "volume knob pressed");
  b.Frame(kVolume, "VolumeButtonImageList", 1, {15, 422, 14, 13}, "volume knob released");
  for (int i = 0; i <= 27; ++i) {
    // The bars are narrower than the sheet and sit at its right: 9 + 38 = 47.
    b.Frame(kBalance, "BalanceImageList", i, {9, 15 * i, 38, 13}, "balance bar frame " + std::to_string(i));
  }
  b.Frame(kBalance, "BalanceButtonImageList", 0, {0, 422, 14, 11}, "balance knob pressed");
  b.Frame(kBalance, "BalanceButtonImageList", 1, {15, 422, 14, 11}, "balance knob released");

  b.Frame(kPosBar, "PosBarImageList", 0, {0, 0, 248, 10}, "position bar");
  // Both knobs lie right of the 248-pixel bar, with column 277 free between them.
  b.Frame(kPosBar, "PosBarButtonImageList", 0, {248, 0, 29, 10}, "position knob released");
  b.Frame(kPosBar, "PosBarButtonImageList", 1, {278, 0, 29, 10}, "position knob pressed");

  // Lit pictures are in the upper row and unlit ones 12 rows lower. Mono is 27 wide against
  // stereo's 29, so the rectangles can't be computed from one cell size.
  b.Frame(kMonoSter, "MonoStereoButtonImageList", 0, {0, 0, 29, 12}, "stereo lit");
  b.Frame(kMonoSter, "MonoStereoButtonImageList", 1, {0, 12, 29, 12}, "stereo unlit");
  b.Frame(kMonoSter, "MonoStereoButtonImageList", 2, {29, 0, 27, 12}, "mono lit");
  b.Frame(kMonoSter, "MonoStereoButtonImageList", 3, {29, 12, 27, 12}, "mono unlit");

  const char* playStates[4] = {"playing", "paused", "stopped", "fourth state (never shown)"};
  for (int i = 0; i < 4; ++i) {
    b.Frame(kPlayPaus, "PlayPauseStateImageList", i, {9 * i, 0, 9, 9}, std::string("play state: ") + playStates[i]);
  }
  // The four 9-pixel play states end at column 35, so these narrow lights begin at 36.
  b.Frame(kPlayPaus, "TransmissionImageList", 0, {36, 0, 3, 9}, "transmission light");
  b.Frame(kPlayPaus, "TransmissionImageList", 1, {39, 0, 3, 9}, "transmission light, second picture");

  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 31; ++c) {
      // Glyphs are numbered row by row, 31 to a row and 93 in all: glyph 40 is row 1, column 9, at
      // {45, 6}.
      b.Frame(kText, "FontSmallImageList", 31 * r + c, {5 * c, 6 * r, 5, 6}, "glyph " + std::to_string(31 * r + c));
    }
  }

  for (int i = 0; i <= 9; ++i) {
    b.Frame(kNumbers, "NumbersImageList", i, {9 * i, 0, 9, 13}, "digit " + std::to_string(i));
  }
  // The blank cell follows digit 9 at 10 * 9 = 90 and completes the sheet's width of 99.
  b.Frame(kNumbers, "NumbersImageList", 10, {90, 0, 9, 13}, "blank cell");
  // The minus sign is made by the loader from this cell and digit 2.
  b.Frame(kNumbers, "NumbersImageList", 11, {90, 0, 9, 13}, "blank cell, the loader's minus drawn in", true);
}

void AddEqualizer(TableBuilder& b) {
  b.Picture(kEQMain, "EQMainImage", {0, 0, 275, 116}, "equalizer background");
  b.Frame(kEQMain, "EQTitleBarButtonsImageList", 0, {0, 116, 9, 9}, "close up");
  // The final true marks an entry whose rectangle lies on pixels that belong to another piece.
  // Here frames 1 and 2 repeat the released picture of frame 0, and only frame 3 has a picture of
  // its own.
  b.Frame(kEQMain, "EQTitleBarButtonsImageList", 1, {0, 116, 9, 9}, "close up, again", true);
  b.Frame(kEQMain, "EQTitleBarButtonsImageList", 2, {0, 116, 9, 9}, "close up, again", true);
  b.Frame(kEQMain, "EQTitleBarButtonsImageList", 3, {0, 125, 9, 9}, "close pressed");
  // The values are in state order, while the sheet itself runs off, on, off and pressed, on and
  // pressed. State 1 is thus at 128 and state 2 at 69.
  const int onX[4] = {10, 128, 69, 187};
  // Each auto button starts 25 pixels after the on button of the same state, which is that
  // button's width.
  const int autoX[4] = {35, 153, 94, 212};
  for (int s = 0; s < 4; ++s) {
    b.Frame(kEQMain, "EQOnButtonImageList", s, {onX[s], 119, 25, 12}, std::string("on ") + kToggleStates[s]);
  }
  for (int s = 0; s < 4; ++s) {
    b.Frame(kEQMain, "EQAutoButtonImageList", s, {autoX[s], 119, 33, 12}, std::string("auto ") + kToggleStates[s]);
  }
  b.Frame(kEQMain, "EQTitleBarImageList", 0, {0, 134, 275, 14}, "title bar, active");
  b.Frame(kEQMain, "EQTitleBarImageList", 1, {0, 149, 275, 14}, "title bar, inactive");
  b.Frame(kEQMain, "EQBandButtonImageList", 0, {0, 164, 11, 11}, "band knob released");
  b.Frame(kEQMain, "EQBandButtonImageList", 1, {0, 176, 11, 11}, "band knob pressed");
  // The 28 bar frames stand in two rows of 14, each 14 wide in a 15-pixel step. Frame 17 is i = 3
  // of the second row, at {58, 229}.
  for (int i = 0; i < 14; ++i) {
    b.Frame(kEQMain, "EQBandsImageList", i, {13 + 15 * i, 164, 14, 63}, "band bar frame " + std::to_string(i));
  }
  for (int i = 0; i < 14; ++i) {
    b.Frame(kEQMain, "EQBandsImageList", 14 + i, {13 + 15 * i, 229, 14, 63},
            "band bar frame " + std::to_string(14 + i));
  }
  b.Frame(kEQMain, "EQPresetsButtonImageList", 0, {224, 164, 44, 12}, "presets up");
  b.Frame(kEQMain, "EQPresetsButtonImageList", 1, {224, 176, 44, 12}, "presets pressed");
  b.Frame(kEQMain, "EQDiagramImageList", 0, {0, 294, 113, 19}, "display background");
  b.Frame(kEQMain, "EQDiagramImageList", 1, {0, 294, 113, 19}, "display background, again", true);
  // The line is one row high and takes row 314, the last of the sheet's 315. The display above it
  // ends at row 312.
  b.Picture(kEQMain, "EQDiagramPreAmpLine", {0, 314, 113, 1}, "preamp line of the curve display");
}

// The title-bar pieces of the playlist's and the visuals window's sheets.
void AddTitlePieces(TableBuilder& b, int sheet, const std::string& prefix) {
  // The prefix, "PL" or "VisEx", completes the target names, so both windows share one layout. The
  // middle piece is a list of its own because it is 100 wide, not 25.
  b.Frame(sheet, prefix + "TitleBarMainImageList", 0, {26, 0, 100, 20}, "title middle piece, active");
  b.Frame(sheet, prefix + "TitleBarMainImageList", 1, {26, 21, 100, 20}, "title middle piece, inactive");
  const char* parts[3] = {"left piece", "fill", "right piece"};
  const int x[3] = {0, 127, 153};
  // Each part gives two frames, active at 2 * p and inactive 21 rows lower at 2 * p + 1. The
  // inactive fill is frame 3 at {127, 21}.
  for (int p = 0; p < 3; ++p) {
    b.Frame(sheet, prefix + "TitleBarRestImageList", 2 * p, {x[p], 0, 25, 20}, std::string("title ") + parts[p] + ", active");
    b.Frame(sheet, prefix + "TitleBarRestImageList", 2 * p + 1, {x[p], 21, 25, 20},
            std::string("title ") + parts[p] + ", inactive");
  }
}

void AddPlaylist(TableBuilder& b) {
  AddTitlePieces(b, kPLEdit, "PL");
  b.Picture(kPLEdit, "PLBottomExtraImage1", {179, 0, 25, 38}, "bottom bar fill");
  b.Picture(kPLEdit, "PLBottomExtraImage2", {205, 0, 75, 38}, "wider bottom bar piece");
  b.Picture(kPLEdit, "PLVerticalLeftImage", {0, 42, 25, 29}, "left side tile");
  b.Picture(kPLEdit, "PLVerticalRightImage", {26, 42, 25, 29}, "right side tile with the scroll groove");
  // Frames 0 and 1 borrow the rectangle of frame 3, the one entry that owns the pressed picture.
  // Frame 2 points into the right title piece: 153 + 14 = 167.
  b.Frame(kPLEdit, "PLTitleBarButtonsImageList", 0, {52, 42, 9, 9}, "close pressed (the hidden main menu)", true);
  b.Frame(kPLEdit, "PLTitleBarButtonsImageList", 1, {52, 42, 9, 9}, "close pressed (the hidden main menu)", true);
  b.Frame(kPLEdit, "PLTitleBarButtonsImageList", 2, {167, 3, 9, 9}, "close up: its spot on the right title piece", true);
  b.Frame(kPLEdit, "PLTitleBarButtonsImageList", 3, {52, 42, 9, 9}, "close pressed");
  b.Frame(kPLEdit, "PLScrollButtonImageList", 0, {52, 53, 8, 18}, "scroll knob up");
  b.Frame(kPLEdit, "PLScrollButtonImageList", 1, {61, 53, 8, 18}, "scroll knob pressed");
  b.Picture(kPLEdit, "PLBottomLeftImage", {0, 72, 125, 38}, "left end of the bottom bar with four menu toggles");
  b.Picture(kPLEdit, "PLBottomRightImage", {126, 72, 150, 38},
            "right end of the bottom bar: text window, fifth toggle, size grip");

  // leftX is the column of the released pictures and rightX that of the pressed ones. Menus with
  // three buttons leave the last label null, so loops must stop at buttons: building a std::string
  // from a null pointer is undefined.
  struct Menu {
    int leftX, rightX, buttons;
    const char* labels[4];
  };
  const Menu menus[5] = {
      {0, 23, 3, {"Add Url", "Add Dir", "Add Files"}},
      {54, 77, 4, {"Remove All", "Crop Files", "Remove Files", "Miscellaneous"}},
      {104, 127, 3, {"Select Inverse", "Select Zero", "Select All"}},
      {154, 177, 3, {"Sort PlayList", "File Info", "Misc Options"}},
      {204, 227, 3, {"New PlayList", "Save PlayList", "Load PlayList"}},
  };
  // Buttons are 18 high in a step of 19, so one row stays free between them.
  const int rows[4] = {111, 130, 149, 168};
  // The counter runs on through all menus because they differ in length. Menu 1 takes frames 0 to
  // 5, so "Remove All" gets 6 and 7, and the last frame is 31. The painter picks its labels by
  // this number, so the order of menus and buttons is fixed.
  int frame = 0;
  for (const Menu& m : menus) {
    for (int k = 0; k < m.buttons; ++k) {
      b.Frame(kPLEdit, "PLMenuButtonsImageList", frame++, {m.leftX, rows[k], 22, 18}, std::string(m.labels[k]) + " up");
      b.Frame(kPLEdit, "PLMenuButtonsImageList", frame++, {m.rightX, rows[k], 22, 18},
              std::string(m.labels[k]) + " pressed");
    }
  }
  // Menu 1 has its own line since its strip is 54 high, three buttons of 18, and does not fit the
  // 50-pixel step of the others.
  b.Picture(kPLEdit, "PLMenu1Image", {48, 111, 3, 54}, "side strip of menu 1");
  // The strips of menus 2 to 5 stand at 100, 150, 200 and 250, each 72 high, the height of four
  // buttons.
  for (int m = 2; m <= 5; ++m) {
    // Menus 3 to 5 show the upper 54 rows of their 72.
    b.Picture(kPLEdit, "PLMenu" + std::to_string(m) + "Image", {100 + 50 * (m - 2), 111, 3, 72},
              "side strip of menu " + std::to_string(m));
  }
  // The first four toggles lie on the left end of the bottom bar, which starts at column 0. The
  // fifth is on the right end, at 126 + 106 = 232. Row 80 is 8 rows below the top of both pieces.
  // The positions must agree with where the painter puts the keys.
  const int toggleX[5] = {14, 43, 72, 101, 232};
  for (int m = 0; m < 5; ++m) {
    b.Picture(kPLEdit, "ToggleMenu" + std::to_string(m + 1) + "Button", {toggleX[m], 80, 22, 18},
              "menu toggle " + std::to_string(m + 1) + ": its spot on the bottom bar", true);
  }
}

void AddVisualsWindow(TableBuilder& b) {
  AddTitlePieces(b, kMB, "VisEx");
  // Shares the corner and height of the next entry but only its first 25 columns, so the fill
  // needs no pixels of its own.
  b.Picture(kMB, "VisExBottomExtraImage1", {127, 81, 25, 38}, "bottom bar fill: the wider piece's first tile", true);
  b.Picture(kMB, "VisExBottomExtraImage2", {127, 81, 75, 38}, "wider bottom bar piece, three fill tiles");
  b.Picture(kMB, "VisExVerticalLeftImage", {127, 42, 11, 29}, "left side tile");
  b.Picture(kMB, "VisExVerticalRightImage", {139, 42, 8, 29}, "right side tile");
  // Both main menu frames point to the same spot on the left title piece, so the button looks the
  // same released and pressed.
  b.Frame(kMB, "VisExTitleBarButtonsImageList", 0, {6, 3, 9, 9}, "main menu: its spot on the left title piece", true);
  b.Frame(kMB, "VisExTitleBarButtonsImageList", 1, {6, 3, 9, 9}, "main menu: its spot on the left title piece", true);
  b.Frame(kMB, "VisExTitleBarButtonsImageList", 2, {167, 3, 9, 9}, "close up: its spot on the right title piece", true);
  b.Frame(kMB, "VisExTitleBarButtonsImageList", 3, {148, 42, 9, 9}, "close pressed");
  // The two ends are stacked in this sheet: the left one ends at row 79, and the right one starts
  // at 81.
  b.Picture(kMB, "VisExBottomLeftImage", {0, 42, 125, 38}, "left end of the bottom bar");
  b.Picture(kMB, "VisExBottomRightImage", {0, 81, 125, 38}, "right end of the bottom bar with the size grip");
}

// TakeBySheet hands over what the builder has gathered, so it comes last, after all four Add
// calls.
std::vector<SkinPiece> MakePieces() {
  TableBuilder b;
  AddDeck(b);
  AddEqualizer(b);
  AddPlaylist(b);
  AddVisualsWindow(b);
  return b.TakeBySheet();
}

}  // namespace

// The local static is built once, on the first call, and C++ makes that step safe between threads.
// The reference stays valid until the program ends.
const std::vector<SkinSheet>& WinampSheetTable() {
  static const std::vector<SkinSheet> sheets = MakeSheets();
  return sheets;
}

// A piece's sheet number indexes WinampSheetTable, so the two tables must be used together.
const std::vector<SkinPiece>& WinampPieceTable() {
  static const std::vector<SkinPiece> pieces = MakePieces();
  return pieces;
}

}  // namespace vantrel::skingen
