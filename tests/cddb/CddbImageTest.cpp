// The client's table of contents and disc id of .cue/.bin images made here,
// against what cd-info (libcdio-utils) prints for the same images, with the
// disc id of cd-info's table judged by libcddb.
#include <cddb/cddb.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cddb/Cddb.h"
#include "cddb/DiscId.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Tracks lie back to back from sector 0, so a track starts at the sum of the lengths before it.
struct ImageTrack {
  int sectors;  // length, 75 a second
  bool audio;
};

// name.cue and name.bin (libcdio finds the image by the cue's own name).
std::string MakeImage(const fs::path& dir, const std::string& name, const std::vector<ImageTrack>& tracks) {
  // The sheet names the .bin without a directory, so both files have to stay side by side.
  std::ostringstream cue;
  cue << "FILE \"" << name << ".bin\" BINARY\n";
  int start = 0;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    // Two digits: 01 to 09, then 10 and up.
    const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
    char index[16];
    // Minutes, seconds and frames, with 4500 frames to the minute. The third track of "three"
    // starts at sector 151 + 1000 = 1151, which is 15 s and 26 frames: 00:15:26.
    std::snprintf(index, sizeof index, "%02d:%02d:%02d", start / 4500, start / 75 % 60, start % 75);
    cue << "  TRACK " << number << (tracks[i].audio ? " AUDIO\n" : " MODE1/2352\n") << "    INDEX 01 " << index << "\n";
    start += tracks[i].sectors;
  }
  const fs::path bin = dir / (name + ".bin");
  // Creates the file, because resize_file works only on one that exists.
  std::ofstream(bin, std::ios::binary).close();
  // Audio and MODE1/2352 tracks both take 2352 bytes a sector. The content stays zero, since only
  // the table of contents matters; its size sets the lead-out.
  fs::resize_file(bin, static_cast<std::uintmax_t>(start) * 2352);
  const fs::path cuePath = dir / (name + ".cue");
  std::ofstream(cuePath) << cue.str();
  return cuePath.string();
}

// The times are those cd-info prints, which count the two seconds before the first track; lsn does
// not. A track at sector 0 is printed as 00:02:00.
struct Printed {
  struct Row {
    int minute, second, frame;
    long lsn;
    bool audio;
  };
  std::vector<Row> tracks;
  Row leadOut{};
};

// The track list of `cd-info --no-header -i image`.
bool CdInfo(const std::string& image, Printed& printed) {
  QProcess process;
  process.start("cd-info", {"--no-header", "--no-device-info", "-i", QString::fromStdString(image)});
  // Also false when the program can't be started, so a missing cd-info fails the test instead of
  // passing it.
  if (!process.waitForFinished(20000)) return false;
  const std::string out = process.readAllStandardOutput().toStdString();
  const std::regex row(R"(^\s*(\d+): (\d\d):(\d\d):(\d\d)\s+(\d+) (audio|data|leadout))");
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    // Skips headings and whatever else is printed around the track list.
    if (!std::regex_search(line, m, row)) continue;
    const Printed::Row r{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stol(m[5]), m[6] == "audio"};
    if (m[6] == "leadout") {
      // The lead-out closes the list, so success means that the table was read to its end.
      printed.leadOut = r;
      return true;
    }
    printed.tracks.push_back(r);
  }
  return false;
}

// Works out the disc id from cd-info's numbers alone, so that the client's own calculation is
// compared with an independent one.
std::string JudgeId(const Printed& printed) {
  cddb_disc_t* disc = cddb_disc_new();
  for (const auto& t : printed.tracks) {
    cddb_track_t* track = cddb_track_new();
    // Disc offsets count from 150 frames before sector 0.
    cddb_track_set_frame_offset(track, static_cast<int>(t.lsn + 150));
    cddb_disc_add_track(disc, track);
  }
  // Whole seconds, with the rest cut off: a lead-out at sector 4567 gives 4717 / 75 = 62.
  cddb_disc_set_length(disc, static_cast<unsigned>((printed.leadOut.lsn + 150) / 75));
  cddb_disc_calc_discid(disc);
  const std::string id = DiscIdLower(cddb_disc_get_discid(disc));
  // Frees the tracks as well, which belong to the disc once added.
  cddb_disc_destroy(disc);
  return id;
}

void ExpectEntry(const TTOCEntry& e, const Printed::Row& r, bool leadOut) {
  EXPECT_EQ(e.Minute, r.minute);
  EXPECT_EQ(e.Second, r.second);
  EXPECT_EQ(e.Frame, r.frame);
  // The client marks audio with -1, not 1; data tracks and the lead-out have 0.
  EXPECT_EQ(e.IsAudio, leadOut ? 0 : r.audio ? -1 : 0);
}

TEST(CddbImageTest, TableOfContentsAndDiscIdAsCdInfoPrintsThem) {
  cddb_log_set_level(CDDB_LOG_NONE);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::vector<ImageTrack> twelveAndData;
  // Lengths grow by 37 sectors so that starts fall on differing frames: 0, 150, 337, 561 and so
  // on. Even spacing could hide a rounding mistake.
  for (int i = 0; i < 12; ++i) twelveAndData.push_back({150 + 37 * i, true});
  twelveAndData.push_back({300, false});
  const struct {
    const char* name;
    std::vector<ImageTrack> tracks;
  } cases[] = {
      {"one", {{4567, true}}},
      {"three", {{151, true}, {1000, true}, {75 * 61 + 13, true}}},
      {"twelve-and-data", twelveAndData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string image = MakeImage(dir.path().toStdString(), c.name, c.tracks);
    Printed printed;
    ASSERT_TRUE(CdInfo(image, printed));
    // Fatal, as the loop below uses one index for both tables.
    ASSERT_EQ(printed.tracks.size(), c.tracks.size());

    TCddb client;
    ASSERT_TRUE(client.InternalTOCRetrieve);
    std::vector<std::string> statuses;
    client.OnStatusMessage = [&statuses](const std::string& text) { statuses.push_back(text); };
    ASSERT_TRUE(client.ReadTOCByDrivePath(image));
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(client.CurrentDrivePath(), image);
    const TTOC& toc = client.CDInfo.TOC;
    ASSERT_EQ(toc.TrackCount, printed.tracks.size());
    for (std::size_t i = 0; i < printed.tracks.size(); ++i) {
      SCOPED_TRACE("track " + std::to_string(i + 1));
      ExpectEntry(toc.Tracks[i], printed.tracks[i], false);
    }
    ExpectEntry(toc.LeadOut, printed.leadOut, true);
    EXPECT_EQ(client.CDInfo.DiscID, JudgeId(printed));

    // Reading the current drive again gives the same table.
    client.CDInfo.TOC = TTOC{};
    // Emptied first, so that the values checked next must come from the second read.
    client.CDInfo.DiscID.clear();
    EXPECT_TRUE(client.ReadCurrentTOC());
    EXPECT_EQ(client.CDInfo.DiscID, JudgeId(printed));
  }
}

TEST(CddbImageTest, UnreadableAndUnknownDrives) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string good = MakeImage(dir.path().toStdString(), "good", {{300, true}});
  const std::string broken = (fs::path(dir.path().toStdString()) / "broken.cue").string();
  std::ofstream(broken) << "not a cue sheet\n";

  TCddb client;
  std::vector<std::string> statuses;
  client.OnStatusMessage = [&statuses](const std::string& text) { statuses.push_back(text); };
  // Gives the client a valid id and drive, against which the failures below can be seen to keep or
  // clear them.
  ASSERT_TRUE(client.ReadTOCByDrivePath(good));
  const std::string goodId = client.CDInfo.DiscID;

  EXPECT_FALSE(client.ReadTOCByDrivePath((fs::path(dir.path().toStdString()) / "absent.cue").string()));
  EXPECT_TRUE(statuses.empty()) << "no such drive: nothing said, nothing changed";
  EXPECT_EQ(client.CDInfo.DiscID, goodId);
  EXPECT_EQ(client.CurrentDrivePath(), good);

  EXPECT_FALSE(client.ReadTOCByDrivePath(broken));
  // A path that exists but can't be read counts as a drive without a disc: unlike the absent one,
  // it becomes the current drive and clears the old table.
  EXPECT_EQ(statuses, std::vector<std::string>{"No CD in CD/DVD drive!"});
  EXPECT_EQ(client.CDInfo.DiscID, "") << "no disc id from a failed read";
  EXPECT_EQ(client.CDInfo.TOC.TrackCount, 0);
  EXPECT_EQ(client.CurrentDrivePath(), broken);

  // libcdio reads this table; no disc id may come from it.
  const fs::path backwards = fs::path(dir.path().toStdString()) / "backwards.cue";
  // The sheet needs an image of its own name; 300 sectors are enough for both starts below.
  fs::copy_file(fs::path(good).replace_extension(".bin"), fs::path(backwards).replace_extension(".bin"));
  // Track 1 starts at sector 225 and track 2 at 75, both inside the image but in falling order.
  std::ofstream(backwards) << "FILE \"backwards.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:03:00\n"
                           << "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n";
  statuses.clear();
  // Fills in a valid id again, so that the empty one afterwards is the work of the failed read.
  ASSERT_TRUE(client.ReadTOCByDrivePath(good));
  EXPECT_FALSE(client.ReadTOCByDrivePath(backwards.string()));
  EXPECT_EQ(statuses, std::vector<std::string>{"No CD in CD/DVD drive!"});
  EXPECT_EQ(client.CDInfo.DiscID, "");
  EXPECT_EQ(client.CDInfo.TOC.TrackCount, 0);

  EXPECT_FALSE(client.ReadDriveTOC(client.CDList.Count)) << "past the scanned drives";

  // With the built-in reading switched off, even the good image is refused, and each of the two
  // calls reports it once.
  client.InternalTOCRetrieve = false;
  statuses.clear();
  EXPECT_FALSE(client.ReadTOCByDrivePath(good));
  EXPECT_FALSE(client.ReadDriveTOC(0));
  EXPECT_EQ(statuses, (std::vector<std::string>{"ASPI not installed!", "ASPI not installed!"}));
}

}  // namespace
}  // namespace vantrel
