// What the preferences dialog lists and shows, without a window: the folder
// scans on a small tree, the plug-in and skin texts, the release notes.
#include "app/PreferencesCore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/SkinState.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own under the temporary directory. The test name and the
// process id in its name keep tests that run at the same time apart.
class PreferencesFolders : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("vantrel-preferences-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left; a missing folder is no
    // error here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Dir() const { return dir_.string(); }
  // Creates the parent folders first, so a test can name a nested file directly. Binary mode keeps
  // "\r\n" as given.
  void File(const std::string& relative, const std::string& text = "x") {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  void Folder(const std::string& relative) { fs::create_directories(dir_ / relative); }

  fs::path dir_;
};

// Plain files are listed along with folders. The order ignores case: by byte values "Blue Steel"
// would come before "bare".
TEST_F(PreferencesFolders, SubFoldersListEveryEntryInNameOrder) {
  Folder("WinampDefault");
  Folder("Default");
  Folder("bare");
  File("notes.txt");
  Folder("Blue Steel");
  PathList list;
  AddSubFoldersToList(Dir(), list);
  const std::string d = Dir() + "/";
  EXPECT_EQ(list, (PathList{d + "bare", d + "Blue Steel", d + "Default", d + "notes.txt", d + "WinampDefault"}));

  // Appended to what the list holds, one separator whether or not the folder ends in one.
  PathList again = {"kept"};
  AddSubFoldersToList(Dir() + "/", again);
  ASSERT_EQ(again.size(), 6u);
  EXPECT_EQ(again[0], "kept");
  EXPECT_EQ(again[1], d + "bare");

  // A missing folder and a file given as a folder both add nothing.
  PathList none;
  AddSubFoldersToList(Dir() + "/missing", none);
  AddSubFoldersToList(d + "notes.txt", none);
  EXPECT_TRUE(none.empty());
}

TEST_F(PreferencesFolders, PluginScanGoesOneFolderDeepAndMatchesAnyKind) {
  File("top.SVP");
  File("readme.txt");
  File("b/two.svp");
  File("b/deeper/three.svp");
  File("a/one.svp");
  File("a/one.dll");
  Folder("a/folder.svp");
  File("x.svp/inside.svp");  // a folder named like a plug-in: listed, and searched as a subfolder
  PathList list;
  AddFilesFromFolderAndSubFolders(Dir(), "*.svp", list);
  const std::string d = Dir() + "/";
  // Matches of the top folder come first, then those of each subfolder in name order. The pattern
  // ignores case, so "top.SVP" is in, while "one.dll" has the wrong extension and "three.svp" lies
  // two folders deep.
  EXPECT_EQ(list, (PathList{d + "top.SVP", d + "x.svp", d + "a/folder.svp", d + "a/one.svp", d + "b/two.svp",
                            d + "x.svp/inside.svp"}));

  PathList top;
  // The single-folder scan stops at the top level, so only the first two of the matches above
  // remain.
  AddMatchingFilesToList(Dir(), "*.svp", top);
  EXPECT_EQ(top, (PathList{d + "top.SVP", d + "x.svp"}));
  PathList missing;
  AddFilesFromFolderAndSubFolders(Dir() + "/missing", "*.svp", missing);
  EXPECT_TRUE(missing.empty());
}

// Doubled and trailing slashes make no difference to a match, but the case of letters does. The
// result is the index, or -1 for no match, an empty path or an empty list.
TEST(PreferencesPaths, AnEntryIsFoundWhateverItsSlashes) {
  const PathList list = {"/app/skins/Default", "/app/skins/Blue", "/app/VisPlugins/default/a.svp"};
  EXPECT_EQ(IndexOfPath(list, "/app/skins/Blue"), 1);
  EXPECT_EQ(IndexOfPath(list, "/app/skins//Blue"), 1);   // a saved folder with its trailing slash, joined
  EXPECT_EQ(IndexOfPath(list, "/app/skins/Blue/"), 1);
  EXPECT_EQ(IndexOfPath(list, "/app//VisPlugins/default/a.svp"), 2);
  EXPECT_EQ(IndexOfPath(list, "/app/Skins/Blue"), -1);  // another folder on Linux
  EXPECT_EQ(IndexOfPath(list, ""), -1);
  EXPECT_EQ(IndexOfPath({}, "/app"), -1);
}

TEST_F(PreferencesFolders, FoldersBesideTheProgramAreFoundInAnyCase) {
  const std::string exeDir = Dir() + "/";
  // Has to be asked before the folder is made below, as an existing "Skins" would be found
  // instead.
  EXPECT_EQ(SkinsFolderOf(exeDir), exeDir + "skins");  // none there: the name the program ships
  Folder("Skins");
  Folder("visplugins");
  EXPECT_EQ(SkinsFolderOf(exeDir), exeDir + "Skins");
  EXPECT_EQ(VisPluginsFolderOf(exeDir), exeDir + "visplugins");
  EXPECT_EQ(WhatsNewFileOf(exeDir), exeDir + "What's New.txt");
  EXPECT_EQ(ReadmeFileOf(exeDir), exeDir + "README.md");
}

TEST(PreferencesTexts, PluginInformationFollowsExtensionAndFlags) {
  struct Case {
    const char* file;
    std::int32_t flags;
    const char* format;
    std::vector<std::string> data;
  };
  // The flags are bits: 1 adds the waveform line, 2 the spectrum line, 4 the vis proc line, so 5
  // gives the first and the last. Bit 8 adds nothing. The extension decides the format in any
  // case, and a dot in a folder name, as in "/p.svp/a", does not count as one.
  const Case cases[] = {
      {"/p/a.svp", 0, "Sonique Visual Plugin", {}},
      {"/p/a.svp", 1, "Sonique Visual Plugin", {"- WaveForm Data"}},
      {"/p/a.SVP", 2, "Sonique Visual Plugin", {"- Spectrum Data"}},
      {"/p/a.Svp", 5, "Sonique Visual Plugin", {"- WaveForm Data", "- Player Vis Proc Data"}},
      {"/p/a.svp", 7, "Sonique Visual Plugin", {"- WaveForm Data", "- Spectrum Data", "- Player Vis Proc Data"}},
      {"/p/a.svp", 8, "Sonique Visual Plugin", {}},
      {"/p/a.dll", 3, "Unknown Visual Plugin Type", {"- WaveForm Data", "- Spectrum Data"}},
      {"/p.svp/a", 0, "Unknown Visual Plugin Type", {}},
      {"", 0, "Unknown Visual Plugin Type", {}},
  };
  for (const Case& c : cases) {
    const PluginInfoTexts texts = PluginInfoTextsOf(c.file, "Name", 0x0203, c.flags);
    EXPECT_EQ(texts.Format, c.format) << c.file;
    EXPECT_EQ(texts.Data, c.data) << c.file << " flags " << c.flags;
    EXPECT_EQ(texts.Name, "Name");
    // The version is shown as one decimal number: 0x0203 is 2 * 256 + 3 = 515.
    EXPECT_EQ(texts.Version, "515");
  }
  // The largest 32-bit value must stay positive; read as signed it would come out as -1.
  EXPECT_EQ(PluginInfoTextsOf("/a.svp", "", 4294967295u, 0).Version, "4294967295");
  EXPECT_EQ(ClearedPluginInfoTexts(),
            (PluginInfoTexts{"Info not available", "Info not available", "0", {"Info not available"}}));
}

TEST_F(PreferencesFolders, SkinCommentsComeFromTheReadmeInAnyCase) {
  File("with/README.TXT", "First line\r\n<b>not bold</b>\r\n");
  Folder("without");
  // A folder that carries the readme's name must not be taken for the file.
  Folder("folder/Readme.txt");
  File("empty/Readme.txt", "");
  // Stands for no readable readme. An empty readme is another case and gives no lines at all.
  const std::vector<std::string> none = {"No comment found."};
  EXPECT_EQ(SkinCommentLines(Dir() + "/with"), (std::vector<std::string>{"First line", "<b>not bold</b>"}));
  EXPECT_EQ(SkinCommentLines(Dir() + "/without"), none);
  EXPECT_EQ(SkinCommentLines(Dir() + "/folder"), none);
  EXPECT_EQ(SkinCommentLines(Dir() + "/missing"), none);
  EXPECT_EQ(SkinCommentLines(""), none);
  EXPECT_TRUE(SkinCommentLines(Dir() + "/empty").empty());  // read, and it says nothing

  EXPECT_EQ(std::string(SkinTypeText(stOwnSkin)), "Vantrel Audio Player Skin");
  EXPECT_EQ(std::string(SkinTypeText(stWinampSkin)), "Winamp Skin");
  EXPECT_EQ(std::string(SkinTypeText(stUnknownSkin)), "Unknown Skin Type");
  EXPECT_EQ(int{SkinTypeOfEntry("")}, int{stUnknownSkin});
}

// Both failures clear ok and give a text with the full path and the reason, which tells a missing
// file from a folder.
TEST_F(PreferencesFolders, ReleaseNotesAreReadOrTheReasonGiven) {
  File("notes.txt", "What's New\nline two\n");
  const WhatsNewRead read = ReadWhatsNew(Dir() + "/notes.txt");
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.lines, (std::vector<std::string>{"What's New", "line two"}));

  const WhatsNewRead missing = ReadWhatsNew(Dir() + "/none.txt");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "Cannot open file \"" + Dir() + "/none.txt\": it does not exist.");

  Folder("folder.txt");
  const WhatsNewRead folder = ReadWhatsNew(Dir() + "/folder.txt");
  EXPECT_FALSE(folder.ok);
  EXPECT_EQ(folder.error, "Cannot open file \"" + Dir() + "/folder.txt\": it is a folder.");
}

// The byte E9 alone is not valid UTF-8, so it has to be escaped as it stands rather than
// converted. '#', '?' and '%' are escaped because in a link they would start a fragment, a query
// or an escape; '/' stays as the separator.
TEST(PreferencesTexts, FileLinksKeepEveryByteOfThePath) {
  EXPECT_EQ(FileLinkOf("/opt/vantrel/README.md"), "file:///opt/vantrel/README.md");
  EXPECT_EQ(FileLinkOf("/my app/What's New.txt"), "file:///my%20app/What%27s%20New.txt");
  EXPECT_EQ(FileLinkOf("/caf\xE9/a#b?c%d"), "file:///caf%E9/a%23b%3Fc%25d");
}

}  // namespace
}  // namespace vantrel
