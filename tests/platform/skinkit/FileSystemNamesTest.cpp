// Names that are not UTF-8, as a Linux file system may hold them: Qt shows
// them with replacement characters (and its file dialog leaves them out);
// the bytes must still be found again, and the open dialog must list them
// and hand on the chosen files as their bytes.
#include "platform/skinkit/FileSystemNames.h"
#include "platform/skinkit/OpenFilesDialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vantrel {
namespace {

QString Shown(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

class NonUtf8Names : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    folder_ = QFile::encodeName(dir_.path()).toStdString();
    ASSERT_EQ(::mkdir((folder_ + "/Mus\xE9k").c_str(), 0755), 0);
    for (const char* name : {"caf\xE9.mp3", "plain.mp3", "gr\xC3\xBC\xC3\x9F.ogg", "Mus\xE9k/b\xFF.ogg"}) {
      Make(name);
    }
  }
  // QTemporaryDir cannot see names that are not UTF-8.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void Make(const std::string& name) const { std::ofstream(folder_ + "/" + name) << "x"; }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  QTemporaryDir dir_;
  std::string folder_;
};

TEST(DisplayTextOf, Utf8AsItIsOtherBytesAsWindows1252) {
  EXPECT_EQ(DisplayTextOf("gr\xC3\xBC\xC3\x9F"), QString::fromUtf8("gr\xC3\xBC\xC3\x9F"));
  EXPECT_EQ(DisplayTextOf("caf\xE9 \x80"), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
  EXPECT_EQ(DisplayTextOf(""), QString());
}

TEST_F(NonUtf8Names, APathAsQtShowsItGoesBackToTheFilesBytes) {
  Make("caf\xE8.mp3");
  // The premise: Qt's own conversion loses the bytes.
  ASSERT_NE(QFile::encodeName(Shown(Path("caf\xE9.mp3"))).toStdString(), Path("caf\xE9.mp3"));
  struct Case {
    std::string shownFrom;  // the bytes whose Qt text is looked up
    std::string expected;
  };
  const Case cases[] = {
      {Path("plain.mp3"), Path("plain.mp3")},
      {Path("gr\xC3\xBC\xC3\x9F.ogg"), Path("gr\xC3\xBC\xC3\x9F.ogg")},  // UTF-8 as it is
      // Two names that show alike: the byte-wise smallest, so the choice is stable.
      {Path("caf\xE9.mp3"), Path("caf\xE8.mp3")},
      {Path("Mus\xE9k/b\xFF.ogg"), Path("Mus\xE9k/b\xFF.ogg")},
      // A new name in a folder that exists keeps the folder's bytes.
      {Path("Mus\xE9k/new.pls"), Path("Mus\xE9k/new.pls")},
      {Path("nowhere/x.mp3"), Path("nowhere/x.mp3")},
  };
  // As the player shows it, too.
  EXPECT_EQ(FileSystemPathOf(DisplayTextOf(Path("Mus\xE9k/b\xFF.ogg"))), Path("Mus\xE9k/b\xFF.ogg"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownFrom);
    EXPECT_EQ(FileSystemPathOf(Shown(c.shownFrom)), c.expected);
  }
}

const std::vector<FileFilter> kFilters = {{"Songs", {"*.mp3", "*.ogg"}}, {"All files (*.*)", {"*.*"}}};

QListWidgetItem* ItemShowing(OpenFilesDialog& dialog, const QString& text) {
  auto* list = dialog.findChild<QListWidget*>();
  for (int row = 0; list != nullptr && row < list->count(); ++row) {
    if (list->item(row)->text() == text) return list->item(row);
  }
  return nullptr;
}

TEST_F(NonUtf8Names, TheOpenDialogListsThemAsWindowsWouldShowThem) {
  Make("Zed.MP3");
  Make("notes.txt");
  Make(".hidden.mp3");
  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("gone", Path("broken.mp3").c_str()), 0);
  OpenFilesDialog dialog("Add Files To PlayList", folder_, kFilters, true);
  EXPECT_EQ(dialog.Folder(), folder_);
  EXPECT_EQ(dialog.ListedNames(), (std::vector<std::string>{"Mus\xE9k/", "sub/", "caf\xE9.mp3", "gr\xC3\xBC\xC3\x9F.ogg",
                                                            "plain.mp3", "Zed.MP3"}));
  EXPECT_NE(ItemShowing(dialog, QString::fromUtf8("caf\xC3\xA9.mp3")), nullptr);
  EXPECT_NE(ItemShowing(dialog, QString::fromUtf8("Mus\xC3\xA9k")), nullptr);
  dialog.SetFilter(1);
  EXPECT_EQ(dialog.ListedNames(), (std::vector<std::string>{"Mus\xE9k/", "sub/", "caf\xE9.mp3", "gr\xC3\xBC\xC3\x9F.ogg",
                                                            "notes.txt", "plain.mp3", "Zed.MP3"}));
  std::filesystem::remove(Path("broken.mp3"));
}

TEST_F(NonUtf8Names, TheOpenDialogGivesTheChosenFilesAsTheirBytes) {
  struct Case {
    const char* name;
    std::vector<std::string> selected;
    std::vector<std::string> chosen;  // empty: the dialog stays open
  };
  const std::vector<Case> cases = {
      {"Latin-1 name", {"caf\xE9.mp3"}, {Path("caf\xE9.mp3")}},
      {"UTF-8 name", {"gr\xC3\xBC\xC3\x9F.ogg"}, {Path("gr\xC3\xBC\xC3\x9F.ogg")}},
      {"several, in the list's order", {"plain.mp3", "caf\xE9.mp3"}, {Path("caf\xE9.mp3"), Path("plain.mp3")}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFilesDialog dialog("Add Files To PlayList", folder_, kFilters, true);
    dialog.Select(c.selected);
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, !c.chosen.empty());
    EXPECT_EQ(dialog.ChosenPaths(), c.chosen);
  }
}

TEST_F(NonUtf8Names, TheOpenDialogGoesIntoAFolderWhoseNameIsNotUtf8AndBack) {
  OpenFilesDialog dialog("Add Files To PlayList", folder_ + "/missing", kFilters, false);
  EXPECT_NE(dialog.Folder(), folder_ + "/missing") << "a folder that is not there is not listed";
  dialog.OpenFolder(folder_);

  // A double click on the folder, then on the file.
  auto* list = dialog.findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  QListWidgetItem* folder = ItemShowing(dialog, QString::fromUtf8("Mus\xC3\xA9k"));
  ASSERT_NE(folder, nullptr);
  emit list->itemActivated(folder);
  EXPECT_EQ(dialog.Folder(), Path("Mus\xE9k"));
  EXPECT_EQ(dialog.ListedNames(), std::vector<std::string>{"b\xFF.ogg"});
  QListWidgetItem* file = ItemShowing(dialog, QString::fromUtf8("b\xC3\xBF.ogg"));
  ASSERT_NE(file, nullptr);
  emit list->itemActivated(file);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenPaths(), std::vector<std::string>{Path("Mus\xE9k/b\xFF.ogg")});

  // "Up", and the folder typed as the dialog shows it.
  OpenFilesDialog again("Add Files To PlayList", Path("Mus\xE9k"), kFilters, false);
  QPushButton* up = nullptr;
  for (QPushButton* button : again.findChildren<QPushButton*>()) {
    if (button->text() == QLatin1String("Up")) up = button;
  }
  ASSERT_NE(up, nullptr);
  up->click();
  EXPECT_EQ(again.Folder(), folder_);
  auto* edit = again.findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  edit->setText(DisplayTextOf(Path("Mus\xE9k")));
  emit edit->returnPressed();
  EXPECT_EQ(again.Folder(), Path("Mus\xE9k"));
  // "Open" on a folder opens it rather than choosing it.
  again.OpenFolder(folder_);
  again.Select({"Mus\xE9k"});
  again.accept();
  EXPECT_NE(again.result(), QDialog::Accepted);
  EXPECT_EQ(again.Folder(), Path("Mus\xE9k"));
}

}  // namespace
}  // namespace vantrel
