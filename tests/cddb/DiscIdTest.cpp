// Disc ids and query commands: the worked example, then generated discs
// against two outside implementations of the CDDB disc id (libdiscid and
// libcddb), and tables the id must not be computed from.
#include "cddb/DiscId.h"

#include <cddb/cddb.h>
#include <discid/discid.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cddb/CddbRequests.h"
#include "common/VersionInfo.h"

namespace vantrel {
namespace {

// Splits an absolute frame count at 75 frames a second and 4500 a minute: 15750 gives minute 15750
// / 4500 = 3, second 210 % 60 = 30 and frame 0. The minute is narrowed to eight bits, so positions
// must stay below 256 minutes. The audio flag is -1 for true, not 1.
TTOCEntry Msf(std::int64_t frames, bool audio = false) {
  TTOCEntry e;
  e.Minute = static_cast<std::uint8_t>(frames / 4500);
  e.Second = static_cast<std::uint8_t>(frames / 75 % 60);
  e.Frame = static_cast<std::uint8_t>(frames % 75);
  e.IsAudio = audio ? -1 : 0;
  return e;
}

// Track starts and the lead-out in absolute frames (150 = 0:02.00); the last
// track is a data track when dataLast is set.
TTOC MakeTOC(const std::vector<std::int64_t>& starts, std::int64_t leadOut, bool dataLast = false) {
  // Entries past the last start stay as TTOC{} leaves them. The lead-out goes through Msf with its
  // default flag, so it is not marked as audio.
  TTOC toc;
  toc.TrackCount = static_cast<std::uint8_t>(starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i)
    toc.Tracks[i] = Msf(starts[i], !(dataLast && i + 1 == starts.size()));
  toc.LeadOut = Msf(leadOut);
  return toc;
}

struct Judged {
  std::string libdiscidId;  // empty when libdiscid refused the table
  std::string libdiscidQuery;
  std::string libcddbId;
};

// What the outside libraries make of the table's frame offsets.
Judged Judge(const TTOC& toc) {
  // The table must hold at most 99 tracks, since slot 0 is taken by the lead-out and track i goes
  // to slot i + 1 of 100. Callers check IsUsableTOC first.
  Judged j;
  int offsets[100] = {};
  offsets[0] = static_cast<int>(FrameOffset(toc.LeadOut));
  for (int i = 0; i < toc.TrackCount; ++i) offsets[i + 1] = static_cast<int>(FrameOffset(toc.Tracks[i]));
  DiscId* disc = discid_new();
  // On refusal both libdiscid strings stay empty, which is how the caller tells a refusal from a
  // differing id.
  if (discid_put(disc, 1, toc.TrackCount, offsets)) {
    j.libdiscidId = discid_get_freedb_id(disc);
    j.libdiscidQuery = "cddb query " + j.libdiscidId + " " + std::to_string(discid_get_last_track_num(disc));
    for (int t = discid_get_first_track_num(disc); t <= discid_get_last_track_num(disc); ++t)
      j.libdiscidQuery += " " + std::to_string(discid_get_track_offset(disc, t));
    // Whole seconds up to the lead-out, counted from frame 0: 27000 / 75 = 360, not 358.
    j.libdiscidQuery += " " + std::to_string(discid_get_sectors(disc) / 75);
  }
  discid_free(disc);

  cddb_disc_t* cd = cddb_disc_new();
  for (int i = 0; i < toc.TrackCount; ++i) {
    cddb_track_t* track = cddb_track_new();
    cddb_track_set_frame_offset(track, offsets[i + 1]);
    // The disc takes over the track here, so destroying the disc below frees its tracks too.
    cddb_disc_add_track(cd, track);
  }
  // libcddb takes the disc length in whole seconds, so the lead-out's odd frames are dropped here;
  // the start offsets are passed in frames.
  cddb_disc_set_length(cd, static_cast<unsigned>(offsets[0] / 75));
  cddb_disc_calc_discid(cd);
  j.libcddbId = DiscIdLower(cddb_disc_get_discid(cd));
  cddb_disc_destroy(cd);
  return j;
}

TEST(DiscIdTest, WorkedExample) {
  const TTOC toc = MakeTOC({150, 3 * 4500 + 30 * 75}, 6 * 4500);
  // The tracks start at seconds 2 and 210, with digit sums 2 and 3, together 05. From second 2 to
  // the lead-out at 360 are 358 seconds, 0166 in hex, and the last byte is the track count, 02.
  EXPECT_EQ(CalcDiscID(toc), 0x05016602u);
  EXPECT_EQ(DiscIdLower(CalcDiscID(toc)), "05016602");
  EXPECT_EQ(BuildQueryCommand(toc), "cddb query 05016602 2 150 15750 360");
  const std::string hello = HelloArgument("nobody", ProgramShortName, ProgramVersion);
  // The expected text starts with an encoded blank and does not contain the given "nobody"; the
  // dot of the version is written as %2E.
  EXPECT_EQ(hello, "+vantap+1%2E2");
  EXPECT_EQ(QueryURL("example.org", "/~cddb/cddb.cgi", toc, hello),
            "http://example.org/~cddb/cddb.cgi?cmd=cddb+query+05016602+2+150+15750+360&hello=+vantap+1%2E2&proto=5");
}

TEST(DiscIdTest, GeneratedDiscsAgreeWithLibdiscidAndLibcddb) {
  cddb_log_set_level(CDDB_LOG_NONE);
  // A fixed seed gives the same discs on each run with one standard library. The draws come in the
  // order of the disc() calls, so moving or adding a call changes the discs after it.
  std::mt19937 random(16);
  auto disc = [&random](int tracks, int minSeconds, int maxSeconds, std::int64_t first = 150) {
    // Track lengths are drawn in frames, not whole seconds, so starts and lead-outs can fall
    // anywhere within a second.
    std::uniform_int_distribution<std::int64_t> length(minSeconds * 75, maxSeconds * 75);
    std::vector<std::int64_t> starts{first};
    while (static_cast<int>(starts.size()) < tracks) starts.push_back(starts.back() + length(random));
    return std::make_pair(starts, starts.back() + length(random));
  };
  const auto [one, oneEnd] = disc(1, 200, 300);
  const auto [twelve, twelveEnd] = disc(12, 120, 420);
  const auto [ninetyNine, ninetyNineEnd] = disc(99, 20, 48);
  auto [enhanced, enhancedEnd] = disc(13, 150, 300);
  // The last start and the lead-out move by the same 11400 frames (152 seconds), so the data track
  // keeps its length and only the gap before it grows.
  enhanced.back() += 11400;  // the data session's gap
  enhancedEnd += 11400;
  const auto [late, lateEnd] = disc(3, 600, 900, 30 * 4500);

  const struct {
    const char* what;
    TTOC toc;
  } cases[] = {
      {"one track", MakeTOC(one, oneEnd)},
      {"twelve tracks", MakeTOC(twelve, twelveEnd)},
      {"99 tracks (digit sum past 255)", MakeTOC(ninetyNine, ninetyNineEnd)},
      {"twelve audio tracks and a data track last", MakeTOC(enhanced, enhancedEnd, true)},
      {"a first track late on the disc", MakeTOC(late, lateEnd)},
      {"a long lead-out, 99:59.74", MakeTOC({150, 40 * 4500, 80 * 4500}, 99 * 4500 + 59 * 75 + 74)},
      {"lead-out frames that carry into no second", MakeTOC({150, 151}, 225 + 74)},
  };
  int libdiscidJudged = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Stops the test before Judge, whose offset array relies on a track count within range.
    ASSERT_TRUE(IsUsableTOC(c.toc));
    const Judged judged = Judge(c.toc);
    const std::string ours = DiscIdLower(CalcDiscID(c.toc));
    EXPECT_EQ(ours, judged.libcddbId);
    if (!judged.libdiscidId.empty()) {
      ++libdiscidJudged;
      EXPECT_EQ(ours, judged.libdiscidId);
      EXPECT_EQ(BuildQueryCommand(c.toc), judged.libdiscidQuery);
    }
  }
  // A refused table is skipped above without a failure, so this count keeps the libdiscid
  // comparison from silently dropping out: six of the seven tables must have been judged.
  EXPECT_GE(libdiscidJudged, 6) << "libdiscid refused more tables than the over-long one";
}

TEST(DiscIdTest, NoIdFromTablesOutOfRange) {
  TTOC overfull = MakeTOC({150}, 4500);
  overfull.TrackCount = 100;
  TTOC badSecond = MakeTOC({150, 9000}, 20000);
  // Only the field's range is wrong here: 2:60 read as a position would be 3:00, still after the
  // first track and before the lead-out at 4:26.50. An order check alone would let it pass.
  badSecond.Tracks[1].Second = 60;
  TTOC badFrame = MakeTOC({150}, 20000);
  // The same idea for frames: the lead-out becomes 4:26.75, which would equal 4:27.00 and still
  // lie after the track.
  badFrame.LeadOut.Frame = 75;
  const struct {
    const char* what;
    TTOC toc;
  } cases[] = {
      {"no tracks", TTOC{}},
      {"100 tracks", overfull},
      {"255 tracks", [] {
         TTOC t = MakeTOC({150}, 4500);
         t.TrackCount = 255;
         return t;
       }()},
      {"second 60", badSecond},
      {"frame 75", badFrame},
      {"tracks out of order", MakeTOC({150, 9000, 4000}, 20000)},
      {"two tracks at one place", MakeTOC({150, 150}, 20000)},
      {"lead-out before the last track", MakeTOC({150, 9000}, 8000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(IsUsableTOC(c.toc));
    EXPECT_EQ(CalcDiscID(c.toc), 0u);
    // For a refused table the id is 0 and the command is empty, so a caller can tell that there is
    // nothing to send.
    EXPECT_EQ(BuildQueryCommand(c.toc), "");
  }
}

}  // namespace
}  // namespace vantrel
