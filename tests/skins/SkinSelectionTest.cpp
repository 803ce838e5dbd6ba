// The deck's skin selection over an app folder of its own: which loader a
// folder gets, the default skin for a folder holding none, the user told
// when a skin cannot be loaded (the current skin stays; at start-up the
// default stands in; without a default skin the program ends), and the
// skin switch keeping the windows as the user left them.
#include <gtest/gtest.h>

#include <QDir>
#include <string>

#include "SkinFixtures.h"
#include "app/DeckSkinSelection.h"
#include "common/SkinState.h"
#include "platform/skinkit/Bitmap.h"
#include "platform/skinkit/ImageControl.h"
#include "skins/FrontEndSkin.h"
#include "skins/WinAmpSkin.h"
#include "support/SkinnedWindows.h"

namespace vantrel {
namespace {

using skintest::FlatBmp;
using skintest::GeneratedSkins;

// Drives the deck's skin selection against a private copy of both default skins, made anew for
// each test, so tests may delete or cut files in it. A test builds a skin folder, then either sets
// the saved folder and name and calls SelectSkin, as at start-up, or calls SwitchSkin, as a user
// would. The outcome is read from the shared skin state, the recorded messages, the end-program
// flag and one pixel of the deck's picture. This blue marks a main bitmap that came from the
// test's own folder.
constexpr WinColor kBlue = MakeWinColor(20, 40, 200);

class SkinSelection : public ::testing::Test {
 protected:
  SkinSelection() {
    Context().FrontEndSkinForm = &frontEnd_;
    Context().WinAmpSkinForm = &winAmp_;
    app_ = GeneratedSkins::Get().NewFolder("App");
    skintest::CopySkin(GeneratedSkins::Get().Default(), app_ + "/skins/Default");
    skintest::CopySkin(GeneratedSkins::Get().WinampDefault(), app_ + "/skins/WinampDefault");
    // The trailing slash is part of the value: the skin paths below are appended to it directly.
    Context().paths.exeDir = app_ + "/";
    State().DefaultSkinDir = Context().paths.exeDir + "skins/Default";
    State().DefaultWinampSkinDir = Context().paths.exeDir + "skins/WinampDefault";
    // Comes last because the starting skin folder is worked out from the executable's folder set
    // above.
    windows_.deck->InitializeVariablesForAllSkins();
  }

  PlayerContext& Context() { return windows_.Context(); }
  SkinState& State() { return windows_.Skin(); }
  TDeckForm& Deck() { return *windows_.deck; }
  std::vector<RecordedMessage>& Messages() { return windows_.Fakes().notifier->messages; }
  std::string Skins() const { return app_ + "/skins/"; }

  // A skin folder under the app's skins folder: the default skin's files
  // but for those left out, with a blue main bitmap.
  std::string MakeSkin(const std::string& name, std::set<std::string> leaveOut = {}) {
    const std::string folder = Skins() + name;
    // Left out of the copy because the blue one is written next. The set was passed by value, so
    // the caller's is untouched.
    leaveOut.insert("DeckMain.bmp");
    skintest::CopySkin(GeneratedSkins::Get().Default(), folder, leaveOut);
    skintest::WriteBytes(folder + "/DeckMain.bmp", FlatBmp(300, 172, kBlue));
    return folder;
  }

  WinColor Background() {
    // The point lies inside both main bitmaps used here, 300 x 172 and 275 x 116, so one probe
    // serves both kinds of skin.
    return Deck().findChild<ImageControl*>(QStringLiteral("MainImage"))->Picture().Pixel(150, 60);
  }

  // Stands for a start-up with this folder and name saved from the last run.
  void Select(const std::string& skinsDir, const std::string& name) {
    State().SkinsDir = skinsDir;
    State().SkinName = name;
    Deck().SelectSkin();
  }

  // Declared before the two skin forms because they are built from its context; members are
  // created in this order and destroyed in reverse.
  testing_windows::SkinnedWindows windows_;
  TFrontEndSkinForm frontEnd_{windows_.Context()};
  TWinAmpSkinForm winAmp_{windows_.Context()};
  std::string app_;
};

TEST_F(SkinSelection, TheStartingVariablesNameTheDefaultSkinBesideTheExecutable) {
  // No separator at the end yet; SelectSkin adds it.
  EXPECT_EQ(State().SkinsDir, app_ + "/skins");
  EXPECT_EQ(State().SkinName, "Default");
  EXPECT_EQ(State().SkinPath, app_ + "/skins/Default");
}

TEST_F(SkinSelection, EachKindOfFolderGetsItsSkin) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // written into the folder; none: the folder does not exist
    const char* skinName;            // the skin that becomes current
    bool blue;                       // the folder's own main bitmap is shown
  };
  // The rows hold a main bitmap at most, so a row that shows blue without a message also proves
  // that the other pieces came from the default folder. With both main bitmaps present the folder
  // still loads, and a file name in another case is found too.
  const Case cases[] = {
      {"Blue", {"DeckMain.bmp"}, "Blue", true},
      {"Both", {"DeckMain.bmp", "Main.bmp"}, "Both", true},
      {"lower", {"deckmain.BMP"}, "lower", true},
      {"Readme", {"Readme.txt"}, "Default", false},
      {"Deleted", {}, "Default", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Skins() + c.name;
    if (!c.files.empty()) QDir().mkpath(QString::fromStdString(folder));
    for (const std::string& file : c.files) skintest::WriteBytes(folder + "/" + file, FlatBmp(300, 172, kBlue));
    // All rows share one deck, so messages of an earlier row must not count for this one.
    Messages().clear();
    Select(Skins(), c.name);
    EXPECT_EQ(State().SkinsDir, Skins());
    EXPECT_EQ(State().SkinName, c.skinName);
    // The row before Readme leaves the deck blue, so a background that is not blue there shows
    // that the default skin was really loaded and not just named.
    EXPECT_EQ(Background() == kBlue, c.blue);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Deck().isVisible());
    EXPECT_FALSE(Context().EndProgramRequested);
  }
}

TEST_F(SkinSelection, RepeatedSelectionsKeepOneSeparatorInTheSkinsFolder) {
  MakeSkin("Blue");
  // Passed without a final slash: the first call turns skins into skins/, and the two repeats must
  // not make it skins//.
  Select(app_ + "/skins", "Blue");
  EXPECT_EQ(State().SkinsDir, Skins());
  Deck().SelectSkin();
  Deck().SelectSkin();
  EXPECT_EQ(State().SkinsDir, Skins());
  EXPECT_EQ(State().SkinPath, Skins() + "Blue");
}

TEST_F(SkinSelection, AFolderWithAMainBitmapGetsTheWinampLoaderAndTheRestFromItsDefaultFolder) {
  const std::string folder = Skins() + "Classic";
  QDir().mkpath(QString::fromStdString(folder));
  skintest::WriteBytes(folder + "/Main.bmp", FlatBmp(275, 116, kBlue));
  Select(Skins(), "Classic");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(State().SkinName, "Classic");
  EXPECT_EQ(State().CurrentSkinType, stWinampSkin);
  EXPECT_EQ(Background(), kBlue);
  // The deck takes the size of the Winamp main bitmap written above.
  EXPECT_EQ(Deck().size(), QSize(275, 116));
  EXPECT_TRUE(Deck().isVisible());
  // The scrolling window holds the characters of the Winamp font that fit.
  EXPECT_EQ(State().ArtistScrollSettings.VisibleChars, 155 / 5);

  SwitchSkin(Context(), Skins() + "Default");
  EXPECT_EQ(State().CurrentSkinType, stOwnSkin);
  // 24 characters after 31 for the Winamp skin: the switch must work the count out again for the
  // other font and window width.
  EXPECT_EQ(State().ArtistScrollSettings.VisibleChars, 192 / 8);
}

TEST_F(SkinSelection, AWinampSkinLackingAFileInBothFoldersLeavesTheCurrentSkinAndSaysWhichFile) {
  MakeSkin("Blue");
  Select(Skins(), "Blue");
  const std::string folder = Skins() + "Partial";
  QDir().mkpath(QString::fromStdString(folder));
  skintest::WriteBytes(folder + "/main.bmp", FlatBmp(275, 116, MakeWinColor(200, 0, 0)));
  // Removed from the default folder too, otherwise the loader would take the file from there and
  // the switch would succeed.
  QFile::remove(QString::fromStdString(State().DefaultWinampSkinDir + "/pledit.bmp"));

  SwitchSkin(Context(), folder);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].text.find("pledit.bmp"), std::string::npos) << Messages()[0].text;
  EXPECT_NE(Messages()[0].text.find("The current skin stays"), std::string::npos) << Messages()[0].text;
  EXPECT_EQ(State().SkinName, "Blue");
  EXPECT_EQ(State().CurrentSkinType, stOwnSkin);
  // The new folder's readable red main bitmap must not show, although it is a different file that
  // is missing.
  EXPECT_EQ(Background(), kBlue);
  // The deck keeps the size of the skin it has, 300 x 130; 275 x 116 would mean that half of the
  // switch had gone through.
  EXPECT_EQ(Deck().size(), QSize(300, 130));
}

TEST_F(SkinSelection, ASkinWithAFileMissingFromBothFoldersLeavesTheCurrentSkinAndSaysWhichFile) {
  MakeSkin("Blue");
  Select(Skins(), "Blue");
  ASSERT_EQ(Background(), kBlue);
  MakeSkin("Partial", {"Playlist.bmp"});
  QFile::remove(QString::fromStdString(State().DefaultSkinDir + "/Playlist.bmp"));

  SwitchSkin(Context(), Skins() + "Partial");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].text.find("Playlist.bmp"), std::string::npos) << Messages()[0].text;
  EXPECT_NE(Messages()[0].text.find("The current skin stays"), std::string::npos) << Messages()[0].text;
  EXPECT_EQ(State().SkinName, "Blue");
  // The name kept for the next start must stay as well, or the next run would begin with the skin
  // that failed.
  EXPECT_EQ(Deck().SavedSkinName, "Blue");
  EXPECT_EQ(Background(), kBlue);
  EXPECT_TRUE(Deck().isVisible());
  EXPECT_FALSE(Context().EndProgramRequested);
}

TEST_F(SkinSelection, AtStartUpABrokenDefaultSkinEndsTheProgramNamingTheFile) {
  QFile::remove(QString::fromStdString(State().DefaultSkinDir + "/eqmain.bmp"));
  struct Case {
    const char* name;
    bool ownFolder;  // the saved skin is a folder of its own, also lacking the file
  };
  for (const Case& c : {Case{"Default", false}, Case{"Blue", true}}) {
    SCOPED_TRACE(c.name);
    if (c.ownFolder) MakeSkin(c.name, {"eqmain.bmp"});
    Messages().clear();
    Context().EndProgramRequested = false;
    Select(Skins(), c.name);
    EXPECT_TRUE(Context().EndProgramRequested);
    // One box even when the saved skin and then the default were in question, and it names the
    // path in the default folder.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].icon, MessageIcon::Error);
    EXPECT_NE(Messages()[0].text.find(State().DefaultSkinDir + "/eqmain.bmp"), std::string::npos)
        << Messages()[0].text;
    EXPECT_FALSE(Deck().isVisible());
  }
}

// A main bitmap cut short is refused: a skin's gives way to the default
// skin's piece; the default skin's own ends the start-up with the box that
// names it, instead of a black deck.
TEST_F(SkinSelection, AMainBitmapCutShortIsNeverDrawnBlack) {
  Bitmap defaultMain;
  ASSERT_TRUE(defaultMain.LoadFromFile(GeneratedSkins::Get().Default() + "/DeckMain.bmp"));
  const WinColor defaultBackground = defaultMain.Pixel(150, 60);
  // With a black default background, the comparison at the end could not tell the right picture
  // from an undrawn one.
  ASSERT_NE(defaultBackground, MakeWinColor(0, 0, 0));

  const std::string main = State().DefaultSkinDir + "/DeckMain.bmp";
  const std::string bytes = skintest::ReadBytes(main);
  // Half the file keeps the header intact, so the size it announces no longer matches the pixels
  // that follow.
  skintest::WriteBytes(main, bytes.substr(0, bytes.size() / 2));
  Select(Skins(), "Default");
  EXPECT_TRUE(Context().EndProgramRequested);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].text.find("Bitmap image is not valid (" + main + ")"), std::string::npos)
      << Messages()[0].text;

  // The default bitmap has to be whole again first, because the skin cut next falls back on it.
  skintest::WriteBytes(main, bytes);
  Messages().clear();
  Context().EndProgramRequested = false;
  const std::string skin = MakeSkin("Cut");
  const std::string blue = skintest::ReadBytes(skin + "/DeckMain.bmp");
  // The full file has 154854 bytes, 54 of header and 172 rows of 900. Half leaves 77427, about
  // half of the rows.
  skintest::WriteBytes(skin + "/DeckMain.bmp", blue.substr(0, blue.size() / 2));
  Select(Skins(), "Cut");
  // Neither blue nor black: the whole piece comes from the default skin, and no message is shown
  // for it.
  EXPECT_EQ(Background(), defaultBackground);
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(Context().EndProgramRequested);
}

TEST_F(SkinSelection, SwitchingKeepsHiddenWindowsHiddenAndTheEqualizersPlaceAndSliders) {
  MakeSkin("Blue");
  Select(Skins(), "Default");
  // One window hidden and one shown, so a switch that showed or hid both would be noticed.
  windows_.playlist->hide();
  windows_.equalizer->show();
  windows_.equalizer->move(40, 300);
  State().EQBandSliders[3].Value = 81;
  State().EQPreAmpSlider.Value = 12;

  SwitchSkin(Context(), Skins() + "Blue");
  // Confirms that the switch took place; without it the checks below would also pass if nothing
  // had happened.
  EXPECT_EQ(Background(), kBlue);
  EXPECT_EQ(State().SkinName, "Blue");
  EXPECT_FALSE(windows_.playlist->isVisible());
  EXPECT_TRUE(windows_.equalizer->isVisible());
  EXPECT_EQ(windows_.equalizer->pos(), QPoint(40, 300));
  EXPECT_EQ(State().EQBandSliders[3].Value, 81);
  EXPECT_EQ(State().EQPreAmpSlider.Value, 12);
}

}  // namespace
}  // namespace vantrel
