/*
 * Checks the xmcd text form of a disc entry in both directions: FormatXmcdEntry against a fixed
 * text, ParseXmcdEntry against texts of its own and of other writers, and the two together as a
 * round trip. The tests start from the small entry of TwoTrackDisc() and change what they need.
 * Escaping and the splitting of long values get the closest look, since a value must survive being
 * escaped, cut into lines, joined and unescaped. The last test damages a good text in one way at a
 * time and expects the parser to refuse it.
 */
#include "XmcdEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace localcddb {
namespace {

// Returns the lines without their line ends. For "a\nb\n" start moves from 0 to 2 to 4, which is
// the text's size; anything left after the last line end is not returned but fails the check
// below.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in a
  // function that returns one.
  EXPECT_EQ(start, text.size()) << "the text ends with a line end";
  return lines;
}

bool IsValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the sequence, tested from the highest range down: 0xE2,
    // which starts "€", is below 0xF0 but not below 0xE0, so 3. A continuation byte (0x80 to 0xBF)
    // in this place gives 0 and is refused.
    const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // The second condition catches a sequence cut off by the end of the line, and keeps the loop
    // below inside the string.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// The three track lists must stay equally long. The expected text of the first test and the
// strings cut out in RefusesWhatIsNoEntry repeat these values, so a change here has to be made
// there too.
XmcdEntry TwoTrackDisc() {
  XmcdEntry entry;
  entry.discId = "05016602";
  entry.artist = "Some Artist";
  entry.title = "Some Title";
  entry.frameOffsets = {150, 15750};
  entry.trackTitles = {"One", "Two"};
  entry.trackExtended = {"", ""};
  entry.discLengthSeconds = 360;
  entry.revision = 2;
  entry.submittedVia = "vantap 1.2";
  return entry;
}

TEST(XmcdEntryTest, WritesTheHeaderAndEveryKeywordInOrder) {
  XmcdEntry entry = TwoTrackDisc();
  entry.year = "1999";
  // Keywords without a value are still written, as DGENRE= and PLAYORDER= show, and track numbers
  // in keywords count from 0.
  EXPECT_EQ(FormatXmcdEntry(entry),
            "# xmcd\n#\n# Track frame offsets:\n#\t150\n#\t15750\n#\n# Disc length: 360 seconds\n#\n"
            "# Revision: 2\n# Submitted via: vantap 1.2\n#\n"
            "DISCID=05016602\nDTITLE=Some Artist / Some Title\nDYEAR=1999\nDGENRE=\n"
            "TTITLE0=One\nTTITLE1=Two\nEXTD=\nEXTT0=\nEXTT1=\nPLAYORDER=\n");
}

TEST(XmcdEntryTest, EscapesAsTheFormatSays) {
  const struct {
    const char* value;
    const char* escaped;
  } cases[] = {
      {"plain", "plain"},
      {"back\\slash", "back\\\\slash"},
      {"two\nlines", "two\\nlines"},
      {"cr lf\r\nand cr\rend", "cr lf\\nand cr\\nend"},
      {"tab\there", "tab\\there"},
      {"\\n is not a line break", "\\\\n is not a line break"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // CR LF and a lone CR both become the escape for a line feed, so the kind of line end is not
    // kept. Backslashes are doubled so that a backslash followed by n in the value cannot be read
    // back as a line break.
    EXPECT_EQ(EscapeValue(c.value), c.escaped);
  }
  // Reading: the three escapes, anything else kept, a last lone backslash kept.
  EXPECT_EQ(UnescapeValue("a\\nb\\tc\\\\d\\xe\\"), "a\nb\tc\\d\\xe\\");
}

// Long values go on in further lines that are cut between characters only,
// wherever the cut falls: shifting a value by one byte at a time moves the
// 255-byte limit over every position of a two-byte escape and of two-,
// three- and four-byte UTF-8 sequences.
TEST(XmcdEntryTest, LongValuesAreContinuedBetweenCharacters) {
  // One unit is 14 bytes, and 17 once the backslash, the tab and the line feed are escaped to two
  // bytes each.
  const std::string units = "ab\\\té€𝄞\n";
  for (std::size_t shift = 0; shift < 12; ++shift) {
    std::string value(shift, 'x');
    while (value.size() < 900) value += units;
    // The same run of x's as in value. The longer keyword TTITLE0= makes the cuts fall elsewhere
    // than in the EXTD= lines.
    std::string title = value.substr(0, shift);
    while (title.size() < 300) title += units;
    XmcdEntry entry = TwoTrackDisc();
    entry.extendedData = value;
    entry.trackExtended[1] = value;
    entry.trackTitles[0] = title;
    const std::string text = FormatXmcdEntry(entry);
    SCOPED_TRACE("shift " + std::to_string(shift));
    int extdLines = 0;
    for (const std::string& line : Lines(text)) {
      EXPECT_LE(line.size(), kMaxLineBytes) << line;
      EXPECT_TRUE(IsValidUtf8(line)) << line;
      // An odd run of backslashes at the end would be an escape cut in two.
      std::size_t backslashes = 0;
      while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\') ++backslashes;
      // A doubled backslash counts two and is whole; one parted from its n, its t or its twin
      // counts one.
      EXPECT_EQ(backslashes % 2, 0u) << line;
      if (line.rfind("EXTD=", 0) == 0) ++extdLines;
    }
    // Shows that the value really was continued: at shift 0 it has 65 units, 1105 bytes escaped,
    // which three lines of 255 bytes cannot hold.
    EXPECT_GE(extdLines, 4);
    XmcdEntry back;
    // Must stop the test on failure, because the checks below index into the lists that parsing
    // fills.
    ASSERT_TRUE(ParseXmcdEntry(text, back));
    EXPECT_EQ(back.extendedData, value);
    EXPECT_EQ(back.trackExtended[1], value);
    EXPECT_EQ(back.trackTitles[0], title);
  }
}

TEST(XmcdEntryTest, ReadsEveryField) {
  XmcdEntry entry = TwoTrackDisc();
  entry.year = "2001";
  entry.genre = "Électro";
  entry.extendedData = "line 1\nline 2";
  entry.trackExtended = {"first\tnote", ""};
  entry.playOrder = "1,0";
  XmcdEntry back;
  ASSERT_TRUE(ParseXmcdEntry(FormatXmcdEntry(entry), back));
  EXPECT_EQ(back.discId, entry.discId);
  EXPECT_EQ(back.artist, entry.artist);
  EXPECT_EQ(back.title, entry.title);
  EXPECT_EQ(back.year, entry.year);
  EXPECT_EQ(back.genre, entry.genre);
  EXPECT_EQ(back.extendedData, entry.extendedData);
  EXPECT_EQ(back.trackTitles, entry.trackTitles);
  EXPECT_EQ(back.trackExtended, entry.trackExtended);
  EXPECT_EQ(back.playOrder, entry.playOrder);
  EXPECT_EQ(back.frameOffsets, entry.frameOffsets);
  EXPECT_EQ(back.discLengthSeconds, entry.discLengthSeconds);
  EXPECT_EQ(back.revision, entry.revision);
  EXPECT_EQ(back.submittedVia, entry.submittedVia);
}

// An entry as a server sends it: CR LF, blanks after "#", "secs", several
// disc ids, keywords another writer continued mid-word, and one we don't know.
TEST(XmcdEntryTest, ReadsEntriesOfOtherWriters) {
  // Continued lines have to be joined before anything else is done with them. The " / " is looked
  // for in the joined DTITLE, and the two halves of the backslash escape in TTITLE1 meet only
  // after joining: unescaped line by line, each lone backslash would be kept and the title would
  // have two.
  const std::string text =
      "# xmcd CD database file\r\n#\r\n# Track frame offsets:\r\n#       150\r\n#   15750\r\n#\r\n"
      "# Disc length: 360 secs\r\n#\r\n# Revision: 12\r\n# Processed by: cddbd v1.5\r\n"
      "# Submitted via: other 1.0 beta\r\n#\r\nDISCID=05016602,0a0b0c02\r\nDTITLE=The Art\r\nDTITLE=ist / The Ti\r\n"
      "DTITLE=tle\r\nDYEAR=1987\r\nDGENRE=Rock\r\nTTITLE0=First\r\nTTITLE1=Sec\r\nTTITLE1=ond \\\r\nTTITLE1=\\ part\r\n"
      "EXTD=YEAR: 1987\\nID3G: 17\r\nEXTT0=\r\nEXTT1=\r\nPLAYORDER=\r\nXNEWKEY=kept out\r\n";
  XmcdEntry entry;
  ASSERT_TRUE(ParseXmcdEntry(text, entry));
  EXPECT_EQ(entry.discId, "05016602");
  EXPECT_EQ(entry.artist, "The Artist");
  EXPECT_EQ(entry.title, "The Title");
  EXPECT_EQ(entry.trackTitles, (std::vector<std::string>{"First", "Second \\ part"}));
  EXPECT_EQ(entry.extendedData, "YEAR: 1987\nID3G: 17");
  EXPECT_EQ(entry.frameOffsets, (std::vector<std::int64_t>{150, 15750}));
  EXPECT_EQ(entry.discLengthSeconds, 360);
  EXPECT_EQ(entry.revision, 12);
  EXPECT_EQ(entry.submittedVia, "other 1.0 beta");

  // Without " / " the disc title names both.
  std::string eponymousText = FormatXmcdEntry(TwoTrackDisc());
  const std::string dtitle = "Some Artist / Some Title";
  eponymousText.replace(eponymousText.find(dtitle), dtitle.size(), "Same");
  XmcdEntry eponymous;
  ASSERT_TRUE(ParseXmcdEntry(eponymousText, eponymous));
  EXPECT_EQ(eponymous.artist, "Same");
  EXPECT_EQ(eponymous.title, "Same");
}

TEST(XmcdEntryTest, RefusesWhatIsNoEntry) {
  const std::string good = FormatXmcdEntry(TwoTrackDisc());
  XmcdEntry entry;
  ASSERT_TRUE(ParseXmcdEntry(good, entry));
  // The line must occur in the good text exactly as given: if find() fails, erase() throws
  // std::out_of_range.
  const auto without = [&good](const std::string& line) {
    std::string text = good;
    text.erase(text.find(line), line.size());
    return text;
  };
  // Offsets run from 150 to 10150 in steps of 100, far inside a disc of 900 seconds, which is
  // 67500 frames at 75 a second.
  std::string tooMany = "# xmcd\n# Track frame offsets:\n";
  for (int i = 0; i < 101; ++i) tooMany += "# " + std::to_string(150 + i * 100) + "\n";
  tooMany += "# Disc length: 900 seconds\nDISCID=00000000\nDTITLE=x\n";
  const struct {
    const char* what;
    // The signature line with its line end is 7 bytes, hence substr(7). Two offsets allow track
    // indexes 0 and 1, so TTITLE2 is one too far, and the long EXTT number does not fit 64 bits
    // and must not wrap round to a valid index. For a bad revision the good line is taken out
    // first, so that the bad one stands alone.
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"no signature", good.substr(7)},
      {"no offsets", without("#\t150\n#\t15750\n")},
      {"no disc length", without("# Disc length: 360 seconds\n")},
      {"no DISCID", without("DISCID=05016602\n")},
      {"no DTITLE", without("DTITLE=Some Artist / Some Title\n")},
      {"a line that is no keyword", good + "just some text\n"},
      {"a track beyond the offsets", good + "TTITLE2=three\n"},
      {"an extended text beyond the offsets", good + "EXTT9999999999999999999999=x\n"},
      {"a revision that is no number", without("# Revision: 2\n") + "# Revision: two\n"},
      {"a revision too large", without("# Revision: 2\n") + "# Revision: 99999999999\n"},
      {"101 tracks", tooMany},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ParseXmcdEntry(c.text, entry));
  }
}

}  // namespace
}  // namespace localcddb
