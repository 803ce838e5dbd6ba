// The own-format skin written into the four windows: the probe skin's
// colours, read back from the windows' own image lists and controls, name
// the pieces of the generator's table; controls stand where a separately
// typed table says, also after switching skins back and forth; the playlist
// colours, the cursors, and a skin that cannot be read, which leaves the
// windows as they were. The deck in the default skin is held against a
// committed golden picture (VANTREL_REWRITE_GOLDEN=1 rewrites it when the
// skin's design changes on purpose).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "SkinFixtures.h"
#include "SkinWindowsFixture.h"
#include "common/SkinState.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "playlist/PlayListView.h"
#include "skingen/PlaylistText.h"
#include "skingen/SkinTable.h"
#include "skins/FrontEndSkin.h"
#include "skins/WinAmpSkin.h"
#include "support/SkinnedWindows.h"

namespace vantrel {
namespace {

using skingen::DecodeProbeColour;
using skingen::PieceKind;
using skingen::ProbeId;
using skintest::GeneratedSkins;
using skintest::ProbeAt;
using skintest::ProbeIdOf;
using skintest::WrongPixels;

// Place within the parent and size in one value, so that a single comparison covers all four
// numbers.
struct Geometry {
  int left, top, width, height;
  bool operator==(const Geometry&) const = default;
};
// GoogleTest uses this operator to print both values when a comparison fails; without it the
// message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << "(" << g.left << ", " << g.top << ", " << g.width << " x " << g.height << ")";
}
Geometry GeometryOf(const QWidget& w) { return {w.x(), w.y(), w.width(), w.height()}; }

class SkinLoad : public skintest::SkinWindowsTest {
 protected:
  void Load(const std::string& folder) { LoadOwn(folder); }

  // Picks the window by the sheet's file name, with the deck as the fallback. A new sheet for
  // another window needs its own line here, or its pictures are looked up in the deck and not
  // found.
  QWidget* WindowOfSheet(int sheet) {
    const std::string& file = skingen::SkinSheets()[static_cast<std::size_t>(sheet)].file;
    if (file == "eqmain.bmp" || file == "visuals.bmp") return &EQ();
    if (file == "Playlist.bmp") return &PL();
    if (file == "VisualsExternal.bmp") return windows_.visuals.get();
    return &Deck();
  }

  // Every frame of every list of the four windows, every
  // picture control and both colour tables show the probe skin's pieces.
  void ExpectProbeSkinEverywhere() {
    // Goes through the generator's table, so a piece added there is checked without a change here.
    // The ASSERT lines end only this method at the first missing list or control; the calling test
    // carries on.
    for (const skingen::SkinPiece& piece : skingen::SkinPieces()) {
      SCOPED_TRACE(piece.target + " " + std::to_string(piece.index));
      const ProbeId id = ProbeIdOf(piece);
      if (piece.kind == PieceKind::Frame) {
        const ImageList* list = WindowList(piece.target);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->Frame(piece.index), nullptr);
        EXPECT_EQ(WrongPixels(*list->Frame(piece.index), id), 0);
      } else if (piece.kind == PieceKind::Picture) {
        auto* control = WindowOfSheet(piece.sheet)->findChild<ImageControl*>(QString::fromStdString(piece.target));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(WrongPixels(control->Picture(), id), 0);
      } else {
        const auto& table = piece.target == "EQSpectrumColors" ? State().EQSpectrumColors : State().EQScopeColors;
        // The mask drops the alpha byte that a QRgb holds above its 24 colour bits, leaving the
        // plain colour that the probe decoder takes.
        EXPECT_EQ(DecodeProbeColour(WinColorToQRgb(table[static_cast<std::size_t>(piece.index)]) & 0xFFFFFF), id);
      }
    }
    // The expected length of a list is its highest frame index plus one, so a highest index of 30
    // means 31 frames.
    std::map<std::string, int> frames;
    for (const skingen::SkinPiece& piece : skingen::SkinPieces()) {
      if (piece.kind == PieceKind::Frame) frames[piece.target] = std::max(frames[piece.target], piece.index + 1);
    }
    // A list without any piece in the table gets 0 from the map and must be empty. Comparing exact
    // counts also catches frames that a second load appended instead of replacing.
    for (const auto& [name, list] : WindowLists()) EXPECT_EQ(list->Count(), frames[name]) << name;
  }

  // Places and sizes, typed from the format's tables for a few controls of
  // each window.
  void ExpectOwnLayout() {
    // Typed by hand instead of taken from the table under test, so an error in that table cannot
    // confirm itself.
    const std::pair<const char*, Geometry> deck[] = {
        {"MainImage", {0, 0, 300, 130}},         {"TitleBarImage", {0, 0, 300, 15}},
        {"PlayButton", {88, 108, 30, 20}},       {"EjectButton", {213, 108, 30, 20}},
        {"VolumeImage", {265, 29, 13, 55}},      {"VolumeButton", {266, 29, 11, 5}},
        {"BalanceButton", {266, 97, 5, 11}},     {"SongArtistWindow", {57, 17, 192, 13}},
        {"MP3Button", {58, 72, 60, 16}},         {"VisualizationDrawingCanvas", {24, 243, 76, 16}},
        {"ToggleWindowButton", {253, 3, 9, 9}},  {"PlayerStatusWindow", {81, 43, 56, 13}},
    };
    for (const auto& [name, geometry] : deck) EXPECT_EQ(GeometryOf(In(Deck(), name)), geometry) << name;
    const std::pair<const char*, Geometry> eq[] = {
        {"EQBandImage1", {66, 58, 13, 65}},   {"EQBandButton1", {67, 64, 11, 11}},
        {"EQBandImage10", {228, 58, 13, 65}}, {"EQPreAmpImage", {265, 58, 13, 65}},
        {"EQPreAmpButton", {266, 64, 11, 11}}, {"EQDiagramImageCanvas", {75, 16, 156, 37}},
        {"EQVolLevelCanvas", {21, 57, 30, 65}}, {"EQOnButton", {259, 30, 25, 12}},
    };
    for (const auto& [name, geometry] : eq) EXPECT_EQ(GeometryOf(In(EQ(), name)), geometry) << name;
    EXPECT_EQ(In(PL(), "PLTopPanel").height(), 20);
    EXPECT_EQ(In(PL(), "PLBottomPanel").height(), 38);
    EXPECT_EQ(In(PL(), "PLLeftPanel").width(), 25);
    EXPECT_EQ(GeometryOf(In(PL(), "PLTitleBarLeftImage")), (Geometry{0, 0, 25, 20}));
    EXPECT_EQ(GeometryOf(In(PL(), "PLMainMenuButton")), (Geometry{3, 3, 9, 9}));
    // The position of the right-hand piece is read from the window instead of being fixed here;
    // the close button has to stand 13 pixels to the right of wherever the piece is.
    const int rightPiece = In(PL(), "PLTitleBarRightImage").x();
    EXPECT_EQ(GeometryOf(In(PL(), "PLCloseWindowButton")), (Geometry{rightPiece + 13, 3, 9, 9}));
    EXPECT_EQ(GeometryOf(In(PL(), "ToggleMenu2Button")), (Geometry{33, 8, 28, 20}));
    // Only the panel's size is compared, not its place.
    EXPECT_EQ(GeometryOf(In(PL(), "PLMenu2Panel")).width, 31);
    EXPECT_EQ(GeometryOf(In(PL(), "PLMenu2Panel")).height, 80);
    EXPECT_EQ(GeometryOf(In(*windows_.visuals, "VisExTitleBarMainImage")).width, 100);
    EXPECT_EQ(Deck().size(), QSize(300, 130));
    EXPECT_EQ(EQ().size(), QSize(300, 130));
  }

  // What another skin format leaves: controls elsewhere, other sizes, some hidden.
  void DisturbLayout() {
    // findChildren also reaches controls nested in panels. The visuals window is left out, so its
    // layout is not disturbed between loads.
    for (QWidget* window : std::initializer_list<QWidget*>{&Deck(), &EQ(), &PL()}) {
      for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qobject_cast<ImageControl*>(child) || qobject_cast<PaintBox*>(child)) {
          // No control in the expected tables measures 3 x 4, so any of them that the next load
          // forgets is certain to fail the comparison.
          child->setGeometry(child->x() + 7, 2, 3, 4);
        }
      }
    }
    // Hides a few controls explicitly, because a load has to show them again as well as place
    // them.
    In(Deck(), "MP3Button").hide();
    In(Deck(), "SongTitleWindow").hide();
    In(EQ(), "EQVolLevelCanvas").hide();
    In(PL(), "PLMainMenuButton").hide();
  }

};

TEST_F(SkinLoad, TheProbeSkinReachesEveryListAndPictureOfTheWindowsAndASecondLoadKeepsTheCounts) {
  Load(GeneratedSkins::Get().Probe());
  ExpectProbeSkinEverywhere();
  // Loading the same skin twice shows whether frames pile up: the pixels could still be right, but
  // the counts would not.
  Load(GeneratedSkins::Get().Probe());
  ExpectProbeSkinEverywhere();
}

TEST_F(SkinLoad, ControlsShowTheirStartingFramesAndTheToggleWindowButtonNone) {
  // Given a picture first, so that the empty result at the end proves the load removes it and did
  // not merely leave it unset.
  In<ImageControl>(Deck(), "ToggleWindowButton").SetPicture(Bitmap(9, 9));
  Load(GeneratedSkins::Get().Probe());
  // One pixel is enough to name a piece, as the probe skin's colours carry the piece's identity.
  // The ASSERT inside leaves only the lambda, so the remaining controls are still checked.
  const auto shows = [&](QWidget& window, const char* control, const char* sheet, const char* list, int frame) {
    const Bitmap& picture = In<ImageControl>(window, control).Picture();
    ASSERT_FALSE(picture.IsEmpty()) << control;
    EXPECT_EQ(ProbeAt(picture, 0, 0), ProbeIdOf(sheet, list, frame))
        << control;
  };
  shows(Deck(), "PlayButton", "PlayButtons.bmp", "PlayerMainButtonsImageList", 2);
  shows(Deck(), "CloseWindowButton", "DeckMain.bmp", "TitleBarButtonsImageList", 4);
  shows(Deck(), "PlaylistButton", "EQPLButtons.bmp", "EQPLButtonImageList", 4);
  shows(Deck(), "CDButton", "MP3MODCD.bmp", "MP3MODCDImageList", 8);
  shows(Deck(), "StereoButton", "MonoStereo.bmp", "MonoStereoButtonImageList", 1);
  shows(Deck(), "VolumeButton", "VolumeBars.bmp", "VolumeButtonImageList", 1);
  shows(EQ(), "EQCloseWindowButton", "eqmain.bmp", "EQTitleBarButtonsImageList", 2);
  shows(PL(), "PLMenu5Button3", "Playlist.bmp", "PLMenuButtonsImageList", 30);
  shows(PL(), "PLTitleBarRightImage", "Playlist.bmp", "PLTitleBarRestImageList", 4);
  EXPECT_TRUE(In<ImageControl>(Deck(), "ToggleWindowButton").Picture().IsEmpty());
}

TEST_F(SkinLoad, ControlsTakeTheFormatsPlacesAndSizesAgainAfterEachSwitch) {
  Load(GeneratedSkins::Get().Probe());
  ExpectOwnLayout();
  // The layout is spoiled before each further load; otherwise the places left by the load before
  // would satisfy the check even if the new one placed nothing.
  DisturbLayout();
  Load(GeneratedSkins::Get().Default());
  ExpectOwnLayout();
  DisturbLayout();
  Load(GeneratedSkins::Get().Probe());
  ExpectOwnLayout();
  ExpectProbeSkinEverywhere();
  for (const char* name : {"MP3Button", "MODButton", "CDButton", "SongTitleWindow", "PlayerStatusWindow",
                           "SongTotalTimeWindow"}) {
    // isHidden reports an explicit hide, whereas isVisible would also be false for a control whose
    // window is not on screen.
    EXPECT_FALSE(In(Deck(), name).isHidden()) << name;
  }
  EXPECT_FALSE(In(EQ(), "EQVolLevelCanvas").isHidden());
  EXPECT_FALSE(In(PL(), "PLMainMenuButton").isHidden());
}

TEST_F(SkinLoad, TheLoadSetsTheSkinStateOfTheFormat) {
  // These values differ from what the format sets, so each check below shows that the load wrote
  // the field. The title bar file is the exception: it has to keep titlebar.bmp.
  State().CurrentSkinType = stWinampSkin;
  State().SkinTitleBarFile = "titlebar.bmp";
  State().EQCurveBandSpacing = 12;
  State().EQButtonState = 2;
  State().PLButtonState = 6;
  Load(GeneratedSkins::Get().Default());
  EXPECT_EQ(State().CurrentSkinType, stOwnSkin);
  EXPECT_EQ(State().SkinMainFile, "DeckMain.bmp");
  EXPECT_EQ(State().SkinTitleBarFile, "titlebar.bmp");
  EXPECT_EQ(State().EQCurveBandSpacing, 16);
  EXPECT_EQ(State().EQPreAmpLineX, 2);
  EXPECT_EQ(State().EQCurveLeft, 6);
  EXPECT_EQ(State().EQButtonState, 0);
  EXPECT_EQ(State().PLButtonState, 4);
  EXPECT_EQ(State().VolumeSlider.LastFrame, 25);
  // The same 88 that the layout table gives as the left edge of PlayButton.
  EXPECT_EQ(State().DeckControlPositions[1].Left, 88);  // PlayButton
  EXPECT_EQ(PL().PLMinWidth, 300);
  EXPECT_EQ(PL().PLMinHeight, 130);
}

TEST_F(SkinLoad, ThePlaylistTakesTheColourFilesColoursAndKeepsWhatItDoesNotName) {
  Load(GeneratedSkins::Get().Default());
  const skingen::PlaylistColours& want = skingen::DefaultPlaylistColours();
  PlayListView& list = *PL().VisualPlayListListBox;
  EXPECT_EQ(list.FontColor(), want.normal);
  EXPECT_EQ(list.Color(), want.normalBack);
  EXPECT_EQ(State().PLCurrentTextColor, want.current);
  EXPECT_EQ(State().PLSelectedBackColor, want.selectedBack);
  // The list holds the font name in capitals, so the expected name is raised to capitals before
  // comparing.
  EXPECT_EQ(QString::fromStdString(list.FontName()), QString::fromStdString(want.font).toUpper());

  const std::string skin = GeneratedSkins::Get().NewFolder("Colours");
  // The names in braces are left out of the copy, which makes room for the file written next.
  skintest::CopySkin(GeneratedSkins::Get().Default(), skin, {"Playlist.txt"});
  // Only the first colour is usable. #010203 becomes red 1, green 2, blue 3; NormalBG lacks its #
  // and Font is empty, so both keep the values of the previous load, as do the colours not named
  // at all.
  skintest::WriteBytes(skin + "/Playlist.txt", "[Text]\r\nNormal=#010203\r\nNormalBG=00FF00\r\nFont=\r\n");
  Load(skin);
  EXPECT_EQ(list.FontColor(), MakeWinColor(1, 2, 3));
  EXPECT_EQ(list.Color(), want.normalBack);
  EXPECT_EQ(State().PLCurrentTextColor, want.current);
  EXPECT_EQ(QString::fromStdString(list.FontName()), QString::fromStdString(want.font).toUpper());
  // The lines are kept as read, including the two whose values were not taken.
  EXPECT_EQ(*Deck().SkinTextLines, (std::vector<std::string>{"[Text]", "Normal=#010203", "NormalBG=00FF00", "Font="}));
}

TEST_F(SkinLoad, AMissingCursorFileGivesTheDefaultArrowAlsoAfterASkinThatHadOne) {
  Load(GeneratedSkins::Get().Probe());
  QWidget& grip = In(PL(), "PLBottomRightImage");
  QWidget& volume = In(Deck(), "VolumeImage");
  // Qt reports this shape for a cursor made from a picture, so it tells a loaded cursor file from
  // the standard arrow.
  EXPECT_EQ(grip.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(volume.cursor().shape(), Qt::BitmapCursor);

  const std::string skin = GeneratedSkins::Get().NewFolder("NoGrip");
  // The copy lacks just the grip's cursor, so the volume cursor has to stay a picture while the
  // grip changes.
  skintest::CopySkin(GeneratedSkins::Get().Probe(), skin, {"PSize.Cur"});
  Load(skin);
  EXPECT_EQ(grip.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(volume.cursor().shape(), Qt::BitmapCursor);
  // The shared cursor table has to follow too: entry 22 falls back to the arrow, while entry 17
  // keeps its picture.
  EXPECT_EQ(Context().cursors.Get(22).shape(), Qt::ArrowCursor);
  EXPECT_EQ(Context().cursors.Get(17).shape(), Qt::BitmapCursor);
}

TEST_F(SkinLoad, ASkinThatCannotBeReadLeavesTheWindowsAsTheyWere) {
  Load(GeneratedSkins::Get().Probe());
  State().CurrentSkinType = stWinampSkin;  // as a later Winamp load would leave it
  const std::string skin = GeneratedSkins::Get().NewFolder("Broken");
  const std::string brokenDefault = GeneratedSkins::Get().NewFolder("BrokenDefault");
  skintest::CopySkin(GeneratedSkins::Get().Default(), skin, {"Playlist.bmp"});
  skintest::WriteBytes(skin + "/Playlist.bmp", "BM not a bitmap");
  // The default skin has to fail as well, because an unreadable sheet is looked for there next.
  // With Playlist.bmp absent from it, no source remains and the load as a whole fails.
  skintest::CopySkin(GeneratedSkins::Get().Default(), brokenDefault, {"Playlist.bmp"});
  State().DefaultSkinDir = brokenDefault;
  // An odd place for the button: a load that set out the controls before noticing the bad sheet
  // would move it back to 88, 108.
  In(Deck(), "PlayButton").move(1, 1);

  const SkinLoadResult result = frontEnd_.LoadSkin(skin);
  EXPECT_FALSE(result.loaded);
  EXPECT_EQ(result.failedFile, "Playlist.bmp");
  // The error text names the path in the default skin, the last place tried, while failedFile
  // holds the bare sheet name.
  EXPECT_NE(result.error.find(brokenDefault + "/Playlist.bmp"), std::string::npos) << result.error;
  EXPECT_EQ(State().CurrentSkinType, stWinampSkin);
  EXPECT_EQ(In(Deck(), "PlayButton").pos(), QPoint(1, 1));
  // Not one frame may have changed, so a load has to read all it needs before it writes to a
  // window.
  ExpectProbeSkinEverywhere();
}

// --- the deck in the default skin, against its golden picture ---

TEST_F(SkinLoad, TheDeckInTheDefaultSkinLooksAsItsGoldenPicture) {
  Load(GeneratedSkins::Get().Default());
  // grab draws the widget into a picture by itself, so the deck need not be on screen.
  skintest::ExpectGoldenPicture(Deck().grab().toImage(), "deck_default");
}

}  // namespace
}  // namespace vantrel
