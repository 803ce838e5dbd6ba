// The CD service on .cue/.bin images, with the real client and a copy of
// the local database library: reading a drive, naming a disc from the local
// database, and the track entries the playlist gets.
#include "cddb/CDService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BassFixtures.h"
#include "cddb/LocalCDDB.h"
#include "common/PlaylistEntry.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines Paths(const std::vector<std::string>& entries) {
  Lines paths;
  for (const std::string& entry : entries) paths.push_back(GetSongPathFromPLEntry(entry));
  return paths;
}

// Gives each test its own folder, a copy of the database library and a service whose client points
// to that copy. Store writes through the same path, so a disc stored there is what a later lookup
// finds.
class CDServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs apart; remove_all then drops what an
    // earlier run with the same id may have left.
    root_ = fs::temp_directory_path() / ("cd-service-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "LocalCDDatabase");
    library_ = (root_ / "LocalCDDatabase/LocalCDDB.so").string();
    fs::copy_file(VANTREL_APP_DIR "/LocalCDDatabase/LocalCDDB.so", library_);
    TCddb& client = cd_.CreateClient();
    client.LocalCDDBPath = library_;
    // Stands in for the lookup dialog and only counts, so a lookup that reaches it gets no disc
    // data from it.
    cd_.ShowLookupDialog = [this] { ++dialogsShown_; };
  }
  void TearDown() override { fs::remove_all(root_); }

  // Stores the disc of the image with the given artist and titles.
  void Store(const std::string& image, const std::string& artist, const Lines& titles) {
    TCDInfo disc;
    // The result converts to false on success, unlike that of ReadTOCByDrivePath below.
    ASSERT_FALSE(ReadTOCFromPath(image, disc.TOC));
    // A separate client works out the disc id, so the client of cd_ has not seen the disc before
    // the lookup under test.
    TCddb reader;
    ASSERT_TRUE(reader.ReadTOCByDrivePath(image));
    disc.DiscID = reader.CDInfo.DiscID;
    disc.Artist = artist;
    disc.Title = "Stored Title";
    disc.Category = "rock";
    // Titles fill the slots from 0 whatever the disc's first track number is; on a disc that
    // starts at track 3, slot 0 names track 3.
    for (std::size_t i = 0; i < titles.size(); ++i) disc.Tracks[i] = titles[i];
    TLocalCDDB db(library_);
    ASSERT_EQ(db.WriteCDData(disc), 0);
  }

  fs::path root_;
  std::string library_;
  CDService cd_;
  int dialogsShown_ = 0;
};

TEST_F(CDServiceTest, ADiscKnownLocallyIsNamedWithoutTheDialog) {
  const std::string image = bass_test::CdImageFixture();
  Store(image, "Stored Band", {"Opening", "Second", "Data"});
  // The second argument allows the online lookup, yet the local match must end the search before
  // the dialog.
  EXPECT_EQ(cd_.LookupCDInfo(image, true), 1);
  EXPECT_EQ(dialogsShown_, 0);
  EXPECT_TRUE(cd_.CDInfoAvailable);
  cd_.BuildCDTrackEntries();
  const std::vector<std::string>& entries = cd_.CDTrackEntries();
  // One entry per track, the data track included; the drive path with a '/' added.
  EXPECT_EQ(Paths(entries), (Lines{image + "/Track01.cda", image + "/Track02.cda", image + "/Track03.cda"}));
  for (const std::string& entry : entries) EXPECT_EQ(GetSongArtistFromPLEntry(entry), "Stored Band");
  EXPECT_EQ(GetSongTitleFromPLEntry(entries[0]), "Opening");
  EXPECT_EQ(GetSongTitleFromPLEntry(entries[1]), "Second");
  EXPECT_EQ(cd_.Client()->CDInfo.Category, "rock");
}

TEST_F(CDServiceTest, AnUnknownDiscAsksTheDialogOnlyWithFreedbOn) {
  const std::string image = bass_test::CdImageFixture();
  // The result 1 says that a disc was read, not that it was named: CDInfoAvailable stays false.
  // The trailing '/' is accepted and not doubled in the entries' paths.
  EXPECT_EQ(cd_.LookupCDInfo(image + "/", false), 1);
  EXPECT_EQ(dialogsShown_, 0);
  EXPECT_FALSE(cd_.CDInfoAvailable);
  // The failed local read emptied the disc; its table and id came back.
  EXPECT_EQ(cd_.Client()->CDInfo.TOC.TrackCount, 3);
  EXPECT_EQ(cd_.Client()->CDInfo.DiscID.size(), 8u);
  cd_.BuildCDTrackEntries();
  ASSERT_EQ(cd_.CDTrackEntries().size(), 3u);
  EXPECT_EQ(GetSongPathFromPLEntry(cd_.CDTrackEntries()[0]), image + "/Track01.cda");
  EXPECT_EQ(GetSongArtistFromPLEntry(cd_.CDTrackEntries()[0]), "Unknown Artist");
  EXPECT_EQ(GetSongTitleFromPLEntry(cd_.CDTrackEntries()[0]), "Track01");

  // The same unknown disc again, now with the online lookup allowed; this alone makes the dialog
  // appear.
  EXPECT_EQ(cd_.LookupCDInfo(image, true), 1);
  EXPECT_EQ(dialogsShown_, 1);
  EXPECT_EQ(cd_.CDDrivePath, image);
}

TEST_F(CDServiceTest, WhatIsNoDiscIsNeverOpened) {
  const std::string image = bass_test::CdImageFixture();
  ASSERT_TRUE(cd_.ReadCDTrackCount(image + "/"));
  EXPECT_EQ(cd_.CDTrackCount(), 3);
  EXPECT_TRUE(cd_.IsCDAudioTrack(0));
  EXPECT_TRUE(cd_.IsCDAudioTrack(1));
  // Indexes count from 0, so 2 is the third track, which holds data. Indexes outside the disc also
  // answer false.
  EXPECT_FALSE(cd_.IsCDAudioTrack(2));
  EXPECT_FALSE(cd_.IsCDAudioTrack(-1));
  EXPECT_FALSE(cd_.IsCDAudioTrack(100));
  fs::create_directories(root_ / "music");
  std::ofstream(root_ / "music/song.mp3") << "not a disc";
  // A folder, a file that is no image, a missing image and an empty path: each must give 0 without
  // a dialog, although the online lookup is allowed.
  for (const std::string& path : {(root_ / "music").string() + "/", (root_ / "music/song.mp3").string(),
                                  (root_ / "absent.cue").string(), std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(cd_.ReadCDTrackCount(path));
    EXPECT_EQ(cd_.LookupCDInfo(path, true), 0);
  }
  EXPECT_EQ(cd_.CDTrackCount(), 3) << "a failed read keeps the count";
  EXPECT_EQ(dialogsShown_, 0);
}

// On a disc whose first track is track 3, the entries carry the disc's own
// numbers, which are also the numbers the audio back end plays.
TEST_F(CDServiceTest, TrackNumbersAreTheDiscsOwn) {
  const std::string image = bass_test::CdImageFromTrack3Fixture();
  Store(image, "Late Starters", {"Third", "Fourth", "Fifth"});
  std::vector<std::string> list;
  ASSERT_TRUE(cd_.ReadCDTrackCount(image));
  EXPECT_EQ(cd_.FirstCDTrackNumber(), 3);
  AddCDTracksToList(image, "*.cda", list, cd_);
  // Track 5 is a data track and is left out here, whereas CDTrackEntries below does include it.
  EXPECT_EQ(Paths(list), (Lines{image + "/Track03.cda", image + "/Track04.cda"}));

  // Replaces the placeholder names by the stored ones and keeps the list's length and order.
  CheckPlaylistForCDTracksAndGetCDInfo(list, cd_, false);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(GetSongTitleFromPLEntry(list[0]), "Third");
  EXPECT_EQ(GetSongTitleFromPLEntry(list[1]), "Fourth");
  EXPECT_EQ(GetSongArtistFromPLEntry(list[1]), "Late Starters");
  // Entry k is track k + 1: the slots of tracks 1 and 2 stay empty.
  const std::vector<std::string>& entries = cd_.CDTrackEntries();
  // Two empty slots and three tracks make five, so index 4 holds track 5.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0], "");
  EXPECT_EQ(GetSongPathFromPLEntry(entries[4]), image + "/Track05.cda");
}

TEST_F(CDServiceTest, WithoutTheLibraryTheLookupGoesOnAsForAnUnknownDisc) {
  cd_.Client()->LocalCDDBPath = (root_ / "none/LocalCDDB.so").string();
  std::vector<std::string> statuses;
  cd_.Client()->OnStatusMessage = [&statuses](const std::string& text) { statuses.push_back(text); };
  // A library that cannot be loaded is no failure of the lookup: the disc still counts as read,
  // its table survives and the dialog is asked.
  EXPECT_EQ(cd_.LookupCDInfo(bass_test::CdImageFixture(), true), 1);
  EXPECT_EQ(dialogsShown_, 1);
  EXPECT_FALSE(cd_.CDInfoAvailable);
  EXPECT_EQ(cd_.Client()->CDInfo.TOC.TrackCount, 3);
  // Searches all the messages, since others may come before or after this one.
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "LocalCDDB.dll not found or invalid"), statuses.end());
}

// The image is a good one, so the refusals come from the client that was never created; building
// entries must then leave the list empty.
TEST(CDServiceWithoutClient, KnowsNoDisc) {
  CDService cd;
  EXPECT_FALSE(cd.ReadCDTrackCount(bass_test::CdImageFixture()));
  EXPECT_EQ(cd.LookupCDInfo(bass_test::CdImageFixture(), true), 0);
  cd.BuildCDTrackEntries();
  EXPECT_TRUE(cd.CDTrackEntries().empty());
}

}  // namespace
}  // namespace vantrel
