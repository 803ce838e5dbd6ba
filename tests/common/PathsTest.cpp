/*
 * Checks the path helpers that work on strings alone and the lookups that read a real folder. The
 * lookups run in the Folder fixture, which gives each test a directory of its own to fill with
 * files, because their answers depend on the names and kinds of entries on disk. Skin type
 * detection uses the same fixture, as it is decided by which files are present. The temporary
 * directory has to be on a case-sensitive file system, since one test keeps three spellings of the
 * same name next to each other.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Paths.h"
#include "common/SkinFolders.h"
#include "common/SkinState.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the test's temporary directory, removed afterwards.
class Folder : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test name keeps tests apart and the process id keeps runs in parallel apart. An id can
    // come round again, so leftovers are removed before the folder is made.
    dir_ = fs::temp_directory_path() / ("vantrel-common-" + std::string(info->name()) + "-" +
                                        std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // lookup runs.
  void Touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
  // Has no trailing slash; tests add one where they want to check that it makes no difference.
  std::string Dir() const { return dir_.string(); }

  fs::path dir_;
};

TEST(Paths, PartsOfAPathSplitAtTheLastSlashOnly) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* ext;
  };
  // Folder and name joined always give the path back, and the extension is the tail of the name
  // from its last dot. Only '/' separates, so the backslash path is all name, and the dot in
  // "/mu.sic/name" belongs to the folder.
  const Case cases[] = {
      {"/music/a.mp3", "/music/", "a.mp3", ".mp3"},
      {"/music/a.b.c", "/music/", "a.b.c", ".c"},
      {"/mu.sic/name", "/mu.sic/", "name", ""},
      {"C:\\Music\\x.wav", "", "C:\\Music\\x.wav", ".wav"},
      {"/dev/sr0/Track03.cda", "/dev/sr0/", "Track03.cda", ".cda"},
      {"/music/", "/music/", "", ""},
      {"name.", "", "name.", "."},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(ExtensionPart(c.path), c.ext) << c.path;
  }
  EXPECT_EQ(ChangeFileExt("/app/vantrel", ".ini"), "/app/vantrel.ini");
  EXPECT_EQ(ChangeFileExt("/app/vantrel.bin", ".pls"), "/app/vantrel.pls");
  // The dot in the folder is no extension, so the new one is appended rather than replacing
  // everything after "/a".
  EXPECT_EQ(ChangeFileExt("/a.b/vantrel", ".EQP"), "/a.b/vantrel.EQP");
  EXPECT_EQ(WithTrailingSlash("/skins"), "/skins/");
  EXPECT_EQ(WithTrailingSlash("/skins/"), "/skins/");
  // An empty folder turns into the root, which a caller with an optional folder has to keep in
  // mind.
  EXPECT_EQ(WithTrailingSlash(""), "/");
}

TEST(Paths, SplitSkinPathGivesFolderWithSlashAndName) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
  };
  for (const Case& c : {Case{"/P/skins/Blue", "/P/skins/", "Blue"}, Case{"/P/skins/", "/P/skins/", ""},
                        Case{"Blue", "", "Blue"}, Case{"/P/my:skin\\x", "/P/", "my:skin\\x"}}) {
    // Filled beforehand, so that an output left unwritten for an empty part would show.
    std::string dir = "old", name = "old";
    SplitSkinPath(c.path, dir, name);
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST_F(Folder, FindFileNoCaseMatchesAnyCaseOfRegularFilesOnly) {
  Touch("MAIN.BMP");
  Touch("pledit.txt");
  fs::create_directory(dir_ / "Text.bmp");
  // The result carries the spelling found on disk, not the one asked for, so it can be opened as
  // it is.
  EXPECT_EQ(FindFileNoCase(Dir(), "main.bmp"), Dir() + "/MAIN.BMP");
  EXPECT_EQ(FindFileNoCase(Dir() + "/", "Main.Bmp"), Dir() + "/MAIN.BMP");
  EXPECT_EQ(FindFileNoCase(Dir(), "PLEDIT.TXT"), Dir() + "/pledit.txt");
  EXPECT_EQ(FindFileNoCase(Dir(), "text.bmp"), std::nullopt);
  EXPECT_EQ(FindFileNoCase(Dir(), "main.bm"), std::nullopt);
  EXPECT_EQ(FindFileNoCase(Dir(), ""), std::nullopt);
  // A folder that does not exist counts as nothing found and raises no exception.
  EXPECT_EQ(FindFileNoCase(Dir() + "/missing", "main.bmp"), std::nullopt);
}

TEST_F(Folder, FindFileNoCasePrefersTheExactNameThenTheSmallest) {
  Touch("main.bmp");
  Touch("Main.bmp");
  Touch("MAIN.bmp");
  EXPECT_EQ(FindFileNoCase(Dir(), "Main.bmp"), Dir() + "/Main.bmp");
  // No spelling matches exactly here, so the smallest by bytes wins: 'A' (0x41) comes before 'a'
  // (0x61). A directory lists its entries in no fixed order, and this rule keeps the answer the
  // same each time.
  EXPECT_EQ(FindFileNoCase(Dir(), "MAIN.BMP"), Dir() + "/MAIN.bmp");
}

TEST_F(Folder, FindFolderNoCaseMatchesFoldersOnly) {
  fs::create_directory(dir_ / "Skins");
  Touch("visplugins");
  EXPECT_EQ(FindFolderNoCase(Dir(), "skins"), Dir() + "/Skins");
  EXPECT_EQ(FindFolderNoCase(Dir(), "SKINS"), Dir() + "/Skins");
  EXPECT_EQ(FindFolderNoCase(Dir(), "VisPlugins"), std::nullopt);  // a plain file of that name
  EXPECT_EQ(FindFolderNoCase(Dir(), "a/b"), std::nullopt);
}

TEST(Paths, CleanPathsCompareEqualWhateverTheirSlashes) {
  struct Case {
    const char* path;
    const char* clean;
  };
  // Runs of slashes shrink to one and a trailing slash goes, except that the root stays "/" and an
  // empty path stays empty.
  const Case cases[] = {
      {"/app/skins/Default", "/app/skins/Default"},
      {"/app/skins//Default", "/app/skins/Default"},
      {"/app//skins///Default/", "/app/skins/Default"},
      {"/app/skins/", "/app/skins"},
      {"/", "/"},
      {"//", "/"},
      {"", ""},
      {"relative//name/", "relative/name"},
      {"/a\\b", "/a\\b"},  // a backslash is a file-name character
  };
  for (const Case& c : cases) EXPECT_EQ(CleanPath(c.path), c.clean) << c.path;
  EXPECT_TRUE(SamePath("/app/skins/", "/app//skins"));
  EXPECT_FALSE(SamePath("/app/Skins", "/app/skins"));  // Linux names keep their case
}

TEST(Paths, NamesSortWithoutRegardToCaseThenByBytes) {
  std::vector<std::string> names = {"b", "WinampDefault", "A", "a", "Default", "ab", "\xC3\xA9t\xC3\xA9", "bare"};
  std::sort(names.begin(), names.end(), NameLessNoCase);
  // "A" and "a" tie without case, so their bytes decide; std::sort is not stable and would
  // otherwise leave their order open. The accented name starts with 0xC3 and comes last only if
  // bytes compare as unsigned.
  const std::vector<std::string> sorted = {"A", "a", "ab", "b", "bare", "Default", "WinampDefault",
                                           "\xC3\xA9t\xC3\xA9"};
  EXPECT_EQ(names, sorted);
}

TEST_F(Folder, SkinTypeFollowsTheFilesPresentInAnyCase) {
  struct Case {
    std::vector<std::string> files;
    std::uint8_t type;
  };
  const Case cases[] = {
      {{}, stUnknownSkin},
      {{"DeckMain.bmp"}, stOwnSkin},
      {{"deckmain.BMP"}, stOwnSkin},
      {{"Main.bmp"}, stWinampSkin},
      {{"main.bmp"}, stWinampSkin},
      {{"MAIN.BMP", "DECKMAIN.BMP"}, stOwnSkin},
      {{"eqmain.bmp", "Main.bmp.txt"}, stUnknownSkin},
  };
  for (const Case& c : cases) {
    // Files of the row before would otherwise still be there, and one left-over DeckMain.bmp would
    // turn later rows into own skins.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const std::string& f : c.files) Touch(f);
    EXPECT_EQ(int{GetSkinType(Dir())}, int{c.type}) << testing::PrintToString(c.files);
    EXPECT_EQ(int{GetSkinType(Dir() + "/")}, int{c.type});
  }
  EXPECT_EQ(int{GetSkinType(Dir() + "/no such folder")}, int{stUnknownSkin});
}

TEST(MaskMatches, GlobsWithoutRegardToCase) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  // The mask has to cover the whole name and its dot is literal, so "*.*" refuses a name without
  // one. A star may match nothing, as in ".mp3". For "xaab" the first star takes x and the second
  // the extra a; in "xaabc" the c is left over.
  const Case cases[] = {
      {"*.mp3", "song.mp3", true},  {"*.mp3", "SONG.MP3", true},     {"*.mp3", "song.mp3.txt", false},
      {"*.mp3", "song.mp", false},  {"*.mp3", ".mp3", true},         {"*.it", "a.it", true},
      {"*.it", "a.IT", true},       {"*.it", "a.mit", false},        {"*.*", "noextension", false},
      {"*.*", "a.b", true},         {"Track??.cda", "Track03.cda", true}, {"*a*b", "xaab", true},
      {"*a*b", "xaabc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskMatches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}

}  // namespace
}  // namespace vantrel
