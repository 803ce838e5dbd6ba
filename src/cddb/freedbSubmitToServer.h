// TfreedbSubmitToServerForm: "Submit CD Information", the modal dialog that
// shows the disc data of the CD service's client, lets the user fill in or
// correct it, checks it, and submits it to the CDDB server or stores it in
// the local CD database. Nothing typed reaches the disc data before a
// button's checks pass; every failed check shows its own message (through
// the Notifier). Main thread only.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vantrel {

struct PlayerContext;
struct TCDInfo;

class TfreedbSubmitToServerForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 507;
  static constexpr int kClientHeight = 384;

  explicit TfreedbSubmitToServerForm(PlayerContext& context);
  ~TfreedbSubmitToServerForm() override;

  // The fields from the client's disc data, and back.
  void LoadFromCDInfo();
  void SaveToCDInfo();
  // Every check in order, each failing one with its message box; true when none failed.
  bool ValidateFields();

  void FormShow();
  void ListBox1Click();
  void Edit8Change();
  void Memo2Exit();
  void Button1Click();
  void Button2Click();
  void Button3Click();

  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label12 = nullptr;
  QLineEdit* Edit11 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* Edit10 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QLabel* Label7 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLabel* Label8 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label9 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLabel* Label10 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TCDInfo* Disc();
  void Message(const std::string& text);

  PlayerContext& context_;
  std::vector<std::string> ExtTracks;  // the extended text of each track while the dialog is open
};

}  // namespace vantrel
