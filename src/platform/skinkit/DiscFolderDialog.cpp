/*
 * Turns Qt's own file dialog into one that accepts folders and discs alike. The constructor finds
 * the dialog's inner widgets by object name, adds the drive list and hooks the changes of name and
 * selection, so that the Choose button is enabled for discs too. Each way of accepting stores the
 * path in chosen_ before the dialog closes. An inner widget that is not found only costs the
 * feature built on it.
 */
#include "platform/skinkit/DiscFolderDialog.h"

#include <sys/stat.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace vantrel {

bool IsDiscPath(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return false;
  // A link such as /dev/cdrom counts as the device it leads to, because stat follows links. The
  // test asks for any device, not for a CD drive in particular.
  if (S_ISBLK(info.st_mode) || S_ISCHR(info.st_mode)) return true;
  return S_ISREG(info.st_mode) && path.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive);
}

DiscFolderDialog::DiscFolderDialog(const QString& title, const QString& folder, const QStringList& drives)
    : QFileDialog(nullptr, title, folder) {
  setObjectName(QStringLiteral("DiscFolderDialog"));
  // Must come before the lookups by object name below: the widgets they look for belong to Qt's
  // own dialog.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setFileMode(QFileDialog::Directory);
  // Directory mode alone would hide the ".cue" files.
  setOption(QFileDialog::ShowDirsOnly, false);
  setNameFilters({QStringLiteral("Folders and CD images (*.cue)"), QStringLiteral("All files (*)")});
  if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
    chooseButton_ = buttons->button(QDialogButtonBox::Open);
  AddDrivesToSideBar(drives);
  // A folder dialog offers "Choose" for folders only; a disc is a choice too.
  if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    connect(name, &QLineEdit::textChanged, this, [this] { QTimer::singleShot(0, this, [this] { EnableChooseForDiscs(); }); });
  // The zero timer puts the check after Qt's own handling of the same change, which may disable
  // the button again.
  connect(this, &QFileDialog::currentChanged, this,
          [this] { QTimer::singleShot(0, this, [this] { EnableChooseForDiscs(); }); });
}

void DiscFolderDialog::AddDrivesToSideBar(const QStringList& drives) {
  driveList_ = new QListWidget;
  driveList_->setObjectName(QStringLiteral("cdDrives"));
  const QIcon icon = style()->standardIcon(QStyle::SP_DriveCDIcon);
  // The list given as parent appends the item and owns it.
  for (const QString& drive : drives) new QListWidgetItem(icon, drive, driveList_);
  if (drives.isEmpty()) {
    auto* none = new QListWidgetItem(QStringLiteral("No CD drive found"), driveList_);
    none->setFlags(Qt::NoItemFlags);
  }
  // One click names the drive, as a click on a file names the file; a
  // double click chooses it.
  connect(driveList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(item->text());
  });
  connect(driveList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // Goes straight to QDialog::accept, since the drive comes from the list and need not be what
    // selectedFiles() reports.
    chosen_ = item->text();
    QDialog::accept();
  });
  auto* label = new QLabel(QStringLiteral("CD drives"));
  label->setObjectName(QStringLiteral("cdDrivesLabel"));

  // The drives go under the places of the dialog's own side bar.
  auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
  QWidget* places = findChild<QWidget*>(QStringLiteral("sidebar"));
  // The column takes the first pane's place; adding the side bar to its layout then moves it out
  // of the splitter, so the other pane keeps its position.
  if (splitter != nullptr && places != nullptr && splitter->indexOf(places) == 0) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter->insertWidget(0, column);
    layout->addWidget(places, 3);
    layout->addWidget(label);
    layout->addWidget(driveList_, 1);
    return;
  }
  // Without the expected side bar, the drives go to the end of the dialog's main layout.
  if (QLayout* own = layout()) {
    own->addWidget(label);
    own->addWidget(driveList_);
  }
}

void DiscFolderDialog::EnableChooseForDiscs() {
  // Only ever enables; disabling stays with Qt. With nothing selected, value(0) is an empty path,
  // which is no disc.
  if (chooseButton_ != nullptr && IsDiscPath(selectedFiles().value(0))) chooseButton_->setEnabled(true);
}

void DiscFolderDialog::accept() {
  const QString path = selectedFiles().value(0);
  // Discs skip QFileDialog::accept, which in Directory mode expects a folder.
  if (IsDiscPath(path)) {
    chosen_ = path;
    QDialog::accept();
    return;
  }
  chosen_ = path;
  QFileDialog::accept();
}

}  // namespace vantrel
