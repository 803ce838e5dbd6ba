/*
 * Checks the reading of a disc's table of contents and first track number, the test of which paths
 * can hold a disc, and the drive list, using disc images and bad paths in place of a real drive.
 * ReadTOC and ReadTOCFromPath return true on failure, so EXPECT_FALSE marks a successful read
 * here. Good reads end in ExpectFixtureTOC, which compares all 100 track entries and the lead-out;
 * failed reads must give an empty table. The drive list depends on the machine, so its test checks
 * consistency rather than particular drives.
 */
#include "platform/cdrom/CdRom.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BassFixtures.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

struct Msf {
  int minute, second, frame;
};

void ExpectEntry(const TTOCEntry& e, Msf msf, std::int32_t audio, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(e.Minute, msf.minute);
  EXPECT_EQ(e.Second, msf.second);
  EXPECT_EQ(e.Frame, msf.frame);
  EXPECT_EQ(e.IsAudio, audio);
  EXPECT_EQ(e.Padding, 0);
}

// The image holds 150 + 150 audio sectors and 75 data sectors; positions are
// absolute, so every sector number is shifted by the 150-sector lead-in gap.
void ExpectFixtureTOC(const TTOC& toc) {
  // At 75 sectors a second the 150-sector gap is 2 s. Track 2 starts at sector 150 + 150 = 300, or
  // 0:04:00, track 3 at 300 + 150 = 450, or 0:06:00, and the lead-out at 375 + 150 = 525, or
  // 0:07:00. Audio is flagged with -1, not 1.
  ASSERT_EQ(toc.TrackCount, 3);
  ExpectEntry(toc.Tracks[0], {0, 2, 0}, -1, "track 1");
  ExpectEntry(toc.Tracks[1], {0, 4, 0}, -1, "track 2");
  ExpectEntry(toc.Tracks[2], {0, 6, 0}, 0, "data track 3");
  ExpectEntry(toc.LeadOut, {0, 7, 0}, 0, "lead-out");
  for (int i = 3; i < 100; ++i) ExpectEntry(toc.Tracks[i], {0, 0, 0}, 0, "unused " + std::to_string(i));
}

TEST(CdRomTest, InterfaceIsAvailable) { EXPECT_TRUE(IsCDInterfaceAvailable()); }

TEST(CdRomTest, ImageTableOfContents) {
  TTOC toc;
  std::memset(static_cast<void*>(&toc), 0x5A, sizeof toc);  // stale bytes from an earlier disc must go
  EXPECT_FALSE(ReadTOCFromPath(bass_test::CdImageFixture(), toc));
  ExpectFixtureTOC(toc);
}

TEST(CdRomTest, ReadTOCUsesTheListedDrive) {
  TCDList list;
  list.Count = 2;
  list.Drives[0].DevicePath = "/nonexistent/sr9";
  list.Drives[1].DevicePath = bass_test::CdImageFixture();
  TTOC toc;
  EXPECT_FALSE(ReadTOC(list, 1, toc));
  ExpectFixtureTOC(toc);
  // The table still holds the three tracks of the good read, so this failure also has to bring the
  // count back from 3 to 0.
  EXPECT_TRUE(ReadTOC(list, 0, toc));
  EXPECT_EQ(toc.TrackCount, 0);
}

TEST(CdRomTest, UnreadableDrivesFailQuicklyWithAnEmptyTable) {
  const fs::path dir = fs::path(bass_test::FixtureDir()) / "cdrom-bad";
  fs::create_directories(dir);
  const std::string garbage = (dir / "garbage.cue").string();
  std::ofstream(garbage) << "this is not a cue sheet\n";
  const std::string missingBin = (dir / "missing-bin.cue").string();
  // The sheet is well formed; what makes it unreadable is that the file it names is not in the
  // folder.
  std::ofstream(missingBin) << "FILE \"nothere.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
  const std::string fifo = (dir / "fifo.cue").string();
  // mkfifo fails when the path exists, so a fifo left by an interrupted run has to go first.
  fs::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"empty path", ""},
      {"missing device", "/dev/nonexistent-sr0"},
      {"missing image", (dir / "absent.cue").string()},
      {"folder", dir.string()},
      {"not a cue sheet", garbage},
      {"cue without its bin", missingBin},
      {"fifo, which would block on open", fifo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTOC toc;
    std::memset(static_cast<void*>(&toc), 0x5A, sizeof toc);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ReadTOCFromPath(c.path, toc));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const TTOC zero{};
    // Comparing raw bytes with a zeroed table catches a 0x5A left in any field, not just in the
    // track count.
    EXPECT_EQ(std::memcmp(&toc, &zero, sizeof toc), 0);
  }
  fs::remove(fifo);
}

TEST(CdRomTest, WhatCanHoldADisc) {
  const fs::path dir = fs::path(bass_test::FixtureDir()) / "cdrom-paths";
  // A folder named like a cue sheet: the extension alone must not be enough.
  fs::create_directories(dir / "folder.cue");
  // The extension counts in upper case too, and the content is not looked at: a single letter
  // passes as an image here.
  std::ofstream(dir / "IMAGE.CUE") << "x";
  std::ofstream(dir / "song.mp3") << "x";
  EXPECT_TRUE(IsCDDrivePath(bass_test::CdImageFixture()));
  EXPECT_TRUE(IsCDDrivePath((dir / "IMAGE.CUE").string()));
  EXPECT_TRUE(IsCDDrivePath("/dev/null"));  // a device
  EXPECT_FALSE(IsCDDrivePath((dir / "folder.cue").string()));
  EXPECT_FALSE(IsCDDrivePath((dir / "song.mp3").string()));
  EXPECT_FALSE(IsCDDrivePath((dir / "absent.cue").string()));
  EXPECT_FALSE(IsCDDrivePath(""));
}

TEST(CdRomTest, FirstTrackNumber) {
  EXPECT_EQ(ReadFirstTrackNumber(bass_test::CdImageFixture()), 1);
  EXPECT_EQ(ReadFirstTrackNumber(bass_test::CdImageFromTrack3Fixture()), 3);
  // Disc tracks are numbered from 1, so 0 is free to mean that nothing could be read.
  EXPECT_EQ(ReadFirstTrackNumber("/nonexistent/sr9"), 0);
  EXPECT_EQ(ReadFirstTrackNumber(bass_test::FixtureDir()), 0);
  // The table itself counts the tracks present, from the first.
  TTOC toc;
  EXPECT_FALSE(ReadTOCFromPath(bass_test::CdImageFromTrack3Fixture(), toc));
  // The same table is expected although this disc's numbers start at 3: entry 0 holds the first
  // track present, whatever its number.
  ExpectFixtureTOC(toc);
}

TEST(CdRomTest, IndexOutsideTheListFails) {
  TCDList list;
  list.Count = 1;
  list.Drives[0].DevicePath = bass_test::CdImageFixture();
  TTOC toc;
  // Index 1 equals Count, the first value past the list, although the array itself has room for
  // it.
  EXPECT_TRUE(ReadTOC(list, 1, toc));
  EXPECT_TRUE(ReadTOC(list, 255, toc));
  EXPECT_EQ(toc.TrackCount, 0);
}

TEST(CdRomTest, DriveListIsRebuiltAndKeepsTheCurrentDrive) {
  TCDList list;
  list.CurrentDrive = 3;
  list.Count = 26;
  list.Drives[25].DevicePath = "/stale";
  const bool found = GetCDList(list);
  // Both outcomes are valid, as the machine may have no drive; the result only has to agree with
  // the count.
  EXPECT_EQ(found, list.Count > 0);
  EXPECT_EQ(list.CurrentDrive, 3);
  EXPECT_LE(list.Count, 26);
  // The list started with 26 entries and a stale path in the last one, so slots past the new count
  // must have been cleared.
  for (int i = list.Count; i < 26; ++i) EXPECT_TRUE(list.Drives[i].DevicePath.empty()) << i;
  for (int i = 0; i < list.Count; ++i) {
    SCOPED_TRACE(list.Drives[i].DevicePath);
    EXPECT_FALSE(list.Drives[i].DevicePath.empty());
    EXPECT_EQ(list.Drives[i].Description,
              list.Drives[i].Vendor + list.Drives[i].ProductId + list.Drives[i].Revision);
  }
}

}  // namespace
}  // namespace vantrel
