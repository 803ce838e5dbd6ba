// Files dropped on the deck or the playlist, on the playlist model.
#include "app/DroppedFiles.h"

#include <gtest/gtest.h>

#include "common/PlaylistEntry.h"
#include "playlist/AddEntries.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {
namespace {

// A path that gives no entry is reported as a failure, but the test goes on with what entry then
// holds.
std::string EntryOf(const std::string& path) {
  std::string entry;
  EXPECT_TRUE(MakePLEntry(path, entry));
  return entry;
}

// The list starts with one entry, so the dropped files have to land behind it, from index 1.
TEST(DroppedFiles, AppendsInOrderWithGuessedNamesAndWholePaths) {
  PlaylistModel playlist;
  playlist.Append({EntryOf("/music/old.mp3")});
  NoCDTrackService cd;
  // Far longer than any fixed name buffer, with a name that is not UTF-8.
  const std::string longPath = "/music/" + std::string(900, 'd') + "/Band - \xE9t\xE9.ogg";
  const std::vector<std::string> dropped = {"/music/Alpha - One.mp3", longPath, "/music/plain.wav"};

  // The result counts what was added, 3, not the 4 entries the list then holds.
  EXPECT_EQ(AppendDroppedFiles(dropped, playlist, cd, false), 3);

  ASSERT_EQ(playlist.PlaylistEntryCount(), 4);
  EXPECT_EQ(GetSongPathFromPLEntry(playlist.Entry(1)), "/music/Alpha - One.mp3");
  EXPECT_EQ(GetSongArtistFromPLEntry(playlist.Entry(1)), "Alpha");
  EXPECT_EQ(GetSongTitleFromPLEntry(playlist.Entry(1)), "One");
  EXPECT_EQ(GetSongPathFromPLEntry(playlist.Entry(2)), longPath);
  // "plain.wav" has no " - " to split at, so the whole name becomes the title, with a capital
  // first letter, and the artist gets the stock text.
  EXPECT_EQ(GetSongArtistFromPLEntry(playlist.Entry(3)), "Unknown Artist");
  EXPECT_EQ(GetSongTitleFromPLEntry(playlist.Entry(3)), "Plain");
}

// One refused name does not end the drop: the file after it still goes in and takes index 1, and
// the count leaves the refused one out.
TEST(DroppedFiles, NameWithALineBreakIsRefused) {
  PlaylistModel playlist;
  NoCDTrackService cd;
  EXPECT_EQ(AppendDroppedFiles({"/music/a.mp3", "/music/two\nlines.mp3", "/music/b.mp3"}, playlist, cd, false), 2);
  ASSERT_EQ(playlist.PlaylistEntryCount(), 2);
  EXPECT_EQ(GetSongPathFromPLEntry(playlist.Entry(1)), "/music/b.mp3");
}

// A disc in /dev/sr0 that the lookup names: track entries come back with its artist and titles.
class NamedDisc final : public CDTrackService {
 public:
  // Only this exact spelling counts as a disc; the same folder with a trailing slash would not.
  bool ReadCDTrackCount(const std::string& folder) override { return folder == "/dev/sr0"; }
  std::int32_t CDTrackCount() const override { return 1; }
  bool IsCDAudioTrack(std::int32_t) const override { return true; }
  std::int32_t LookupCDInfo(const std::string& drive, bool) override {
    lookedUp = drive;
    return 1;
  }
  // The entries exist only after this call, so a caller has to build them before reading
  // CDTrackEntries. Neither name can be guessed from "Track01.cda", so finding them in the
  // playlist proves they came from here.
  void BuildCDTrackEntries() override {
    entries_ = {";PL_SONGPATH_ID=/dev/sr0/Track01.cda;PL_SONGARTIST_ID=Disc Band;PL_SONGTITLE_ID=Opening"};
  }
  const std::vector<std::string>& CDTrackEntries() const override { return entries_; }

  std::string lookedUp;

 private:
  std::vector<std::string> entries_;
};

TEST(DroppedFiles, CDTracksAreNamedByTheDisc) {
  PlaylistModel playlist;
  NamedDisc cd;
  EXPECT_EQ(AppendDroppedFiles({"/dev/sr0/Track01.cda"}, playlist, cd, true), 1);
  // The lookup gets the folder of the dropped track, not the track's path.
  EXPECT_EQ(cd.lookedUp, "/dev/sr0");
  ASSERT_EQ(playlist.PlaylistEntryCount(), 1);
  EXPECT_EQ(GetSongArtistFromPLEntry(playlist.Entry(0)), "Disc Band");
  EXPECT_EQ(GetSongTitleFromPLEntry(playlist.Entry(0)), "Opening");
}

// The drive itself, dropped, stands for its folder: its tracks come in its place.
TEST(DroppedFiles, ADroppedDriveGivesItsTracks) {
  PlaylistModel playlist;
  NamedDisc cd;
  // The 3 counts the drive's single track, which sits between the two files just where the drive
  // was dropped.
  EXPECT_EQ(AppendDroppedFiles({"/music/a.mp3", "/dev/sr0", "/music/b.mp3"}, playlist, cd, true), 3);
  ASSERT_EQ(playlist.PlaylistEntryCount(), 3);
  EXPECT_EQ(GetSongPathFromPLEntry(playlist.Entry(1)), "/dev/sr0/Track01.cda");
  EXPECT_EQ(GetSongTitleFromPLEntry(playlist.Entry(1)), "Opening");
  EXPECT_EQ(GetSongPathFromPLEntry(playlist.Entry(2)), "/music/b.mp3");
}

}  // namespace
}  // namespace vantrel
