// The open dialog of the desktop services. Qt's file dialog shows names as
// text and leaves out every file whose name is not UTF-8, so such a file
// could not be chosen at all; this one lists a folder by its bytes, shows
// each name as DisplayTextOf does (FileSystemNames.h), and gives the chosen
// files as their bytes.
//
// Folders are listed first, then the files that match the chosen filter
// ("*.*" matches every name, as on Windows), each group in name order
// without regard to case; hidden entries (a leading '.') are not listed.
// A double click or Enter opens a folder or chooses a file; "Up" goes to the
// parent folder; a path typed into "Look in:" is opened. Main thread only.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "Services.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace vantrel {

// "Playlist Files" with {"*.pls"} -> "Playlist Files (*.pls)": the patterns
// in parentheses are always taken from the pattern list, whatever the
// description already shows.
QString FilterLabel(const FileFilter& filter);

class OpenFilesDialog : public QDialog {
 public:
  OpenFilesDialog(const std::string& caption, const std::string& folder, const std::vector<FileFilter>& filters,
                  bool multiple, QWidget* parent = nullptr);

  // The folder listed, as bytes (a folder that cannot be opened is not
  // listed: the previous one stays).
  const std::string& Folder() const { return folder_; }
  void OpenFolder(const std::string& folder);
  // The names listed, in their order; folders end with '/'.
  std::vector<std::string> ListedNames() const;
  void SetFilter(int index);
  // Selects the listed entries of these names, as clicks would.
  void Select(const std::vector<std::string>& names);
  // The chosen files' paths, once the dialog was accepted.
  const std::vector<std::string>& ChosenPaths() const { return chosen_; }

  void accept() override;

 private:
  void List();
  void Activate(QListWidgetItem* item);
  bool Shows(const std::string& fileName) const;

  std::vector<FileFilter> filters_;
  std::string folder_;
  std::vector<std::string> chosen_;
  QLineEdit* folderEdit_ = nullptr;
  QListWidget* list_ = nullptr;
  QComboBox* filterBox_ = nullptr;
};

}  // namespace vantrel
