// TfreedbMatchesDialogForm: "Multiple Matches found", the modal dialog in
// which the user picks one of the match lines of a CDDB query (the lookup
// dialog's MatchList). OK stores the chosen line's index in the CD service.
// Main thread only.
#pragma once

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace vantrel {

struct PlayerContext;

class TfreedbMatchesDialogForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 305;
  static constexpr int kClientHeight = 145;

  explicit TfreedbMatchesDialogForm(PlayerContext& context);
  ~TfreedbMatchesDialogForm() override;

  void FormShow();
  void Button1Click();
  void Button2Click();

  QGroupBox* GroupBox1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  PlayerContext& context_;
};

}  // namespace vantrel
