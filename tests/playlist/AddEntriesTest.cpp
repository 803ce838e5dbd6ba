/*
 * Checks how files, folders and CD tracks become playlist entries, and how artist and title are
 * then filled in. The fixture supplies a temporary folder, scripted dialogs, a playlist and
 * default services. A test queues a dialog answer, bundles these parts into an AddEntriesContext
 * and calls AddDirToPlayList or AddFilesToPlayList, then reads back the playlist and the songs
 * folder. The helper passes for CD names, tags and file masks are also called directly on plain
 * lists. FakeCD and FakeTags record what they were asked and return preset data.
 */
#include "playlist/AddEntries.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "common/PlaylistEntry.h"
#include "platform/skinkit/FakeServices.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;

// Reduces entries to their paths, so that order and selection can be compared without artist and
// title.
Lines Paths(const Lines& entries) {
  Lines paths;
  for (const std::string& entry : entries) paths.push_back(GetSongPathFromPLEntry(entry));
  return paths;
}

class FakeCD : public CDTrackService {
 public:
  bool ReadCDTrackCount(const std::string& folder) override {
    readFolders.push_back(folder);
    return hasDisc;
  }
  // Data tracks are counted too, so this is the number of tracks on the disc and not of entries to
  // expect.
  std::int32_t CDTrackCount() const override { return static_cast<std::int32_t>(audio.size()); }
  // Tracks are indexed from 0 here, while entry names count from 1; the index must be below
  // CDTrackCount because it is not checked.
  bool IsCDAudioTrack(std::int32_t track) const override { return audio[static_cast<std::size_t>(track)]; }
  std::int32_t LookupCDInfo(const std::string& drive, bool useFreedb) override {
    lookups.push_back(drive + (useFreedb ? " freedb" : " local"));
    return lookupResult;
  }
  // The preset names become visible only through this call, so code that skips it works with
  // whatever was in entries before.
  void BuildCDTrackEntries() override { entries = discEntries; }
  const Lines& CDTrackEntries() const override { return entries; }

  bool hasDisc = false;
  std::vector<bool> audio;
  std::int32_t lookupResult = 0;
  Lines discEntries;  // what the lookup finds
  Lines entries;      // stale until a lookup builds them
  Lines readFolders, lookups;
};

class FakeTags : public TagLookupService {
 public:
  // Writes a tab, a line break and a delete character on purpose, so the caller has something to
  // clean.
  void UpdateEntryFromTags(std::string& entry) override {
    looked.push_back(GetSongPathFromPLEntry(entry));
    SetSongArtistInPLEntry("Tag\tArtist", entry);
    SetSongTitleInPLEntry("Tag\nTitle\x7f", entry);
  }
  Lines looked;
};

class AddEntriesTest : public ::testing::Test {
 protected:
  std::string Folder() const { return dir_.path().toStdString(); }
  std::string Make(const std::string& name) const {
    // POSIX calls: a file name is bytes, and Qt cannot name every byte string.
    const std::string path = Folder() + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_GE(fd, 0) << name;
    if (fd >= 0) ::close(fd);
    return path;
  }

  QTemporaryDir dir_;
  FakeFileDialogs dialogs_;
  NoCDTrackService noCD_;
  FileTagLookupService tags_;  // the files made here carry no tags
  // The tests read the new folder from this member after a call, so the context has to refer to it
  // and not hold a copy.
  std::string songsFolder_ = "/start";
  PlaylistModel playlist_;
};

TEST_F(AddEntriesTest, FolderAddsRegularFilesMaskByMaskInNameOrder) {
  Make("c.mod");
  Make("b.ogg");
  Make("Z.MP3");
  Make("a.mp3");
  Make("notes.txt");
  const std::string target = Make("target.bin");
  // The link's own name matches a mask while its target's does not, so the name in the folder
  // decides.
  ASSERT_EQ(::symlink(target.c_str(), (Folder() + "/link.wav").c_str()), 0);
  ASSERT_EQ(::symlink((Folder() + "/nowhere").c_str(), (Folder() + "/dangling.wav").c_str()), 0);
  // Opening a pipe for reading can block until a writer appears, so it must be left out by file
  // type despite its matching name.
  ASSERT_EQ(::mkfifo((Folder() + "/pipe.ogg").c_str(), 0600), 0);
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.mp3"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("sub"));
  Make("sub/deep.mp3");

  dialogs_.folderAnswers.push_back(Folder() + "/");
  // An entry that is already there shows that new ones are appended and that the returned count
  // leaves it out.
  playlist_.Assign({";PL_SONGPATH_ID=/old.mp3;PL_SONGARTIST_ID=A;PL_SONGTITLE_ID=T"});
  AddEntriesContext context{dialogs_, noCD_, tags_, false, songsFolder_};
  EXPECT_EQ(AddDirToPlayList(playlist_, context), 5);
  const std::string d = Folder() + "/";
  // Masks come first, names second: both mp3 files, then ogg, wav and mod. "a" precedes "Z" and
  // "Z.MP3" matches, so case is ignored in both. The text file, "target.bin", the dangling link,
  // the pipe, the folder and the file in "sub" are missing, which leaves five new entries.
  EXPECT_EQ(Paths(playlist_.Entries()),
            (Lines{"/old.mp3", d + "a.mp3", d + "Z.MP3", d + "b.ogg", d + "link.wav", d + "c.mod"}));
  EXPECT_EQ(songsFolder_, Folder());
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_EQ(dialogs_.calls[0].title, "Add Directory To Playlist");
  EXPECT_EQ(dialogs_.calls[0].folder, "/");
}

TEST_F(AddEntriesTest, NamesWithLineBreaksAreRefusedAndOddBytesKept) {
  Make("ok.mp3");
  Make("two\nlines.mp3");
  Make("carriage\rreturn.mp3");
  // The escape ends at the dot, which is no hex digit; a letter from a to f there would be read as
  // part of it.
  Make("caf\xE9.mp3");  // Latin-1, not UTF-8: still a file that must open
  Lines list;
  AddFilesOfMaskToList(Folder(), "*.mp3", list);
  EXPECT_EQ(Paths(list), (Lines{Folder() + "/caf\xE9.mp3", Folder() + "/ok.mp3"}));
}

TEST_F(AddEntriesTest, AddFilesAppendsTheChosenFilesAndMovesTheSongsFolder) {
  dialogs_.openAnswers.push_back({"/music/one/x - a.mp3", "/music/two/b.mo3", "/music/one/c.wav"});
  playlist_.Assign({";PL_SONGPATH_ID=/old.mp3;PL_SONGARTIST_ID=A;PL_SONGTITLE_ID=T"});
  AddEntriesContext context{dialogs_, noCD_, tags_, false, songsFolder_};
  EXPECT_EQ(AddFilesToPlayList(playlist_, context), 3);
  EXPECT_EQ(playlist_.PlaylistEntryCount(), 4);
  EXPECT_EQ(Paths(playlist_.Entries()), (Lines{"/old.mp3", "/music/one/x - a.mp3", "/music/two/b.mo3", "/music/one/c.wav"}));
  // Without tags the name is split at " - " and capitalised: "x - a" gives artist "X" and title
  // "A".
  EXPECT_EQ(GetSongArtistFromPLEntry(playlist_.Entry(1)), "X");
  EXPECT_EQ(GetSongTitleFromPLEntry(playlist_.Entry(1)), "A");
  // The second file is in "/music/two", yet the result is the folder shared by the first and the
  // last.
  EXPECT_EQ(songsFolder_, "/music/one");

  ASSERT_EQ(dialogs_.calls.size(), 1u);
  const RecordedDialog& call = dialogs_.calls[0];
  EXPECT_EQ(call.title, "Add Files To PlayList");
  EXPECT_EQ(call.folder, "/start");
  EXPECT_TRUE(call.multiple);
  ASSERT_EQ(call.filters.size(), 15u);
  EXPECT_EQ(call.filters[0].description, "All Supported Files");
  EXPECT_EQ(call.filters[0].patterns.size(), 13u);
  EXPECT_EQ(call.filters[4].description, "MPEG Audio  files (*.mp3;*.mp2;*.mp1) ");
  EXPECT_EQ(call.filters[14].patterns, (Lines{"*.*"}));

  // The one queued answer is used up, so the dialog now cancels; neither the playlist nor the
  // songs folder may change.
  EXPECT_EQ(AddFilesToPlayList(playlist_, context), 0) << "cancelled";
  EXPECT_EQ(playlist_.PlaylistEntryCount(), 4);
  EXPECT_EQ(songsFolder_, "/music/one");
}

TEST_F(AddEntriesTest, FolderEntriesTakeArtistAndTitleFromTags) {
  // An ID3v1 tag: "TAG", title, artist, album (30 bytes each), year, comment, genre.
  auto field = [](std::string text, std::size_t size) {
    // Pads short text with zero bytes and would cut long text, so that the fields after it stay at
    // their fixed offsets.
    text.resize(size, '\0');
    return text;
  };
  // The parts add up to 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes, the size of an ID3v1 tag. Such
  // a tag is the last 128 bytes of a file, so here the file is nothing but its tag.
  const std::string tag = "TAG" + field("Tagged Title", 30) + field("Tagged Artist", 30) + field("", 30) +
                          field("2001", 4) + field("", 30) + std::string(1, '\xff');
  // The name alone would give "Guess" and "Name", so the tagged values show that tags win over the
  // guess.
  const std::string path = Make("guess - name.mp3");
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, tag.data(), tag.size()), static_cast<ssize_t>(tag.size()));
  ::close(fd);
  Make("plain - song.ogg");  // not an Ogg stream: the guess stays

  dialogs_.folderAnswers.push_back(Folder());
  AddEntriesContext context{dialogs_, noCD_, tags_, false, songsFolder_};
  ASSERT_EQ(AddDirToPlayList(playlist_, context), 2);
  EXPECT_EQ(GetSongArtistFromPLEntry(playlist_.Entry(0)), "Tagged Artist");
  EXPECT_EQ(GetSongTitleFromPLEntry(playlist_.Entry(0)), "Tagged Title");
  EXPECT_EQ(GetSongArtistFromPLEntry(playlist_.Entry(1)), "Plain");
  EXPECT_EQ(GetSongTitleFromPLEntry(playlist_.Entry(1)), "Song");
}

TEST_F(AddEntriesTest, CDFolderPutsItsAudioTracksFirstNumberedByPosition) {
  Make("a.mp3");
  FakeCD cd;
  cd.hasDisc = true;
  cd.audio = std::vector<bool>(12, true);
  cd.audio[0] = false;  // a data track: no entry, but it keeps its number
  dialogs_.folderAnswers.push_back(Folder());
  AddEntriesContext context{dialogs_, cd, tags_, true, songsFolder_};
  // Eleven audio tracks plus "a.mp3" make 12. Track 1 is data, so position 0 holds Track02 and
  // position 10 holds Track12.
  EXPECT_EQ(AddDirToPlayList(playlist_, context), 12);
  const Lines paths = Paths(playlist_.Entries());
  EXPECT_EQ(paths.front(), Folder() + "/Track02.cda");
  EXPECT_EQ(paths[10], Folder() + "/Track12.cda");
  EXPECT_EQ(paths.back(), Folder() + "/a.mp3");
  // The disc is read with a trailing slash on the folder, but the lookup gets the drive without
  // it.
  EXPECT_EQ(cd.readFolders, (Lines{Folder() + "/"}));
  EXPECT_EQ(cd.lookups, (Lines{Folder() + " freedb"}));
}

TEST_F(AddEntriesTest, CDPassNamesTracksOnlyAfterASuccessfulLookup) {
  const std::string named2 = ";PL_SONGPATH_ID=/dev/sr0/Track02.cda;PL_SONGARTIST_ID=Disc\tBand;PL_SONGTITLE_ID=Second";
  // One round for a lookup that succeeds and one for a lookup that fails; in the second the stale
  // names must not reach the list.
  for (const std::int32_t lookup : {1, 0}) {
    FakeCD cd;
    cd.lookupResult = lookup;
    cd.entries = {"stale", "stale"};  // a previous disc's names
    cd.discEntries = {";PL_SONGPATH_ID=/dev/sr0/Track01.cda;PL_SONGARTIST_ID=Disc;PL_SONGTITLE_ID=First", named2};
    Lines list;
    // Just the first path has a counterpart on the disc, and it differs in case. The others are an
    // ordinary file, a track beyond the disc's two, and a name without a number.
    for (const char* path : {"/dev/sr0/track02.CDA", "/music/x.mp3", "/dev/sr0/Track09.cda", "/dev/sr0/Trackxx.cda"}) {
      std::string entry;
      ASSERT_TRUE(MakePLEntry(path, entry));
      list.push_back(entry);
    }
    const Lines before = list;
    CheckPlaylistForCDTracksAndGetCDInfo(list, cd, false);
    // Three of the four paths are on this drive, yet it is looked up once.
    EXPECT_EQ(cd.lookups, (Lines{"/dev/sr0 local"}));
    ASSERT_EQ(list.size(), 4u);
    if (lookup == 1) {
      // The tab in the disc's artist name must have become a blank.
      EXPECT_EQ(GetSongArtistFromPLEntry(list[0]), "Disc Band") << "the path matches without regard to case";
      EXPECT_EQ(GetSongTitleFromPLEntry(list[0]), "Second");
    } else {
      EXPECT_EQ(list[0], before[0]);
    }
    EXPECT_EQ(list[1], before[1]);
    EXPECT_EQ(list[2], before[2]) << "no track 9 on the disc";
    EXPECT_EQ(list[3], before[3]) << "not a track number";
  }
}

TEST_F(AddEntriesTest, TagPassSkipsCDTracksAndCleansWhatTheTagsGive) {
  FakeTags tags;
  Lines list;
  for (const char* path : {"/m/a.mp3", "/dev/sr0/Track01.cda", "/m/b.ogg"}) {
    std::string entry;
    ASSERT_TRUE(MakePLEntry(path, entry));
    list.push_back(entry);
  }
  GetFileInfoFromTagID(list, tags);
  // The CD track is never passed to the tag lookup, so it keeps the "Unknown Artist" it was made
  // with.
  EXPECT_EQ(tags.looked, (Lines{"/m/a.mp3", "/m/b.ogg"}));
  EXPECT_EQ(GetSongArtistFromPLEntry(list[0]), "Tag Artist");
  // The line break and the delete character each become a blank, and the one at the end is not
  // trimmed.
  EXPECT_EQ(GetSongTitleFromPLEntry(list[2]), "Tag Title ");
  EXPECT_EQ(GetSongArtistFromPLEntry(list[1]), "Unknown Artist");
}

}  // namespace
}  // namespace vantrel
