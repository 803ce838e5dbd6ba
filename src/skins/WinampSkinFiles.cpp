#include "skins/WinampSkinFiles.h"

#include <optional>

#include "skins/WinampSkinLayout.h"

namespace vantrel {
namespace {

constexpr SkinFileName kFiles[] = {
    {"main.bmp", &SkinState::SkinMainFile},
    {"cbuttons.bmp", &SkinState::SkinButtonsFile},
    {"titlebar.bmp", &SkinState::SkinTitleBarFile},
    {"shufrep.bmp", &SkinState::SkinShuffleRepeatFile},
    {"balance.bmp", &SkinState::SkinBalanceFile},
    {"volume.bmp", &SkinState::SkinVolumeFile},
    {"posbar.bmp", &SkinState::SkinPosBarFile},
    {"monoster.bmp", &SkinState::SkinMonoStereoFile},
    {"text.bmp", &SkinState::SkinFontFile},
    {"numbers.bmp", &SkinState::SkinNumbersFile},
    {"nums_ex.bmp", &SkinState::SkinNumbersExFile},
    {"viscolor.txt", &SkinState::SkinVisColorFile},
    {"playpaus.bmp", &SkinState::SkinPlayPauseFile},
    {"eqmain.bmp", &SkinState::SkinEQMainFile},
    {"pledit.bmp", &SkinState::SkinPlaylistFile},
    {"pledit.txt", &SkinState::SkinPlaylistTextFile},
    {"mb.bmp", &SkinState::SkinVisExFrameFile},
};

void CutMain(SheetCutter& cut) {
  // The whole bitmap is the deck's background, as the deck shows it: a
  // larger one shows its top-left part, a smaller one the fill beyond it.
  cut.Picture("MainImage", 0, 0);
}

void CutButtons(SheetCutter& cut) {
  ImageList& list = cut.List("PlayerMainButtonsImageList");
  // Backward, play, pause, stop, forward: up in the top row, pressed below.
  for (int button = 0; button < 5; ++button) {
    cut.Frame(list, 23 * button, 0);
    cut.Frame(list, 23 * button, 18);
  }
  // Eject is smaller than its frame.
  cut.Frame(list, 115, 0, 20, 16);
  cut.Frame(list, 115, 16, 20, 16);
}

// Four-state toggles: off, off and pressed, on, on and pressed.
void CutShuffleRepeat(SheetCutter& cut) {
  ImageList& repeat = cut.List("RepeatButtonImageList");
  for (int state = 0; state < 4; ++state) cut.Frame(repeat, 0, 15 * state);
  ImageList& shuffle = cut.List("ShuffleButtonImageList");
  for (int state = 0; state < 4; ++state) cut.Frame(shuffle, 28, 15 * state);
  // The equalizer toggle, then the playlist toggle 23 pixels right of it:
  // released states at y = 61, pressed ones 46 pixels further right, the on
  // states in the row below.
  ImageList& eqpl = cut.List("EQPLButtonImageList");
  for (const int x : {0, 23}) {
    cut.Frame(eqpl, x, 61);
    cut.Frame(eqpl, x + 46, 61);
    cut.Frame(eqpl, x, 73);
    cut.Frame(eqpl, x + 46, 73);
  }
}

void CutTitleBar(SheetCutter& cut) {
  ImageList& bar = cut.List("TitleBarImageList");
  cut.Frame(bar, 27, 0);
  cut.Frame(bar, 27, 15);
  // Main menu, minimize, close: up and pressed one below the other; then the
  // toggle-window button side by side.
  ImageList& buttons = cut.List("TitleBarButtonsImageList");
  for (int column = 0; column < 3; ++column) {
    cut.Frame(buttons, 9 * column, 0);
    cut.Frame(buttons, 9 * column, 9);
  }
  cut.Frame(buttons, 0, 18);
  cut.Frame(buttons, 9, 18);
}

// The volume and balance sheets: one bar frame every 15 pixels down, the
// two knob pictures 2 pixels below the last.
void CutBarSlider(SheetCutter& cut, std::string_view bars, std::string_view knobs, int barX, int knobHeight) {
  constexpr int kLast = kWinAmpDeckSliderLastFrame;
  ImageList& track = cut.List(bars);
  for (int i = 0; i <= kLast; ++i) cut.Frame(track, barX, 15 * i);
  ImageList& knob = cut.List(knobs);
  const int knobY = 15 * (kLast + 1) + 2;
  cut.Frame(knob, 0, knobY, knob.Width(), knobHeight);
  cut.Frame(knob, 15, knobY, knob.Width(), knobHeight);
}

void CutPosBar(SheetCutter& cut) {
  ImageList& track = cut.List("PosBarImageList");
  cut.Frame(track, 0, 0);
  ImageList& knob = cut.List("PosBarButtonImageList");
  cut.Frame(knob, 248, 0);
  cut.Frame(knob, 278, 0);
}

void CutMonoStereo(SheetCutter& cut) {
  ImageList& list = cut.List("MonoStereoButtonImageList");
  cut.Frame(list, 0, 0);   // stereo lit
  cut.Frame(list, 0, 12);  // stereo unlit
  cut.Frame(list, 29, 0, 27, 12);
  cut.Frame(list, 29, 12, 27, 12);
}

// Three rows of 31 glyphs.
void CutText(SheetCutter& cut) {
  ImageList& font = cut.List("FontSmallImageList");
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 31; ++column) cut.Frame(font, 5 * column, 6 * row);
  }
}

// Frames 0..9 the digits, 10 the cell at x = 90, and 11 that cell again with
// the 5 x 1 middle bar of the digit 2 (at (20, 6)) copied into it at (92, 6):
// the minus sign. Nothing right of x = 99 is read.
void CutDigits(SheetCutter& cut) {
  ImageList& digits = cut.List("NumbersImageList");
  for (int i = 0; i <= 10; ++i) cut.Frame(digits, 9 * i, 0);
  Bitmap minus(digits.Width(), digits.Height());
  minus.CopyRect(0, 0, cut.Sheet(), 90, 0, digits.Width(), digits.Height());
  minus.CopyRect(92 - 90, 6, cut.Sheet(), 20, 6, 5, 1);
  digits.Add(minus);
}

void CutEQMain(SheetCutter& cut) {
  cut.Picture("EQMainImage", 0, 0, kWinAmpWindowWidth, kWinAmpWindowHeight);
  // The close button's up picture three times, then its pressed picture; the
  // first two frames belong to the main-menu button this format hides.
  ImageList& titleButtons = cut.List("EQTitleBarButtonsImageList");
  for (int i = 0; i < 3; ++i) cut.Frame(titleButtons, 0, 116);
  cut.Frame(titleButtons, 0, 125);
  ImageList& on = cut.List("EQOnButtonImageList");
  for (const int x : {10, 128, 69, 187}) cut.Frame(on, x, 119);
  ImageList& autoButton = cut.List("EQAutoButtonImageList");
  for (const int x : {35, 153, 94, 212}) cut.Frame(autoButton, x, 119);
  ImageList& titleBar = cut.List("EQTitleBarImageList");
  cut.Frame(titleBar, 0, 134);
  cut.Frame(titleBar, 0, 149);
  ImageList& knob = cut.List("EQBandButtonImageList");
  cut.Frame(knob, 0, 164);
  cut.Frame(knob, 0, 176);
  // 28 band-track frames in two rows of 14, 15 pixels apart.
  ImageList& bands = cut.List("EQBandsImageList");
  for (const int y : {164, 229}) {
    for (int i = 0; i < 14; ++i) cut.Frame(bands, 13 + 15 * i, y);
  }
  ImageList& presets = cut.List("EQPresetsButtonImageList");
  cut.Frame(presets, 224, 164);
  cut.Frame(presets, 224, 176);
  // One display background serves every picture of the display.
  ImageList& diagram = cut.List("EQDiagramImageList");
  cut.Frame(diagram, 0, 294);
  cut.Frame(diagram, 0, 294);
  cut.Picture("EQDiagramPreAmpLine", 0, 314);
}

// The title-bar pieces of the playlist's and the visuals window's sheets:
// the middle piece, then the left piece, the fill and the right piece, each
// active in the top row and inactive 21 pixels below.
void CutTitlePieces(SheetCutter& cut, std::string_view mainList, std::string_view restList) {
  ImageList& middle = cut.List(mainList);
  cut.Frame(middle, 26, 0);
  cut.Frame(middle, 26, 21);
  ImageList& rest = cut.List(restList);
  for (const int x : {0, 127, 153}) {
    cut.Frame(rest, x, 0);
    cut.Frame(rest, x, 21);
  }
}

void CutPlaylist(SheetCutter& cut) {
  CutTitlePieces(cut, "PLTitleBarMainImageList", "PLTitleBarRestImageList");
  cut.Picture("PLBottomExtraImage1", 179, 0);
  cut.Picture("PLBottomExtraImage2", 205, 0);
  cut.Picture("PLVerticalLeftImage", 0, 42);
  cut.Picture("PLVerticalRightImage", 26, 42);
  // Frame 2, the close button's up picture, is its spot on the right
  // title-bar piece; the other three are one cell, its pressed picture.
  ImageList& titleButtons = cut.List("PLTitleBarButtonsImageList");
  cut.Frame(titleButtons, 52, 42);
  cut.Frame(titleButtons, 52, 42);
  cut.Frame(titleButtons, 167, 3);
  cut.Frame(titleButtons, 52, 42);
  ImageList& scroll = cut.List("PLScrollButtonImageList");
  cut.Frame(scroll, 52, 53);
  cut.Frame(scroll, 61, 53);
  cut.Picture("PLBottomLeftImage", 0, 72);
  cut.Picture("PLBottomRightImage", 126, 72);

  // Each menu button: the cell at the left x of its menu's column, then the
  // cell at the right x, in the button's row.
  struct Menu {
    int leftX, rightX, buttons;
  };
  constexpr Menu kMenus[5] = {{0, 23, 3}, {54, 77, 4}, {104, 127, 3}, {154, 177, 3}, {204, 227, 3}};
  constexpr int kRows[4] = {111, 130, 149, 168};
  ImageList& menuButtons = cut.List("PLMenuButtonsImageList");
  for (const Menu& menu : kMenus) {
    for (int b = 0; b < menu.buttons; ++b) {
      cut.Frame(menuButtons, menu.leftX, kRows[b]);
      cut.Frame(menuButtons, menu.rightX, kRows[b]);
    }
  }
  // The side strips, cut at their images' sizes: strips 3 to 5 show the
  // upper 54 rows of their 72.
  cut.Picture("PLMenu1Image", 48, 111);
  constexpr std::string_view kStrips[4] = {"PLMenu2Image", "PLMenu3Image", "PLMenu4Image", "PLMenu5Image"};
  for (int m = 0; m < 4; ++m) cut.Picture(kStrips[m], 100 + 50 * m, 111);
  constexpr std::string_view kToggles[5] = {"ToggleMenu1Button", "ToggleMenu2Button", "ToggleMenu3Button",
                                            "ToggleMenu4Button", "ToggleMenu5Button"};
  constexpr int kToggleX[5] = {14, 43, 72, 101, 232};
  for (int m = 0; m < 5; ++m) cut.Picture(kToggles[m], kToggleX[m], 80);
}

void CutVisualsFrame(SheetCutter& cut) {
  CutTitlePieces(cut, "VisExTitleBarMainImageList", "VisExTitleBarRestImageList");
  cut.Picture("VisExBottomExtraImage1", 127, 81);
  cut.Picture("VisExBottomExtraImage2", 127, 81);
  cut.Picture("VisExVerticalLeftImage", 127, 42);
  cut.Picture("VisExVerticalRightImage", 139, 42);
  // The main-menu button's spot on the left piece (up and pressed), the
  // close button's on the right piece, and its pressed picture.
  ImageList& titleButtons = cut.List("VisExTitleBarButtonsImageList");
  cut.Frame(titleButtons, 6, 3);
  cut.Frame(titleButtons, 6, 3);
  cut.Frame(titleButtons, 167, 3);
  cut.Frame(titleButtons, 148, 42);
  cut.Picture("VisExBottomLeftImage", 0, 42);
  cut.Picture("VisExBottomRightImage", 0, 81);

  // The wider bottom piece shows the fill tile again right of its own first
  // tile's width, twice.
  const Bitmap fill = cut.PictureOf("VisExBottomExtraImage1");
  Bitmap& wide = cut.PictureOf("VisExBottomExtraImage2");
  for (int i = 1; i <= 2; ++i) wide.CopyRect(fill.Width() * i, 0, fill, 0, 0, fill.Width(), fill.Height());
}

}  // namespace

std::span<const SkinFileName> WinAmpSkinFileTable() { return kFiles; }

void SetWinAmpSkinFileNames(SkinState& skin) { SetSkinFileNames(skin, kFiles); }

WinampSkinReadResult ReadWinampSkin(const std::string& skinFolder, const std::string& defaultSkinFolder) {
  WinampSkinReadResult result;
  auto skin = std::make_unique<WinampSkin>();
  SkinFolderReader reader(skinFolder, defaultSkinFolder);
  const auto fail = [&] {
    result.failedFile = reader.FailedFile();
    result.error = reader.Error();
    return std::move(result);
  };
  const auto cutSheet = [&](const Bitmap& bitmap, SkinWindowId window, const auto& cut) {
    SheetCutter cutter(bitmap, *skin, WinAmpLayout(), window);
    cut(cutter);
  };
  // Each sheet: read, cut into the window's pictures and lists, released.
  const auto sheet = [&](std::string_view name, SkinWindowId window, const auto& cut) {
    const std::optional<Bitmap> bitmap = reader.ReadBitmap(name);
    if (bitmap) cutSheet(*bitmap, window, cut);
    return bitmap.has_value();
  };
  const auto digits = [&] {
    std::optional<Bitmap> bitmap = reader.ReadBitmap("nums_ex.bmp", SkinFolders::SkinOnly);
    if (!bitmap) bitmap = reader.ReadBitmap("numbers.bmp");
    if (bitmap) cutSheet(*bitmap, SkinWindowId::Deck, CutDigits);
    return bitmap.has_value();
  };
  using W = SkinWindowId;
  const bool deck =
      sheet("main.bmp", W::Deck, CutMain) && sheet("cbuttons.bmp", W::Deck, CutButtons) &&
      sheet("shufrep.bmp", W::Deck, CutShuffleRepeat) && sheet("titlebar.bmp", W::Deck, CutTitleBar) &&
      sheet("volume.bmp", W::Deck,
            [](SheetCutter& cut) { CutBarSlider(cut, "VolumeImageList", "VolumeButtonImageList", 0, 13); }) &&
      sheet("balance.bmp", W::Deck,
            [](SheetCutter& cut) { CutBarSlider(cut, "BalanceImageList", "BalanceButtonImageList", 9, 11); }) &&
      sheet("posbar.bmp", W::Deck, CutPosBar) && sheet("monoster.bmp", W::Deck, CutMonoStereo) &&
      sheet("playpaus.bmp", W::Deck, CutPlayPauseSheet) && sheet("text.bmp", W::Deck, CutText) && digits();
  if (!deck) return fail();

  std::optional<std::vector<std::string>> visColors = reader.ReadLines("viscolor.txt");
  if (!visColors) return fail();
  skin->VisColours = ReadVisColorLines(*visColors);
  skin->VisColorLines = std::move(*visColors);

  if (!sheet("eqmain.bmp", W::Equalizer, CutEQMain) || !sheet("pledit.bmp", W::Playlist, CutPlaylist) ||
      !reader.ReadPlaylistText("pledit.txt", *skin) || !sheet("mb.bmp", W::Visuals, CutVisualsFrame)) {
    return fail();
  }
  skin->Cursors = ReadSkinCursors(skinFolder);
  result.skin = std::move(skin);
  return result;
}

}  // namespace vantrel
