// TFreeDBInterfaceForm: the CD lookup dialog "Retrieve CD Information".
// Creating it makes the CD service's CDDB client (which scans the drives)
// and configures it; the service shows the dialog modally when a disc is not
// known in the local database. The user searches a CDDB server over HTTP;
// matches go to the matches dialog, the chosen entry is read, stored
// locally and the dialog closes with OK; a disc without match may be typed
// into the submission dialog and submitted.
//
// The e-mail, server, port and path fields are applied to the client before
// every request. While a request waits, "Search freedb", "Get Sites List"
// and "Cancel" are disabled; closing the dialog ends the waiting request.
// Messages go through the Notifier. Main thread only.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cddb/CddbTypes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace vantrel {

struct PlayerContext;
class CDService;
class TCddb;

class TFreeDBInterfaceForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 313;
  static constexpr int kClientHeight = 413;

  explicit TFreeDBInterfaceForm(PlayerContext& context);
  ~TFreeDBInterfaceForm() override;

  // The match lines of the last query, in order (the matches dialog lists them).
  const std::vector<std::string>& MatchList() const { return matchList_; }

  void SelectCDDrive(const std::string& Path);
  void ConfigureCddb();
  void SearchFreedb();
  void ApplyMatchLine(const std::string& Line);
  // Stores the client's disc in the local database; the library's result.
  std::int32_t SaveCDInfoLocally();
  void RequestSites();
  void FillMatchList();
  void FillServerList();
  // The submission dialog's "Submit disk": the disc as an entry, posted;
  // on success stored locally and the submission dialog closed with OK.
  void SubmitCDInfo();

  // Handlers.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void ComboBox1Change();
  void ComboBox2Change();
  void ComboBox2Select(int index);
  // The message the search posts itself once the query's matches are in.
  void WMRead();
  void freedbStatusMessage(const std::string& text);
  void freedbDataExchange(const std::string& text);
  void freedbMatch(const TMatchArray& matches, std::int32_t& rightOne);

  QStatusBar* StatusBar1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QGroupBox* GroupBox6 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QGroupBox* GroupBox5 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QGroupBox* GroupBox7 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QLabel* Label6 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button3 = nullptr;
  QLabel* Label8 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void BuildComponents();
  void CreateCddbClient();
  // The dialog's fields into the client (before every request).
  void ApplyFields();
  // Runs one request of the client with the request buttons disabled.
  std::int32_t Request(std::int32_t (TCddb::*call)());
  void Close(int result);
  void Message(const std::string& text);

  PlayerContext& context_;
  CDService* cd_ = nullptr;  // the program's; outlives the dialog
  std::vector<std::string> serverList_;       // host names of the HTTP sites of the last site list
  std::array<std::int32_t, kMaxServers> serverIndex_{};  // each item's index in the client's Servers
  std::vector<std::string> matchList_;
  bool closing_ = false;  // the user closed the dialog: a request that fails for it says nothing
};

}  // namespace vantrel
