/*
 * Checks two text formats: the playlist entry, which holds path, artist and title behind three
 * fixed tags, and the bracketed list of display options. MakePLEntry guesses artist and title from
 * the file name and joins the parts; getters find the parts again by searching for the tags, and
 * setters exchange one part in place. Nothing is escaped, so a path that contains a tag or a line
 * break is refused when the entry is made. Option sets are written as they stand, but reading
 * always ends with exactly one display choice, with or without doHideCounter.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/DisplayOptions.h"
#include "common/PlaylistEntry.h"

namespace vantrel {
namespace {

// Puts an entry together without any checks, so tests can also build ambiguous ones that
// MakePLEntry would refuse.
std::string Entry(const std::string& path, const std::string& artist, const std::string& title) {
  return ";PL_SONGPATH_ID=" + path + ";PL_SONGARTIST_ID=" + artist + ";PL_SONGTITLE_ID=" + title;
}

TEST(PlaylistEntry, MadeEntryReadsBackItsPathAndGuess) {
  struct Case {
    const char* path;
    const char* artist;
    const char* title;
  };
  // Folder and extension go first, then the name is split at its first '-', both halves are
  // trimmed and a leading a..z is raised. So "  dj x  -  night mix .wav" gives "Dj x" and "Night
  // mix", and "a-b-c" keeps its second dash in the title. Without a dash the whole name is the
  // title; an empty half gets its placeholder. Control bytes below 0x20 become blanks, while 0x7f
  // stays.
  const Case cases[] = {
      {"/x/Artist - Title.mp3", "Artist", "Title"},
      {"/Music/abba - waterloo.mp3", "Abba", "Waterloo"},
      {"/Music/Intro.wav", "Unknown Artist", "Intro"},
      {"/Music/a-b-c.mp3", "A", "B-c"},
      {"/Music/Band -.mp3", "Band", "Untitled"},
      {"/Music/ - song.mp3", "Unknown Artist", "Song"},
      {"/Music/Band - .mp3", "Band", "Untitled"},
      {"/Music/No Extension", "Unknown Artist", "No Extension"},
      {"/Music/   leading blanks.ogg", "Unknown Artist", "Leading blanks"},
      {"/Music/  dj x  -  night mix .wav", "Dj x", "Night mix"},
      // ':' and '\' are file-name characters on this system, '.' in a folder is no extension.
      {"/C:\\Music\\abba - waterloo.mp3", "C:\\Music\\abba", "Waterloo"},
      {"/a.b/name", "Unknown Artist", "Name"},
      {"/Music/.mp3", "Unknown Artist", "Untitled"},
      // Only a..z are raised; the rest keep their case and bytes.
      {"/Music/\xc3\xa9t\xc3\xa9 - 1999.mp3", "\xc3\xa9t\xc3\xa9", "1999"},
      {"/Music/tab\tin - new\x01line.mp3", "Tab in", "New line"},
      {"/Music/\x1f-\x7f.mp3", "Unknown Artist", "\x7f"},
      {"", "Unknown Artist", "Untitled"},
  };
  for (const Case& c : cases) {
    std::string entry = "old";
    ASSERT_TRUE(MakePLEntry(c.path, entry)) << c.path;
    EXPECT_EQ(entry, Entry(c.path, c.artist, c.title)) << c.path;
    // The path has to come back byte for byte, even where the guessed parts had a tab or another
    // control byte replaced, because it is what names the file.
    EXPECT_EQ(GetSongPathFromPLEntry(entry), c.path);
    EXPECT_EQ(GetSongArtistFromPLEntry(entry), c.artist);
    EXPECT_EQ(GetSongTitleFromPLEntry(entry), c.title);

    std::string artist, title;
    // The guess made directly has to agree with the one MakePLEntry stored.
    GetArtistAndTitleFromFileName(c.path, artist, title);
    EXPECT_EQ(artist, c.artist) << c.path;
    EXPECT_EQ(title, c.title) << c.path;
  }
}

TEST(PlaylistEntry, PathThatWouldSplitOrCutItsEntryIsRefused) {
  // Each path holds a line break or one of the three tags, and even the path's own tag is refused.
  // Without this the getters would end the path at the inner tag.
  for (const char* path : {"/Music/one\ntwo.mp3", "/Music/one\rtwo.mp3", "\n", "/Music/a;PL_SONGARTIST_ID=b.mp3",
                           "/Music/;PL_SONGPATH_ID=.mp3", "/x;PL_SONGTITLE_ID=/y.mp3"}) {
    std::string entry = "old";
    EXPECT_FALSE(MakePLEntry(path, entry)) << path;
    // A refusal also empties the output, so a caller that ignores the result does not go on with
    // the old entry.
    EXPECT_EQ(entry, "");
  }
}

TEST(PlaylistEntry, PartsFollowTheFirstOccurrenceOfEachTag) {
  struct Case {
    std::string entry;
    const char* path;
    const char* artist;
    const char* title;
  };
  // The path ends at the artist tag and the artist at the title tag, while the title runs to the
  // end. A part therefore needs the tag after it as well: with the path tag alone the path reads
  // as empty, and an artist without a title tag does too.
  const Case cases[] = {
      {Entry("/a.mp3", "", ""), "/a.mp3", "", ""},
      {Entry("", "", ""), "", "", ""},
      // A title may hold anything, the other tags included.
      {Entry("/a.mp3", "Art", "x;PL_SONGARTIST_ID=y;PL_SONGTITLE_ID=z"), "/a.mp3", "Art",
       "x;PL_SONGARTIST_ID=y;PL_SONGTITLE_ID=z"},
      // A tag text inside the artist or path makes the entry ambiguous: the first one wins.
      {Entry("/a.mp3", "x;PL_SONGTITLE_ID=y", "T"), "/a.mp3", "x", "y;PL_SONGTITLE_ID=T"},
      {Entry("/a;PL_SONGARTIST_ID=b.mp3", "A", "T"), "/a", "b.mp3;PL_SONGARTIST_ID=A", "T"},
      // Ordinary separators are no tags.
      {Entry("/a;b=c.mp3", "A;B", "T=1"), "/a;b=c.mp3", "A;B", "T=1"},
      // Missing tags give empty parts.
      {"", "", "", ""},
      {"no tags at all, long enough to reach past the tag lengths", "", "", ""},
      {";PL_SONGPATH_ID=/a.mp3", "", "", ""},
      {";PL_SONGPATH_ID=/a.mp3;PL_SONGARTIST_ID=A", "/a.mp3", "", ""},
      {";PL_SONGARTIST_ID=A;PL_SONGTITLE_ID=T", "", "A", "T"},
      {";PL_SONGTITLE_ID=T", "", "", "T"},
      // Tags out of order: a part whose end lies in front of its start is empty.
      {";PL_SONGTITLE_ID=T;PL_SONGARTIST_ID=A;PL_SONGPATH_ID=/p", "", "", "T;PL_SONGARTIST_ID=A;PL_SONGPATH_ID=/p"},
      // Tags are case-sensitive.
      {";pl_songpath_id=/a;PL_SONGARTIST_ID=A;PL_SONGTITLE_ID=T", "", "A", "T"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetSongPathFromPLEntry(c.entry), c.path) << c.entry;
    EXPECT_EQ(GetSongArtistFromPLEntry(c.entry), c.artist) << c.entry;
    EXPECT_EQ(GetSongTitleFromPLEntry(c.entry), c.title) << c.entry;
  }
}

TEST(PlaylistEntry, SettersReplaceOnlyTheirPart) {
  std::string entry = Entry("/x/y.mp3", "", "Old Title");
  SetSongArtistInPLEntry("New Artist", entry);
  EXPECT_EQ(entry, Entry("/x/y.mp3", "New Artist", "Old Title"));
  // An empty artist keeps its tags, so the part can be filled again later.
  SetSongArtistInPLEntry("", entry);
  EXPECT_EQ(entry, Entry("/x/y.mp3", "", "Old Title"));
  SetSongTitleInPLEntry("T", entry);
  EXPECT_EQ(entry, Entry("/x/y.mp3", "", "T"));
  SetSongTitleInPLEntry("", entry);
  EXPECT_EQ(entry, Entry("/x/y.mp3", "", ""));
  // The real path tag stands in front of the artist, and the first occurrence wins, so the copy
  // inside the artist does not change the path.
  SetSongArtistInPLEntry("A;PL_SONGPATH_ID=", entry);
  EXPECT_EQ(GetSongPathFromPLEntry(entry), "/x/y.mp3");
}

TEST(PlaylistEntry, SettersLeaveAnEntryWithoutTheirPartAlone) {
  // The artist lies between two tags, so its setter needs both, in order. An entry that lacks one
  // or has them swapped comes back unchanged instead of being cut in the wrong place.
  for (const std::string& entry : {std::string(), std::string("/plain/path.mp3"),
                                  std::string(";PL_SONGPATH_ID=/a.mp3;PL_SONGARTIST_ID=A"),
                                  std::string(";PL_SONGTITLE_ID=T;PL_SONGARTIST_ID=A")}) {
    std::string changed = entry;
    SetSongArtistInPLEntry("X", changed);
    EXPECT_EQ(changed, entry);
  }
  // The title needs no tag behind it, so what stops its setter here is the missing title tag
  // itself.
  for (const std::string& entry : {std::string(), std::string(";PL_SONGPATH_ID=/a.mp3;PL_SONGARTIST_ID=A")}) {
    std::string changed = entry;
    SetSongTitleInPLEntry("X", changed);
    EXPECT_EQ(changed, entry);
  }
}

TEST(PlaylistEntry, PadWithSpacesOnlyLengthens) {
  struct Case {
    const char* text;
    int len;
    const char* padded;
  };
  // The length is a minimum and never cuts. The negative one has to be treated as a signed number:
  // as an unsigned size, -4 would ask for an enormous string.
  for (const Case& c : {Case{"abc", 5, "abc  "}, Case{"abc", 3, "abc"}, Case{"abc", 2, "abc"}, Case{"", 1, " "},
                        Case{"abc", 0, "abc"}, Case{"abc", -4, "abc"}}) {
    std::string s = c.text;
    PadWithSpaces(s, c.len);
    EXPECT_EQ(s, c.padded) << c.text << " " << c.len;
  }
}

TEST(DisplayOptions, TextNamesTheMembersInEnumerationOrder) {
  struct Case {
    DisplayOptionsSet options;
    const char* text;
  };
  // The order of the names is fixed by the enumeration, not by how the set was put together.
  // Several display choices at once are all written; the reduction to one happens on reading.
  const Case cases[] = {
      {0, ""},
      {doSongArtistTitle, "[doSongArtistTitle]"},
      {doSongArtistTitle | doHideCounter, "[doSongArtistTitle][doHideCounter]"},
      {doHideCounter | doFullSongFileName, "[doFullSongFileName][doHideCounter]"},
      {doFullSongFileName | doOnlySongFileName | doSongArtistTitle | doHideCounter,
       "[doFullSongFileName][doOnlySongFileName][doSongArtistTitle][doHideCounter]"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayOptionsToString(c.options), c.text) << int{c.options};
}

TEST(DisplayOptions, ParsingKeepsOneDisplayChoiceTheLastTestedWins) {
  struct Case {
    const char* text;
    DisplayOptionsSet options;
  };
  // Choices are tested in enumeration order, so the place in the text does not matter:
  // doSongArtistTitle beats doOnlySongFileName, which beats doFullSongFileName. With none found,
  // doFullSongFileName is the default. A name counts only in its exact case and with both
  // brackets; other text around it is ignored.
  const Case cases[] = {
      {"", doFullSongFileName},
      {"garbage", doFullSongFileName},
      {"[doSongArtistTitle]", doSongArtistTitle},
      {"[doSongArtistTitle][doOnlySongFileName]", doSongArtistTitle},
      {"[doOnlySongFileName][doSongArtistTitle]", doSongArtistTitle},
      {"[doOnlySongFileName][doFullSongFileName]", doOnlySongFileName},
      {"[doHideCounter]", doFullSongFileName | doHideCounter},
      {"x[doHideCounter]y[doOnlySongFileName]z", doOnlySongFileName | doHideCounter},
      {"[dosongartisttitle][DOHIDECOUNTER]", doFullSongFileName},
      {"[doSongArtistTitle", doFullSongFileName},
  };
  for (const Case& c : cases) EXPECT_EQ(int{StringToDisplayOptions(c.text)}, int{c.options}) << c.text;
}

TEST(DisplayOptions, EveryStoredSetReadsBackAsWritten) {
  // Covers the six sets with exactly one display choice, the ones that survive a round trip. An
  // empty set, for instance, is written as "" and would read back as doFullSongFileName.
  for (DisplayOptionsSet choice : {doFullSongFileName, doOnlySongFileName, doSongArtistTitle}) {
    for (int hide : {0, int{doHideCounter}}) {
      const auto options = static_cast<DisplayOptionsSet>(choice | hide);
      EXPECT_EQ(int{StringToDisplayOptions(DisplayOptionsToString(options))}, int{options});
    }
  }
}

}  // namespace
}  // namespace vantrel
