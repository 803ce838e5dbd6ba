// A Winamp 2.x skin written into the four windows: the probe skin's pieces
// read back from the windows' own image lists and controls, the frames the
// controls start with, the skin state the format sets, switching own ->
// Winamp -> own leaving nothing of the other format behind, and the windows'
// Winamp branches at work in the Winamp default skin (the time digits with
// the colon of the background, the rates in the text font, the equalizer
// display's painters in the skin's colours, the playlist frame). The deck
// and the equalizer in the Winamp default skin are held against a committed
// golden picture (VANTREL_REWRITE_GOLDEN=1 rewrites it).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <map>
#include <string>
#include <vector>

#include "SkinFixtures.h"
#include "SkinWindowsFixture.h"
#include "common/SkinState.h"
#include "common/SkinText.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Panel.h"
#include "playlist/PlayListView.h"
#include "skingen/PlaylistText.h"
#include "skingen/SkinTable.h"
#include "skins/FrontEndSkin.h"
#include "skins/VisColourFile.h"
#include "skins/WinAmpSkin.h"
#include "support/SkinnedWindows.h"

namespace vantrel {
namespace {

using skingen::PieceKind;
using skingen::SkinFormat;
using skingen::SkinPiece;
using skintest::GeneratedSkins;
using testing_windows::FrameShown;

constexpr SkinFormat kWinamp = SkinFormat::Winamp;

class WinampSkinLoad : public skintest::SkinWindowsTest {
 protected:
  QWidget& WindowOfSheet(int sheet) {
    const std::string& file = skingen::SkinSheets(kWinamp)[static_cast<std::size_t>(sheet)].file;
    if (file == "eqmain.bmp") return EQ();
    if (file == "pledit.bmp") return PL();
    if (file == "mb.bmp") return Visuals();
    return Deck();
  }

  // Every frame of every list and every picture control of the windows shows
  // what the probe sheets hold in the table's rectangles.
  void ExpectProbeSkinEverywhere() {
    const std::string& probe = GeneratedSkins::Get().WinampProbe();
    std::map<std::string, int> frames;
    for (const SkinPiece& piece : skingen::SkinPieces(kWinamp)) {
      SCOPED_TRACE(piece.target + " " + std::to_string(piece.index));
      if (piece.kind == PieceKind::Frame) {
        frames[piece.target] = std::max(frames[piece.target], piece.index + 1);
        const ImageList* list = WindowList(piece.target);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->Frame(piece.index), nullptr);
        EXPECT_EQ(list->Frame(piece.index)->Image(),
                  skintest::WinampExpected(probe, piece, QSize(list->Width(), list->Height())));
      } else {
        auto* control = WindowOfSheet(piece.sheet).findChild<ImageControl*>(QString::fromStdString(piece.target));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Picture().Image(), skintest::WinampExpected(probe, piece, control->size()));
      }
    }
    for (const auto& [name, count] : frames) {
      const ImageList* list = WindowList(name);
      ASSERT_NE(list, nullptr) << name;
      EXPECT_EQ(list->Count(), count) << name;
    }
  }

  // Every control's place, size and visibility.
  using Snapshot = std::map<std::string, std::pair<QRect, bool>>;
  Snapshot Controls() {
    Snapshot shot;
    for (QWidget* window : std::initializer_list<QWidget*>{&Deck(), &EQ(), &PL(), &Visuals()}) {
      for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->objectName().isEmpty()) continue;
        shot[window->objectName().toStdString() + "." + child->objectName().toStdString()] = {child->geometry(),
                                                                                              !child->isHidden()};
      }
    }
    return shot;
  }

};

TEST_F(WinampSkinLoad, TheProbeSkinReachesEveryListAndPictureOfTheWindowsAndASecondLoadKeepsTheCounts) {
  const ImageList fileTypeLights = Deck().MP3MODCDImageList;
  LoadWinamp(GeneratedSkins::Get().WinampProbe());
  ExpectProbeSkinEverywhere();
  LoadWinamp(GeneratedSkins::Get().WinampProbe());
  ExpectProbeSkinEverywhere();
  // The format has no file-type lights: their list stays as it was.
  EXPECT_EQ(Deck().MP3MODCDImageList.Count(), fileTypeLights.Count());
  EXPECT_EQ(Deck().MP3MODCDImageList.Frame(0)->Image(), fileTypeLights.Frame(0)->Image());
}

TEST_F(WinampSkinLoad, ControlsShowTheFramesTheFormatStartsThemWith) {
  LoadWinamp(GeneratedSkins::Get().WinampProbe());
  struct Shown {
    QWidget* window;
    std::string control;
    const char* list;
    int frame;
  };
  std::vector<Shown> shown = {
      {&Deck(), "BackwardButton", "PlayerMainButtonsImageList", 0},
      {&Deck(), "PlayButton", "PlayerMainButtonsImageList", 2},
      {&Deck(), "EjectButton", "PlayerMainButtonsImageList", 10},
      {&Deck(), "RepeatButton", "RepeatButtonImageList", 0},
      {&Deck(), "PlaylistButton", "EQPLButtonImageList", 4},
      {&Deck(), "TitleBarImage", "TitleBarImageList", 0},
      {&Deck(), "MinimizeWindowButton", "TitleBarButtonsImageList", 2},
      {&Deck(), "CloseWindowButton", "TitleBarButtonsImageList", 4},
      {&Deck(), "ToggleWindowButton", "TitleBarButtonsImageList", 6},
      {&Deck(), "VolumeImage", "VolumeImageList", 0},
      {&Deck(), "VolumeButton", "VolumeButtonImageList", 1},
      {&Deck(), "BalanceButton", "BalanceButtonImageList", 1},
      {&Deck(), "PosBarButton", "PosBarButtonImageList", 0},
      {&Deck(), "StereoButton", "MonoStereoButtonImageList", 1},
      {&Deck(), "MonoButton", "MonoStereoButtonImageList", 3},
      {&Deck(), "TransmissionImage", "TransmissionImageList", 0},
      {&EQ(), "EQCloseWindowButton", "EQTitleBarButtonsImageList", 0},
      {&EQ(), "EQOnButton", "EQOnButtonImageList", 0},
      {&EQ(), "EQPreAmpImage", "EQBandsImageList", 0},
      {&EQ(), "EQPresetsButton", "EQPresetsButtonImageList", 0},
      {&PL(), "PLTitleBarHorizontalImage", "PLTitleBarRestImageList", 2},
      {&PL(), "PLCloseWindowButton", "PLTitleBarButtonsImageList", 2},
      {&PL(), "PLMenu2Button4", "PLMenuButtonsImageList", 12},
      {&PL(), "PLMenu5Button3", "PLMenuButtonsImageList", 30},
  };
  // Until the stored values are applied, band n shows frame n.
  for (int n = 1; n <= 10; ++n) shown.push_back({&EQ(), "EQBandImage" + std::to_string(n), "EQBandsImageList", n});
  for (const Shown& s : shown) {
    EXPECT_EQ(FrameShown(In<ImageControl>(*s.window, s.control), *WindowList(s.list)), s.frame) << s.control;
  }
}

TEST_F(WinampSkinLoad, TheLoadSetsTheSkinStateAndTheSizesOfTheFormat) {
  Deck().VisColorLines->assign({"old"});
  LoadWinamp(GeneratedSkins::Get().WinampDefault());
  EXPECT_EQ(State().CurrentSkinType, stWinampSkin);
  EXPECT_EQ(State().SkinMainFile, "main.bmp");
  EXPECT_EQ(State().SkinVisColorFile, "viscolor.txt");
  EXPECT_EQ(State().EQCurveBandSpacing, 12);
  EXPECT_EQ(State().EQPreAmpLineX, 0);
  EXPECT_EQ(State().EQCurveLeft, 2);
  EXPECT_EQ(State().VolumeSlider.LastFrame, 27);
  EXPECT_EQ(State().DeckControlPositions[1].Left, 39);   // PlayButton
  EXPECT_EQ(State().DeckControlPositions[30].Top, 44);   // PlayerStatusWindow
  EXPECT_EQ(State().EQControlPositions[3].Left, 86);     // EQDiagramImageCanvas
  EXPECT_EQ(PL().PLMinWidth, 275);
  EXPECT_EQ(PL().PLMinHeight, 116);
  EXPECT_EQ(Visuals().VisExMinWidth, 275);
  EXPECT_EQ(Visuals().VisExMinHeight, 116);
  EXPECT_EQ(Deck().size(), QSize(275, 116));
  EXPECT_EQ(EQ().size(), QSize(275, 116));

  EXPECT_EQ(State().VisBackgroundColor, kDefaultVisColors.Background);
  EXPECT_EQ(State().VisDotsColor, kDefaultVisColors.Dots);
  EXPECT_EQ(State().VisSpectrumColors, kDefaultVisColors.Spectrum);
  EXPECT_EQ(State().VisScopeColors, kDefaultVisColors.Scope);
  EXPECT_EQ(Deck().VisColorLines->size(), kVisColorLineCount);

  const skingen::PlaylistColours& want = skingen::WinampPlaylistColours();
  EXPECT_EQ(PL().VisualPlayListListBox->FontColor(), want.normal);
  EXPECT_EQ(PL().VisualPlayListListBox->Color(), want.normalBack);
  EXPECT_EQ(State().PLSelectedBackColor, want.selectedBack);
  EXPECT_EQ(State().PLCurrentTextColor, want.current);
  EXPECT_EQ(Context().cursors.Get(22).shape(), Qt::BitmapCursor);
}

TEST_F(WinampSkinLoad, SwitchingOwnWinampOwnLeavesNothingOfTheOtherFormatBehind) {
  LoadOwn(GeneratedSkins::Get().Probe());
  const Snapshot own = Controls();
  const WinColor ownListColour = PL().VisualPlayListListBox->FontColor();

  // A Winamp skin without cursors.
  const std::string noCursors = GeneratedSkins::Get().NewFolder("NoCursors");
  for (const QString& name : QDir(QString::fromStdString(GeneratedSkins::Get().WinampProbe())).entryList(QDir::Files)) {
    if (name.endsWith(".Cur")) continue;
    QFile::copy(QString::fromStdString(GeneratedSkins::Get().WinampProbe()) + "/" + name,
                QString::fromStdString(noCursors) + "/" + name);
  }
  LoadWinamp(noCursors);
  const Snapshot winamp = Controls();
  for (const char* name : {"MP3Button", "MODButton", "CDButton", "SongTitleWindow", "SongTotalTimeWindow"}) {
    EXPECT_TRUE(In(Deck(), name).isHidden()) << name;
  }
  EXPECT_TRUE(In(EQ(), "EQMainMenuButton").isHidden());
  EXPECT_TRUE(In(EQ(), "EQVolLevelCanvas").isHidden());
  EXPECT_TRUE(In(PL(), "PLMainMenuButton").isHidden());
  // The status window stays, over the visualisation area.
  EXPECT_FALSE(In(Deck(), "PlayerStatusWindow").isHidden());
  EXPECT_EQ(In(Deck(), "PlayerStatusWindow").geometry(), QRect(25, 44, 76, 16));
  EXPECT_EQ(In(Deck(), "VisualizationDrawingCanvas").geometry(), QRect(24, 43, 76, 16));
  EXPECT_GT(In(Deck(), "RepeatButton").x(), In(Deck(), "ShuffleButton").x());
  EXPECT_FALSE(In<ImageControl>(Deck(), "ToggleWindowButton").Picture().IsEmpty());
  EXPECT_EQ(In(Deck(), "VolumeImage").cursor().shape(), Qt::ArrowCursor);
  EXPECT_NE(winamp, own);

  LoadOwn(GeneratedSkins::Get().Probe());
  const Snapshot back = Controls();
  for (const auto& [name, place] : own) {
    EXPECT_EQ(back.at(name).first, place.first) << name;
    EXPECT_EQ(back.at(name).second, place.second) << name;
  }
  EXPECT_EQ(State().CurrentSkinType, stOwnSkin);
  EXPECT_EQ(State().EQCurveBandSpacing, 16);
  EXPECT_TRUE(In<ImageControl>(Deck(), "ToggleWindowButton").Picture().IsEmpty());
  EXPECT_EQ(In(Deck(), "VolumeImage").cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(PL().VisualPlayListListBox->FontColor(), ownListColour);
  EXPECT_EQ(Deck().size(), QSize(300, 130));
  EXPECT_EQ(PL().PLMinWidth, 300);
}

// --- the windows' Winamp branches, in the Winamp default skin ---

// The pixels of a w x h part of a bitmap at (x, y).
QImage Part(const Bitmap& bitmap, int x, int y, int w, int h) { return bitmap.Image().copy(x, y, w, h); }

TEST_F(WinampSkinLoad, TheTimeShowsWinampDigitsWithTheBackgroundsColonAndTheRatesInTheTextFont) {
  LoadWinamp(GeneratedSkins::Get().WinampDefault());
  QuillmarkAudioApi& audio = windows_.Audio();
  audio.PositionS = 65;
  audio.LengthSeconds = 200;
  Deck().DrawSongTimeText(0);
  const Bitmap& time = In<PaintBox>(Deck(), "SongCurrectPlayingTimeWindow").Canvas();
  const ImageList& digits = Deck().NumbersImageList;
  const auto cell = [&](int x) { return Part(time, x, 0, 9, 13); };
  EXPECT_EQ(cell(0), digits.Frame(10)->Image());  // the sign of a position: a blank cell
  EXPECT_EQ(cell(12), digits.Frame(0)->Image());
  EXPECT_EQ(cell(24), digits.Frame(1)->Image());
  EXPECT_EQ(cell(42), digits.Frame(0)->Image());
  EXPECT_EQ(cell(54), digits.Frame(5)->Image());
  // The colon and what lies right of the digits are the deck's background.
  const Bitmap& background = In<ImageControl>(Deck(), "MainImage").Picture();
  EXPECT_EQ(Part(time, 33, 0, 9, 13), Part(background, 36 + 33, 26, 9, 13));
  EXPECT_EQ(Part(time, 66, 0, 9, 13), Part(background, 36 + 66, 26, 9, 13));

  // The remaining time shows the minus sign.
  Deck().DrawSongTimeText(1);
  EXPECT_EQ(cell(0), digits.Frame(11)->Image());

  // Paused, the blank phase draws blank cells where the digits were; the colon stays.
  Deck().PausePressed = 1;
  Deck().PauseBlinkPhase = 0;
  Deck().DrawSongTimeText(0);
  for (int x : {12, 24, 42, 54}) EXPECT_EQ(cell(x), digits.Frame(10)->Image()) << x;
  EXPECT_EQ(Part(time, 33, 0, 9, 13), Part(background, 36 + 33, 26, 9, 13));

  audio.BitRate = 128;
  audio.SampleRate = 44100;
  Deck().UpdateTextWindows();
  const ImageList& font = Deck().FontSmallImageList;
  const Bitmap& kbps = In<PaintBox>(Deck(), "KbpsTextWindow").Canvas();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Part(kbps, 5 * i, 0, 5, 6), font.Frame(31 + "128"[i] - '0')->Image()) << i;
  const Bitmap& khz = In<PaintBox>(Deck(), "KhzTextWindow").Canvas();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Part(khz, 5 * i, 0, 5, 6), font.Frame(31 + 4)->Image()) << i;
}

TEST_F(WinampSkinLoad, TheEqualizerDisplayPaintsWithTheSkinsColours) {
  LoadWinamp(GeneratedSkins::Get().WinampDefault());
  QuillmarkAudioApi& audio = windows_.Audio();
  audio.APIGetFFTData.Bind([&audio] {
    audio.FFTData.fill(0.0f);
    audio.FFTData[0] = 1.0f;
  });
  audio.APIGetSampleData.Bind([&audio] { audio.SampleData.fill({32767, -32768}); });
  const Bitmap& area = In<PaintBox>(EQ(), "EQDiagramImageCanvas").Canvas();
  ASSERT_EQ(area.Width(), 113);
  ASSERT_EQ(area.Height(), 19);
  const Bitmap& background = *EQ().EQDiagramImageList.Frame(0);

  // Spectrum: one-pixel columns of up to 16 lines from the bottom row.
  State().EQVisualMode = 2;
  testing_windows::Tick(EQ().Timer1);
  EXPECT_EQ(area.Pixel(0, 18), kDefaultVisColors.Spectrum[0]);
  EXPECT_EQ(area.Pixel(0, 3), kDefaultVisColors.Spectrum[15]);
  EXPECT_EQ(area.Pixel(0, 2), background.Pixel(0, 2));
  EXPECT_EQ(area.Pixel(4, 18), background.Pixel(4, 18));

  // Oscilloscope: the left channel's loudest point in the top colour, the right's in the bottom one.
  State().EQVisualMode = 0;
  testing_windows::Tick(EQ().Timer1);
  EXPECT_EQ(area.Pixel(2, 8 - 3), kDefaultVisColors.Scope[7]);
  EXPECT_EQ(area.Pixel(62, 8 + 4), kDefaultVisColors.Scope[0]);

  // Band bars over the dotted background.
  State().EQVisualMode = 1;
  audio.APIGetFFTData.Bind([&audio] { audio.FFTData.fill(1.0f); });
  testing_windows::Tick(EQ().Timer1);
  EXPECT_EQ(area.Pixel(2, 18), kDefaultVisColors.Spectrum[0]);
  EXPECT_EQ(area.Pixel(11, 3), kDefaultVisColors.Spectrum[15]);

  // The curve of the flat settings along the middle, in red.
  State().EQPreAmpSlider.Value = 50;
  for (SliderRecord& band : State().EQBandSliders) band.Value = 50;
  State().EQVisualMode = 4;
  EQ().DrawEQDiagramImage();
  for (int band = 0; band < 10; ++band) EXPECT_EQ(area.Pixel(2 + 12 * band, 9), MakeWinColor(255, 0, 0)) << band;
}

TEST_F(WinampSkinLoad, ThePlaylistFrameTilesTheWinampPiecesAndItsButtonsFollowThem) {
  LoadWinamp(GeneratedSkins::Get().WinampProbe());
  PL().CalculatePLMultipliers();
  PL().ConstructPlayListView();
  const int rightTitle = In(PL(), "PLTitleBarRightImage").x();
  const int rightBottom = In(PL(), "PLBottomRightImage").x();
  EXPECT_EQ(In(PL(), "PLCloseWindowButton").x(), rightTitle + 14);
  EXPECT_EQ(In(PL(), "PLToggleWindowButton").x(), rightTitle + 4);
  EXPECT_EQ(In(PL(), "ToggleMenu5Button").x(), rightBottom + 106);
  EXPECT_EQ(In(PL(), "PLTextWindow").x(), rightBottom + 6);
  // The frame's canvases show the tiles: the title fill at the left end of
  // the title bar, the side tile at the top of the left side, the fill at
  // the left end of the bottom bar.
  const auto shows = [](const Bitmap& canvas, int x, int y, const ImageControl& tile) {
    return Part(canvas, x, y, tile.width(), std::min(tile.height(), canvas.Height() - y)) ==
           Part(tile.Picture(), 0, 0, tile.width(), std::min(tile.height(), canvas.Height() - y));
  };
  EXPECT_TRUE(shows(PL().PLTopCanvas->Canvas(), 0, 0, In<ImageControl>(PL(), "PLTitleBarHorizontalImage")));
  EXPECT_TRUE(shows(PL().PLLeftCanvas->Canvas(), 0, 0, In<ImageControl>(PL(), "PLVerticalLeftImage")));
  EXPECT_TRUE(shows(PL().PLBottomCanvas->Canvas(), 0, 0, In<ImageControl>(PL(), "PLBottomExtraImage1")));
  // "Total Files:" in the Winamp font: T is glyph 19, o glyph 14.
  PL().DrawTotalFilesText();
  const Bitmap& text = In<PaintBox>(PL(), "PLTextWindow").Canvas();
  EXPECT_EQ(Part(text, 0, 0, 5, 6), Deck().FontSmallImageList.Frame(19)->Image());
  EXPECT_EQ(Part(text, 5, 0, 5, 6), Deck().FontSmallImageList.Frame(14)->Image());
}

// --- the deck and the equalizer in the Winamp default skin, against their golden picture ---

TEST_F(WinampSkinLoad, TheDeckAndTheEqualizerInTheWinampDefaultSkinLookAsTheirGoldenPicture) {
  // As start-up leaves them: the pictures only drawn from are hidden.
  EQ().HideAllEqualizerFormSkinnedDebuggingControls();
  LoadWinamp(GeneratedSkins::Get().WinampDefault());
  // The controls as the deck shows them once it has applied the stored values.
  State().EQVisualMode = 4;
  State().EQPreAmpSlider.Value = 62;
  const std::int32_t bands[10] = {70, 64, 58, 52, 50, 48, 46, 56, 66, 74};
  for (int i = 0; i < 10; ++i) State().EQBandSliders[static_cast<std::size_t>(i)].Value = bands[i];
  Deck().SetControlsToNewPositions();
  EQ().DrawEQDiagramImage();
  QuillmarkAudioApi& audio = windows_.Audio();
  audio.PositionS = 65;
  audio.LengthSeconds = 200;
  audio.BitRate = 192;
  audio.SampleRate = 44100;
  Deck().DrawSongTimeText(0);
  Deck().UpdateTextWindows();
  DrawSkinText("1.VANTREL - GOLDEN PICTURE", 31, 0, 0, Deck().FontSmallImageList,
               In<PaintBox>(Deck(), "SongArtistWindow"), State().CurrentSkinType);
  DrawSkinText("PLAYING", 7, 0, 0, Deck().FontSmallImageList, In<PaintBox>(Deck(), "PlayerStatusWindow"),
               State().CurrentSkinType);

  const QImage deck = Deck().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage eq = EQ().grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage shot(deck.width() + eq.width(), std::max(deck.height(), eq.height()), QImage::Format_RGB32);
  shot.fill(Qt::black);
  QPainter painter(&shot);
  painter.drawImage(0, 0, deck);
  painter.drawImage(deck.width(), 0, eq);
  painter.end();

  skintest::ExpectGoldenPicture(shot, "winamp_deck_equalizer");
}

}  // namespace
}  // namespace vantrel
