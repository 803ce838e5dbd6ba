#include "skins/OwnSkinFiles.h"

#include <optional>

#include "skins/OwnSkinLayout.h"

namespace vantrel {
namespace {

constexpr SkinFileName kFiles[] = {
    {"DeckMain.bmp", &SkinState::SkinMainFile},
    {"PlayButtons.bmp", &SkinState::SkinButtonsFile},
    {"ShuffleRepeat.bmp", &SkinState::SkinShuffleRepeatFile},
    {"EQPLButtons.bmp", &SkinState::SkinEQPLButtonsFile},
    {"MP3MODCD.bmp", &SkinState::SkinFileTypeLightsFile},
    {"VolumeBars.bmp", &SkinState::SkinVolumeFile},
    {"BalanceBars.bmp", &SkinState::SkinBalanceFile},
    {"PositionBar.bmp", &SkinState::SkinPosBarFile},
    {"MonoStereo.bmp", &SkinState::SkinMonoStereoFile},
    {"playpaus.bmp", &SkinState::SkinPlayPauseFile},
    {"FontSmall.bmp", &SkinState::SkinFontFile},
    {"numbers.bmp", &SkinState::SkinNumbersFile},
    {"eqmain.bmp", &SkinState::SkinEQMainFile},
    {"visuals.bmp", &SkinState::SkinVisualsFile},
    {"Playlist.bmp", &SkinState::SkinPlaylistFile},
    {"Playlist.txt", &SkinState::SkinPlaylistTextFile},
    {"VisualsExternal.bmp", &SkinState::SkinVisExFrameFile},
};

// Where the equalizer's colour columns stand in "eqmain.bmp": entry k is
// the pixel at y = kColourBottom - k.
constexpr int kColourBottom = 303;
constexpr int kSpectrumColourX = 196;
constexpr int kScopeColourX = 198;

// Four-state toggles: a column of four pictures, one below the other.
void FourStates(SheetCutter& cut, ImageList& list, int x) {
  for (int state = 0; state < 4; ++state) cut.Frame(list, x, list.Height() * state);
}

// The deck's and the equalizer's main sheets: the 300 x 130 background,
// the title bar active and inactive below it, then the title-bar buttons
// in a row (component names: the window's prefix and a common part).
void CutBackgroundAndTitleBar(SheetCutter& cut, std::string_view prefix, int buttons) {
  const auto name = [&](std::string_view part) { return std::string(prefix) + std::string(part); };
  cut.Picture(name("MainImage"), 0, 0);
  ImageList& titleBar = cut.List(name("TitleBarImageList"));
  cut.Frame(titleBar, 0, 131);
  cut.Frame(titleBar, 0, 147);
  ImageList& buttonList = cut.List(name("TitleBarButtonsImageList"));
  for (int i = 0; i < buttons; ++i) cut.Frame(buttonList, 9 * i, 163);
}

void CutDeckMain(SheetCutter& cut) {
  CutBackgroundAndTitleBar(cut, "", 6);
  // The format has no picture for the toggle-window button: the title bar
  // beneath it shows through.
  cut.NoPicture("ToggleWindowButton");
}

void CutPlayButtons(SheetCutter& cut) {
  ImageList& list = cut.List("PlayerMainButtonsImageList");
  for (int button = 0; button < 6; ++button) {
    cut.Frame(list, 30 * button, 0);
    cut.Frame(list, 30 * button, 20);
  }
}

void CutShuffleRepeat(SheetCutter& cut) {
  FourStates(cut, cut.List("RepeatButtonImageList"), 0);
  FourStates(cut, cut.List("ShuffleButtonImageList"), 55);
}

void CutEQPLButtons(SheetCutter& cut) {
  ImageList& list = cut.List("EQPLButtonImageList");
  FourStates(cut, list, 0);
  FourStates(cut, list, 55);
}

void CutFileTypeLights(SheetCutter& cut) {
  ImageList& list = cut.List("MP3MODCDImageList");
  for (int column = 0; column < 3; ++column) FourStates(cut, list, 60 * column);
}

// Slider sheets: the track frames, then the two knob pictures right after
// (or below) the last frame.
void CutVolume(SheetCutter& cut, int trackFrames) {
  ImageList& track = cut.List("VolumeImageList");
  for (int i = 0; i < trackFrames; ++i) cut.Frame(track, track.Width() * i, 0);
  ImageList& knob = cut.List("VolumeButtonImageList");
  const int knobX = track.Width() * trackFrames;
  cut.Frame(knob, knobX, 0);
  cut.Frame(knob, knobX, knob.Height());
}

void CutHorizontalSlider(SheetCutter& cut, std::string_view trackList, std::string_view knobList, int trackFrames) {
  ImageList& track = cut.List(trackList);
  for (int i = 0; i < trackFrames; ++i) cut.Frame(track, 0, track.Height() * i);
  ImageList& knob = cut.List(knobList);
  const int knobY = track.Height() * trackFrames;
  cut.Frame(knob, 0, knobY);
  cut.Frame(knob, knob.Width(), knobY);
}

void CutMonoStereo(SheetCutter& cut) {
  ImageList& list = cut.List("MonoStereoButtonImageList");
  cut.Frame(list, 0, 0);
  cut.Frame(list, 0, 13);
  cut.Frame(list, 32, 0);
  cut.Frame(list, 32, 13);
}

void CutFontSmall(SheetCutter& cut) {
  // Rows of glyphs: character codes first..last, frame = code - 32.
  struct Row {
    int y, first, last;
  };
  constexpr Row kRows[] = {{0, 32, 64}, {13, 65, 90}, {26, 91, 96}, {39, 97, 122}, {52, 123, 126}};
  ImageList& font = cut.List("FontSmallImageList");
  for (const Row& row : kRows) {
    for (int code = row.first; code <= row.last; ++code) cut.Frame(font, font.Width() * (code - row.first), row.y);
  }
}

void CutNumbers(SheetCutter& cut) {
  ImageList& numbers = cut.List("NumbersImageList");
  for (int i = 0; i < 16; ++i) cut.Frame(numbers, numbers.Width() * i, 0);
}

void CutEQMain(SheetCutter& cut, OwnSkin& skin) {
  CutBackgroundAndTitleBar(cut, "EQ", 4);
  ImageList& knob = cut.List("EQBandButtonImageList");
  cut.Frame(knob, 37, 163);
  cut.Frame(knob, 48, 163);
  // 28 band-track frames in two rows of 14, a one-pixel gap around each.
  ImageList& bands = cut.List("EQBandsImageList");
  for (int i = 0; i < 14; ++i) cut.Frame(bands, 14 * i, 175);
  for (int i = 0; i < 14; ++i) cut.Frame(bands, 14 * i, 241);
  ImageList& presets = cut.List("EQPresetsButtonImageList");
  cut.Frame(presets, 196, 175);
  cut.Frame(presets, 196, 187);
  ImageList& on = cut.List("EQOnButtonImageList");
  for (int s = 0; s < 4; ++s) cut.Frame(on, 196, 200 + 12 * s);
  ImageList& autoButton = cut.List("EQAutoButtonImageList");
  for (int s = 0; s < 4; ++s) cut.Frame(autoButton, 221, 200 + 12 * s);
  ImageList& diagram = cut.List("EQDiagramImageList");
  cut.Frame(diagram, 0, 307);
  cut.Frame(diagram, 157, 307);
  cut.Picture("EQDiagramPreAmpLine", 0, 345);

  for (std::size_t k = 0; k < skin.EQSpectrumColors.size(); ++k) {
    const int y = kColourBottom - static_cast<int>(k);
    skin.EQSpectrumColors[k] = cut.Sheet().Pixel(kSpectrumColourX, y);
    skin.EQScopeColors[k] = cut.Sheet().Pixel(kScopeColourX, y);
  }
}

void CutVisuals(SheetCutter& cut) {
  ImageList& bars = cut.List("EQVisualEffectsImageList");
  for (int i = 0; i < 18; ++i) cut.Frame(bars, 15 * i, 0);
  ImageList& meter = cut.List("EQVisualEffectsVolLevelImageList");
  for (int i = 0; i < 32; ++i) cut.Frame(meter, 13 * i, 34);
}

// The playlist's and the visuals window's frame sheets share one scheme:
// title-bar pieces (active in the top row, inactive below), fill and side
// tiles, the title-bar buttons in a row, and the two ends of the bottom bar.
// Component names are the window's prefix and a common part.
struct FrameSheet {
  std::string_view prefix;  // "PL" or "VisEx"
  int inactiveY;            // row of the inactive title-bar pieces
  int middleX;              // the title bar's middle piece
  int restX[3];             // its left piece, fill and right piece
  int extra1X, extra2X;     // the bottom-bar fill and wider piece, at y = 0
  int sideY;                // the left and right side tiles
  int sideX[2];
  int buttonsX, buttonsY;   // four 9 x 9 buttons, 10 pixels apart
  int bottomY;              // the two ends of the bottom bar
  int bottomX[2];
};

constexpr FrameSheet kPlaylistFrame{"PL", 21, 26, {0, 127, 153}, 179, 205, 42, {0, 26}, 52, 42, 72, {0, 126}};
constexpr FrameSheet kVisualsFrame{"VisEx", 16, 16, {0, 117, 133}, 149, 165, 32, {0, 16}, 32, 32, 48, {0, 31}};

void CutFrameSheet(SheetCutter& cut, const FrameSheet& f) {
  const auto name = [&](std::string_view part) { return std::string(f.prefix) + std::string(part); };
  ImageList& middle = cut.List(name("TitleBarMainImageList"));
  cut.Frame(middle, f.middleX, 0);
  cut.Frame(middle, f.middleX, f.inactiveY);
  ImageList& rest = cut.List(name("TitleBarRestImageList"));
  for (const int x : f.restX) {
    cut.Frame(rest, x, 0);
    cut.Frame(rest, x, f.inactiveY);
  }
  cut.Picture(name("BottomExtraImage1"), f.extra1X, 0);
  cut.Picture(name("BottomExtraImage2"), f.extra2X, 0);
  cut.Picture(name("VerticalLeftImage"), f.sideX[0], f.sideY);
  cut.Picture(name("VerticalRightImage"), f.sideX[1], f.sideY);
  ImageList& buttons = cut.List(name("TitleBarButtonsImageList"));
  for (int i = 0; i < 4; ++i) cut.Frame(buttons, f.buttonsX + 10 * i, f.buttonsY);
  cut.Picture(name("BottomLeftImage"), f.bottomX[0], f.bottomY);
  cut.Picture(name("BottomRightImage"), f.bottomX[1], f.bottomY);
}

void CutPlaylist(SheetCutter& cut) {
  CutFrameSheet(cut, kPlaylistFrame);
  ImageList& scroll = cut.List("PLScrollButtonImageList");
  cut.Frame(scroll, 52, 53);
  cut.Frame(scroll, 61, 53);

  // Five menu columns 62 pixels apart: each button's up and pressed
  // pictures side by side, rows 21 apart from y = 111; the menu's toggle in
  // the row below its last button; the side strips last.
  constexpr int kButtonsPerMenu[5] = {3, 4, 3, 3, 3};
  constexpr std::string_view kToggles[5] = {"ToggleMenu1Button", "ToggleMenu2Button", "ToggleMenu3Button",
                                            "ToggleMenu4Button", "ToggleMenu5Button"};
  constexpr std::string_view kStrips[5] = {"PLMenu1Image", "PLMenu2Image", "PLMenu3Image", "PLMenu4Image",
                                           "PLMenu5Image"};
  ImageList& menuButtons = cut.List("PLMenuButtonsImageList");
  for (int m = 0; m < 5; ++m) {
    const int c = 62 * m;
    for (int b = 0; b < kButtonsPerMenu[m]; ++b) {
      cut.Frame(menuButtons, c + 4, 111 + 21 * b);
      cut.Frame(menuButtons, c + 33, 111 + 21 * b);
    }
    cut.Picture(kToggles[m], c + 4, 111 + 21 * kButtonsPerMenu[m]);
  }
  for (int m = 0; m < 5; ++m) cut.Picture(kStrips[m], 62 * m, 111);
}

void CutVisualsExternal(SheetCutter& cut) { CutFrameSheet(cut, kVisualsFrame); }

}  // namespace

std::span<const SkinFileName> OwnSkinFileTable() { return kFiles; }

void SetFrontEndSkinFileNames(SkinState& skin) {
  SetSkinFileNames(skin, kFiles);
}

OwnSkinReadResult ReadOwnSkin(const std::string& skinFolder, const std::string& defaultSkinFolder) {
  OwnSkinReadResult result;
  auto skin = std::make_unique<OwnSkin>();
  SkinFolderReader reader(skinFolder, defaultSkinFolder);
  const auto fail = [&] {
    result.failedFile = reader.FailedFile();
    result.error = reader.Error();
    return std::move(result);
  };

  // Each sheet: read, cut into the window's pictures and lists, released.
  const auto sheet = [&](std::string_view name, SkinWindowId window, const auto& cutSheet) {
    const std::optional<Bitmap> bitmap = reader.ReadBitmap(name);
    if (!bitmap) return false;
    SheetCutter cut(*bitmap, *skin, FrontEndLayout(), window);
    cutSheet(cut);
    return true;
  };
  constexpr int kTrackFrames = kDeckSliderLastFrame + 1;
  using W = SkinWindowId;
  const bool read =
      sheet("DeckMain.bmp", W::Deck, CutDeckMain) && sheet("PlayButtons.bmp", W::Deck, CutPlayButtons) &&
      sheet("ShuffleRepeat.bmp", W::Deck, CutShuffleRepeat) && sheet("EQPLButtons.bmp", W::Deck, CutEQPLButtons) &&
      sheet("MP3MODCD.bmp", W::Deck, CutFileTypeLights) &&
      sheet("VolumeBars.bmp", W::Deck, [&](SheetCutter& cut) { CutVolume(cut, kTrackFrames); }) &&
      sheet("BalanceBars.bmp", W::Deck,
            [&](SheetCutter& cut) {
              CutHorizontalSlider(cut, "BalanceImageList", "BalanceButtonImageList", kTrackFrames);
            }) &&
      sheet("PositionBar.bmp", W::Deck,
            [&](SheetCutter& cut) {
              CutHorizontalSlider(cut, "PosBarImageList", "PosBarButtonImageList", kTrackFrames);
            }) &&
      sheet("MonoStereo.bmp", W::Deck, CutMonoStereo) && sheet("playpaus.bmp", W::Deck, CutPlayPauseSheet) &&
      sheet("FontSmall.bmp", W::Deck, CutFontSmall) && sheet("numbers.bmp", W::Deck, CutNumbers) &&
      sheet("eqmain.bmp", W::Equalizer, [&](SheetCutter& cut) { CutEQMain(cut, *skin); }) &&
      sheet("visuals.bmp", W::Equalizer, CutVisuals) && sheet("Playlist.bmp", W::Playlist, CutPlaylist);
  if (!read) return fail();

  if (!reader.ReadPlaylistText("Playlist.txt", *skin)) return fail();

  if (!sheet("VisualsExternal.bmp", W::Visuals, CutVisualsExternal)) return fail();

  skin->Cursors = ReadSkinCursors(skinFolder);
  result.skin = std::move(skin);
  return result;
}

}  // namespace vantrel
