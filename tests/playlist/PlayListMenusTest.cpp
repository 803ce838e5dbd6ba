// The playlist's command menus, the text window and File Info.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "PlayListWindowFixture.h"
#include "playlist/PlaylistSort.h"
#include "tags/ID3v2.h"
#include "tags/TAGDialog.h"

namespace vantrel::testing_pl {
namespace {

// Frame k of the menu buttons' list: a flat picture of blue 100 + k.
WinColor MenuFrameColour(int k) { return MakeWinColor(0, 0, static_cast<std::uint8_t>(100 + k)); }

// Starts each test with the window shown over seven entries, ids 0 to 6, and with a menu button
// picture list in which frame k is one flat blue of its own. Reading a single pixel of a button
// therefore tells which frame it shows.
class PlayListMenus : public PlayListWindow {
 protected:
  void SetUp() override {
    PlayListWindow::SetUp();
    pl->PLMenuButtonsImageList.SetSize(kPLMenuButtonWidth, kPLMenuButtonHeight);
    for (int k = 0; k < kPLMenuButtonFrames; ++k) {
      pl->PLMenuButtonsImageList.Add(Flat(kPLMenuButtonWidth, kPLMenuButtonHeight, MenuFrameColour(k)));
    }
    ShowWithEntries(7);
  }

  // One flag for each menu, in the order of Menus, so a whole vector compared at once also proves
  // that the other panels are closed. Qt's isVisible is false for a child of a hidden window, so
  // the flags mean something only while the playlist is shown.
  std::vector<bool> PanelsShown() const {
    std::vector<bool> shown;
    for (const auto& menu : pl->Menus) shown.push_back(menu.panel->isVisible());
    return shown;
  }

  // The index counts from 0 while the control names count from 1: OpenMenu(1) brings up
  // PLMenu2Panel. A second call on the same menu leaves its panel open, it does not close it.
  void OpenMenu(int m) { Click(*pl->Menus[static_cast<std::size_t>(m)].toggle); }
};

TEST_F(PlayListMenus, TextWindowShowsTheCountInEighteenCells) {
  // "Total Files:" takes 12 cells and the digit one, so five blanks fill the text to 18.
  pl->DrawTotalFilesText();
  EXPECT_EQ(TextWindowText(), "Total Files:7     ");
}

// The skins' text windows show fewer cells than are drawn: the own format
// 15 (120 pixels of an 8-pixel font), Winamp's 16 (80 of 5). The count is
// never cut; the label gives way to it.
TEST_F(PlayListMenus, TheCountIsNeverCutTheLabelGivesWay) {
  // The long label is 12 characters. With 1000 entries the text is 16 long: it fits Winamp's 16
  // cells, but the 15 of the own format need the short "Files:". With 100000 it is exactly 18 and
  // fits only the widest window; 1234567 makes 19, so even there the label is shortened.
  struct Window {
    const char* name;
    int glyphWidth, glyphHeight, width;
  };
  struct Case {
    int entries;
    const char* own;     // what the 15 cells show
    const char* winamp;  // what the 16 cells show
    const char* all18;   // with all 18 cells in view
  };
  // The cells in view are the width divided by the glyph width: 120 / 8 = 15, 80 / 5 = 16 and 144
  // / 8 = 18.
  const Window windows[] = {{"own", 8, 13, 120}, {"Winamp", 5, 6, 80}, {"all 18 cells", 8, 13, 144}};
  const Case cases[] = {
      {999, "Total Files:999", "Total Files:999 ", "Total Files:999   "},
      {1000, "Files:1000     ", "Total Files:1000", "Total Files:1000  "},
      {100000, "Files:100000   ", "Files:100000    ", "Total Files:100000"},
      {1234567, "Files:1234567  ", "Files:1234567   ", "Files:1234567     "},
  };
  for (const Case& c : cases) {
    // Only the number of entries matters here, so one entry is repeated.
    pl->Playlist.Assign(std::vector<std::string>(static_cast<std::size_t>(c.entries), Entry(0)));
    for (const Window& w : windows) {
      SCOPED_TRACE(std::string(w.name) + ", " + std::to_string(c.entries) + " entries");
      // The font list is refilled at this window's glyph size before drawing, because TextIn reads
      // the cells back with the same list.
      testing_windows::Fill(deck->FontSmallImageList, w.glyphWidth, w.glyphHeight, 95, 0x40);
      pl->PLTextWindow->resize(w.width, w.glyphHeight);
      pl->DrawTotalFilesText();
      const std::string expected = w.width == 120 ? c.own : w.width == 80 ? c.winamp : c.all18;
      EXPECT_EQ(TextIn(*pl->PLTextWindow, deck->FontSmallImageList, w.width / w.glyphWidth), expected);
    }
  }
}

TEST_F(PlayListMenus, TogglesShowOnePanelAtATime) {
  OpenMenu(1);
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false, false, false}));
  // "Remove Tools" holds four buttons, "Miscellaneous" on top.
  EXPECT_EQ(pl->PLMenu2Panel->height(), 72);
  // The buttons are stacked in steps of 18 pixels with number 4 first: 4 at 0, 1 at 18, 3 at 54.
  // Four of them give the panel height of 72.
  EXPECT_EQ(pl->PLMenu2Button4->y(), 0);
  EXPECT_EQ(pl->PLMenu2Button1->y(), 18);
  EXPECT_EQ(pl->PLMenu2Button3->y(), 54);
  OpenMenu(1);
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false, false, false})) << "the same toggle keeps it";
  OpenMenu(3);
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false, true, false}));

  // A press on the main-menu button keeps the panel; a press on a frame piece hides it.
  Mouse(pl->PLMainMenuButton, QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
  Mouse(pl->PLMainMenuButton, QEvent::MouseButtonRelease, {2, 2}, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(pl->PLMenu4Panel->isVisible());
  // The panel has to go on the press itself; no release is sent before the check.
  Mouse(pl->PLBottomLeftImage, QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(PanelsShown(), (std::vector<bool>(5, false)));
}

TEST_F(PlayListMenus, LabelsWhilePointingAndTheCountBackAfterAPressOnTheList) {
  OpenMenu(1);
  // No button is held in these moves: pointing alone changes the text, even over the toggle of a
  // menu that is not the open one.
  Mouse(pl->ToggleMenu3Button, QEvent::MouseMove, {3, 3}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(TextWindowText(), "Selection Tools   ");
  Mouse(pl->PLMenu2Button2, QEvent::MouseMove, {3, 3}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(TextWindowText(), "Crop Files        ");
  // Mouse events of a scroll area arrive at its viewport, so the press is sent there and not to
  // the list widget itself.
  Mouse(list->viewport(), QEvent::MouseButtonPress, {40, 7}, Qt::LeftButton, Qt::LeftButton);
  Mouse(list->viewport(), QEvent::MouseButtonRelease, {40, 7}, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(pl->PLMenu2Panel->isVisible());
  EXPECT_EQ(TextWindowText(), "Total Files:7     ");
}

TEST_F(PlayListMenus, ButtonsShowTheirFramesAndRunTheirCommand) {
  OpenMenu(2);
  ImageControl* selectAll = pl->PLMenu3Button3;
  Mouse(selectAll, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
  // This button uses frame 19 while pressed and 18 when released, read back as blue 119 and 118.
  EXPECT_EQ(selectAll->Picture().Pixel(1, 1), MenuFrameColour(19));
  Mouse(selectAll, QEvent::MouseButtonRelease, {3, 3}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(selectAll->Picture().Pixel(1, 1), MenuFrameColour(18));
  // The command has run by the end of the release: all seven rows are selected and the menu is
  // closed.
  EXPECT_EQ(pl->Playlist.GetFirstSelection(), 0);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(pl->Playlist.IsSelected(i));
  EXPECT_EQ(PanelsShown(), (std::vector<bool>(5, false)));

}

// Bit i of a mask stands for row i, so 0b0010110 selects rows 1, 2 and 4. The mask afterwards
// counts the rows of the new list: cropping keeps ids 1, 2 and 4, which become rows 0 to 2, still
// selected, hence 0b111. The inverse selects rows 0, 3, 5 and 6, hence 0b1101001.
TEST_F(PlayListMenus, CommandsOfTheRemoveAndSelectionMenus) {
  struct Case {
    PLMenuCommand command;
    unsigned selectedBefore;
    std::vector<int> idsAfter;
    unsigned selectedAfter;
  };
  const Case cases[] = {
      {PLMenuCommand::RemoveFiles, 0b0010110, {0, 3, 5, 6}, 0},
      {PLMenuCommand::CropFiles, 0b0010110, {1, 2, 4}, 0b111},
      {PLMenuCommand::RemoveAll, 0b0010110, {}, 0},
      {PLMenuCommand::NewPlayList, 0, {}, 0},
      {PLMenuCommand::SelectInverse, 0b0010110, {0, 1, 2, 3, 4, 5, 6}, 0b1101001},
      {PLMenuCommand::SelectZero, 0b0010110, {0, 1, 2, 3, 4, 5, 6}, 0},
      {PLMenuCommand::SelectAll, 0b0010110, {0, 1, 2, 3, 4, 5, 6}, 0b1111111},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh list, as the commands before it may have emptied or reordered
    // it.
    pl->Playlist.Assign(Entries(7));
    for (int i = 0; i < 7; ++i) pl->Playlist.SetSelected(i, (c.selectedBefore >> i) & 1u);
    // A panel is opened first so that the check at the end shows the command closing it, whichever
    // menu the command belongs to.
    OpenMenu(1);
    pl->RunMenuCommand(c.command);
    EXPECT_EQ(Ids(), c.idsAfter) << static_cast<int>(c.command);
    for (int i = 0; i < pl->Playlist.Count(); ++i) {
      EXPECT_EQ(pl->Playlist.IsSelected(i), ((c.selectedAfter >> i) & 1u) != 0) << static_cast<int>(c.command);
    }
    // Thirteen characters are the 12 of the label and one digit, enough because no case leaves
    // more than seven entries.
    EXPECT_EQ(TextWindowText().substr(0, 13), "Total Files:" + std::to_string(c.idsAfter.size()));
    EXPECT_EQ(PanelsShown(), (std::vector<bool>(5, false)));
  }
}

TEST_F(PlayListMenus, NotYetImplementedButtons) {
  for (ImageControl* button : {pl->PLMenu1Button1, pl->PLMenu2Button4}) {
    // Emptied for each button, so that the count of one below belongs to this click alone.
    fakes.notifier->messages.clear();
    Click(*button);
    ASSERT_EQ(fakes.notifier->messages.size(), 1u);
    EXPECT_EQ(fakes.notifier->messages[0].text, "Not Implemented Yet");
    EXPECT_EQ(fakes.notifier->messages[0].caption, "Message");
    EXPECT_EQ(fakes.notifier->messages[0].buttons, MessageButtons::Ok);
  }
}

TEST_F(PlayListMenus, SortAndDisplayPopups) {
  pl->move(100, 300);
  Click(*pl->PLMenu4Button1);
  ASSERT_TRUE(pl->PLMenu4Button1PopupMenu->isVisible());
  QStringList captions;
  for (QAction* action : pl->PLMenu4Button1PopupMenu->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Sort By Song Title", "Sort By Song Artist", "Sort By Path and Filename",
                                   "Sort By File Name", "Sort By File Extension", "Sort By File Size",
                                   "Sort By File Date", "Randomize List", "Reverse List"}));
  pl->Playlist.SetSelected(2, true);
  // The last action is "Reverse List". Triggering it from code does not close the popup as a
  // user's click would, so the menu is hidden by hand.
  pl->PLMenu4Button1PopupMenu->actions().back()->trigger();
  pl->PLMenu4Button1PopupMenu->hide();
  EXPECT_EQ(pl->SortMode, smReverse);
  EXPECT_EQ(Ids(), (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(pl->Playlist.GetFirstSelection(), -1) << "sorting clears the selection";

  Click(*pl->PLMenu4Button3);
  ASSERT_TRUE(pl->PLMenu4Button3PopupMenu->isVisible());
  const auto display = pl->PLMenu4Button3PopupMenu->actions();
  ASSERT_EQ(display.size(), 5);
  EXPECT_EQ(display[0]->text(), QStringLiteral("Show Artist and Title"));
  display[4]->trigger();  // "Hide Counter"
  pl->PLMenu4Button3PopupMenu->hide();
  // Hiding the counter adds its bit to the options and leaves the artist and title display in
  // force.
  EXPECT_EQ(pl->DisplayOptions, doSongArtistTitle | doHideCounter);
}

TEST_F(PlayListMenus, SaveLoadAndAddFilesThroughTheDialogs) {
  const std::string file = folder.path().toStdString() + "/list.pls";
  fakes.fileDialogs->saveAnswers.push_back(file);
  Click(*pl->PLMenu5Button2);
  // Emptied between saving and loading, so the ids found afterwards can only have come from the
  // file.
  pl->Playlist.Clear();
  fakes.fileDialogs->openAnswers.push_back({file});
  Click(*pl->PLMenu5Button3);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(TextWindowText(), "Total Files:7     ");

  // A cancelled load leaves the list as it is.
  Click(*pl->PLMenu5Button3);
  // The one queued answer was used up by the load before, so this click finds none and counts as a
  // cancel.
  EXPECT_EQ(pl->PlaylistEntryCount(), 7);

  fakes.fileDialogs->openAnswers.push_back({"/music/e7.mp3", "/music/e8.mp3"});
  Click(*pl->PLMenu1Button3);
  // Added files go behind the seven loaded ones, in the order the dialog gave them, and their
  // folder is remembered as the songs folder.
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(TextWindowText(), "Total Files:9     ");
  EXPECT_EQ(deck->SongsFolder, "/music");
}

// A file whose name is not UTF-8, chosen in the Add Files dialog, reaches the
// playlist as its bytes: its tags are read and it is the file that plays.
TEST_F(PlayListMenus, AddFilesTakesANameThatIsNotUtf8AsItsBytes) {
  const std::string songFolder = QFile::encodeName(folder.path()).toStdString();
  // The bytes E9 and E0 are accented letters in Latin-1. In UTF-8 each would have to be followed
  // by continuation bytes, but a space follows, so the name cannot be decoded. The tag's title
  // below is proper UTF-8, which keeps the two encodings apart in the checks.
  const std::string song = songFolder + "/Caf\xE9 \xE0 Paris.mp3";
  {
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the tag is saved into the file.
    std::ofstream(song, std::ios::binary) << std::string(64, '\0');
    TID3v2 tag;
    tag.SetTitle("Le Caf\xC3\xA9");
    tag.SetArtist("Ann");
    ASSERT_TRUE(tag.SaveToFile(song));
  }
  fakes.fileDialogs->openAnswers.push_back({song});
  Click(*pl->PLMenu1Button3);
  ASSERT_EQ(pl->PlaylistEntryCount(), 8);
  const std::string entry = pl->Playlist.Entry(7);
  EXPECT_EQ(GetSongPathFromPLEntry(entry), song);
  EXPECT_EQ(GetSongTitleFromPLEntry(entry), "Le Caf\xC3\xA9");
  EXPECT_EQ(GetSongArtistFromPLEntry(entry), "Ann");
  EXPECT_EQ(deck->SongsFolder, songFolder);
  std::filesystem::remove(song);  // QTemporaryDir cannot see it
}

// Stands in for the modal dialog: it records the entry it was opened with, runs whileOpen in place
// of what happens while a dialog is up, then returns the prepared answer. A refreshed entry gets
// the artist "Tagged", which marks the row that was rewritten.
class FakeFileInfo final : public FileInfoDialog {
 public:
  bool ShowModal(const std::string& entry) override {
    shown.push_back(entry);
    // Runs before returning, so the list changes while the caller is still waiting inside
    // ShowModal.
    if (whileOpen) whileOpen();
    return answer;
  }
  std::string UpdateEntryFromTags(const std::string& entry) override {
    std::string refreshed = entry;
    SetSongArtistInPLEntry("Tagged", refreshed);
    return refreshed;
  }
  std::vector<std::string> shown;
  bool answer = true;
  std::function<void()> whileOpen;
};

TEST_F(PlayListMenus, FileInfoRefreshesTheRowItWasOpenedFor) {
  auto owned = std::make_unique<FakeFileInfo>();
  // The reference is taken before ownership moves to the window; the object itself stays where it
  // is, so the test can go on steering it.
  FakeFileInfo& dialog = *owned;
  pl->SetFileInfoDialog(std::move(owned));

  list->SetItemIndex(2);
  dialog.answer = false;
  Click(*pl->PLMenu4Button2);
  ASSERT_EQ(dialog.shown, (std::vector<std::string>{Entry(2)}));
  EXPECT_EQ(pl->Playlist.Entry(2), Entry(2)) << "Cancel leaves the row as it was";

  // While the dialog is open the entry moves down and the caret goes elsewhere.
  dialog.answer = true;
  // Entry 2 ends up in row 5 and the caret in row 0. A refresh by the remembered row number would
  // hit row 2 and one by the caret row 0, so only following the entry itself marks row 5.
  dialog.whileOpen = [&] {
    pl->Playlist.MoveEntry(2, 5);
    list->SetItemIndex(0);
  };
  Click(*pl->PLMenu4Button2);
  EXPECT_EQ(GetSongArtistFromPLEntry(pl->Playlist.Entry(5)), "Tagged");
  EXPECT_EQ(IdOf(pl->Playlist.Entry(5)), 2);
  for (int row : {0, 1, 2, 3, 4, 6}) EXPECT_NE(GetSongArtistFromPLEntry(pl->Playlist.Entry(row)), "Tagged") << row;

  // Emptied while open: nothing to refresh.
  dialog.whileOpen = [&] { pl->Playlist.Clear(); };
  // A valid row is chosen before the click, so the dialog does open and the list is emptied only
  // while it is up.
  list->SetItemIndex(0);
  Click(*pl->PLMenu4Button2);
  EXPECT_EQ(pl->PlaylistEntryCount(), 0);
}

// Three ways to the same message: no caret row, a CD track that cannot be read, and an empty list.
// In none of them may the dialog open.
TEST_F(PlayListMenus, FileInfoWithoutARowOrOnAnUnreadableCDSaysSo) {
  auto owned = std::make_unique<FakeFileInfo>();
  FakeFileInfo& dialog = *owned;
  pl->SetFileInfoDialog(std::move(owned));
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Vantrel Audio Player v1.2"));

  pl->Playlist.Assign(Entries(3));  // the reset leaves no caret row
  ASSERT_EQ(list->ItemIndex(), -1);
  Click(*pl->PLMenu4Button2);
  std::string cd;
  MakePLEntry("/dev/sr0/Track03.cda", cd);
  pl->Playlist.Assign({cd});
  list->SetItemIndex(0);
  pl->FileInformation1Click();
  pl->Playlist.Clear();
  pl->FileInformation1Click();

  ASSERT_EQ(fakes.notifier->messages.size(), 3u);
  for (const RecordedMessage& m : fakes.notifier->messages) {
    EXPECT_EQ(m.text, "Please Select a CD Track");
    EXPECT_EQ(m.caption, "Vantrel Audio Player v1.2");
  }
  EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(PlayListMenus, FileInfoThroughTheTagDialogChangesTheRowsArtist) {
  const QString path = folder.path() + "/Someone - Song.mp3";
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Zero bytes hold no tag, so the new artist and title found in the row later must come from
    // what was typed in the dialog.
    file.write(QByteArray(4096, '\0'));
  }
  TTAGDialogForm tagDialog(*fakes.notifier);
  // The context holds a plain pointer to a local dialog, so it is set back to null before the
  // dialog goes out of scope.
  context.TAGDialogForm = &tagDialog;
  std::string entry;
  ASSERT_TRUE(MakePLEntry(path.toStdString(), entry));
  pl->Playlist.Assign({Entry(0), entry});
  list->SetItemIndex(1);

  // Queued before the dialog opens, because the call that opens it blocks until it is closed. The
  // dialog's own event loop then runs these steps, and the last of them closes it.
  QTimer::singleShot(0, &tagDialog, [&] {
    tagDialog.ID3v1TagExistsCheckBox->setChecked(true);
    // In Qt, setChecked does not emit clicked, so the click handler is called by hand.
    tagDialog.ID3v1TagExistsCheckBoxClick();
    tagDialog.ID3v1ArtistEdit->setText(QStringLiteral("New Artist"));
    tagDialog.ID3v1TitleEdit->setText(QStringLiteral("New Title"));
    tagDialog.SaveButtonClick();
    tagDialog.OKBtnClick();
  });
  pl->FileInformation1Click();
  context.TAGDialogForm = nullptr;

  EXPECT_TRUE(fakes.notifier->messages.empty());
  EXPECT_EQ(GetSongArtistFromPLEntry(pl->Playlist.Entry(1)), "New Artist");
  EXPECT_EQ(GetSongTitleFromPLEntry(pl->Playlist.Entry(1)), "New Title");
  // The neighbouring row must stay untouched.
  EXPECT_EQ(pl->Playlist.Entry(0), Entry(0));
}

}  // namespace
}  // namespace vantrel::testing_pl
