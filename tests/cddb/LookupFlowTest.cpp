// The CD lookup as the player runs it, offscreen: the program in a copy of
// the app folder with fake desktop services, a .cue/.bin image as the disc,
// the real local database library and the fake CDDB server. "Add Dir" on
// the image goes through the playlist's CD pass to the lookup; the modal
// dialogs that open are driven by a script of steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AppFolder.h"
#include "BassFixtures.h"
#include "FakeCddbServer.h"
#include "app/Deck.h"
#include "app/Program.h"
#include "cddb/CDService.h"
#include "cddb/FreeDBInterface.h"
#include "cddb/freedbMatchesDialog.h"
#include "cddb/freedbSubmitToServer.h"
#include "common/PlaylistEntry.h"
#include "platform/skinkit/FakeServices.h"
#include "playlist/PlayListEditor.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using cddb_test::CrLf;
using cddb_test::FakeCddbServer;
using cddb_test::FakeReply;
using Lines = std::vector<std::string>;
using testing_app::CopyAppFolder;

// Acts on the modal dialogs as they open, one step at a time: a step runs
// when its dialog is the active modal window and it is ready (by default:
// a modal window opened or came back since the last step). Clicks are
// queued, so a request the click starts waits in its own loop, not in the
// script's. After the deadline every open dialog is closed, so a test that
// goes wrong fails instead of hanging.
class ModalScript {
 public:
  struct Step {
    const char* dialog;
    std::function<void(QWidget&)> act;
    std::function<bool(QWidget&)> ready;
  };

  explicit ModalScript(std::vector<Step> steps, int deadlineMs = 20000) : steps_(std::move(steps)) {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this, deadlineMs] { Tick(deadlineMs); });
    timer_.start(10);
  }
  bool Finished() const { return next_ == steps_.size(); }
  bool TimedOut() const { return timedOut_; }

 private:
  void Tick(int deadlineMs) {
    QWidget* modal = QApplication::activeModalWidget();
    if (clock_.elapsed() > deadlineMs) {
      timedOut_ = true;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible()) dialog->reject();
      return;
    }
    if (modal != seen_) {
      seen_ = modal;
      fresh_ = true;
    }
    if (modal == nullptr || Finished()) return;
    const Step& step = steps_[next_];
    if (modal->objectName() != QLatin1String(step.dialog)) return;
    if (step.ready ? !step.ready(*modal) : !fresh_) return;
    fresh_ = false;
    ++next_;
    step.act(*modal);
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
  QElapsedTimer clock_;
  QWidget* seen_ = nullptr;
  bool fresh_ = false;
  bool timedOut_ = false;
};

template <class W>
W& Child(QWidget& parent, const char* name) {
  W* w = parent.findChild<W*>(QString::fromLatin1(name));
  if (w == nullptr) throw std::runtime_error(std::string("no ") + name);
  return *w;
}

void Click(QWidget& parent, const char* button) {
  QMetaObject::invokeMethod(&Child<QPushButton>(parent, button), &QPushButton::click, Qt::QueuedConnection);
}

// The fixture image: tracks at 150 and 300 frames, a data track at 450, lead-out at 7 s.
std::string ServerEntry(const std::string& discId, int revision) {
  return CrLf({"210 misc " + discId + " CD database entry follows (until terminating `.')", "# xmcd", "#",
               "# Track frame offsets:", "#       150", "#       300", "#       450", "#",
               "# Disc length: 7 seconds", "#", "# Revision: " + std::to_string(revision),
               "# Submitted via: other 1.0", "#", "DISCID=" + discId, "DTITLE=Server Band / Server Disc",
               "DYEAR=1999", "DGENRE=Rock", "TTITLE0=Server One", "TTITLE1=Server Two", "TTITLE2=Server Data",
               "EXTD=", "EXTT0=", "EXTT1=", "EXTT2=", "PLAYORDER=", "."});
}

class LookupFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    CopyAppFolder(folder_.path(), false);
    database_ = QFile::encodeName(folder_.path()).toStdString() + "/LocalCDDatabase";
    // Entries a run of the built player may have left: every test starts with an empty database.
    for (const auto& item : fs::directory_iterator(database_))
      if (item.is_directory()) fs::remove_all(item.path());
    image_ = bass_test::CdImageFixture();
    FakeServiceSet fakes = MakeFakeServices();
    notifier_ = fakes.notifier;
    dialogs_ = fakes.fileDialogs;
    program_ = std::make_unique<Program>(std::move(fakes.services),
                                         QFile::encodeName(folder_.path() + "/vantrel").toStdString(),
                                         AudioSetup::None);
    program_->Start();
    // Without an audio back end the start-up says so; that is not this test's business.
    notifier_->messages.clear();
    PlayerContext& c = program_->Context();
    c.DeckForm->SavedUseFreedb = true;
    cd_ = c.cdService;
    ASSERT_NE(cd_, nullptr);
    ASSERT_NE(cd_->Client(), nullptr);
    TCddb reader;
    ASSERT_TRUE(reader.ReadTOCByDrivePath(image_));
    discId_ = reader.CDInfo.DiscID;
  }
  void TearDown() override { program_.reset(); }

  PlayerContext& Context() { return program_->Context(); }
  PlaylistModel& Playlist() { return Context().PlayListEditorForm->Playlist; }

  // "Add Dir" on the image, driven by the script; the entries it appended.
  std::vector<std::string> AddImage(std::vector<ModalScript::Step> steps) {
    const std::int32_t before = Playlist().Count();
    dialogs_->folderAnswers.push_back(image_);
    ModalScript script(std::move(steps));
    Context().PlayListEditorForm->RunMenuCommand(PLMenuCommand::AddDir);
    EXPECT_TRUE(script.Finished()) << "a scripted dialog did not open";
    EXPECT_FALSE(script.TimedOut());
    std::vector<std::string> added;
    for (std::int32_t i = before; i < Playlist().Count(); ++i) added.push_back(Playlist().Entry(i));
    return added;
  }

  // The lookup dialog's fields, set to the fake server, then a search.
  ModalScript::Step Search(const FakeCddbServer& server) {
    const std::string port = std::to_string(server.Port());
    return {"FreeDBInterfaceForm", [port](QWidget& lookup) {
              Child<QComboBox>(lookup, "ComboBox2").setEditText(QStringLiteral("127.0.0.1"));
              Child<QLineEdit>(lookup, "Edit5").setText(QString::fromStdString(port));
              Child<QLineEdit>(lookup, "Edit4").setText(QStringLiteral("tester@example.org"));
              Click(lookup, "Button1");
            }};
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const RecordedMessage& m : notifier_->messages) texts.push_back(m.text);
    return texts;
  }

  std::string StoredEntry(const std::string& category) const {
    std::ifstream in(database_ + "/" + category + "/" + discId_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  QTemporaryDir folder_;
  std::string database_;
  std::string image_;
  std::string discId_;
  std::unique_ptr<Program> program_;
  FakeNotifier* notifier_ = nullptr;
  FakeFileDialogs* dialogs_ = nullptr;
  CDService* cd_ = nullptr;
};

Lines Titles(const std::vector<std::string>& entries) {
  Lines titles;
  for (const std::string& entry : entries)
    titles.push_back(GetSongArtistFromPLEntry(entry) + " - " + GetSongTitleFromPLEntry(entry));
  return titles;
}

TEST_F(LookupFlowTest, ADiscKnownLocallyNamesTheEntriesWithoutADialog) {
  TCDInfo& disc = cd_->Client()->CDInfo;
  ASSERT_TRUE(cd_->Client()->ReadTOCByDrivePath(image_));
  disc.Artist = "Local Band";
  disc.Tracks[0] = "Local One";
  disc.Tracks[1] = "Local Two";
  disc.Category = "jazz";
  ASSERT_EQ(cd_->Client()->SaveToLocalDB(), 0);

  const std::vector<std::string> added = AddImage({});
  EXPECT_EQ(Titles(added), (Lines{"Local Band - Local One", "Local Band - Local Two"}));
  EXPECT_EQ(GetSongPathFromPLEntry(added[0]), image_ + "/Track01.cda");
  EXPECT_EQ(dialogs_->calls.back().kind, RecordedDialog::Kind::FolderOrDisc);
  EXPECT_TRUE(Messages().empty());
}

// 211: the user picks the second match; its entry is read, stored locally
// and names the tracks; the next lookup finds it in the local database.
TEST_F(LookupFlowTest, AChosenMatchIsReadStoredAndFoundLocallyNextTime) {
  FakeCddbServer server;
  server.Script("cddb query", {200, CrLf({"211 Found inexact matches, list follows (until terminating `.')",
                                          "rock " + discId_ + " Other Band / Other Disc",
                                          "misc " + discId_ + " Server Band / Server Disc", "."})});
  server.Script("cddb read", {200, ServerEntry(discId_, 3)});

  const std::vector<std::string> added = AddImage({
      Search(server),
      {"freedbMatchesDialogForm",
       [](QWidget& matches) {
         auto& list = Child<QListWidget>(matches, "ListBox1");
         EXPECT_EQ(list.count(), 2);
         EXPECT_EQ(list.currentRow(), 0);
         list.setCurrentRow(1);
         Click(matches, "Button1");
       }},
  });
  EXPECT_EQ(Titles(added), (Lines{"Server Band - Server One", "Server Band - Server Two"}));
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].params.at("cmd"), "cddb read misc " + discId_);
  const std::string stored = StoredEntry("misc");
  EXPECT_NE(stored.find("DTITLE=Server Band / Server Disc\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("# Revision: 4\n"), std::string::npos) << "storing raises the revision";
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());

  const std::vector<std::string> again = AddImage({});
  EXPECT_EQ(Titles(again), (Lines{"Server Band - Server One", "Server Band - Server Two"}));
  EXPECT_EQ(server.Requests().size(), 2u) << "the second lookup asked no server";
}

// 202: "Yes" opens the submission dialog; what is typed there reaches the
// server, and the disc is stored locally. This lookup's tracks keep their
// guessed names; the next one finds the typed ones.
TEST_F(LookupFlowTest, ADiscWithoutMatchIsTypedInAndSubmitted) {
  FakeCddbServer server;
  server.Script("cddb query", {200, CrLf({"202 No match for disc ID " + discId_ + "."})});
  server.Script("submit", {200, CrLf({"200 OK, submission has been sent."})});
  notifier_->answers.push_back(MessageAnswer::Yes);

  const std::vector<std::string> added = AddImage({
      Search(server),
      {"freedbSubmitToServerForm",
       [](QWidget& submit) {
         EXPECT_EQ(Child<QLineEdit>(submit, "Edit10").text(), QStringLiteral("3"));
         Child<QLineEdit>(submit, "Edit1").setText(QStringLiteral("Typed Artist"));
         Child<QLineEdit>(submit, "Edit2").setText(QStringLiteral("Typed Title"));
         auto& list = Child<QListWidget>(submit, "ListBox1");
         const char* titles[] = {"First Song", "Second Song", "Data Part"};
         for (int i = 0; i < 3; ++i) {
           list.setCurrentRow(i);
           Child<QLineEdit>(submit, "Edit8").setText(QString::fromUtf8(titles[i]));
         }
         Child<QComboBox>(submit, "ComboBox1").setCurrentText(QStringLiteral("rock"));
         Child<QLineEdit>(submit, "Edit4").setText(QStringLiteral("2020"));
         Child<QPlainTextEdit>(submit, "Memo1").setPlainText(QStringLiteral("AC/DC tribute\nsee http://example.org/a"));
         Click(submit, "Button1");
       }},
  });
  EXPECT_EQ(Titles(added), (Lines{"Unknown Artist - Track01", "Unknown Artist - Track02"}));
  EXPECT_EQ(Messages(), (Lines{"No Match(es) found at freedb Servers, Sumbit New?",
                               "CD Information Successfully Submitted to freedb Servers"}));
  ASSERT_EQ(server.Requests().size(), 2u);
  const cddb_test::FakeRequest& post = server.Requests()[1];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.path, "/~cddb/submit.cgi");
  EXPECT_EQ(post.Header("Category"), "rock");
  EXPECT_EQ(post.Header("User-Email"), "tester@example.org");
  EXPECT_EQ(post.Header("Submit-Mode"), "submit");
  for (const char* line : {"DTITLE=Typed Artist / Typed Title\r\n", "TTITLE0=First Song\r\n",
                           "TTITLE2=Data Part\r\n", "DYEAR=2020\r\n", "# Revision: 0\r\n",
                           "EXTD=AC/DC tribute\\nsee http://example.org/a\r\n"})
    EXPECT_NE(post.body.find(line), std::string::npos) << line << " in\n" << post.body;
  EXPECT_NE(StoredEntry("rock").find("TTITLE1=Second Song\n"), std::string::npos);

  const std::vector<std::string> again = AddImage({});
  EXPECT_EQ(Titles(again), (Lines{"Typed Artist - First Song", "Typed Artist - Second Song"}));
}

// While a request waits, the buttons that would start another are off;
// closing the dialog ends the request at once and says nothing of it.
TEST_F(LookupFlowTest, ClosingTheDialogEndsAWaitingRequest) {
  FakeCddbServer server;
  FakeReply slow{200, CrLf({"202 No match."})};
  slow.silent = true;
  server.Script("cddb query", slow);
  QElapsedTimer clock;
  clock.start();
  const std::vector<std::string> added = AddImage({
      Search(server),
      {"FreeDBInterfaceForm",
       [](QWidget& lookup) {
         for (const char* button : {"Button1", "Button2", "Button3"})
           EXPECT_FALSE(Child<QPushButton>(lookup, button).isEnabled()) << button;
         lookup.close();
       },
       [&server](QWidget&) { return !server.Requests().empty(); }},
  });
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_EQ(Titles(added), (Lines{"Unknown Artist - Track01", "Unknown Artist - Track02"}));
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
  TFreeDBInterfaceForm& lookup = *Context().FreeDBInterfaceForm;
  EXPECT_TRUE(lookup.Button1->isEnabled());
  EXPECT_FALSE(cd_->Client()->IsBusy());
}

// A matches dialog cancelled leaves the lookup open; a second search shows
// its matches again.
TEST_F(LookupFlowTest, ASecondSearchShowsItsMatchesAgain) {
  FakeCddbServer server;
  server.Script("cddb query", {200, CrLf({"200 misc " + discId_ + " Server Band / Server Disc"})});
  server.Script("cddb read", {200, ServerEntry(discId_, 0)});
  int matchesShown = 0;
  const auto cancel = [&matchesShown](QWidget& matches) {
    ++matchesShown;
    Click(matches, "Button2");
  };
  const auto choose = [&matchesShown](QWidget& matches) {
    ++matchesShown;
    Click(matches, "Button1");
  };
  const std::vector<std::string> added = AddImage({
      Search(server),
      {"freedbMatchesDialogForm", cancel},
      {"FreeDBInterfaceForm", [](QWidget& lookup) { Click(lookup, "Button1"); }},
      {"freedbMatchesDialogForm", choose},
  });
  EXPECT_EQ(matchesShown, 2);
  EXPECT_EQ(Titles(added), (Lines{"Server Band - Server One", "Server Band - Server Two"}));
}

TEST_F(LookupFlowTest, FailedRequestsAreSaid) {
  FakeCddbServer server;
  server.Script("cddb query", {500, "broken"});
  const std::vector<std::string> added = AddImage({Search(server)});
  EXPECT_EQ(Messages(), Lines{"Error: Querying CD Info at freedb Servers Failed"});
  EXPECT_EQ(added.size(), 2u);

  notifier_->messages.clear();
  server.ClearScript();
  server.Script("cddb query", {200, CrLf({"200 misc " + discId_ + " Server Band / Server Disc"})});
  server.Script("cddb read", {200, CrLf({"401 misc " + discId_ + " No such CD entry in database."})});
  AddImage({Search(server), {"freedbMatchesDialogForm", [](QWidget& m) { Click(m, "Button1"); }}});
  EXPECT_EQ(Messages(), Lines{"Error While retrieving Matches"});
  EXPECT_TRUE(StoredEntry("misc").empty()) << "nothing read, nothing stored";
}

// The submission dialog's checks, each failing one with its message in
// order; nothing is sent or stored while one fails.
TEST_F(LookupFlowTest, TheSubmissionDialogChecksItsFieldsInOrder) {
  TCDInfo& disc = cd_->Client()->CDInfo;
  ASSERT_TRUE(cd_->Client()->ReadTOCByDrivePath(image_));
  TfreedbSubmitToServerForm& submit = *Context().freedbSubmitToServerForm;
  const struct {
    const char* what;
    std::function<void()> change;
    Lines messages;
    QString yearAfter;
  } cases[] = {
      {"empty artist and title, one track unnamed",
       [&] {
         submit.Edit1->clear();
         submit.Edit2->clear();
         submit.ListBox1->item(1)->setText(QString());
       },
       {"The Artist field is Empty", "The Title field is Empty", "Track 2 field is Empty"}, "1999"},
      {"a category the box does not offer", [&] { submit.ComboBox1->setCurrentIndex(-1); },
       {"The Category field is Empty"}, "1999"},
      {"a year of letters is emptied", [&] { submit.Edit4->setText(QStringLiteral("abcd")); },
       {"The Year field is Invalid"}, ""},
      {"a three-digit year is kept", [&] { submit.Edit4->setText(QStringLiteral("199")); },
       {"The Year field is Invalid"}, "199"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    disc.Artist = "A";
    disc.Title = "T";
    disc.Year = "1999";
    disc.Category = "Rock";  // not among the items: the box shows none
    for (int i = 0; i < 3; ++i) disc.Tracks[i] = "t" + std::to_string(i);
    submit.LoadFromCDInfo();
    EXPECT_EQ(submit.ComboBox1->currentIndex(), -1);
    submit.ComboBox1->setCurrentText(QStringLiteral("misc"));
    c.change();
    notifier_->messages.clear();
    submit.Button3Click();  // "Save Local"
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(submit.Edit4->text(), c.yearAfter);
    EXPECT_EQ(disc.Artist, "A") << "nothing reaches the disc data";
  }
  EXPECT_TRUE(StoredEntry("misc").empty());
}

TEST_F(LookupFlowTest, TheSubmissionDialogEditsTracksAndTexts) {
  TCDInfo& disc = cd_->Client()->CDInfo;
  ASSERT_TRUE(cd_->Client()->ReadTOCByDrivePath(image_));
  disc.Artist = "A";
  disc.Title = "T";
  disc.Category = "misc";
  disc.ExtendedData = "AC/DC and \"quoted/part\"\nhttp://example.org/x\ttab";
  disc.ExtendedTracks[2] = "line one\r\nline two";
  for (int i = 0; i < 3; ++i) disc.Tracks[i] = "t" + std::to_string(i);
  TfreedbSubmitToServerForm& submit = *Context().freedbSubmitToServerForm;
  submit.LoadFromCDInfo();
  EXPECT_EQ(submit.Memo1->toPlainText(), QStringLiteral("AC/DC and \"quoted/part\"\nhttp://example.org/x\ttab"));
  EXPECT_EQ(submit.Edit8->text(), QStringLiteral("t0"));
  EXPECT_EQ(submit.Edit11->text(), QStringLiteral("0"));
  // Typing in the title field while track 3 is chosen changes line 3 as the user types.
  submit.ListBox1->setCurrentRow(2);
  EXPECT_EQ(submit.Edit11->text(), QStringLiteral("3"));
  EXPECT_EQ(submit.Memo2->toPlainText(), QStringLiteral("line one\nline two"));
  submit.Edit8->setText(QStringLiteral("third, renamed"));
  EXPECT_EQ(submit.ListBox1->item(2)->text(), QStringLiteral("third, renamed"));
  submit.Memo2->setPlainText(QStringLiteral("new notes\n\n"));
  submit.Memo2Exit();

  notifier_->messages.clear();
  submit.ListBox1->setCurrentRow(0);
  submit.Button3Click();
  EXPECT_EQ(Messages(), Lines{"CD Information Successfully Saved to Local Database"});
  EXPECT_EQ(disc.Tracks[2], "third, renamed");
  EXPECT_EQ(disc.ExtendedTracks[2], "new notes");
  // The track memo still shows the chosen track's text: leaving it changes nothing.
  EXPECT_EQ(submit.Memo2->toPlainText(), QString());
  submit.Memo2Exit();
  submit.Button3Click();
  EXPECT_EQ(disc.ExtendedTracks[0], "");
  EXPECT_EQ(disc.ExtendedTracks[2], "new notes");
  EXPECT_EQ(disc.ExtendedData, "AC/DC and \"quoted/part\"\nhttp://example.org/x\ttab");
  EXPECT_EQ(disc.Revision, 1);
  EXPECT_NE(StoredEntry("misc").find("TTITLE2=third, renamed\n"), std::string::npos);

  // A local save the library refuses is said as failed.
  fs::remove_all(database_ + "/misc");
  std::ofstream(database_ + "/misc") << "a file where the category folder goes";
  notifier_->messages.clear();
  submit.Button3Click();
  EXPECT_EQ(Messages(), Lines{"Saving CD Information to Local Database Failed"});
}

// A disc read from a server whose local save failed: File Info's
// submission goes out with a revision above the server's, and a refused
// submission is said as failed.
TEST_F(LookupFlowTest, AResubmittedServerEntryGoesOutWithAHigherRevision) {
  FakeCddbServer server;
  server.Script("cddb query", {200, CrLf({"200 misc " + discId_ + " Server Band / Server Disc"})});
  server.Script("cddb read", {200, ServerEntry(discId_, 3)});
  std::ofstream(database_ + "/misc") << "a file where the category folder goes";
  AddImage({Search(server), {"freedbMatchesDialogForm", [](QWidget& m) { Click(m, "Button1"); }}});
  ASSERT_EQ(cd_->ServerEntryRevision, 3);

  server.Script("submit", {200, CrLf({"501 Invalid header information."})});
  server.Script("submit", {200, CrLf({"200 OK, submission has been sent."})});
  const std::int32_t row = Playlist().Count() - 1;
  Context().PlayListEditorForm->VisualPlayListListBox->setCurrentIndex(Playlist().index(row));
  ModalScript script({
      // Not stored locally, so the lookup asks again: the user closes it.
      {"FreeDBInterfaceForm", [](QWidget& lookup) { Click(lookup, "Button2"); }},
      {"freedbSubmitToServerForm",
       [](QWidget& submit) {
         Child<QLineEdit>(submit, "Edit1").setText(QStringLiteral("Fixed Band"));
         Child<QLineEdit>(submit, "Edit2").setText(QStringLiteral("Fixed Disc"));
         auto& list = Child<QListWidget>(submit, "ListBox1");
         for (int i = 0; i < 3; ++i) {
           list.setCurrentRow(i);
           Child<QLineEdit>(submit, "Edit8").setText(QStringLiteral("Song %1").arg(i + 1));
         }
         Child<QComboBox>(submit, "ComboBox1").setCurrentText(QStringLiteral("rock"));
         Click(submit, "Button1");
       },
       // The closed lookup's own request may still be unwinding on a loaded machine.
       [this](QWidget&) { return !cd_->Client()->IsBusy(); }},
      {"freedbSubmitToServerForm", [](QWidget& submit) { Click(submit, "Button1"); },
       [this, &server](QWidget&) { return server.Requests().size() == 3 && !cd_->Client()->IsBusy(); }},
  });
  notifier_->messages.clear();
  Context().PlayListEditorForm->FileInformation1Click();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Messages(), (Lines{"Submittion Failed", "CD Information Successfully Submitted to freedb Servers"}));
  ASSERT_EQ(server.Requests().size(), 4u);
  EXPECT_NE(server.Requests()[3].body.find("# Revision: 4\r\n"), std::string::npos) << server.Requests()[3].body;
  EXPECT_NE(server.Requests()[3].body.find("DTITLE=Fixed Band / Fixed Disc\r\n"), std::string::npos);
}

TEST_F(LookupFlowTest, FileInfoOnACDRowWithoutADisc) {
  std::string entry;
  ASSERT_TRUE(MakePLEntry("/nonexistent/sr9/Track01.cda", entry));
  Playlist().Append({entry});
  Context().PlayListEditorForm->VisualPlayListListBox->setCurrentIndex(Playlist().index(0));
  ModalScript script({});
  Context().PlayListEditorForm->FileInformation1Click();
  EXPECT_EQ(Messages(), Lines{"Please Select a CD Track"});
}

}  // namespace
}  // namespace vantrel
