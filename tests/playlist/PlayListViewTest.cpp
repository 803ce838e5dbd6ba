// The playlist's list: removing and moving entries against a reference that
// follows each entry, row drawing in the skin's colours, selection by mouse
// and keys, the right button, Enter and the double click, and the scroll
// knob.
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "PlayListWindowFixture.h"
#include "playlist/PlaylistRows.h"

namespace vantrel::testing_pl {
namespace {

// Shows the window once per test; the cases inside a test then refill that same window.
class PlayListView_ : public PlayListWindow {
 protected:
  void SetUp() override {
    PlayListWindow::SetUp();
    pl->show();
  }

  // Puts the window in a known state. Bit i of selectedMask is row i, so 0b0100 selects row 2
  // alone, and each row is set or cleared explicitly, so no selection carries over from the case
  // before. The total is drawn for the full list, so a later look at the text window shows whether
  // a removal redrew it.
  void Fill(int count, int current, unsigned selectedMask) {
    pl->Playlist.Assign(Entries(count));
    pl->Playlist.SetPlaylistCurrentIndex(current);
    for (int i = 0; i < count; ++i) pl->Playlist.SetSelected(i, (selectedMask >> i) & 1u);
    pl->DrawTotalFilesText();
  }

  // Gives ids in list order, not row numbers. After a move or removal this tells whether the
  // selection followed its entries.
  std::vector<int> SelectedIds() const {
    std::vector<int> ids;
    for (int i = 0; i < pl->Playlist.Count(); ++i) {
      if (pl->Playlist.IsSelected(i)) ids.push_back(IdOf(pl->Playlist.Entry(i)));
    }
    return ids;
  }

  // Qt delivers a scroll area's mouse events to its viewport, while key events go to the list
  // itself, so the tests send each to its own widget.
  QWidget* Viewport() const { return list->viewport(); }
};

// Where the current entry goes when rows are removed: its own place when it
// stays, else the entry that followed it (the last one left when none did).
int CurrentAfterRemoval(const std::vector<int>& before, int current, const std::vector<bool>& removed,
                        const std::vector<int>& after) {
  // No current entry stays none. Without this check a current of -1 would become a huge
  // std::size_t, skip the loop and come out as the last row.
  if (current < 0 || after.empty()) return -1;
  // The scan starts at the current entry itself, so one that stays is found at once. With five
  // entries, current 2 and rows 2 and 3 removed, it stops at entry 4, which stands at index 2 of
  // after {0, 1, 4}.
  for (std::size_t i = static_cast<std::size_t>(current); i < before.size(); ++i) {
    if (!removed[i]) return static_cast<int>(std::find(after.begin(), after.end(), before[i]) - after.begin());
  }
  // Everything from the current entry on is gone. With four entries, current 3 and row 3 removed,
  // three are left and the answer is 2.
  return static_cast<int>(after.size()) - 1;
}

TEST_F(PlayListView_, DeleteAndCropEveryCaseUpToSixEntries) {
  // Tries each current index including none, each selection mask and both commands, 1538 cases in
  // all. For n = 0 the current and mask loops still run once, so both commands also meet an empty
  // list.
  for (int n = 0; n <= 6; ++n) {
    for (int current = -1; current < n; ++current) {
      for (unsigned mask = 0; mask < (1u << n); ++mask) {
        for (bool crop : {false, true}) {
          Fill(n, current, mask);
          std::vector<int> before(static_cast<std::size_t>(n));
          std::vector<bool> removed(static_cast<std::size_t>(n));
          std::vector<int> after;
          for (int i = 0; i < n; ++i) {
            before[static_cast<std::size_t>(i)] = i;
            // Delete removes the selected rows and crop the others, hence the comparison with
            // crop. With n = 3 and mask 0b101, delete leaves {1} and crop leaves {0, 2}.
            removed[static_cast<std::size_t>(i)] = (((mask >> i) & 1u) != 0) != crop;
            if (!removed[static_cast<std::size_t>(i)]) after.push_back(i);
          }
          const int wantCurrent = CurrentAfterRemoval(before, pl->Playlist.PlaylistCurrentIndex(), removed, after);
          if (crop) {
            pl->CropSelectedItems(*list);
          } else {
            pl->DeleteSelectedItems(*list);
          }
          const std::string name = std::string(crop ? "crop" : "delete") + " n=" + std::to_string(n) +
                                   " current=" + std::to_string(current) + " mask=" + std::to_string(mask);
          ASSERT_EQ(Ids(), after) << name;
          ASSERT_EQ(pl->PlaylistEntryCount(), static_cast<int>(after.size())) << name;
          ASSERT_EQ(pl->PlaylistCurrentIndex(), wantCurrent) << name;
          // The rows left keep their selection: all selected after a crop, none after a delete.
          ASSERT_EQ(SelectedIds(), crop ? after : std::vector<int>{}) << name;
          // The label is 12 characters and the count a single digit here, so 13 characters hold
          // both; the rest of the 18 cells is not compared.
          ASSERT_EQ(TextWindowText().substr(0, 13), "Total Files:" + std::to_string(after.size())) << name;
        }
      }
    }
  }
}

TEST_F(PlayListView_, RightDragMovesEveryCaseUpToSixEntries) {
  // Starts at one entry because a drag needs a source row. A target of -1 stands for a release
  // below the last row, which moves the entry to the end.
  for (int n = 1; n <= 6; ++n) {
    for (int current = -1; current < n; ++current) {
      for (int source = 0; source < n; ++source) {
        for (int target = -1; target < n; ++target) {
          const unsigned mask = 0b010101;  // entries 0, 2 and 4 selected
          Fill(n, 0, mask);
          pl->Playlist.SetPlaylistCurrentIndex(current);
          std::vector<int> want(static_cast<std::size_t>(n));
          for (int i = 0; i < n; ++i) want[static_cast<std::size_t>(i)] = i;
          const int moved = want[static_cast<std::size_t>(source)];
          // The target counts in the list with the source already taken out, so the entry ends at
          // index target in both directions. With four entries, 0 dropped on 2 gives {1, 2, 0, 3},
          // and 3 dropped on 1 gives {0, 3, 1, 2}.
          want.erase(want.begin() + source);
          if (target == -1) {
            want.push_back(moved);
          } else {
            want.insert(want.begin() + target, moved);
          }
          int wantCurrent = -1;
          // Ids equal the starting rows, so current doubles as the id to look for in the new
          // order: the entry is followed, not its row.
          if (current >= 0) wantCurrent = static_cast<int>(std::find(want.begin(), want.end(), current) - want.begin());
          std::vector<int> wantSelected;
          for (int id : want) {
            if ((mask >> id) & 1u) wantSelected.push_back(id);
          }

          // Rows are 15 pixels high. With six entries the last one ends at y = 89 and the release
          // below them is at y = 120.
          const QPoint release = target == -1 ? QPoint(40, n * 15 + 30) : RowPoint(target);
          Mouse(Viewport(), QEvent::MouseButtonPress, RowPoint(source), Qt::RightButton, Qt::RightButton);
          Mouse(Viewport(), QEvent::MouseButtonRelease, release, Qt::RightButton, Qt::NoButton);

          const std::string name = "n=" + std::to_string(n) + " current=" + std::to_string(current) +
                                   " source=" + std::to_string(source) + " target=" + std::to_string(target);
          ASSERT_EQ(Ids(), want) << name;
          ASSERT_EQ(pl->PlaylistCurrentIndex(), wantCurrent) << name;
          ASSERT_EQ(SelectedIds(), wantSelected) << name << ": the right button leaves the selection alone";
          // A release on the pressed row is a click and opens the menu; a release on another row
          // or below the rows is a move and must not.
          ASSERT_EQ(pl->ClickFilePopupMenu->isVisible(), target == source) << name;
          if (target == source) {
            ASSERT_EQ(list->ItemIndex(), source) << name << ": the clicked row becomes the caret";
            pl->ClickFilePopupMenu->hide();
          }
        }
      }
    }
  }
}

TEST_F(PlayListView_, RightPressBelowTheRowsMovesNothing) {
  Fill(3, 1, 0b001);
  // Three rows cover y 0 to 44, so y = 100 hits none and leaves the release on row 0 without a
  // source.
  Mouse(Viewport(), QEvent::MouseButtonPress, {40, 100}, Qt::RightButton, Qt::RightButton);
  Mouse(Viewport(), QEvent::MouseButtonRelease, RowPoint(0), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(pl->ClickFilePopupMenu->isVisible());
  // A left press leaves no drag source: its release moves nothing either.
  Mouse(Viewport(), QEvent::MouseButtonPress, RowPoint(2), Qt::LeftButton, Qt::LeftButton);
  Mouse(Viewport(), QEvent::MouseButtonRelease, RowPoint(0), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
}

TEST_F(PlayListView_, RightClickOpensFileInfoForThatRowAndKeepsTheSelection) {
  class Recording final : public FileInfoDialog {
   public:
    bool ShowModal(const std::string& entry) override {
      shown.push_back(entry);
      return false;
    }
    std::string UpdateEntryFromTags(const std::string& entry) override { return entry; }
    std::vector<std::string> shown;
  };
  auto dialog = std::make_unique<Recording>();
  // Ownership goes to the window with the move below, so this raw pointer is how the test still
  // reaches the record.
  Recording* recording = dialog.get();
  pl->SetFileInfoDialog(std::move(dialog));
  // Row 3, clicked below, is neither selected nor the caret beforehand, so the checks can tell the
  // caret moving there from the selection staying on rows 0 and 1.
  Fill(5, 0, 0b00011);
  list->SetItemIndex(0);
  Mouse(Viewport(), QEvent::MouseButtonPress, RowPoint(3), Qt::RightButton, Qt::RightButton);
  Mouse(Viewport(), QEvent::MouseButtonRelease, RowPoint(3), Qt::RightButton, Qt::NoButton);
  ASSERT_TRUE(pl->ClickFilePopupMenu->isVisible());
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{0, 1}));
  const auto actions = pl->ClickFilePopupMenu->actions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("File Info"));
  actions[0]->trigger();
  pl->ClickFilePopupMenu->hide();
  ASSERT_EQ(recording->shown.size(), 1u);
  EXPECT_EQ(recording->shown[0], Entry(3));
}

TEST_F(PlayListView_, MouseAndKeysSelectAsAnExtendedSelectionList) {
  Fill(8, 0, 0);
  // The plain click also sets the anchor: the Shift click on row 5 selects from 2 to 5, and the
  // Ctrl click on row 3 takes out that one row and makes it the caret.
  Click(*Viewport(), RowPoint(2).x(), RowPoint(2).y());
  EXPECT_EQ(SelectedIds(), (std::vector<int>{2}));
  Mouse(Viewport(), QEvent::MouseButtonPress, RowPoint(5), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  Mouse(Viewport(), QEvent::MouseButtonRelease, RowPoint(5), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 3, 4, 5}));
  Mouse(Viewport(), QEvent::MouseButtonPress, RowPoint(3), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  Mouse(Viewport(), QEvent::MouseButtonRelease, RowPoint(3), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(list->ItemIndex(), 3);

  // A left drag selects from the pressed row to the row under the pointer.
  Mouse(Viewport(), QEvent::MouseButtonPress, RowPoint(6), Qt::LeftButton, Qt::LeftButton);
  Mouse(Viewport(), QEvent::MouseMove, RowPoint(4), Qt::NoButton, Qt::LeftButton);
  Mouse(Viewport(), QEvent::MouseButtonRelease, RowPoint(4), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{4, 5, 6}));

  // Keys: Down selects the next row alone, Shift+Down extends, Ctrl+Down only moves the caret.
  Key(list, Qt::Key_Down);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{5}));
  Key(list, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{5, 6}));
  Key(list, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(list->ItemIndex(), 7);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{5, 6}));
  // Ctrl+Down left the caret on row 7 without selecting it; Ctrl+Space adds that row and keeps 5
  // and 6.
  Key(list, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{5, 6, 7}));
  Key(list, Qt::Key_Home);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{0}));
}

TEST_F(PlayListView_, EnterPlaysTheSelectionDeleteRemovesItDoubleClickPlaysAndChecks) {
  RecordingRequester requester;
  pl->SetPlaySongRequester(&requester);
  Fill(4, 0, 0b0100);
  // Row 2 is selected while row 0 is current, so the recorded mode and the later loss of id 2 show
  // that both keys act on the selection.
  Key(list, Qt::Key_Return);
  EXPECT_EQ(requester.modes, (std::vector<PlaySongModeEnum>{psSelected}));
  Key(list, Qt::Key_Delete);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 3}));

  deck->StatusText = "Playing";
  audio.AudioFileType = ftUnknown;
  Mouse(Viewport(), QEvent::MouseButtonPress, RowPoint(1), Qt::LeftButton, Qt::LeftButton);
  Mouse(Viewport(), QEvent::MouseButtonRelease, RowPoint(1), Qt::LeftButton, Qt::NoButton);
  // Qt sends the double click event in place of a second press, so the sequence is press, release,
  // double click, release.
  Mouse(Viewport(), QEvent::MouseButtonDblClick, RowPoint(1), Qt::LeftButton, Qt::LeftButton);
  Mouse(Viewport(), QEvent::MouseButtonRelease, RowPoint(1), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(requester.modes, (std::vector<PlaySongModeEnum>{psSelected, psSelected}));
  EXPECT_EQ(SelectedIds(), (std::vector<int>{1}));
  EXPECT_EQ(deck->StatusText, "Stopped") << "the deck's start check stops a file of unknown type";
}

TEST_F(PlayListView_, KnobReachesBothEndsOfTenThousandEntries) {
  pl->Playlist.Assign(Entries(10000));
  pl->PLScrollButtonImageList.SetSize(8, 18);
  // Frame 0 is the normal knob and frame 1 the pressed one; different colours let a single pixel
  // tell which is shown.
  pl->PLScrollButtonImageList.Add(Flat(8, 18, MakeWinColor(1, 1, 1)));
  pl->PLScrollButtonImageList.Add(Flat(8, 18, MakeWinColor(2, 2, 2)));
  QWidget* knob = pl->PLScrollButton;
  const QRect track = pl->PLScrollImage->geometry();
  ASSERT_EQ(knob->y(), track.top());

  Mouse(knob, QEvent::MouseButtonPress, {4, 9}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(pl->PLScrollButton->Picture().Pixel(1, 1), MakeWinColor(2, 2, 2)) << "pressed frame";
  Mouse(knob, QEvent::MouseMove, {4, 9 + 5000}, Qt::NoButton, Qt::LeftButton);
  // QRect::bottom() is the last pixel inside, so the edge lies one further, and the knob's 18
  // pixels come off that. A track with top 10 and height 100 has bottom 109, which puts the knob
  // at 92.
  EXPECT_EQ(knob->y(), track.bottom() + 1 - 18) << "kept on the track";
  EXPECT_EQ(list->ItemIndex(), 9999);
  EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(pl->Playlist.index(9999))));

  // A knob step in the middle: a row of the list, shown.
  Mouse(knob, QEvent::MouseMove, {4, 9 - 60}, Qt::NoButton, Qt::LeftButton);
  const int middle = list->ItemIndex();
  EXPECT_GT(middle, 0);
  EXPECT_LT(middle, 9999);
  EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(pl->Playlist.index(middle))));

  Mouse(knob, QEvent::MouseMove, {4, 9 - 5000}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(knob->y(), track.top());
  EXPECT_EQ(list->ItemIndex(), 0);
  Mouse(knob, QEvent::MouseButtonRelease, {4, 9}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(pl->PLScrollButton->Picture().Pixel(1, 1), MakeWinColor(1, 1, 1)) << "normal frame";
  EXPECT_TRUE(SelectedIds().empty()) << "the knob moves only the caret";
}

// Row drawing, on a font the test pins.
class PlayListRows : public PlayListView_ {
 protected:
  static constexpr WinColor kBack = MakeWinColor(10, 20, 30);
  static constexpr WinColor kText = MakeWinColor(200, 210, 220);
  static constexpr WinColor kCurrent = MakeWinColor(250, 240, 10);
  static constexpr WinColor kSelected = MakeWinColor(40, 40, 160);

  void SetUp() override {
    PlayListView_::SetUp();
    list->SetColor(kBack);
    list->SetFontColor(kText);
    list->SetFontName("DejaVu Sans");
    list->SetFontHeight(11);
    skin.PLCurrentTextColor = kCurrent;
    skin.PLSelectedBackColor = kSelected;
    std::vector<std::string> entries;
    for (int i = 0; i < 12; ++i) {
      std::string entry;
      // Lower-case names with an extension keep the display modes apart: one reads "Abba -
      // Waterloo 4", the other "abba - waterloo 4.mp3". Twelve entries reach row 9, where the
      // counter gets its second digit.
      MakePLEntry("/music/pop/abba - waterloo " + std::to_string(i) + ".mp3", entry);
      entries.push_back(entry);
    }
    pl->Playlist.Assign(entries);
  }

  // Row 3, for example, is y 45 to 59. This holds only while the list is not scrolled.
  QImage Row(const QImage& grab, int row) const { return grab.copy(0, row * 15, grab.width(), 15); }

  // The row as the same text in the same font would look, drawn on its own.
  QImage Expected(const QString& text, WinColor textColour, WinColor back, int width) const {
    QImage image(width, 15, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(WinColorToQRgb(back)));
    QPainter painter(&image);
    painter.setFont(list->RowFont());
    painter.setPen(QColor::fromRgb(WinColorToQRgb(textColour)));
    // The text starts 2 pixels in from the left and the top, leaving 13 of the row's 15. The
    // images are compared pixel by pixel, so offsets and flags must match the list's own drawing.
    painter.drawText(QRect(2, 2, width - 2, 13), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return image;
  }

  // Every pixel is the background or the text colour: no blending.
  static void ExpectOnlyColours(const QImage& row, WinColor text, WinColor back, const std::string& name) {
    int ink = 0;
    for (int y = 0; y < row.height(); ++y) {
      for (int x = 0; x < row.width(); ++x) {
        const WinColor c = QRgbToWinColor(row.pixel(x, y));
        ASSERT_TRUE(c == text || c == back) << name << " at " << x << ", " << y;
        if (c == text) ++ink;
      }
    }
    // A blank row has only background pixels and would pass the loop above, so some ink is
    // required.
    EXPECT_GT(ink, 20) << name << ": text was drawn";
  }

  QImage Grab() const {
    // Pending events are handled before the picture is taken. Its format is that of Expected(),
    // because QImage's == compares formats as well as pixels.
    QApplication::processEvents();
    return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(PlayListRows, ColoursOfCurrentSelectedAndOrdinaryRows) {
  pl->Playlist.SetPlaylistCurrentIndex(0);  // right after start: row 0 is current, nothing plays
  pl->Playlist.SetSelected(1, true);
  pl->Playlist.SetSelected(3, true);
  pl->Playlist.SetPlaylistCurrentIndex(0);
  QImage grab = Grab();
  ExpectOnlyColours(Row(grab, 0), kCurrent, kBack, "current row");
  ExpectOnlyColours(Row(grab, 1), kText, kSelected, "selected row");
  ExpectOnlyColours(Row(grab, 2), kText, kBack, "ordinary row");

  // Row 3 has been selected since the start, so both rules now meet in it: the text takes the
  // current colour, the background the selected one.
  pl->Playlist.SetPlaylistCurrentIndex(3);
  list->Repaint();
  grab = Grab();
  ExpectOnlyColours(Row(grab, 3), kCurrent, kSelected, "current and selected row");
  ExpectOnlyColours(Row(grab, 0), kText, kBack, "row 0 once no longer current");
  // Below the last row the list shows its own colour.
  EXPECT_EQ(QRgbToWinColor(grab.pixel(5, grab.height() - 1)), kBack);
}

TEST_F(PlayListRows, CounterAndEachDisplayOption) {
  pl->Playlist.SetPlaylistCurrentIndex(-1);
  struct Case {
    DisplayOptionsSet options;
    int row;
    const char* text;
  };
  // The counter is the row plus one, so row 9 shows "10."; doHideCounter is a flag combined with
  // the text mode.
  const Case cases[] = {
      {doSongArtistTitle, 9, "10. Abba - Waterloo 9"},
      {doSongArtistTitle | doHideCounter, 9, "Abba - Waterloo 9"},
      {doFullSongFileName, 2, "3. /music/pop/abba - waterloo 2.mp3"},
      {doOnlySongFileName, 2, "3. abba - waterloo 2.mp3"},
      {doOnlySongFileName | doHideCounter, 5, "abba - waterloo 5.mp3"},
  };
  for (const Case& c : cases) {
    pl->DisplayOptions = c.options;
    list->Repaint();
    const QImage row = Row(Grab(), c.row);
    EXPECT_EQ(row, Expected(QString::fromUtf8(c.text), kText, kBack, row.width())) << c.text;
  }
}

TEST_F(PlayListRows, DisplayMenuItemsRedrawTheRows) {
  pl->Playlist.SetPlaylistCurrentIndex(-1);
  pl->DisplayOptions = doFullSongFileName;
  pl->ShowArtistTitle1Click();
  EXPECT_EQ(pl->DisplayOptions, doSongArtistTitle);
  pl->HideCounter1Click();
  EXPECT_EQ(pl->DisplayOptions, doSongArtistTitle | doHideCounter);
  QImage row = Row(Grab(), 4);
  EXPECT_EQ(row, Expected(QStringLiteral("Abba - Waterloo 4"), kText, kBack, row.width()));
  pl->ShowOnlyFileNames1Click();
  pl->ShowCounter1Click();
  EXPECT_EQ(pl->DisplayOptions, doOnlySongFileName);
  row = Row(Grab(), 4);
  EXPECT_EQ(row, Expected(QStringLiteral("5. abba - waterloo 4.mp3"), kText, kBack, row.width()));
}

TEST(PlayListRowText, EntryBytesThatAreNotUtf8ShowAsWindows1252) {
  EXPECT_EQ(EntryTextForDisplay("Caf\xC3\xA9"), QString::fromUtf8("Caf\xC3\xA9"));
  // E9 followed by a space is not valid UTF-8, so the bytes are read as Windows-1252, where E9 is
  // an accented e and 80 the euro sign. In Latin-1, 80 is a control character, so that byte tells
  // the two encodings apart.
  EXPECT_EQ(EntryTextForDisplay("Caf\xE9 \x80"), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
}

}  // namespace
}  // namespace vantrel::testing_pl
