/*
 * Checks how playlists move between disk and the model: the line splitter, plain load and save,
 * the dialog actions, and the start-up pair that may have to create its file. The tests write
 * exact bytes into a temporary folder, load them into a model and compare the entries, or save a
 * model and compare the bytes. A recording notifier stands in for the message box, so a test can
 * require silence on success and one message on failure. The state returned by the default load is
 * handed to the default save, which decides from it whether it may write.
 */
#include "playlist/PlaylistFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/skinkit/FakeServices.h"
#include "playlist/LineFile.h"
#include "../support/FileBytes.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so two tests can both use vantrel.pls without
// seeing each other's file, messages or entries.
class PlaylistFileTest : public ::testing::Test {
 protected:
  // Only joins the text and creates nothing, which is why it also serves for files and folders
  // that must be missing.
  std::string PathOf(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

  static void WriteBytes(const std::string& path, const std::string& bytes) { test::WriteFileBytes(path, bytes); }
  static std::string ReadBytes(const std::string& path) { return test::ReadFileBytes(path); }

  QTemporaryDir dir_;
  FakeNotifier notifier_;
  PlaylistModel playlist_;
};

const std::string kEntryA = ";PL_SONGPATH_ID=/music/a.mp3;PL_SONGARTIST_ID=Abba;PL_SONGTITLE_ID=Waterloo";
const std::string kEntryB = ";PL_SONGPATH_ID=/music/b.ogg;PL_SONGARTIST_ID=Unknown Artist;PL_SONGTITLE_ID=B";

TEST(SplitTextLines, EndsLinesAtCrLfLoneCrAndLoneLf) {
  struct Case {
    const char* name;
    std::string text;
    Lines lines;
  };
  // CR LF counts as one line end only in that order. In "a\r\n\r\n\nb\r\n" the first pair ends a,
  // the second pair ends an empty line, the lone LF ends another, and the last pair ends b without
  // adding a further empty line.
  const Case cases[] = {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lf", "a\nb\n", {"a", "b"}},
      {"cr", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"no final line end", "a\r\nb", {"a", "b"}},
      {"empty text", "", {}},
      {"one empty line", "\r\n", {""}},
      {"empty lines kept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
      {"lf then cr is two ends", "a\n\rb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.name;
}

TEST_F(PlaylistFileTest, SaveWritesEveryEntryWithCrLfAndLoadGivesThemBack) {
  playlist_.Assign({kEntryA, kEntryB});
  const std::string path = PathOf("list.pls");
  ASSERT_TRUE(SavePlaylistFile(path, playlist_, notifier_));
  EXPECT_EQ(ReadBytes(path), kEntryA + "\r\n" + kEntryB + "\r\n");

  // A second, empty model is the target, so entries left over from the save cannot make the load
  // look right.
  PlaylistModel loaded;
  ASSERT_TRUE(LoadPlaylistFile(path, loaded, notifier_));
  EXPECT_EQ(loaded.Entries(), (Lines{kEntryA, kEntryB}));
  EXPECT_TRUE(notifier_.messages.empty());
}

TEST_F(PlaylistFileTest, LineEndVariantsLoadTheSameEntries) {
  const std::pair<const char*, std::string> files[] = {
      {"crlf", kEntryA + "\r\n" + kEntryB + "\r\n"},
      {"lf", kEntryA + "\n" + kEntryB + "\n"},
      {"cr", kEntryA + "\r" + kEntryB + "\r"},
      {"last line without end", kEntryA + "\r\n" + kEntryB},
  };
  // The playlist is not cleared between rounds. A load that appended would show four entries in
  // the second round.
  for (const auto& [name, bytes] : files) {
    const std::string path = PathOf("variant.pls");
    WriteBytes(path, bytes);
    ASSERT_TRUE(LoadPlaylistFile(path, playlist_, notifier_)) << name;
    EXPECT_EQ(playlist_.Entries(), (Lines{kEntryA, kEntryB})) << name;
  }
}

TEST_F(PlaylistFileTest, EmptyFileAndEmptyPlaylistMatch) {
  const std::string path = PathOf("empty.pls");
  WriteBytes(path, "");
  // The entry put in first makes the zero count below prove that loading an empty file replaces
  // the list.
  playlist_.Assign({kEntryA});
  ASSERT_TRUE(LoadPlaylistFile(path, playlist_, notifier_));
  EXPECT_EQ(playlist_.Count(), 0);

  const std::string saved = PathOf("saved-empty.pls");
  ASSERT_TRUE(SavePlaylistFile(saved, playlist_, notifier_));
  // No entries must give no bytes at all. A lone CR LF would come back as one empty line, as the
  // splitter's "one empty line" case shows.
  EXPECT_EQ(ReadBytes(saved), "");
}

TEST_F(PlaylistFileTest, NonUtf8LineSurvivesLoadAndSaveByteForByte) {
  // A Latin-1 file name (0xE9 = e acute) and a stray 0xFF: neither is UTF-8.
  const std::string odd = ";PL_SONGPATH_ID=/music/caf\xE9.mp3;PL_SONGARTIST_ID=\xFF;PL_SONGTITLE_ID=Caf\xE9";
  const std::string bytes = odd + "\r\n" + kEntryA + "\r\n";
  const std::string path = PathOf("latin1.pls");
  WriteBytes(path, bytes);
  ASSERT_TRUE(LoadPlaylistFile(path, playlist_, notifier_));
  // Checked before saving, since a conversion on load that the save happened to undo would pass
  // the byte comparison alone.
  EXPECT_EQ(playlist_.Entry(0), odd);

  const std::string again = PathOf("latin1-again.pls");
  ASSERT_TRUE(SavePlaylistFile(again, playlist_, notifier_));
  EXPECT_EQ(ReadBytes(again), bytes);
}

TEST_F(PlaylistFileTest, FailedLoadKeepsTheListAndTellsTheUser) {
  playlist_.Assign({kEntryA, kEntryB});
  // Row 1 rather than 0, so that an index reset by the failed load would be noticed.
  playlist_.SetPlaylistCurrentIndex(1);
  const std::string folder = PathOf("folder.pls");
  // A folder exists under its name but cannot be read as a file, which gives a second kind of
  // failure beside the missing path.
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));

  for (const std::string& path : {PathOf("missing.pls"), folder}) {
    // Emptied in each round so that the count of one below belongs to this path alone.
    notifier_.messages.clear();
    EXPECT_FALSE(LoadPlaylistFile(path, playlist_, notifier_)) << path;
    EXPECT_EQ(playlist_.Entries(), (Lines{kEntryA, kEntryB})) << path;
    EXPECT_EQ(playlist_.PlaylistCurrentIndex(), 1);
    ASSERT_EQ(notifier_.messages.size(), 1u) << path;
    EXPECT_NE(notifier_.messages[0].text.find(path), std::string::npos);
    EXPECT_EQ(notifier_.messages[0].caption, "Load PlayList");
  }
}

TEST_F(PlaylistFileTest, FailedSaveIsReported) {
  playlist_.Assign({kEntryA});
  // The parent folders do not exist, and saving is expected to fail instead of creating them.
  const std::string inMissingFolder = PathOf("no/such/folder/list.pls");
  EXPECT_FALSE(SavePlaylistFile(inMissingFolder, playlist_, notifier_));
  ASSERT_EQ(notifier_.messages.size(), 1u);
  EXPECT_EQ(notifier_.messages[0].caption, "Save PlayList");
  EXPECT_NE(notifier_.messages[0].text.find(inMissingFolder), std::string::npos);
}

TEST_F(PlaylistFileTest, LoadingClampsTheCurrentIndex) {
  playlist_.Assign({kEntryA, kEntryB, kEntryA});
  // Index 2 is valid for three entries but not for the single one loaded below, so it must come
  // down to 0.
  playlist_.SetPlaylistCurrentIndex(2);
  const std::string path = PathOf("one.pls");
  WriteBytes(path, kEntryB + "\r\n");
  ASSERT_TRUE(LoadPlaylistFile(path, playlist_, notifier_));
  EXPECT_EQ(playlist_.PlaylistCurrentIndex(), 0);
}

TEST_F(PlaylistFileTest, DialogActionsUseTheirTitlesAndTheNameAsTyped) {
  FakeFileDialogs dialogs;
  playlist_.Assign({kEntryA});
  const std::string typed = PathOf("no-extension");
  // The name has no extension and the file is read back under exactly this name, so a suffix added
  // on the way would make the read miss it.
  dialogs.saveAnswers.push_back(typed);
  ASSERT_TRUE(SavePlayListWithDialog(dialogs, notifier_, playlist_));
  EXPECT_EQ(ReadBytes(typed), kEntryA + "\r\n");

  dialogs.openAnswers.push_back({typed});
  PlaylistModel loaded;
  ASSERT_TRUE(LoadPlayListWithDialog(dialogs, notifier_, loaded));
  EXPECT_EQ(loaded.Entries(), (Lines{kEntryA}));

  EXPECT_FALSE(LoadPlayListWithDialog(dialogs, notifier_, loaded));  // cancelled
  EXPECT_EQ(loaded.Count(), 1);
  // Save, load and the cancelled load each count as one call. The assertion also guards the
  // indexing that follows.
  ASSERT_EQ(dialogs.calls.size(), 3u);
  EXPECT_EQ(dialogs.calls[0].title, "Save PlayList");
  EXPECT_EQ(dialogs.calls[0].defaultSuffix, "");
  EXPECT_EQ(dialogs.calls[1].title, "Load PlayList");
  ASSERT_EQ(dialogs.calls[1].filters.size(), 2u);
  EXPECT_EQ(dialogs.calls[1].filters[0].description, "PLS PlayList");
  EXPECT_EQ(dialogs.calls[1].filters[1].patterns, (Lines{"*.m3u"}));
}

TEST_F(PlaylistFileTest, MissingDefaultPlaylistIsCreatedEmpty) {
  const std::string path = PathOf("vantrel.pls");
  // The entry is there to show that creating the missing file empties the list as well.
  playlist_.Assign({kEntryA});
  EXPECT_EQ(LoadDefaultPlaylist(path, playlist_, notifier_), DefaultPlaylistState::Created);
  EXPECT_EQ(playlist_.Count(), 0);
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_TRUE(notifier_.messages.empty());

  playlist_.Assign({kEntryB});
  // The state from the load is passed on; Created permits the save, whereas Unreadable refuses it
  // in the next test.
  ASSERT_TRUE(SaveDefaultPlaylist(path, playlist_, notifier_, DefaultPlaylistState::Created));
  EXPECT_EQ(LoadDefaultPlaylist(path, playlist_, notifier_), DefaultPlaylistState::Loaded);
  EXPECT_EQ(playlist_.Entries(), (Lines{kEntryB}));
}

TEST_F(PlaylistFileTest, UnreadableDefaultPlaylistIsReportedAndNeverOverwritten) {
  const std::string path = PathOf("vantrel.pls");
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path)));
  playlist_.Assign({kEntryA});
  EXPECT_EQ(LoadDefaultPlaylist(path, playlist_, notifier_), DefaultPlaylistState::Unreadable);
  // Unlike LoadPlaylistFile, which keeps the old list on failure, the default load leaves it
  // empty.
  EXPECT_EQ(playlist_.Count(), 0);
  ASSERT_EQ(notifier_.messages.size(), 1u);
  EXPECT_FALSE(SaveDefaultPlaylist(path, playlist_, notifier_, DefaultPlaylistState::Unreadable));
  EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isDir());
  // Still the one message from the load: the refused save returns false without telling the user
  // again.
  EXPECT_EQ(notifier_.messages.size(), 1u);
}

}  // namespace
}  // namespace vantrel
