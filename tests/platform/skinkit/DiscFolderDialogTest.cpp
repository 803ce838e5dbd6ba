// The "Add Dir" browser offscreen: what it takes (a folder, a CD device, a
// .cue image) and what it refuses, and its side bar's drive list.
#include "platform/skinkit/DiscFolderDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTemporaryDir>

namespace vantrel {
namespace {

class DiscFolderDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkdir(QStringLiteral("music"));
    for (const char* name : {"disc.cue", "DISC2.CUE", "song.mp3"}) {
      QFile file(dir_.filePath(QString::fromLatin1(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }

  // Types path into the file name field and presses Enter (accept).
  QString Choose(DiscFolderDialog& dialog, const QString& path) {
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    dialog.accept();
    return dialog.result() == QDialog::Accepted ? dialog.Chosen() : QString();
  }

  QTemporaryDir dir_;
};

TEST_F(DiscFolderDialogTest, TakesFoldersDrivesAndImagesOnly) {
  const struct {
    const char* what;
    QString path;
    bool taken;
  } cases[] = {
      {"a folder", dir_.filePath(QStringLiteral("music")), true},
      {"a .cue image", dir_.filePath(QStringLiteral("disc.cue")), true},
      {"a .CUE image", dir_.filePath(QStringLiteral("DISC2.CUE")), true},
      {"a device", QStringLiteral("/dev/null"), true},
      {"a song", dir_.filePath(QStringLiteral("song.mp3")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DiscFolderDialog dialog(QStringLiteral("Add Directory To Playlist"), dir_.path(), {});
    dialog.setResult(QDialog::Rejected);
    EXPECT_EQ(Choose(dialog, c.path), c.taken ? c.path : QString());
  }
}

// (A path that does not exist gets the folder dialog's own warning box.)
TEST_F(DiscFolderDialogTest, OnlyDevicesAndCueFilesAreDiscs) {
  EXPECT_TRUE(IsDiscPath(dir_.filePath(QStringLiteral("disc.cue"))));
  EXPECT_TRUE(IsDiscPath(QStringLiteral("/dev/null")));
  EXPECT_FALSE(IsDiscPath(dir_.filePath(QStringLiteral("absent.cue"))));
  EXPECT_FALSE(IsDiscPath(dir_.filePath(QStringLiteral("song.mp3"))));
  EXPECT_FALSE(IsDiscPath(dir_.filePath(QStringLiteral("music"))));
  EXPECT_FALSE(IsDiscPath(QString()));
}

TEST_F(DiscFolderDialogTest, TheSideBarListsTheDrivesUnderThePlaces) {
  DiscFolderDialog dialog(QStringLiteral("Add Directory To Playlist"), dir_.path(),
                          {QStringLiteral("/dev/sr0"), QStringLiteral("/dev/sr1")});
  QListWidget* drives = dialog.DriveList();
  ASSERT_EQ(drives->count(), 2);
  EXPECT_EQ(drives->item(1)->text(), QStringLiteral("/dev/sr1"));
  // In the splitter's first pane, with the dialog's own places.
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  ASSERT_NE(splitter, nullptr);
  EXPECT_TRUE(splitter->widget(0)->isAncestorOf(drives));
  EXPECT_TRUE(splitter->widget(0)->isAncestorOf(dialog.findChild<QWidget*>(QStringLiteral("sidebar"))));
  // A double click (or Enter) on a drive chooses it.
  emit drives->itemActivated(drives->item(0));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Chosen(), QStringLiteral("/dev/sr0"));

  DiscFolderDialog none(QStringLiteral("Add Directory To Playlist"), dir_.path(), {});
  ASSERT_EQ(none.DriveList()->count(), 1);
  EXPECT_EQ(none.DriveList()->item(0)->text(), QStringLiteral("No CD drive found"));
  EXPECT_EQ(none.DriveList()->item(0)->flags(), Qt::NoItemFlags);
}

}  // namespace
}  // namespace vantrel
