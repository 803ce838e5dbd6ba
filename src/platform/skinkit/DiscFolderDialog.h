// The "Add Dir" browser: a Qt folder dialog (never the desktop's native one)
// that also takes a disc. Its side bar lists the machine's CD drives under
// the usual places; the user chooses a folder, a drive, or a ".cue" image
// (typed, or picked among the folders' files). Main thread only.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace vantrel {

class DiscFolderDialog : public QFileDialog {
 public:
  DiscFolderDialog(const QString& title, const QString& folder, const QStringList& drives);

  // After exec() returned Accepted: the folder, drive or image chosen.
  QString Chosen() const { return chosen_; }
  // The side bar's drive list.
  QListWidget* DriveList() const { return driveList_; }

  void accept() override;

 private:
  void AddDrivesToSideBar(const QStringList& drives);
  void EnableChooseForDiscs();

  QListWidget* driveList_ = nullptr;
  QPushButton* chooseButton_ = nullptr;
  QString chosen_;
};

// A path that holds a disc the player reads: a device, or a ".cue" file.
bool IsDiscPath(const QString& path);

}  // namespace vantrel
