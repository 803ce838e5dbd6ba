/*
 * Takes TID3v2 through reading, editing, saving and removing tags on files in a temporary folder,
 * and lets mutagen, a separate tag reader, say what ended up in them. A normal test makes an mp3,
 * tags it with mutagen or with frames built by hand, changes fields through the setters and saves,
 * then checks the frames with Dump and the audio byte for byte. The ID3v2SafeWrite tests, except
 * the last, turn this round: the save has to return false and leave the old bytes in place.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <sstream>

#include "TagTestSupport.h"
#include "support/InChild.h"
#include "tags/ID3v2.h"

namespace vantrel {
namespace {

using namespace test;

// mutagen's view of a file: version line, then one line per frame with its
// text, or for a picture its description, type and a hash of its data.
const char* kDump = R"(import sys, hashlib
from mutagen.id3 import ID3
t = ID3(sys.argv[1], translate=False)
print('version', '.'.join(map(str, t.version)))
for k in sorted(t.keys()):
    f = t[k]
    if f.FrameID == 'APIC':
        print(k, f.desc, f.type, f.mime, hashlib.sha256(f.data).hexdigest())
    else:
        print(k, int(getattr(f, 'encoding', -1)), repr(f._pprint() if not hasattr(f, 'text') else list(map(str, f.text))))
)";

// Cuts each output line at its first space, so a key with a space in it is shortened:
// "TXXX:MusicBrainz Album Id" is filed under "TXXX:MusicBrainz" and the rest of its name moves
// into the value. Two keys with the same first word would overwrite each other.
std::map<std::string, std::string> Dump(const std::string& file) {
  const RunResult r = Python(kDump, file);
  EXPECT_EQ(r.status, 0) << r.out;
  std::map<std::string, std::string> frames;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    const std::size_t sp = line.find(' ');
    frames[line.substr(0, sp)] = line.substr(sp + 1);
  }
  return frames;
}

// A file tagged by mutagen with what a real collection holds: UTF-8 texts, a
// picture, lyrics, a user text, a second comment with a description.
void MakeRichFile(const TempDir& dir, const std::string& file, int version) {
  MakeMp3(file);
  // The version is pasted into the script twice, to choose the encoding and to save. UTF-8 text
  // exists only from 2.4 on, so a 2.3 file gets UTF-16.
  const std::string code = R"(import sys
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TRCK, TCON, COMM, APIC, USLT, TXXX, TDRC, Encoding
t = ID3()
e = Encoding.UTF8 if )" + std::to_string(version) + R"( == 4 else Encoding.UTF16
t.add(TIT2(encoding=e, text='Old Title'))
t.add(TPE1(encoding=e, text='Bj\u00f6rk \u65e5\u672c'))
t.add(TALB(encoding=e, text='Album'))
t.add(TRCK(encoding=e, text='3/12'))
t.add(TCON(encoding=e, text='(17)'))
t.add(TDRC(encoding=e, text='2001'))
t.add(COMM(encoding=e, lang='eng', desc='', text='plain comment'))
t.add(COMM(encoding=e, lang='eng', desc='iTunNORM', text=' 00000001 00000002'))
t.add(USLT(encoding=e, lang='eng', desc='', text='la la la\nsecond line'))
t.add(TXXX(encoding=e, desc='MusicBrainz Album Id', text='1234-abcd'))
t.add(APIC(encoding=e, mime='image/png', type=3, desc='Cover', data=bytes(range(256)) * 200))
t.save(sys.argv[1], v2_version=)" + std::to_string(version) + ")\n";
  const RunResult r = Python(code, file);
  ASSERT_EQ(r.status, 0) << r.out;
}

// The total size includes the tag's own header, so the cut falls on the first audio byte. The
// whole tag has to be in the file: an offset past the end makes substr throw.
std::string AudioAfterTag(const std::string& file) {
  const std::string bytes = ReadBytes(file);
  return bytes.substr(static_cast<std::size_t>(Id3v2TotalSize(bytes)));
}

class ID3v2Write : public ::testing::TestWithParam<int> {};

// The dumps are compared as whole maps once TIT2 is taken out, so a lost frame, a changed encoding
// or a different picture hash fails the test.
TEST_P(ID3v2Write, TitleEditKeepsEverythingElse) {
  TempDir dir;
  const std::string file = dir.File("song.mp3");
  MakeRichFile(dir, file, GetParam());
  const std::string before = ReadBytes(file);
  const std::int64_t oldTag = Id3v2TotalSize(before);
  auto frames = Dump(file);

  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file));
  // mutagen stored the genre as "(17)"; the number in brackets is looked up in the genre list,
  // where 17 is Rock.
  EXPECT_EQ(tag.Genre, "Rock");
  EXPECT_EQ(tag.Comment, "plain comment");
  tag.SetTitle("New \xE2\x82\xAC Title");  // the euro sign needs UTF-16
  ASSERT_TRUE(tag.SaveToFile(file));

  auto after = Dump(file);
  EXPECT_EQ(after["version"], GetParam() == 4 ? "2.4.0" : "2.3.0");
  // The number in front is the encoding from the dump: 1 is UTF-16, in 2.4 as well as 2.3, while
  // plain "Third" below is stored as 0, Latin-1.
  EXPECT_EQ(after["TIT2"], "1 ['New \xE2\x82\xAC Title']");
  frames.erase("TIT2");
  after.erase("TIT2");
  EXPECT_EQ(after, frames);

  // These raw bytes also serve the search for the genre further down. In UTF-16 a zero byte
  // follows each character of "(17)", and the pattern stops at the closing bracket, so it is 7
  // bytes long and needs its length spelled out.
  const std::string now = ReadBytes(file);
  // Audio identical: cmp, skipping each file's own tag.
  WriteBytes(dir.File("before"), before);
  EXPECT_EQ(RunCommand("cmp -i " + std::to_string(oldTag) + ":" + std::to_string(Id3v2TotalSize(now)) + " " +
                Quote(dir.File("before")) + " " + Quote(file))
                .status,
            0);

  // Unchanged fields kept their frames byte for byte: "(17)" is still there.
  EXPECT_NE(now.find(GetParam() == 4 ? std::string("(17)") : std::string("(\0001\0007\000)", 7)), std::string::npos);

  // A second save leaves one tag in front of the same audio.
  tag.SetTitle("Third");
  ASSERT_TRUE(tag.SaveToFile(file));
  EXPECT_TRUE(AudioAfterTag(file) == before.substr(static_cast<std::size_t>(oldTag)));
  EXPECT_EQ(Dump(file)["TIT2"], "0 ['Third']");
}

INSTANTIATE_TEST_SUITE_P(Versions, ID3v2Write, ::testing::Values(3, 4),
                         [](const auto& info) { return "v2_" + std::to_string(info.param); });

// One TID3v2 object goes through four saves, each starting from the file the last one left: no
// tag, a tag with room to spare, a tag that outgrows its room, and one that shrinks again. The
// steps depend on this order.
TEST(ID3v2WriteSizes, NewTagInPlaceAndOversized) {
  TempDir dir;
  const std::string file = dir.File("plain.mp3");
  MakeMp3(file);
  const std::string audio = ReadBytes(file);

  TID3v2 tag;
  tag.SetTitle("Only Title");
  ASSERT_TRUE(tag.SaveToFile(file));
  std::string bytes = ReadBytes(file);
  ASSERT_EQ(bytes.size(), audio.size() + 4096);
  // The size field leaves out the 10 header bytes, 4096 - 10 = 4086, and holds seven bits per
  // byte: 4086 = 31 * 128 + 118, so its last two bytes are 31 and 118.
  EXPECT_EQ(bytes.substr(0, 10), std::string("ID3\x03\x00\x00", 6) + SyncSafe(4086));
  EXPECT_TRUE(bytes.substr(4096) == audio);
  EXPECT_EQ(Dump(file)["TIT2"], "0 ['Only Title']");

  // Fits: written in place, the file keeps its size.
  tag.SetTitle("Only Title, a little longer");
  tag.SetComment("c");
  tag.SetLink("http://example.org/x");
  ASSERT_TRUE(tag.SaveToFile(file));
  EXPECT_EQ(ReadBytes(file).size(), audio.size() + 4096);
  auto frames = Dump(file);
  EXPECT_EQ(frames["TIT2"], "0 ['Only Title, a little longer']");
  EXPECT_EQ(frames["COMM::eng"], "0 ['c']");
  // The size 0x16 is 22: one encoding byte, one zero ending the empty description and 20 bytes of
  // link. With the 10-byte frame header that makes the 32 bytes searched for.
  EXPECT_NE(ReadBytes(file).find(std::string("WXXX\0\0\0\x16\0\0\0\0http://example.org/x", 32)), std::string::npos);

  // More than 4096 bytes of frames: no padding, the size field is the frames.
  tag.SetComment(std::string(5000, 'x'));
  ASSERT_TRUE(tag.SaveToFile(file));
  bytes = ReadBytes(file);
  const std::int64_t size = Id3v2TotalSize(bytes);
  EXPECT_GT(size, 5000);
  // Padding is made of zero bytes, so any other last byte shows that there is none.
  EXPECT_NE(bytes[static_cast<std::size_t>(size) - 1], '\0') << "the last frame ends the tag";
  EXPECT_TRUE(bytes.substr(static_cast<std::size_t>(size)) == audio);

  // Clearing fields removes their frames; a tag over 4096 bytes is rebuilt.
  tag.SetComment("");
  tag.SetLink("");
  ASSERT_TRUE(tag.SaveToFile(file));
  frames = Dump(file);
  EXPECT_EQ(frames.count("COMM::eng"), 0u);
  EXPECT_EQ(frames.count("WXXX:"), 0u);
  EXPECT_EQ(ReadBytes(file).size(), audio.size() + 4096);
}

TEST(ID3v2WriteFields, CommentWithDescriptionKeptAndOldVersionsKept) {
  TempDir dir;
  const std::string file = dir.File("itunes.mp3");
  MakeMp3(file);
  ASSERT_EQ(Python("import sys\nfrom mutagen.id3 import ID3, COMM\nt=ID3()\n"
                   "t.add(COMM(encoding=0, lang='eng', desc='iTunNORM', text=' 0001'))\nt.save(sys.argv[1], v2_version=3)",
                   file)
                .status,
            0);
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file));
  // With no comment of empty description, the reader falls back to the iTunNORM one and trims its
  // leading space. The frame itself keeps the space, and the new comment gets a frame of its own.
  EXPECT_EQ(tag.Comment, "0001");
  tag.SetComment("mine");
  ASSERT_TRUE(tag.SaveToFile(file));
  auto frames = Dump(file);
  EXPECT_EQ(frames["COMM:iTunNORM:eng"], "0 [' 0001']");
  EXPECT_EQ(frames["COMM::eng"], "0 ['mine']");

  // A 2.2 tag is written back as 2.2, with its own frame names.
  const std::string old = dir.File("old.mp3");
  WriteBytes(old, Tag(2, Frame22("TT2", std::string("\0Old", 4)) + Frame22("TP1", std::string("\0Band", 5)), 0, 50) +
                      ReadBytes(dir.File("itunes.mp3")).substr(static_cast<std::size_t>(Id3v2TotalSize(ReadBytes(file)))));
  TID3v2 v22;
  ASSERT_TRUE(v22.ReadFromFile(old));
  v22.SetTitle("New");
  v22.SetYear("1999");
  ASSERT_TRUE(v22.SaveToFile(old));
  frames = Dump(old);
  EXPECT_EQ(frames["version"], "2.2.0");
  // mutagen shows 2.2 frames under their 2.3 names.
  EXPECT_EQ(frames["TIT2"], "0 ['New']");
  EXPECT_EQ(frames["TPE1"], "0 ['Band']");
  EXPECT_EQ(frames["TYER"], "0 ['1999']");
  // A 2.2 frame has a three-letter name, a three-byte size and no flags. The 5 counts the encoding
  // byte and four digits, so 3 + 3 + 5 = 11 bytes. The literal is split so that the 1 of 1999 does
  // not join the octal escape before it.
  EXPECT_NE(ReadBytes(old).find(std::string("TYE\0\0\x05\0" "1999", 11)), std::string::npos);
}

TEST(ID3v2WriteFields, Version24YearGoesToTdrcAndUnsyncFramesStayReadable) {
  TempDir dir;
  const std::string file = dir.File("v24.mp3");
  MakeMp3(file);
  const std::string audio = ReadBytes(file);
  // Tag-wide unsynchronisation flag in 2.4; the frames themselves need none.
  WriteBytes(file, Tag(4, Frame24("TIT2", std::string("\0T", 2)) + Frame24("TDRC", std::string("\x00" "2004-05-06", 11)),
                       0x80, 100) +
                       audio);
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file));
  EXPECT_EQ(tag.Year, "2004");
  tag.SetYear("2010");
  tag.SetTrack(7);
  ASSERT_TRUE(tag.SaveToFile(file));
  auto frames = Dump(file);
  EXPECT_EQ(frames["version"], "2.4.0");
  // Setting the year replaces the whole date, so month and day are gone.
  EXPECT_EQ(frames["TDRC"], "0 ['2010']");
  EXPECT_EQ(frames["TRCK"], "0 ['7']");
  EXPECT_EQ(frames["TIT2"], "0 ['T']");
  EXPECT_EQ(frames.count("TYER"), 0u);
  EXPECT_TRUE(AudioAfterTag(file) == audio);
}

TEST(ID3v2Remove, RemovesTagKeepsAudio) {
  TempDir dir;
  const std::string file = dir.File("song.mp3");
  MakeRichFile(dir, file, 3);
  const std::string audio = AudioAfterTag(file);
  TID3v2 tag;
  ASSERT_TRUE(tag.RemoveFromFile(file));
  EXPECT_TRUE(ReadBytes(file) == audio);
  EXPECT_FALSE(tag.RemoveFromFile(file)) << "no tag to remove";
  EXPECT_TRUE(ReadBytes(file) == audio);
  EXPECT_EQ(CountFiles(dir.Path()), 1);
}

// Saving must never harm a file it cannot rebuild safely.
TEST(ID3v2SafeWrite, TagNotReadToItsEndIsNotRewritten) {
  TempDir dir;
  const std::string file = dir.File("broken.mp3");
  MakeMp3(file);
  // The TPE1 frame claims 900 bytes of content but has only the two bytes "xx" after its header,
  // so its end lies outside the tag. Reading and overwriting the same file in one statement works
  // because the arguments are evaluated before the call.
  WriteBytes(file, Tag(3, Frame23("TIT2", std::string("\0Kept", 5)) + "TPE1" + BigEndian32(900) + std::string("\0\0xx", 4)) +
                       ReadBytes(file));
  const std::string before = ReadBytes(file);
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file));
  EXPECT_EQ(tag.Title, "Kept");
  tag.SetTitle("Changed");
  EXPECT_FALSE(tag.SaveToFile(file));
  EXPECT_TRUE(ReadBytes(file) == before);
}

// A file that ends inside its tag (a download cut short) holds a tag that
// cannot be read to its end: neither saving nor removing may touch it.
TEST(ID3v2SafeWrite, FileEndingInsideItsTagIsLeftAsItIs) {
  struct Case {
    const char* name;
    int version;
    std::int64_t cutAfterPicture;  // bytes kept after the start of the picture frame; -1 keeps only the header
  };
  // The picture data is 256 * 200 = 51200 bytes, so 1000 and 20000 both end inside it. Keeping 5
  // leaves the four letters of the frame name and one byte of its size, and the last case keeps
  // just the 10 bytes of the tag header.
  for (const Case& c : {Case{"2.3 cut in the picture", 3, 1000}, Case{"2.4 cut in the picture", 4, 20000},
                        Case{"2.3 cut in the picture's frame header", 3, 5}, Case{"header only", 3, -1}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.File("cut.mp3");
    MakeRichFile(dir, file, c.version);
    std::string bytes = ReadBytes(file);
    const std::size_t picture = bytes.find("APIC");
    ASSERT_NE(picture, std::string::npos);
    const std::size_t keep = c.cutAfterPicture < 0 ? 10 : picture + static_cast<std::size_t>(c.cutAfterPicture);
    ASSERT_LT(keep, static_cast<std::size_t>(Id3v2TotalSize(bytes)));
    bytes.resize(keep);
    WriteBytes(file, bytes);

    TID3v2 tag;
    ASSERT_TRUE(tag.ReadFromFile(file));
    EXPECT_TRUE(tag.Exists);
    tag.SetTitle("New Title");
    EXPECT_FALSE(tag.SaveToFile(file));
    EXPECT_TRUE(ReadBytes(file) == bytes);
    EXPECT_FALSE(tag.RemoveFromFile(file));
    EXPECT_TRUE(ReadBytes(file) == bytes);
    EXPECT_EQ(CountFiles(dir.Path()), 1) << "no temporary file left";
  }
}

TEST(ID3v2SafeWrite, FullDiskLeavesOriginalIdentical) {
  TempDir dir;
  const std::string file = dir.File("song.mp3");
  MakeRichFile(dir, file, 3);
  const std::string before = ReadBytes(file);
  // The size limit and the ignored signal hold for the whole process, so they are set in a child
  // and the other tests are not affected.
  const int code = InChild([&] {
    // The rebuild's temporary file hits the size limit half way.
    ::signal(SIGXFSZ, SIG_IGN);
    // A write past the limit normally raises SIGXFSZ, which ends the process; with the signal
    // ignored, the write fails with EFBIG and the save can report it. At half the file's size, a
    // full copy can't be finished.
    const rlimit limit{static_cast<rlim_t>(before.size() / 2), static_cast<rlim_t>(before.size() / 2)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    TID3v2 tag;
    if (!tag.ReadFromFile(file)) return 2;
    tag.SetTitle(std::string(5000, 't'));
    return tag.SaveToFile(file) ? 1 : 0;
  });
  EXPECT_EQ(code, 0) << "the save must report the failure";
  EXPECT_TRUE(ReadBytes(file) == before);
  EXPECT_EQ(CountFiles(dir.Path()), 1) << "no temporary file left";
}

// The outer folder gets mode 0755 so that another user can pass through it, and the inner one 0555
// so that no file can be created there.
TEST(ID3v2SafeWrite, UnwritableFolderLeavesOriginalIdentical) {
  TempDir dir;
  ::chmod(dir.Path().c_str(), 0755);
  const std::string folder = dir.File("ro");
  ::mkdir(folder.c_str(), 0755);
  const std::string file = folder + "/song.mp3";
  MakeMp3(file);
  ::chmod(file.c_str(), 0666);
  const std::string before = ReadBytes(file);
  ::chmod(folder.c_str(), 0555);
  // Root writes anywhere, so the save runs as an ordinary user then.
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() == 0 && !nobody) GTEST_SKIP() << "no unprivileged user to run as";
  const int code = InChild([&] {
    // The group has to change first: after setuid the process no longer has the right to do it.
    if (::geteuid() == 0 && (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)) return 3;
    // The file itself may be written: only the temporary file cannot be made.
    if (::access(file.c_str(), W_OK) != 0) return 4;
    TID3v2 tag;
    tag.SetTitle("needs a rebuild");
    return tag.SaveToFile(file) ? 1 : 0;
  });
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(ReadBytes(file) == before);
  EXPECT_EQ(CountFiles(folder), 1);
}

TEST(ID3v2SafeWrite, RebuildKeepsModeAndSymlink) {
  TempDir dir;
  const std::string file = dir.File("song.mp3"), link = dir.File("link.mp3");
  MakeMp3(file);
  ::chmod(file.c_str(), 0640);
  ASSERT_EQ(::symlink("song.mp3", link.c_str()), 0);
  TID3v2 tag;
  tag.SetTitle("Through the link");
  ASSERT_TRUE(tag.SaveToFile(link));
  struct stat st {};
  // lstat looks at the link itself, stat at the file behind it. A rename onto the link's path
  // would put a plain file there and leave song.mp3 untagged.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Dump(file)["TIT2"], "0 ['Through the link']");
  EXPECT_EQ(CountFiles(dir.Path()), 2);
}

}  // namespace
}  // namespace vantrel
