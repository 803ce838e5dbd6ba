// The program's start-up and shut-down in this process: fake services, an
// executable path in a temporary copy of the app folder, Start() and
// Shutdown() without a message loop, and the order read back from the
// lifecycle log.
#include "app/Program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AppFolder.h"
#include "app/Deck.h"
#include "app/PreferencesDialog.h"
#include "cddb/FreeDBInterface.h"
#include "cddb/freedbMatchesDialog.h"
#include "cddb/freedbSubmitToServer.h"
#include "equalizer/EqualizerPresets.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/FakeServices.h"
#include "platform/skinkit/PaintBox.h"
#include "playlist/PlayListEditor.h"
#include "skins/FrontEndSkin.h"
#include "skins/WinAmpSkin.h"
#include "tags/TAGDialog.h"
#include "visplugins/SoniqueVisPluginHost.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {
namespace {

using namespace testing_app;

// One line of the lifecycle log with what the program looked like when it was written.
struct LogLine {
  std::string text;
  std::string title;   // the application title at that moment
  bool timersActive;   // any of the three timers running
};

// Collects the lifecycle log of this process while it lives.
class LifecycleRecorder {
 public:
  // The callback runs inside the message handler for each lifecycle line, so it must be callable
  // whenever the program logs, including before any window exists.
  explicit LifecycleRecorder(std::function<bool()> timersActive) : timersActive_(std::move(timersActive)) {
    // Set before the handler is installed, so that the first message to arrive already finds a
    // recorder.
    current_ = this;
    QLoggingCategory::setFilterRules(QStringLiteral("vantrel.lifecycle.debug=true"));
    // The replaced handler is kept for two uses: messages of other categories are passed on to it,
    // and the destructor puts it back.
    previous_ = qInstallMessageHandler(&LifecycleRecorder::Handler);
  }
  // The old handler returns first; after that Qt no longer calls Handler, and current_ can be
  // cleared without a message falling in between.
  ~LifecycleRecorder() {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
    current_ = nullptr;
  }

  const std::vector<LogLine>& Lines() const { return lines_; }

  // Index of the first line starting with prefix, or -1.
  int Find(const std::string& prefix) const {
    // rfind with position 0 can match only at the start of the text. The colon in the prefixes
    // used here matters: "InitializePlayer 1:" does not match the line of step 11, while
    // "InitializePlayer 1" would.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].text.rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  }

  // The text after prefix of every line starting with it, in order.
  std::vector<std::string> After(const std::string& prefix) const {
    // No match gives an empty list, so a comparison with an expected list also fails when the
    // lines are missing altogether.
    std::vector<std::string> found;
    for (const LogLine& line : lines_) {
      if (line.text.rfind(prefix, 0) == 0) found.push_back(line.text.substr(prefix.size()));
    }
    return found;
  }

 private:
  // Static because Qt takes a plain function pointer without user data; current_ leads back to the
  // object. The category is checked for null before a std::string is built from it, since building
  // one from a null pointer is undefined.
  static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (current_ != nullptr && context.category != nullptr && std::string(context.category) == "vantrel.lifecycle") {
      // Qt calls the handler synchronously from the logging statement, so the title and the timer
      // state are those at that very point of the program. Lifecycle lines end here and are not
      // passed on to the previous handler.
      current_->lines_.push_back({message.toStdString(), QGuiApplication::applicationDisplayName().toStdString(),
                                  current_->timersActive_()});
      return;
    }
    if (current_ != nullptr && current_->previous_ != nullptr) {
      current_->previous_(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
  }

  // One pointer for the whole process, so only one recorder may live at a time: a second would
  // take over the lines, and its destructor would leave the pointer null.
  static inline LifecycleRecorder* current_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  std::function<bool()> timersActive_;
  std::vector<LogLine> lines_;
};

// Each test gets its own folder and builds the program itself through MakeProgram(), so it can
// first place playlists, settings or leftovers where the start-up will find them.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    CopyAppFolder(folder_.path(), false);
    // encodeName turns the path into the bytes the file system uses, the form in which the tests
    // also build their other paths.
    exeFile_ = QFile::encodeName(folder_.path() + "/vantrel").toStdString();
    // Derived from the same executable path that MakeProgram() hands to the program, so that tests
    // look for files where the program puts them.
    paths_ = ProgramPaths::ForExecutable(exeFile_);
  }

  // The program goes first so that the lines written while it is destroyed still reach the
  // recorder. Left to the members' own destruction, the order would be the reverse, because
  // recorder_ is declared after program_.
  void TearDown() override {
    program_.reset();
    recorder_.reset();
  }

  // Made after the test has put its files in place.
  Program& MakeProgram(AudioSetup audio = AudioSetup::None) {
    // The notifier's address is taken out before the services are moved into the program. The
    // tests read messages through it only while program_ still exists.
    FakeServiceSet fakes = MakeFakeServices();
    notifier_ = fakes.notifier;
    program_ = std::make_unique<Program>(std::move(fakes.services), exeFile_, audio);
    // Recording begins after the constructor has returned: lines logged by Start(), Shutdown() and
    // the destruction are collected, those of the constructor are not.
    recorder_ = std::make_unique<LifecycleRecorder>([this] { return TimersActive(); });
    return *program_;
  }

  bool TimersActive() const {
    // unique_ptr::reset() clears the pointer before it deletes the object. Lines logged during the
    // program's destruction therefore find program_ null here and record false, without reaching
    // into a program that is being taken apart.
    if (!program_) return false;
    // The null checks below are needed because lines are logged while the windows are still being
    // created; a window not there yet counts as having no running timer.
    const PlayerContext& c = program_->Context();
    return (c.DeckForm != nullptr && (c.DeckForm->Timer1.isActive() || c.DeckForm->Timer2.isActive())) ||
           (c.EqualizerFormSkinned != nullptr && c.EqualizerFormSkinned->Timer1.isActive());
  }

  // The messages shown so far whose text contains part.
  std::vector<RecordedMessage> MessagesContaining(const std::string& part) const {
    // Returns copies, so a result taken before Shutdown() does not grow when further messages
    // arrive; call again to see those.
    std::vector<RecordedMessage> found;
    for (const RecordedMessage& m : notifier_->messages) {
      if (m.text.find(part) != std::string::npos) found.push_back(m);
    }
    return found;
  }

  QTemporaryDir folder_;
  std::string exeFile_;
  ProgramPaths paths_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<LifecycleRecorder> recorder_;
  // Not owned; set anew by each MakeProgram().
  FakeNotifier* notifier_ = nullptr;
};

TEST_F(ProgramTest, WindowsAreCreatedInOrderUnderTheProductTitle) {
  Program& program = MakeProgram();
  program.Start();

  // Comparing whole lists catches a missing, an extra and a swapped window alike.
  EXPECT_EQ(recorder_->After("window created: "), CreationOrder());
  for (const LogLine& line : recorder_->Lines()) {
    if (line.text.rfind("window created: ", 0) == 0) {
      EXPECT_EQ(line.title, "Vantrel Audio Player") << line.text;
    }
  }
  // The title changes between the last window and this line: windows are created under the bare
  // product name, and the version is already in the title when step 1 is logged.
  const int retitled = recorder_->Find("InitializePlayer 1:");
  ASSERT_GE(retitled, 0);
  EXPECT_EQ(recorder_->Lines()[static_cast<std::size_t>(retitled)].title, "Vantrel Audio Player v1.2");
  EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Vantrel Audio Player v1.2");

  const PlayerContext& c = program.Context();
  const std::vector<const QObject*> windows = {
      c.DeckForm,           c.EqualizerFormSkinned,          c.PlayListEditorForm, c.PreferencesDialogForm,
      c.FrontEndSkinForm,   c.EqualizerPresetsForm,          c.FreeDBInterfaceForm, c.freedbMatchesDialogForm,
      c.freedbSubmitToServerForm, c.SoniqueVisPluginRenderingForm, c.TAGDialogForm,  c.WinAmpSkinForm};
  // The list above has to stay in the order of CreationOrder(), since the same index picks the
  // window and its expected name.
  for (std::size_t i = 0; i < windows.size(); ++i) {
    ASSERT_NE(windows[i], nullptr) << CreationOrder()[i];
    EXPECT_EQ(windows[i]->objectName().toStdString(), CreationOrder()[i]);
  }
  // The skin selection shows the deck, the equalizer and the playlist; the
  // visuals window follows display mode 3 (the default, with the default
  // plug-in beside the program). All four stack with the deck.
  EXPECT_TRUE(c.DeckForm->isVisible());
  EXPECT_TRUE(c.EqualizerFormSkinned->isVisible());
  EXPECT_TRUE(c.PlayListEditorForm->isVisible());
  ASSERT_EQ(c.skin.EQVisualMode, 3);
  EXPECT_TRUE(c.SoniqueVisPluginRenderingForm->isVisible());
  EXPECT_EQ(c.EqualizerFormSkinned->parentWidget(), c.DeckForm);
  EXPECT_EQ(c.PlayListEditorForm->parentWidget(), c.DeckForm);
  EXPECT_EQ(c.SoniqueVisPluginRenderingForm->parentWidget(), c.DeckForm);
  EXPECT_EQ(c.VisNextWidth, 256);
  EXPECT_EQ(c.VisNextHeight, 256);
}

TEST_F(ProgramTest, ShutDownStopsTheRunningPluginBeforeTheWindowsGo) {
  Program& program = MakeProgram();
  program.Start();
  // The reference stays usable after Shutdown() because the windows are deleted only when the
  // program object is destroyed, which is what lets the checks below ask the host about its state.
  SoniqueVisPluginHost& host = program.Context().SoniqueVisPluginRenderingForm->Host();
  ASSERT_TRUE(host.IsThreadRunning());
  // Frames are being handed to the main thread while the shut-down runs.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  program.Shutdown();
  EXPECT_FALSE(host.IsThreadRunning());
  EXPECT_FALSE(host.IsLoaded());
  // The deck still holds the plug-in's path although the host has unloaded it by now.
  EXPECT_EQ(program.Context().DeckForm->SavedVisPluginFile, paths_.exeDir + "VisPlugins/default/SoniqueVisTemplates.svp");
  // Delivers events still queued after the plug-in was unloaded, so that a late frame would show
  // up inside this test.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST_F(ProgramTest, StartUpStepsRunInOrderAndNoTimerRunsBeforeStep17) {
  Program& program = MakeProgram();
  program.Start();

  // Starting at -1 makes index 0 valid for step 1 and lets a missing step fail: Find() then gives
  // -1, which is not greater than any earlier position.
  int previous = -1;
  for (int step = 1; step <= 19; ++step) {
    const int at = recorder_->Find("InitializePlayer " + std::to_string(step) + ":");
    ASSERT_GT(at, previous) << "step " << step;
    previous = at;
  }
  // The deck display is set up inside step 12, after the skin selection.
  previous = recorder_->Find("InitializePlayer 11:");
  for (int step = 1; step <= 9; ++step) {
    const int at = recorder_->Find("InitializeDeckDisplay " + std::to_string(step) + ":");
    ASSERT_GT(at, previous) << "deck display step " << step;
    previous = at;
  }
  // The nine display steps lie between the lines of steps 11 and 12, so the line of step 12 is
  // written after its inner work and not before it.
  EXPECT_LT(previous, recorder_->Find("InitializePlayer 12:"));

  const int timersOn = recorder_->Find("InitializePlayer 17:");
  // Stops just before the line of step 17, which is itself allowed to see running timers.
  for (int i = 0; i < timersOn; ++i) {
    EXPECT_FALSE(recorder_->Lines()[static_cast<std::size_t>(i)].timersActive) << recorder_->Lines()[i].text;
  }
  const PlayerContext& c = program.Context();
  EXPECT_TRUE(c.DeckForm->Timer1.isActive());
  EXPECT_TRUE(c.DeckForm->Timer2.isActive());
  EXPECT_TRUE(c.EqualizerFormSkinned->Timer1.isActive());
  // QTimer intervals are in milliseconds: the deck's two timers fire 2.5 times a second, the
  // equalizer's 50 times.
  EXPECT_EQ(c.DeckForm->Timer1.interval(), 400);
  EXPECT_EQ(c.DeckForm->Timer2.interval(), 400);
  EXPECT_EQ(c.EqualizerFormSkinned->Timer1.interval(), 20);
}

TEST_F(ProgramTest, WithoutAudioBackEndTheUserIsToldOnceAndStartUpGoesOn) {
  Program& program = MakeProgram();
  program.Start();

  const std::vector<RecordedMessage> boxes = MessagesContaining("Audio API");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Error Loading Audio API");
  EXPECT_EQ(boxes[0].caption, "Audio API Message");
  EXPECT_EQ(boxes[0].icon, MessageIcon::None);
  EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
  // A first start in a fresh folder has nothing else to say.
  EXPECT_EQ(notifier_->messages.size(), 1u);
  EXPECT_GE(recorder_->Find("InitializePlayer 19:"), 0);
  // -1 stands for no back end selected; the first one has index 1, as the next test shows.
  EXPECT_EQ(program.Context().audio.CurrentAudioAPIIndex, -1);
}

TEST_F(ProgramTest, TheAudioLibraryIsBackEndOneAndLoadsWithoutABox) {
  Program& program = MakeProgram(AudioSetup::PullOutput);
  program.Start();

  const QuillmarkAudioApi& audio = program.Context().audio;
  EXPECT_EQ(audio.AudioAPICount, 1);
  EXPECT_EQ(audio.CurrentAudioAPIIndex, 1);
  EXPECT_EQ(audio.CurrentAudioAPI.APIDLLFilename, "bass.dll");
  EXPECT_TRUE(audio.APIPlay.IsBound());
  EXPECT_EQ(audio.AudioFileType, ftUnknown);
  // The streamed text is evaluated only when the check fails, that is when there is a message, so
  // front() is not called on an empty list.
  EXPECT_TRUE(notifier_->messages.empty()) << notifier_->messages.front().text;
  EXPECT_GE(recorder_->Find("InitializePlayer 19:"), 0);
  program.Shutdown();
}

TEST_F(ProgramTest, DeckDisplayStartsWithWelcomeTextAndTheSkinFontsVisibleCharacters) {
  Program& program = MakeProgram();
  program.Start();

  const PlayerContext& c = program.Context();
  EXPECT_EQ(c.DeckForm->ArtistScroller.Text, "Welcome to Vantrel Audio Player v1.2");
  EXPECT_EQ(c.DeckForm->ArtistScroller.Pos, 0);
  EXPECT_EQ(c.DeckForm->ArtistScroller.Spare, 1);
  EXPECT_FALSE(c.DeckForm->TitleScroller.Text.empty());
  EXPECT_EQ(c.DeckForm->ScrollTextEnabled, 1);
  EXPECT_EQ(c.skin.SnapDistance, 10);
  // The default skin's 8-pixel font in the two 192-pixel windows.
  EXPECT_EQ(c.skin.ArtistScrollSettings.VisibleChars, 24);
  EXPECT_EQ(c.skin.TitleScrollSettings.VisibleChars, 24);
}

TEST_F(ProgramTest, FirstStartCreatesAnEmptyDefaultPlaylistAndASettingsFile) {
  // Both files must be absent from the copied app folder, otherwise this would not be a first
  // start and the checks below would prove nothing.
  ASSERT_FALSE(Exists(paths_.playlistFile));
  ASSERT_FALSE(Exists(paths_.settingsFile));
  Program& program = MakeProgram();
  program.Start();

  EXPECT_TRUE(Exists(paths_.settingsFile));
  ASSERT_TRUE(Exists(paths_.playlistFile));
  EXPECT_EQ(ReadBytes(paths_.playlistFile), "");
  EXPECT_EQ(program.Context().PlayListEditorForm->PlaylistEntryCount(), 0);

  program.Shutdown();
  // Saving an empty list writes no line at all, not a lone line end.
  EXPECT_EQ(ReadBytes(paths_.playlistFile), "");
  EXPECT_TRUE(Exists(paths_.settingsFile));
}

// A kill between writing and renaming leaves temporary files beside the
// program's files; start-up removes those and nothing else in the folder.
TEST_F(ProgramTest, StartUpRemovesTheTemporaryFilesAKillLeftOfItsOwnFilesOnly) {
  const std::string folder = QFile::encodeName(folder_.path()).toStdString() + "/";
  // The names to be removed share one pattern: a dot, one of the program's own file names,
  // ".vantrel-" and six letters or digits.
  const std::vector<std::string> stale = {".vantrel.ini.vantrel-a1B2c3", ".vantrel.pls.vantrel-ZZZZZZ",
                                          ".vantrel.pls.vantrel-000000", ".vantrel.EQP.vantrel-q9W8e7"};
  // Each name misses the pattern in one place: a foreign file, a foreign extension, five
  // characters at the end in place of six, no leading dot, and no "vantrel-" before the six
  // characters.
  const std::vector<std::string> kept = {".song.mp3.vantrel-a1B2c3",  // a tag rebuild's, not ours to judge
                                         ".vantrel.m3u.vantrel-a1B2c3", ".vantrel.ini.vantrel-a1B2c",
                                         "vantrel.pls.vantrel-a1B2c3", ".vantrel.pls.XXXXXX"};
  for (const std::string& name : stale) WriteBytes(folder + name, std::string(4096, 'x'));
  for (const std::string& name : kept) WriteBytes(folder + name, "keep");
  // A real playlist next to its own leftovers, which must survive the clean-up and load with its
  // one entry.
  WriteBytes(paths_.playlistFile, kEntryA + "\r\n");

  Program& program = MakeProgram();
  program.Start();
  for (const std::string& name : stale) EXPECT_FALSE(Exists(folder + name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(ReadBytes(folder + name), "keep") << name;
  EXPECT_EQ(recorder_->After("stale temporary file: removed ").size(), stale.size());
  EXPECT_EQ(program.Context().PlayListEditorForm->PlaylistEntryCount(), 1);
  // The clean-up comes before step 8 is logged. An absent line would give -1 and satisfy this too;
  // the count of removed lines above rules that out.
  EXPECT_LT(recorder_->Find("stale temporary file:"), recorder_->Find("InitializePlayer 8:"));
}

TEST_F(ProgramTest, ExistingDefaultPlaylistLoadsByteForByteAndIsSavedWithCRLF) {
  // Three line ends in one file: CRLF, a bare LF and none after the last entry. All must load as
  // entries without their line end, and the save writes CRLF after each.
  WriteBytes(paths_.playlistFile, kEntryA + "\r\n" + kEntryLatin1 + "\n" + kEntryC);
  Program& program = MakeProgram();
  program.Start();

  const TPlayListEditorForm& playlist = *program.Context().PlayListEditorForm;
  ASSERT_EQ(playlist.PlaylistEntryCount(), 3);
  EXPECT_EQ(playlist.Playlist.Entry(0), kEntryA);
  EXPECT_EQ(playlist.Playlist.Entry(1), kEntryLatin1);
  EXPECT_EQ(playlist.Playlist.Entry(2), kEntryC);
  EXPECT_EQ(playlist.PlaylistCurrentIndex(), 0);
  EXPECT_EQ(playlist.VisualPlayListListBox->model()->rowCount(), 3);
  EXPECT_TRUE(notifier_->messages.size() == 1u) << "only the audio box";

  program.Shutdown();
  EXPECT_EQ(ReadBytes(paths_.playlistFile), kEntryA + "\r\n" + kEntryLatin1 + "\r\n" + kEntryC + "\r\n");
}

TEST_F(ProgramTest, FileCountIsDrawnInTheDecksSmallFont) {
  WriteBytes(paths_.playlistFile, kEntryA + "\r\n" + kEntryC + "\r\n");
  Program& program = MakeProgram();
  program.Start();
  PlayerContext& c = program.Context();

  // An own-format font whose glyph k is a solid 2 x 6 cell of colour k + 1.
  c.skin.CurrentSkinType = 0;
  c.DeckForm->FontSmallImageList.SetSize(2, 6);
  // 95 glyphs cover the characters 32 to 126, so glyph k belongs to character 32 + k. With colour
  // k + 1 a single pixel tells which character was drawn, and even the space has a colour other
  // than 0.
  for (int glyph = 0; glyph < 95; ++glyph) {
    Bitmap cell(2, 6);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 2; ++x) cell.SetPixel(x, y, static_cast<WinColor>(glyph + 1));
    }
    c.DeckForm->FontSmallImageList.Add(cell);
  }
  // The start-up drew the count in the skin's own font: start from a blank canvas.
  Bitmap& blank = c.PlayListEditorForm->PLTextWindow->Canvas();
  blank.Reset(blank.Width(), blank.Height());
  c.PlayListEditorForm->DrawTotalFilesText();

  const Bitmap& canvas = c.PlayListEditorForm->PLTextWindow->Canvas();
  const std::string expected = "Total Files:2";
  // The text has 13 characters and the field 18 cells, so the last five must be drawn as spaces.
  // For 'T', character 84, the expected colour is 84 - 32 + 1 = 53. One pixel per cell is enough
  // because the glyphs are solid.
  for (int cell = 0; cell < 18; ++cell) {
    const char ch = cell < static_cast<int>(expected.size()) ? expected[static_cast<std::size_t>(cell)] : ' ';
    EXPECT_EQ(canvas.Pixel(cell * 2, 0), static_cast<WinColor>(ch - 32 + 1)) << "cell " << cell;
  }
  // x = 36 is the first column after the field and must still hold the fill that Reset() left.
  EXPECT_EQ(canvas.Pixel(18 * 2, 0), kNewBitmapFill) << "only 18 cells";
}

TEST_F(ProgramTest, ShutDownHandsOverThenTheDeckWritesAndWindowsAreDeletedLastDeckLast) {
  Program& program = MakeProgram();
  program.Start();
  program.Shutdown();
  program.Shutdown();  // a second call changes nothing
  // Deletes the windows now, inside the test, while the recorder is still there to take their
  // lines.
  program_.reset();

  std::vector<std::string> shutdown;
  // Steps are gathered in the order of the log and repeats are kept, so a second Shutdown() that
  // ran them again would make the list longer than ShutdownOrder().
  for (const LogLine& line : recorder_->Lines()) {
    for (const std::string& step : ShutdownOrder()) {
      if (line.text.rfind(step, 0) == 0) shutdown.push_back(step);
    }
  }
  EXPECT_EQ(shutdown, ShutdownOrder());
  EXPECT_LT(recorder_->Find("shut-down: timers stopped"), recorder_->Find(ShutdownOrder().front()));

  // The deck is created first and so comes last in the reversed list.
  std::vector<std::string> reverse = CreationOrder();
  std::reverse(reverse.begin(), reverse.end());
  EXPECT_EQ(recorder_->After("window deleted: "), reverse);
  EXPECT_LT(recorder_->Find("FormDestroy 5:"), recorder_->Find("window deleted: "));
  for (const LogLine& line : recorder_->Lines()) {
    if (line.text.rfind("hand-over", 0) == 0 || line.text.rfind("FormDestroy", 0) == 0) {
      EXPECT_FALSE(line.timersActive) << line.text;
    }
  }
}

TEST_F(ProgramTest, CloseAskedForDuringStartUpEndsTheMessageLoopOnceItRuns) {
  Program& program = MakeProgram();
  // Asked for before Run(), so there is neither a message loop nor a deck window shown yet; the
  // request has to be remembered through the start-up.
  program.CloseDeck();  // as a termination signal delivered inside a start-up message box
  // Should the request be lost, the loop would run forever: end it from outside and fail.
  bool forced = false;
  QTimer::singleShot(5000, [&forced] {
    forced = true;
    QCoreApplication::exit(1);
  });
  // Run() covers start-up, loop and shut-down: this test calls neither Start() nor Shutdown(), yet
  // the last FormDestroy line is expected below.
  EXPECT_EQ(program.Run(), 0);
  EXPECT_FALSE(forced);
  EXPECT_EQ(program.Context().DeckForm->DeckClosing, 1);
  EXPECT_GE(recorder_->Find("FormDestroy 5:"), 0);
}

// A settings file or default playlist that exists but cannot be read is
// reported, used as defaults / an empty list, and left as it is.
struct UnreadableCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits,
  // as GoogleTest requires.
  const char* name;
  bool settings;  // else the default playlist
  bool asFolder;  // else a file without read permission
};

// ProgramTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnreadableFileTest : public ProgramTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsReportedAndLeftAsItIs) {
  const UnreadableCase& param = GetParam();
  const std::string path = param.settings ? paths_.settingsFile : paths_.playlistFile;
  const std::string keep = kEntryA + "\r\n";
  if (param.asFolder) {
    ASSERT_TRUE(QDir().mkpath(Q(path)));
    // A file inside the folder shows whether the program emptied or replaced the folder.
    WriteBytes(path + "/keep.txt", keep);
  } else {
    WriteBytes(path, keep);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // The superuser can read a file whatever its mode, so the case cannot be set up there. The
    // mode is put back before skipping.
    if (access(path.c_str(), R_OK) == 0) {
      chmod(path.c_str(), 0644);
      GTEST_SKIP() << "running as root: a file without permissions can still be read";
    }
  }

  Program& program = MakeProgram();
  program.Start();
  // Searching for the path leaves out the audio message, which appears in these runs as well.
  const std::vector<RecordedMessage> told = MessagesContaining(path);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].text.find("cannot be read"), std::string::npos) << told[0].text;
  if (!param.settings) {
    EXPECT_EQ(program.Context().PlayListEditorForm->PlaylistEntryCount(), 0);
  }

  program.Shutdown();
  EXPECT_EQ(MessagesContaining(path).size(), 1u) << "the shut-down says nothing more about it";
  if (param.asFolder) {
    EXPECT_TRUE(QFileInfo(Q(path)).isDir());
    EXPECT_EQ(ReadBytes(path + "/keep.txt"), keep);
  } else {
    // The test needs read permission back before it can compare the contents.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(ReadBytes(path), keep);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         ::testing::Values(UnreadableCase{"SettingsFolder", true, true},
                                           UnreadableCase{"PlaylistFolder", false, true},
                                           UnreadableCase{"SettingsNoPermission", true, false},
                                           UnreadableCase{"PlaylistNoPermission", false, false}),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// A file that cannot be written at shut-down is reported; the shut-down goes on.
class FailedSaveTest : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedSaveTest, IsReportedAndTheShutDownGoesOn) {
  const bool settings = GetParam();
  Program& program = MakeProgram();
  program.Start();
  const std::string path = settings ? paths_.settingsFile : paths_.playlistFile;
  // Start() must have created both files, or the removal fails here and the test stops before the
  // shut-down.
  ASSERT_TRUE(QFile::remove(Q(path)));
  ASSERT_TRUE(QDir().mkpath(Q(path)));  // nothing can replace a folder with a file
  const std::size_t before = notifier_->messages.size();

  program.Shutdown();
  const std::vector<RecordedMessage> told = MessagesContaining(path);
  ASSERT_EQ(told.size(), 1u);
  // Exactly one new message in total: the failed save is reported once, and nothing else is said
  // because of it.
  EXPECT_EQ(notifier_->messages.size(), before + 1);
  // The last FormDestroy step is still reached, so the failed write did not cut the shut-down
  // short.
  EXPECT_GE(recorder_->Find("FormDestroy 5:"), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FailedSaveTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Gives the two cases readable names in place of the running index
                           // GoogleTest would use.
                           return std::string(info.param ? "Settings" : "Playlist");
                         });

}  // namespace
}  // namespace vantrel
