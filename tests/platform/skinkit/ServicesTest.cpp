/*
 * Covers both sets of services: the fakes that other tests use to script answers and read back
 * calls, and the desktop ones that talk to the user. The fake tests call through the service
 * interfaces and then inspect the fake objects behind them. The desktop tests expect boxes and
 * dialogs to return at once with a default or a cancel, and links to be filtered before they reach
 * the desktop. The link rules are tested mainly through IsOpenableLink, which gives a verdict
 * without opening anything.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QUrl>

#include "TestFiles.h"
#include "platform/skinkit/FakeServices.h"
#include "platform/skinkit/Services.h"

namespace vantrel {
namespace {

TEST(FakeServices, NotifierRecordsEveryBoxAndAnswersFromQueueThenDefault) {
  FakeServiceSet fakes = MakeFakeServices();
  // One queued answer for two boxes: the first takes No, the second finds the queue empty and gets
  // the default.
  fakes.notifier->answers = {MessageAnswer::No};
  fakes.notifier->defaultAnswer = MessageAnswer::Cancel;
  Notifier& notifier = *fakes.services.notifier;

  EXPECT_EQ(notifier.ShowMessage("Overwrite?", "Save", MessageIcon::Question, MessageButtons::YesNo),
            MessageAnswer::No);
  // The buttons argument is left out and must be recorded as Ok. The answer is still Cancel, so
  // the fake does not match its answers against the buttons offered.
  EXPECT_EQ(notifier.ShowMessage("Gone", "Error", MessageIcon::Error), MessageAnswer::Cancel);

  ASSERT_EQ(fakes.notifier->messages.size(), 2u);
  EXPECT_EQ(fakes.notifier->messages[0].text, "Overwrite?");
  EXPECT_EQ(fakes.notifier->messages[0].caption, "Save");
  EXPECT_EQ(fakes.notifier->messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(fakes.notifier->messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(fakes.notifier->messages[1].icon, MessageIcon::Error);
  EXPECT_EQ(fakes.notifier->messages[1].buttons, MessageButtons::Ok);
}

TEST(FakeServices, FileDialogsAnswerPresetPathsAndRecordCalls) {
  FakeServiceSet fakes = MakeFakeServices();
  // Each open call uses up one inner list. The second call asks for a single file, so it gets
  // "/c.mp3" and the rest of its list is dropped.
  fakes.fileDialogs->openAnswers = {{"/a.mp3", "/b.mp3"}, {"/c.mp3", "/d.mp3"}};
  fakes.fileDialogs->saveAnswers = {"/x.pls"};
  fakes.fileDialogs->folderAnswers = {"/music"};
  FileDialogs& dialogs = *fakes.services.fileDialogs;
  const std::vector<FileFilter> filters = {{"Playlist Files (*.pls)", {"*.pls"}}};

  EXPECT_EQ(dialogs.OpenFiles("Add", "/songs", filters, true), (std::vector<std::string>{"/a.mp3", "/b.mp3"}));
  EXPECT_EQ(dialogs.OpenFiles("Open", "/songs", filters, false), (std::vector<std::string>{"/c.mp3"}));
  EXPECT_TRUE(dialogs.OpenFiles("Open", "/songs", filters, true).empty());  // queue empty: cancelled
  EXPECT_EQ(dialogs.SaveFile("Save", "/p", filters, "pls"), "/x.pls");
  EXPECT_EQ(dialogs.SaveFile("Save", "/p", filters, "pls"), "");
  EXPECT_EQ(dialogs.BrowseFolder("Folder", "/"), "/music");

  // Cancelled calls are recorded too, so index 3 is the first save and index 5 the folder dialog.
  ASSERT_EQ(fakes.fileDialogs->calls.size(), 6u);
  EXPECT_EQ(fakes.fileDialogs->calls[0].kind, RecordedDialog::Kind::Open);
  EXPECT_TRUE(fakes.fileDialogs->calls[0].multiple);
  EXPECT_EQ(fakes.fileDialogs->calls[0].folder, "/songs");
  EXPECT_EQ(fakes.fileDialogs->calls[0].filters[0].patterns, std::vector<std::string>{"*.pls"});
  EXPECT_EQ(fakes.fileDialogs->calls[3].kind, RecordedDialog::Kind::Save);
  EXPECT_EQ(fakes.fileDialogs->calls[3].defaultSuffix, "pls");
  EXPECT_EQ(fakes.fileDialogs->calls[5].kind, RecordedDialog::Kind::Folder);
  EXPECT_EQ(fakes.fileDialogs->calls[5].title, "Folder");
}

TEST(FakeServices, LinkOpenerAndClock) {
  FakeServiceSet fakes = MakeFakeServices();
  // The link must be recorded even when the opener reports failure.
  fakes.linkOpener->result = false;
  EXPECT_FALSE(fakes.services.linkOpener->OpenLink("http://example.org/"));
  EXPECT_EQ(fakes.linkOpener->opened, std::vector<std::string>{"http://example.org/"});

  // A clock cut to 32 bits would lose this value entirely and read 25 after the advance.
  fakes.clock->Set(std::int64_t{1} << 40);  // past 32 bits
  fakes.clock->Advance(25);
  EXPECT_EQ(fakes.services.clock->NowMs(), (std::int64_t{1} << 40) + 25);
}

// The real services must never block a headless run: the box is written to
// standard error and answered with its default button; dialogs cancel.
TEST(DesktopServices, OffscreenNotifierWritesToStderrAndAnswersDefault) {
  Services services = MakeDesktopServices();
  struct Case {
    MessageButtons buttons;
    MessageAnswer answer;
  };
  // The expected default is the agreeing button of each set: Ok where there is one, otherwise Yes.
  for (const Case& c : {Case{MessageButtons::Ok, MessageAnswer::Ok}, Case{MessageButtons::OkCancel, MessageAnswer::Ok},
                        Case{MessageButtons::YesNo, MessageAnswer::Yes},
                        Case{MessageButtons::YesNoCancel, MessageAnswer::Yes}}) {
    // The capture is opened and closed in each round, because GoogleTest allows one stderr capture
    // at a time and the text must belong to this box alone.
    testing::internal::CaptureStderr();
    const MessageAnswer answer =
        services.notifier->ShowMessage("Unknown File Type", "Audio API Message", MessageIcon::Error, c.buttons);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(written, "Audio API Message: Unknown File Type\n");
  }
}

TEST(DesktopServices, OffscreenDialogsCancelInsteadOfBlocking) {
  Services services = MakeDesktopServices();
  // Keeps what the dialogs may write out of the test output; the text is dropped, not compared.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(services.fileDialogs->OpenFiles("Add Files", "/", {}, true).empty());
  EXPECT_EQ(services.fileDialogs->SaveFile("Save Playlist", "/", {}, "pls"), "");
  EXPECT_EQ(services.fileDialogs->BrowseFolder("Add Folder", "/"), "");
  testing::internal::GetCapturedStderr();
}

TEST(DesktopServices, LinkOpenerRefusesLinksThatCouldStartPrograms) {
  Services services = MakeDesktopServices();
  // These go to the real opener, so the list must hold refused links only: an accepted one would
  // start a program on the machine that runs the tests.
  for (const char* url : {"file:///bin/sh", "/usr/bin/xterm", "javascript:alert(1)", "", "http://exa mple.org/"}) {
    EXPECT_FALSE(services.linkOpener->OpenLink(url)) << url;
  }
}

class OpenableLinks : public testing_files::TempFiles {
 protected:
  // Builds the encoded file URL for a path, for example with a blank as %20, so that the check has
  // to decode it to find the file.
  std::string Link(const std::string& path) const {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString();
  }
};

TEST_F(OpenableLinks, OnlyWebMailAndTextDocumentsReachTheDesktop) {
  const std::string readme = Write("README.md", "# Vantrel\n\nHow to run it.\n");
  const std::string notes = Write("What's New.txt", "What's new\n");
  const std::string script = Write("run.md", "# looks like text\n");
  // Name and content are those of a text document, so the execute bits are the one reason left to
  // refuse it.
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  const std::string launcher = Write("player.desktop", "[Desktop Entry]\nType=Application\nExec=/bin/sh\n");
  const std::string shell = Write("setup.sh", "#!/bin/sh\necho hi\n");
  // A folder with a document's name: the ending alone must not be enough.
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(Folder() + "/docs.md")));

  struct Case {
    std::string url;
    bool openable;
  };
  // The link with "otherhost" carries the path of the readme that is accepted above, so the host
  // is what makes the difference. "missing.md" has an accepted ending but no file behind it.
  const Case cases[] = {
      {"https://example.org/", true},
      {"http://example.org/a?b=c", true},
      {"mailto:someone@example.org", true},
      {Link(readme), true},
      {Link(notes), true},  // percent-encoded blanks and quote
      {Link(script), false},    // executable
      {Link(launcher), false},  // a launcher is text that runs a program
      {Link(shell), false},
      {Link(Folder() + "/docs.md"), false},
      {Link(Folder() + "/missing.md"), false},
      {"file://otherhost" + readme, false},
      {"file:///bin/sh", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableLink(c.url), c.openable) << c.url;
}

TEST(DesktopServices, ClockIsMonotonic) {
  Services services = MakeDesktopServices();
  const std::int64_t first = services.clock->NowMs();
  // Equal values are allowed, since both calls can fall within the same millisecond.
  EXPECT_GE(services.clock->NowMs(), first);
  const std::int64_t sinceMidnight = services.clock->MsSinceMidnight();
  EXPECT_GE(sinceMidnight, 0);
  // The upper bound is 86,400,000 ms, one full day, and is itself excluded.
  EXPECT_LT(sinceMidnight, std::int64_t{24} * 60 * 60 * 1000);
}

}  // namespace
}  // namespace vantrel
