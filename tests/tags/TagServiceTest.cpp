/*
 * Runs playlist entry strings, which hold a path, an artist and a title behind ";PL_" markers,
 * through UpdateEntryFromTags and compares the whole returned string with the expected entry.
 * Entry() builds the input and usually the expected result, while SaveV1 and SaveV2 put real tags
 * on generated MP3 files. Each test names its files inside its own TempDir, since an "Artist -
 * Title" file name serves as a source of its own.
 */
#include "tags/TagService.h"

#include <gtest/gtest.h>

#include "TagTestSupport.h"
#include "tags/ID3v1.h"
#include "tags/ID3v2.h"

namespace vantrel {
namespace {

using namespace test;

std::string Entry(const std::string& path, const std::string& artist, const std::string& title) {
  return ";PL_SONGPATH_ID=" + path + ";PL_SONGARTIST_ID=" + artist + ";PL_SONGTITLE_ID=" + title;
}

// ASSERT_TRUE returns from this helper only: a failed save marks the test as failed, but the
// calling test runs on.
void SaveV1(const std::string& file, const std::string& artist, const std::string& title) {
  TID3v1 tag;
  tag.SetArtist(artist);
  tag.SetTitle(title);
  ASSERT_TRUE(tag.SaveToFile(file));
}

void SaveV2(const std::string& file, const std::string& artist, const std::string& title) {
  TID3v2 tag;
  tag.SetArtist(artist);
  tag.SetTitle(title);
  ASSERT_TRUE(tag.SaveToFile(file));
}

TEST(TagService, ArtistAndTitleFromTheTags) {
  TempDir dir;
  const std::string named = dir.File("Artist - Title.mp3");

  // No tag: the guess from the file name replaces what the entry held.
  MakeMp3(named);
  EXPECT_EQ(UpdateEntryFromTags(Entry(named, "Old", "Old")), Entry(named, "Artist", "Title"));

  // ID3v1 with an empty artist keeps the file name's artist.
  SaveV1(named, "", "Song");
  EXPECT_EQ(UpdateEntryFromTags(Entry(named, "x", "y")), Entry(named, "Artist", "Song"));

  // An ID3v2 tag with both fields overrides the ID3v1 tag.
  SaveV2(named, "Band \xE2\x82\xAC", "Piece");
  EXPECT_EQ(UpdateEntryFromTags(Entry(named, "x", "y")), Entry(named, "Band \xE2\x82\xAC", "Piece"));

  // Upper-case extension, and a path that is no valid UTF-8.
  const std::string odd = dir.File("caf\xE9.MP3");
  MakeMp3(odd);
  SaveV1(odd, "V1 Artist", "V1 Title");
  EXPECT_EQ(UpdateEntryFromTags(Entry(odd, "", "")), Entry(odd, "V1 Artist", "V1 Title"));
}

TEST(TagService, OggComments) {
  TempDir dir;
  const std::string wav = dir.File("t.wav"), ogg = dir.File("Some One - Thing.ogg");
  MakeWav(wav, "-c 2 -b 16");
  // Only a title is set, so the artist "Some One" has to come from the file name.
  ASSERT_EQ(RunCommand("oggenc -Q -t 'Ogg Title' -o " + Quote(ogg) + " " + Quote(wav)).status, 0);
  EXPECT_EQ(UpdateEntryFromTags(Entry(ogg, "", "")), Entry(ogg, "Some One", "Ogg Title"));
}

TEST(TagService, EntriesLeftAlone) {
  TempDir dir;
  const std::string wav = dir.File("Artist - Title.wav");
  MakeWav(wav, "-c 2 -b 16");
  const std::string missing = dir.File("Gone - Away.mp3");
  const std::string tiny = dir.File("Tiny - One.ogg");
  WriteBytes(tiny, "OggS");
  // The WAV's name would offer a guess, yet its entry must come back unchanged too.
  for (const std::string& entry : {Entry(wav, "Kept", "Kept"), Entry(missing, "Kept", "Kept"),
                                   Entry(tiny, "Kept", "Kept"), Entry("/dev/sr0/Track01.cda", "Disc", "One"),
                                   std::string("no entry markers at all")})
    EXPECT_EQ(UpdateEntryFromTags(entry), entry);
}

TEST(TagService, TagTextsCannotBreakTheEntry) {
  TempDir dir;
  const std::string file = dir.File("song.mp3");
  MakeMp3(file);
  // The literal is split because a hex escape swallows every hex digit after it, and D and E are
  // hex digits.
  SaveV2(file, "A\tB\nC\x7F" "D\xC2\x85" "E", "x;PL_SONGPATH_ID=/etc/passwd;PL_;PL_SONGTITLE_ID=SONGTITLE_ID=y");
  const std::string entry = UpdateEntryFromTags(Entry(file, "", ""));
  // A marker's leading semicolon turns into a space. Deleting the inner ";PL_SONGTITLE_ID="
  // instead would join ";PL_" to "SONGTITLE_ID=y" and form a new marker.
  EXPECT_EQ(entry, Entry(file, "A B C D E", "x PL_SONGPATH_ID=/etc/passwd;PL_ PL_SONGTITLE_ID=SONGTITLE_ID=y"));
  // Each marker stands exactly once.
  for (const char* marker : {";PL_SONGPATH_ID=", ";PL_SONGARTIST_ID=", ";PL_SONGTITLE_ID="}) {
    const std::size_t first = entry.find(marker);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(entry.find(marker, first + 1), std::string::npos) << marker;
  }
  EXPECT_EQ(TagTextForEntry("  padded \r\n"), "padded");
}

}  // namespace
}  // namespace vantrel
