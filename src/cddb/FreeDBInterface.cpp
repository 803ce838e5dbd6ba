/*
 * Runs the lookup dialog as a chain of client requests that share the state kept in the CD
 * service. SearchFreedb raises WaitingForMatches and sends the query; the client hands its matches
 * to freedbMatch, which queues WMRead. WMRead then goes by the client's protocol state: it lets
 * the user choose a match, reads that entry and stores it, or offers a submission. Request wraps
 * the network calls, so the fields are applied and the buttons locked in one place. closing_ links
 * the closing of the dialog to the request it interrupts.
 */
#include "cddb/FreeDBInterface.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>

#include "app/PlayerContext.h"
#include "cddb/CDDialogParts.h"
#include "cddb/CDService.h"
#include "cddb/freedbMatchesDialog.h"
#include "cddb/freedbSubmitToServer.h"
#include "common/Paths.h"
#include "common/VersionInfo.h"
#include "platform/skinkit/Services.h"

namespace vantrel {

namespace {

// The library's file in the app folder; the database lives beside it.
constexpr const char* kLocalCDDBFolder = "LocalCDDatabase/";
constexpr const char* kLocalCDDBLibrary = "LocalCDDB.so";

// Strips blanks and tabs only. A text of nothing else returns early, so the search for the last
// character below it always finds one.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first word of text and what follows it, both trimmed.
void SplitWord(const std::string& text, std::string& word, std::string& rest) {
  // A chosen line "rock 05012a02 Artist / Title" gives the word "rock" and the rest "05012a02
  // Artist / Title". Without a blank the whole text is the word and the rest is empty. Only a
  // blank separates words; a tab inside the text does not.
  const std::string s = Trimmed(text);
  const std::size_t blank = s.find(' ');
  word = Trimmed(s.substr(0, blank));
  rest = blank == std::string::npos ? std::string() : Trimmed(s.substr(blank + 1));
}

bool IsPortNumber(const std::string& text) {
  // Both tests protect std::stoi, which throws on text without digits and on values too large for
  // an int. Five digits always fit: "99999" is converted and then refused by the range check.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int port = std::stoi(text);
  return port > 0 && port <= 65535;
}

}  // namespace

// The order matters: the client's callbacks write to StatusBar1, and ConfigureCddb reads the combo
// boxes and edit fields, so the components must exist before both.
TFreeDBInterfaceForm::TFreeDBInterfaceForm(PlayerContext& context) : context_(context), cd_(context.cdService) {
  setObjectName(QStringLiteral("FreeDBInterfaceForm"));
  setWindowTitle(QStringLiteral("Retrieve CD Information"));
  setModal(true);
  UseDialogFont(*this);
  setFixedSize(kClientWidth, kClientHeight);
  BuildComponents();
  CreateCddbClient();
  ConfigureCddb();
}

TFreeDBInterfaceForm::~TFreeDBInterfaceForm() {
  // The callback captures this dialog and the service lives longer, so it must not stay behind to
  // run exec on a destroyed object.
  if (cd_ != nullptr) cd_->ShowLookupDialog = nullptr;
}

void TFreeDBInterfaceForm::BuildComponents() {
  // The status bar takes the lowest 19 pixels of the fixed client area and GroupBox1 the rest, so
  // the two heights have to change together.
  StatusBar1 = Place<QStatusBar>(this, "StatusBar1", 0, kClientHeight - 19, kClientWidth, 19);
  StatusBar1->setSizeGripEnabled(false);
  GroupBox1 = PlaceGroup(this, "GroupBox1", 0, 0, kClientWidth, kClientHeight - 19, "Retrieve CD information");
  Image1 = PlaceLogo(GroupBox1, "Image1", 14, 26);
  Button1 = PlaceButton(GroupBox1, "Button1", 48, 360, "Search freedb");
  Button2 = PlaceButton(GroupBox1, "Button2", 166, 360, "Cancel");

  GroupBox2 = PlaceGroup(GroupBox1, "GroupBox2", 112, 16, 177, 49, "Why freedb?");
  Memo1 = Place<QPlainTextEdit>(GroupBox2, "Memo1", 2, 14, 173, 33);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setBackgroundRole(QPalette::Window);
  Memo1->viewport()->setAutoFillBackground(false);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->document()->setDocumentMargin(1);
  // The two lines were laid out for a narrower face than ours.
  QFont small = Memo1->font();
  small.setPixelSize(9);
  Memo1->setFont(small);
  Memo1->setPlainText(QStringLiteral("  Because a Freeware Audio Player \n      needs a free CD database !!!"));

  // Its inner boxes leave a gap: GroupBox6 ends at 72 + 16 + 49 = 137 and GroupBox4 begins at 72 +
  // 176 = 248, measured in GroupBox1. GroupBox7 fills it from 140 to 245. It is a sibling and not
  // a child, so it has to be created after this box to be stacked above it.
  GroupBox3 = PlaceGroup(GroupBox1, "GroupBox3", 8, 72, 297, 281, "freedb options");
  GroupBox6 = PlaceGroup(GroupBox3, "GroupBox6", 8, 16, 281, 49, "General");
  Label4 = PlaceLabel(GroupBox6, "Label4", 8, 18, "Email:");
  Edit4 = Place<QLineEdit>(GroupBox6, "Edit4", 48, 16, 129, 21);
  GroupBox4 = PlaceGroup(GroupBox3, "GroupBox4", 8, 176, 281, 49, "http");
  Label3 = PlaceLabel(GroupBox4, "Label3", 8, 18, "Path:");
  Edit3 = Place<QLineEdit>(GroupBox4, "Edit3", 48, 16, 145, 21);
  Edit3->setText(QString::fromLatin1(kDefaultServerAdditionalAddr));
  Label5 = PlaceLabel(GroupBox4, "Label5", 208, 18, "Port:");
  Edit5 = Place<QLineEdit>(GroupBox4, "Edit5", 240, 16, 33, 21);
  Edit5->setText(QString::fromLatin1(kDefaultHttpPort));
  GroupBox5 = PlaceGroup(GroupBox3, "GroupBox5", 8, 226, 281, 49, "cddbp");
  Label2 = PlaceLabel(GroupBox5, "Label2", 8, 20, "Port:");
  Edit2 = Place<QLineEdit>(GroupBox5, "Edit2", 48, 18, 33, 21);
  Edit2->setText(QString::fromLatin1(kDefaultCddbpPort));
  Edit2->setEnabled(false);

  // Over the options group, between its "General" and "http" boxes.
  GroupBox7 = PlaceGroup(GroupBox1, "GroupBox7", 16, 140, 281, 105, "Server Configuration");
  Label1 = PlaceLabel(GroupBox7, "Label1", 8, 22, "Address:");
  ComboBox2 = Place<QComboBox>(GroupBox7, "ComboBox2", 56, 20, 113, 21);
  ComboBox2->setEditable(true);
  ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  ComboBox2->setEditText(QString::fromLatin1(kDefaultServerAddr));
  Label6 = PlaceLabel(GroupBox7, "Label6", 176, 22, "Type:");
  ComboBox1 = Place<QComboBox>(GroupBox7, "ComboBox1", 208, 20, 65, 21);
  ComboBox1->addItems({QStringLiteral("cddbp"), QStringLiteral("http")});
  // Adding items to an empty combo box selects the first one. Index -1 undoes that, so that
  // ConfigureCddb sees that no type was chosen and sets http.
  ComboBox1->setCurrentIndex(-1);
  Label7 = PlaceLabel(GroupBox7, "Label7", 8, 50, "Localtion:");
  Edit1 = Place<QLineEdit>(GroupBox7, "Edit1", 56, 48, 137, 21);
  Edit1->setReadOnly(true);
  Edit1->setText(QStringLiteral("Random freedb Server"));
  Button3 = PlaceButton(GroupBox7, "Button3", 198, 48, "Get Sites List");
  Label8 = PlaceLabel(GroupBox7, "Label8", 8, 80, "Note : cddbp servers not yet supported...");

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  // The activated signal comes only from a choice by the user. Handlers may therefore set the
  // index or refill a list in code without being called again.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connect(ComboBox2, &QComboBox::editTextChanged, this, [this] { ComboBox2Change(); });
  connect(ComboBox2, &QComboBox::activated, this, [this](int index) { ComboBox2Select(index); });
}

void TFreeDBInterfaceForm::CreateCddbClient() {
  if (cd_ == nullptr) return;
  // A client the service already has is kept and only gets its callbacks replaced; otherwise one
  // is created here.
  TCddb& freedb = cd_->Client() ? *cd_->Client() : cd_->CreateClient();
  freedb.OnStatusMessage = [this](const std::string& text) { freedbStatusMessage(text); };
  freedb.OnDataExchange = [this](const std::string& text) { freedbDataExchange(text); };
  freedb.OnMatch = [this](const TMatchArray& matches, std::int32_t& rightOne) { freedbMatch(matches, rightOne); };
  cd_->ShowLookupDialog = [this] {
    // The flag still holds the value from the last showing. Left set, it would silence the error
    // messages of the next search.
    closing_ = false;
    exec();
  };
}

// May be called again later: it drops the results of an earlier search, sets the program's
// identity and paths, and finishes with the fields. The combo box keeps a valid index, 0 or 1, and
// gets 1 for anything else.
void TFreeDBInterfaceForm::ConfigureCddb() {
  if (cd_ == nullptr || cd_->Client() == nullptr) return;
  TCddb& freedb = *cd_->Client();
  cd_->WaitingForMatches = false;
  cd_->CDInfoAvailable = false;
  freedb.LocalCDDBPath = WithTrailingSlash(context_.paths.exeDir) + kLocalCDDBFolder + kLocalCDDBLibrary;
  freedb.ClientName = ProgramShortName;
  freedb.ClientVersion = ProgramVersion;
  freedb.SetNoteToUser(std::string("Submitted using ") + ProgramName + " v" + ProgramVersion);
  freedb.SubmissionType = TSubmissionType::SUBMIT;
  if (ComboBox1->currentIndex() != 0 && ComboBox1->currentIndex() != 1) ComboBox1->setCurrentIndex(1);
  if (freedb.State == CddbState::Connected) freedb.Quit();
  ApplyFields();
}

void TFreeDBInterfaceForm::ApplyFields() {
  if (cd_ == nullptr || cd_->Client() == nullptr) return;
  TCddb& freedb = *cd_->Client();
  // Set whatever ComboBox1 shows, because every request this dialog makes is one of the client's
  // Http calls.
  freedb.ServerType = TServerType::HTTP;
  freedb.EmailUser = Utf8(Edit4->text());
  const std::string host = Trimmed(Utf8(ComboBox2->currentText()));
  const std::string port = Trimmed(Utf8(Edit5->text()));
  // The HTTP port travels with the host; 80 is the client's own.
  const bool portOfItsOwn = IsPortNumber(port) && port != "80" && host.find(':') == std::string::npos;
  // Host "server" with port "8080" becomes "server:8080". The host goes alone when the port is
  // "80" or not a valid number, or when the address already contains a colon, so a port typed into
  // the address wins over the port field.
  freedb.ServerAddr = portOfItsOwn ? host + ":" + port : host;
  freedb.ServerPort = port;
  freedb.ServerAdditionalAddr = Trimmed(Utf8(Edit3->text()));
}

// Takes the request as a member pointer, so all requests share the same preparation. The service
// and its client must exist; callers check that first, since nothing is tested here.
std::int32_t TFreeDBInterfaceForm::Request(std::int32_t (TCddb::*call)()) {
  ApplyFields();
  // The window can still be closed while the call waits, so events are handled during it. The
  // disabled buttons keep a click from starting a second request inside the first.
  for (QPushButton* button : {Button1, Button2, Button3}) button->setEnabled(false);
  const std::int32_t result = (cd_->Client()->*call)();
  for (QPushButton* button : {Button1, Button2, Button3}) button->setEnabled(true);
  return result;
}

void TFreeDBInterfaceForm::Close(int result) {
  // When the user closes the dialog during a request, it is already hidden by the time the request
  // returns. Calling done again would then finish it a second time, so only a visible dialog is
  // closed.
  if (isVisible()) done(result);
}

void TFreeDBInterfaceForm::Message(const std::string& text) {
  context_.notifier.ShowMessage(text, QGuiApplication::applicationDisplayName().toStdString(), MessageIcon::None,
                                MessageButtons::Ok);
}

void TFreeDBInterfaceForm::closeEvent(QCloseEvent* event) {
  // Set before the abort, so that the code waiting on the request finds the flag when its call
  // returns with a failure and shows no message. QDialog's own handler then calls reject for a
  // visible dialog.
  closing_ = true;
  if (cd_ != nullptr && cd_->Client() != nullptr && cd_->Client()->IsBusy()) cd_->Client()->AbortRequest();
  QDialog::closeEvent(event);
}

// The Escape key arrives here without a close event, so the flag and the abort are needed in this
// path too. The Cancel button does not pass here: it ends in done by way of Close.
void TFreeDBInterfaceForm::reject() {
  closing_ = true;
  if (cd_ != nullptr && cd_->Client() != nullptr && cd_->Client()->IsBusy()) cd_->Client()->AbortRequest();
  QDialog::reject();
}

void TFreeDBInterfaceForm::SelectCDDrive(const std::string& Path) {
  if (cd_ != nullptr) cd_->SelectCDDrive(Path);
}

void TFreeDBInterfaceForm::Button1Click() { SearchFreedb(); }

void TFreeDBInterfaceForm::SearchFreedb() {
  if (cd_ == nullptr || cd_->Client() == nullptr) return;
  // Without a table of contents there is nothing to build a query from, so the dialog stays open
  // and the user can insert a disc and try again.
  if (!cd_->CDTOCRead) {
    StatusBar1->showMessage(QStringLiteral("No CD in CD/DVD drive!"));
    return;
  }
  // Must be set before the request, because freedbMatch tests it while the query is still running.
  cd_->WaitingForMatches = true;
  // Only a transfer failure ends the search here. The outcome of a completed query is handled in
  // WMRead.
  if (Request(&TCddb::HttpQuery) == kCddbFailed) {
    if (!closing_) Message("Error: Querying CD Info at freedb Servers Failed");
    Close(QDialog::Rejected);
  }
}

void TFreeDBInterfaceForm::freedbMatch(const TMatchArray& matches, std::int32_t& rightOne) {
  cd_->FreedbMatches = matches;
  FillMatchList();
  rightOne = 0;  // the client applies the first match; the user's choice comes later
  // The flag is up only for a query started by SearchFreedb; matches of another query just fill
  // the lists. WMRead itself starts a read, so it is queued and not called from inside the running
  // query. Lowering the flag allows one WMRead for each search.
  if (cd_->WaitingForMatches && cd_->Client()->ServerType == TServerType::HTTP) {
    // Handled once the query has returned, from the dialog's own loop.
    QMetaObject::invokeMethod(this, &TFreeDBInterfaceForm::WMRead, Qt::QueuedConnection);
    cd_->WaitingForMatches = false;
  }
}

void TFreeDBInterfaceForm::FillMatchList() {
  matchList_.clear();
  // Copying stops at the first empty slot, so positions in matchList_ equal those in FreedbMatches
  // and an index chosen from the list fits both.
  for (const std::string& match : cd_->FreedbMatches) {
    if (match.empty()) break;
    matchList_.push_back(match);
  }
}

void TFreeDBInterfaceForm::WMRead() {
  // Closed before the message came: the search is over.
  if (!isVisible() || cd_ == nullptr || cd_->Client() == nullptr) return;
  TCddb& freedb = *cd_->Client();
  switch (freedb.State) {
    case CddbState::ExactMatch:
    case CddbState::MatchesReceived: {
      StatusBar1->showMessage(QStringLiteral("Match(es) found at freedb Servers"));
      TfreedbMatchesDialogForm* matches = context_.freedbMatchesDialogForm;
      // Clears the choice of an earlier search; otherwise a dialog accepted without a selection
      // would read that old match.
      cd_->SelectedMatchIndex = -1;
      // The checks run from left to right, so the dialog pointer is tested before exec and the
      // sign of the index before its cast to an unsigned type. Leaving without a valid choice
      // keeps this dialog open for another search.
      if (matches == nullptr || matches->exec() != QDialog::Accepted || cd_->SelectedMatchIndex < 0 ||
          static_cast<std::size_t>(cd_->SelectedMatchIndex) >= matchList_.size())
        return;
      // The chosen category and id have to be in CDInfo before the read starts.
      ApplyMatchLine(matchList_[static_cast<std::size_t>(cd_->SelectedMatchIndex)]);
      // A read that was carried out but brought no whole entry has nothing to store.
      if (Request(&TCddb::HttpRead) != kCddbOk || freedb.State != CddbState::EntryRead) {
        if (!closing_) Message("Error While retrieving Matches");
        Close(QDialog::Rejected);
        return;
      }
      cd_->CDInfoAvailable = true;
      // Remembers what the server holds for this disc. SubmitCDInfo compares against both values
      // when the user later sends a corrected entry.
      cd_->ServerEntryDiscID = freedb.CDInfo.DiscID;
      cd_->ServerEntryRevision = freedb.CDInfo.Revision;
      SaveCDInfoLocally();
      Close(QDialog::Accepted);
      return;
    }
    case CddbState::QueryFailed: {
      const MessageAnswer answer = context_.notifier.ShowMessage(
          "No Match(es) found at freedb Servers, Sumbit New?", QGuiApplication::applicationDisplayName().toStdString(),
          MessageIcon::Question, MessageButtons::YesNo);
      // The submission dialog runs modally on top of this one. Whatever happens there, the lookup
      // itself ends as rejected, since no entry was found.
      if (answer == MessageAnswer::Yes && context_.freedbSubmitToServerForm != nullptr)
        context_.freedbSubmitToServerForm->exec();
      Close(QDialog::Rejected);
      return;
    }
    // Any other state means the query brought no usable answer. The dialog stays open, so the
    // search can be repeated.
    default:
      Message("Error While retrieving Matches");
      return;
  }
}

// "rock 05012a02 Artist / Title" sets Category to "rock" and DiscID to "05012a02"; the title is
// split off only to keep it out of the id and is then dropped. The client must exist, as it is not
// checked here.
void TFreeDBInterfaceForm::ApplyMatchLine(const std::string& Line) {
  TCDInfo& disc = cd_->Client()->CDInfo;
  std::string rest;
  SplitWord(Line, disc.Category, rest);
  std::string title;
  SplitWord(rest, disc.DiscID, title);
}

std::int32_t TFreeDBInterfaceForm::SaveCDInfoLocally() {
  if (cd_ == nullptr || cd_->Client() == nullptr) return kCddbFailed;
  return cd_->Client()->SaveToLocalDB();
}

// The revision is settled before the entry is built. If the server's entry has revision 3, a disc
// at 3 goes out as 4, while one already at 5 keeps 5. A negative ServerEntryRevision or a
// different disc id leaves the revision alone. An entry that cannot be built stops the submission
// before anything is sent.
void TFreeDBInterfaceForm::SubmitCDInfo() {
  if (cd_ == nullptr || cd_->Client() == nullptr) return;
  TCddb& freedb = *cd_->Client();
  // A corrected entry of a disc read from a server must go out with a higher revision.
  if (cd_->ServerEntryRevision >= 0 && EqualNoCase(cd_->ServerEntryDiscID, freedb.CDInfo.DiscID) &&
      freedb.CDInfo.Revision <= cd_->ServerEntryRevision)
    freedb.CDInfo.Revision = cd_->ServerEntryRevision + 1;
  if (freedb.BuildEntry() != kCddbOk) {
    Message("Submittion Failed");
    return;
  }
  const std::int32_t result = Request(&TCddb::HttpSubmit);
  if (result == kCddbSubmitRefused) {
    // The server's own words are in the status bar.
    Message("Submittion Failed");
    return;
  }
  if (result != kCddbOk) {
    Message("Submittion Failed due to an Internal Error");
    return;
  }
  // Only an accepted submission gets this far, so the local copy is stored with the revision that
  // was sent.
  Message("CD Information Successfully Submitted to freedb Servers");
  SaveCDInfoLocally();
  if (context_.freedbSubmitToServerForm != nullptr) context_.freedbSubmitToServerForm->done(QDialog::Accepted);
}

void TFreeDBInterfaceForm::Button2Click() { Close(QDialog::Rejected); }

void TFreeDBInterfaceForm::Button3Click() {
  RequestSites();
  FillServerList();
  // The address typed stays: only the list changes.
  const QString address = ComboBox2->currentText();
  // Clearing an editable combo box empties its text, and the first item added becomes the new
  // text. The saved address is therefore put back last.
  ComboBox2->clear();
  for (const std::string& host : serverList_) ComboBox2->addItem(Text(host));
  ComboBox2->setEditText(address);
}

void TFreeDBInterfaceForm::RequestSites() {
  if (cd_ == nullptr || cd_->Client() == nullptr) return;
  Request(&TCddb::HttpGetSites);
}

void TFreeDBInterfaceForm::FillServerList() {
  serverList_.clear();
  if (cd_ == nullptr || cd_->Client() == nullptr) return;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(kMaxServers); ++i) {
    TServer server;
    cd_->Client()->GetServer(i, server);
    if (server.Addr.empty()) break;
    // Skipped sites still count in i. With cddbp, http, cddbp, http the list gets two hosts, and
    // serverIndex_ starts with 1 and 3.
    if (server.ServerType != TServerType::HTTP) continue;
    // Written before the host is added, while size() is still the position the host will take.
    serverIndex_[serverList_.size()] = i;
    serverList_.push_back(server.Addr);
  }
}

// Puts the choice back to http whatever the user picked.
void TFreeDBInterfaceForm::ComboBox1Change() { ComboBox1->setCurrentIndex(1); }

// Typing an address needs no action, because ApplyFields reads the text before each request.
void TFreeDBInterfaceForm::ComboBox2Change() {}

void TFreeDBInterfaceForm::ComboBox2Select(int index) {
  // The bound is the list's size and not the array's: slots of serverIndex_ beyond the list may
  // hold indexes of an earlier one.
  if (cd_ == nullptr || cd_->Client() == nullptr || index < 0 || static_cast<std::size_t>(index) >= serverList_.size())
    return;
  TServer server;
  cd_->Client()->GetServer(serverIndex_[static_cast<std::size_t>(index)], server);
  ComboBox1->setCurrentIndex(server.ServerType == TServerType::HTTP ? 1 : 0);
  if (server.ServerType == TServerType::CDDBP) {
    Edit2->setEnabled(true);
    Edit2->setText(QString::number(server.Port));
    Edit3->setEnabled(false);
    Edit5->setEnabled(false);
  } else {
    Edit3->setEnabled(true);
    Edit5->setEnabled(true);
    // A site without a path leaves the field as it is. The new path and port reach the client with
    // the next request, through ApplyFields.
    if (!server.AdditionalAddr.empty()) Edit3->setText(Text(server.AdditionalAddr));
    Edit5->setText(QString::number(server.Port));
    Edit2->setEnabled(false);
  }
  Edit1->setText(Text(server.Location.Description));
}

void TFreeDBInterfaceForm::freedbStatusMessage(const std::string& text) { StatusBar1->showMessage(Text(text)); }

void TFreeDBInterfaceForm::freedbDataExchange(const std::string& text) {
  // A request URL comes with its CR LF.
  std::string line = text;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  StatusBar1->showMessage(Text(line));
}

}  // namespace vantrel
