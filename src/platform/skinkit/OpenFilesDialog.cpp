/*
 * Lists one folder by its raw names and hands back the chosen files as byte paths. List rebuilds
 * the rows from folder_ and the current filter and stores each name's bytes and a folder flag on
 * its row; selecting, activating and accepting read those back, not the shown text. After
 * construction folder_ changes only in OpenFolder, once the target is known to be a folder. The
 * constructor has to create the widgets and set folder_ before it calls List, which uses them all.
 */
#include "OpenFilesDialog.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cstdlib>

#include "FileSystemNames.h"
#include "common/Paths.h"

namespace vantrel {

namespace {

constexpr int kNameRole = Qt::UserRole;        // the entry's name as bytes (QByteArray)
constexpr int kFolderRole = Qt::UserRole + 1;  // true for a folder

// stat follows links, so a link to a folder is a folder here, as it is in List.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// "/home/user/" loses its last slash, then everything from the slash at index 5, which leaves
// "/home". "/" keeps its only character and is its own parent; a name without a slash comes back
// unchanged.
std::string ParentOf(const std::string& folder) {
  std::string parent = folder;
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  const std::size_t slash = parent.rfind('/');
  if (slash == std::string::npos) return parent;
  return slash == 0 ? std::string("/") : parent.substr(0, slash);
}

std::string StartingFolder(const std::string& folder) {
  if (!folder.empty() && IsFolder(folder)) return folder;
  const char* home = std::getenv("HOME");
  // HOME may be unset, and a std::string cannot be made from a null pointer, so that test comes
  // first.
  return home != nullptr && IsFolder(home) ? std::string(home) : std::string("/");
}

struct Listed {
  std::string name;
  QString shown;
  bool folder;
};

}  // namespace

QString FilterLabel(const FileFilter& filter) {
  QString description = QString::fromStdString(filter.description).trimmed();
  // Cuts from the last "(" so the patterns do not appear twice: "Text files (*.txt)" with
  // {"*.txt", "*.log"} becomes "Text files (*.txt *.log)". A closing parenthesis without an
  // opening one is left alone.
  if (description.endsWith(QLatin1Char(')'))) {
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open >= 0) description = description.left(open).trimmed();
  }
  QStringList patterns;
  for (const std::string& pattern : filter.patterns) patterns << QString::fromStdString(pattern);
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

OpenFilesDialog::OpenFilesDialog(const std::string& caption, const std::string& folder,
                                 const std::vector<FileFilter>& filters, bool multiple, QWidget* parent)
    : QDialog(parent), filters_(filters) {
  setWindowTitle(QString::fromStdString(caption));
  auto* layout = new QGridLayout(this);
  folderEdit_ = new QLineEdit(this);
  auto* up = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogToParent), tr("Up"), this);
  list_ = new QListWidget(this);
  list_->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  filterBox_ = new QComboBox(this);
  // The first item moves the current index from -1 to 0. The signal is connected further down, so
  // List does not run yet, while folder_ is still empty. The rows keep the order of filters_,
  // which Shows relies on to look up the patterns by index.
  for (const FileFilter& filter : filters_) filterBox_->addItem(FilterLabel(filter));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);

  layout->addWidget(new QLabel(tr("Look in:"), this), 0, 0);
  layout->addWidget(folderEdit_, 0, 1);
  layout->addWidget(up, 0, 2);
  layout->addWidget(list_, 1, 0, 1, 3);
  layout->addWidget(new QLabel(tr("Files of type:"), this), 2, 0);
  layout->addWidget(filterBox_, 2, 1, 1, 2);
  layout->addWidget(buttons, 3, 0, 1, 3);
  resize(560, 400);

  connect(up, &QPushButton::clicked, this, [this] { OpenFolder(ParentOf(folder_)); });
  // The line shows DisplayTextOf text, which plain encoding may not turn back into the folder's
  // bytes; FileSystemPathOf looks them up.
  connect(folderEdit_, &QLineEdit::returnPressed, this, [this] { OpenFolder(FileSystemPathOf(folderEdit_->text())); });
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Activate(item); });
  connect(filterBox_, &QComboBox::currentIndexChanged, this, [this] { List(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &OpenFilesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &OpenFilesDialog::reject);

  folder_ = StartingFolder(folder);
  List();
}

void OpenFilesDialog::OpenFolder(const std::string& folder) {
  if (folder.empty() || !IsFolder(folder)) {
    // Puts the current folder's path back over the text that could not be opened.
    folderEdit_->setText(DisplayTextOf(folder_));
    return;
  }
  folder_ = folder;
  List();
}

void OpenFilesDialog::SetFilter(int index) { filterBox_->setCurrentIndex(index); }

bool OpenFilesDialog::Shows(const std::string& fileName) const {
  const int index = filterBox_->currentIndex();
  // Without filters the box is empty and its index is -1: every file is shown.
  if (index < 0 || index >= static_cast<int>(filters_.size())) return true;
  const std::vector<std::string>& patterns = filters_[static_cast<std::size_t>(index)].patterns;
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
    return pattern == "*.*" || pattern == "*" || MaskMatches(pattern, fileName);
  });
}

void OpenFilesDialog::List() {
  folderEdit_->setText(DisplayTextOf(folder_));
  // Deletes the items, so a QListWidgetItem pointer from before this call must not be used after
  // it.
  list_->clear();
  std::vector<Listed> entries;
  if (DIR* dir = ::opendir(folder_.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      // Also drops "." and "..".
      if (name.empty() || name.front() == '.') continue;
      struct stat st {};
      // Links count as what they point at; a broken one is no file to open.
      if (::stat(Joined(folder_, name).c_str(), &st) != 0) continue;
      const bool folder = S_ISDIR(st.st_mode);
      if (!folder && !Shows(name)) continue;
      entries.push_back({name, DisplayTextOf(name), folder});
    }
    ::closedir(dir);
  }
  std::sort(entries.begin(), entries.end(), [](const Listed& a, const Listed& b) {
    if (a.folder != b.folder) return a.folder;
    const int order = a.shown.compare(b.shown, Qt::CaseInsensitive);
    // Names that differ only in case compare equal, and so may two names with different bytes; the
    // bytes then decide, so "A" comes before "a" whatever order readdir gave.
    return order != 0 ? order < 0 : a.name < b.name;
  });
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const Listed& entry : entries) {
    // Passing list_ as the parent appends the row and makes the list its owner.
    auto* item = new QListWidgetItem(entry.folder ? folderIcon : fileIcon, entry.shown, list_);
    // The byte 0xE9 and the UTF-8 pair 0xC3 0xA9 both show as the same letter, so only the bytes
    // tell such entries apart.
    item->setData(kNameRole, QByteArray::fromStdString(entry.name));
    item->setData(kFolderRole, entry.folder);
  }
}

std::vector<std::string> OpenFilesDialog::ListedNames() const {
  std::vector<std::string> names;
  for (int row = 0; row < list_->count(); ++row) {
    const QListWidgetItem* item = list_->item(row);
    names.push_back(item->data(kNameRole).toByteArray().toStdString() + (item->data(kFolderRole).toBool() ? "/" : ""));
  }
  return names;
}

void OpenFilesDialog::Select(const std::vector<std::string>& names) {
  list_->clearSelection();
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    const std::string name = item->data(kNameRole).toByteArray().toStdString();
    // Compared as bytes and without the "/" that ListedNames adds to folders.
    if (std::find(names.begin(), names.end(), name) != names.end()) item->setSelected(true);
  }
}

void OpenFilesDialog::Activate(QListWidgetItem* item) {
  if (item == nullptr) return;
  // Copied before OpenFolder, which rebuilds the list and deletes item.
  const std::string name = item->data(kNameRole).toByteArray().toStdString();
  if (item->data(kFolderRole).toBool()) {
    OpenFolder(Joined(folder_, name));
    return;
  }
  // accept takes every selected file, so the others are deselected to choose just this one.
  list_->clearSelection();
  item->setSelected(true);
  accept();
}

// Selected files win over selected folders: with both, the folders are ignored and the files are
// returned in row order. With folders alone, the last one in the list is opened and the dialog
// stays.
void OpenFilesDialog::accept() {
  std::vector<std::string> files;
  const QListWidgetItem* folder = nullptr;
  for (int row = 0; row < list_->count(); ++row) {
    const QListWidgetItem* item = list_->item(row);
    if (!item->isSelected()) continue;
    if (item->data(kFolderRole).toBool()) {
      folder = item;
    } else {
      files.push_back(Joined(folder_, item->data(kNameRole).toByteArray().toStdString()));
    }
  }
  if (files.empty()) {
    // "Open" on a folder opens it; with nothing chosen the dialog stays.
    if (folder != nullptr) OpenFolder(Joined(folder_, folder->data(kNameRole).toByteArray().toStdString()));
    return;
  }
  // Set before QDialog::accept, which emits the signals whose receivers may read ChosenPaths.
  chosen_ = std::move(files);
  QDialog::accept();
}

}  // namespace vantrel
