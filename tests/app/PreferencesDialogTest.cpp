// The preferences dialog in the whole program: a temporary copy of the app
// folder with skins of both kinds, a plain file and a bare folder among
// them, and plug-ins one and two folders deep, of the wrong extension and
// not a library at all; fake services; the dialog driven through its
// widgets offscreen.
#include "app/PreferencesDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <memory>
#include <string>
#include <vector>

#include "AppFolder.h"
#include "app/Deck.h"
#include "app/PreferencesCore.h"
#include "app/Program.h"
#include "app/SettingsFile.h"
#include "equalizer/EqualizerDisplay.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/FakeServices.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "support/SkinnedWindows.h"
#include "visplugins/SoniqueVisPluginHost.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {
namespace {

using namespace testing_app;

// Reads the texts as shown, in row order, so a comparison checks the sorting too.
QStringList Items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

// Item views take mouse events on their viewport, and visualItemRect is in its coordinates. The
// row must exist, since item() gives null for any other.
void ClickRow(QListWidget& list, int row) {
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Press, release, the double click and its release, as a mouse gives them.
void DoubleClickRow(QListWidget& list, int row) {
  // Taken once, so that all the events hit the same point even if the first click changes the
  // list.
  const QPoint at = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  // Qt drops the filter when the counter is destroyed, so a counter may go before its widget.
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False passes the event on, so the widget still paints as usual.
    return false;
  }
};

// Each test runs the program on its own copy of the app folder. SetUp lays out the skins and
// plug-ins, WriteSettings may change the saved settings, and Start brings the program up with
// fakes whose records the test reads. Settings are read at the start, so WriteSettings has to come
// first.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    CopyAppFolder(folder_.path(), false);
    exeFile_ = QFile::encodeName(folder_.path() + "/vantrel").toStdString();
    paths_ = ProgramPaths::ForExecutable(exeFile_);
    const std::string skins = paths_.exeDir + "skins/";
    const std::string plugins = paths_.exeDir + "VisPlugins/";

    // An own-format skin with a readme (named in other letters, holding
    // markup and a Windows-1252 line), a Winamp-format one, a bare folder
    // and a plain file.
    CopyFolder(skins + "Default", skins + "Blue Steel");
    WriteBytes(skins + "Blue Steel/README.TXT", "Blue Steel by us\r\n<b>plain</b>\r\nCaf\xE9\r\n");
    MakeFolder(skins + "Wamp");
    // The file's presence is enough: although empty, it makes the folder count as a Winamp skin.
    WriteBytes(skins + "Wamp/main.bmp", "");
    MakeFolder(skins + "bare");
    WriteBytes(skins + "notes.txt", "not a skin");

    // One folder deep, so the list shows it. The copy in "sub/deeper" lies too deep to be listed,
    // and the ".dll" is a copy of that same library, which leaves its extension as the reason for
    // refusing it.
    flags5_ = plugins + "sub/flags5.svp";
    MakeFolder(plugins + "sub/deeper");
    MakeFolder(plugins + "wrong");
    CopyFile(VIS_FLAGS5_PLUGIN, flags5_);
    CopyFile(VIS_FULL_PLUGIN, plugins + "sub/deeper/full.svp");
    wrongExtension_ = plugins + "wrong/full.dll";
    CopyFile(VIS_FULL_PLUGIN, wrongExtension_);
    WriteBytes(plugins + "x.svp", "a text file");
  }

  // Ends the program while its folder still exists.
  void TearDown() override { program_.reset(); }

  // The assertions in these helpers return from the helper only; the caller goes on, with the
  // failure recorded.
  static void MakeFolder(const std::string& path) { ASSERT_TRUE(QDir().mkpath(Q(path))) << path; }
  static void CopyFile(const std::string& from, const std::string& to) {
    ASSERT_TRUE(QFile::copy(Q(from), Q(to))) << from << " -> " << to;
  }
  // Copies the files directly in the folder; subfolders are left out.
  static void CopyFolder(const std::string& from, const std::string& to) {
    MakeFolder(to);
    for (const QString& name : QDir(Q(from)).entryList(QDir::Files)) {
      CopyFile(from + "/" + name.toStdString(), to + "/" + name.toStdString());
    }
  }

  // Settings of a first start with what the test changes.
  void WriteSettings(const std::function<void(SavedSettings&)>& change) {
    // The text is produced by the program's own writer from its own defaults, so a test states
    // only the values it changes and does not depend on the line order.
    const SettingsDefaults defaults = SettingsDefaults::ForProgram(paths_.exeDir);
    SavedSettings settings;
    ResetSomeGeneralPurposeVariables(settings, defaults);
    change(settings);
    std::string text;
    for (const std::string& line : SetSavedSettingsINIStrings(settings, defaults)) text += line + "\r\n";
    WriteBytes(paths_.settingsFile, text);
  }

  TPreferencesDialogForm& Start() {
    FakeServiceSet fakes = MakeFakeServices();
    // The pointers are taken before the services move into the program. Every start makes new
    // fakes, so messages and opened links begin empty.
    notifier_ = fakes.notifier;
    links_ = fakes.linkOpener;
    program_ = std::make_unique<Program>(std::move(fakes.services), exeFile_, AudioSetup::None);
    program_->Start();
    return Dialog();
  }
  // Closes the player, writing its files, and starts it again in the same folder.
  TPreferencesDialogForm& Restart() {
    // Shutdown comes before the program is destroyed so that the settings are on disk for the next
    // start. References to the old dialog or context are dead afterwards; tests go on with the
    // returned dialog.
    program_->Shutdown();
    program_.reset();
    return Start();
  }

  PlayerContext& Context() { return program_->Context(); }
  TPreferencesDialogForm& Dialog() { return *Context().PreferencesDialogForm; }
  SoniqueVisPluginHost& Host() { return Context().SoniqueVisPluginRenderingForm->Host(); }
  // The page is chosen before the dialog is shown, so a hidden dialog opens on it directly. The
  // tests leave a page and come back to make it fill again.
  void ShowTab(QWidget* sheet) {
    Dialog().PageControl1->setCurrentWidget(sheet);
    Dialog().show();
    QCoreApplication::processEvents();
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const RecordedMessage& m : notifier_->messages) {
      if (m.text != "Error Loading Audio API") texts.push_back(m.text);  // no sound in these tests
    }
    return texts;
  }
  // Splits at '\n' and trims, which removes the '\r' of each line. Indexes count from 0, so
  // lines[5] is the sixth line of the file.
  std::vector<std::string> SettingsLines() const {
    std::vector<std::string> lines;
    for (const QByteArray& line : QByteArray::fromStdString(ReadBytes(paths_.settingsFile)).split('\n')) {
      lines.push_back(line.trimmed().toStdString());
    }
    return lines;
  }

  // Declared before program_, so the folder is removed after the program is gone.
  QTemporaryDir folder_;
  std::string exeFile_;
  ProgramPaths paths_;
  std::string flags5_, wrongExtension_;
  std::unique_ptr<Program> program_;
  FakeNotifier* notifier_ = nullptr;
  FakeLinkOpener* links_ = nullptr;
};

TEST_F(PreferencesTest, TheDialogOpensOnHelpCentredWithItsEightTabs) {
  TPreferencesDialogForm& d = Start();
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(d.isModal());
  EXPECT_EQ(d.windowTitle().toStdString(), "Preferences Dialog");
  EXPECT_EQ(d.size(), QSize(451, 298));
  QStringList tabs;
  for (int i = 0; i < d.PageControl1->count(); ++i) tabs << d.PageControl1->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"About", "Audio API Info", "Skins", "Plugins", "Help", "Credits", "What's New",
                               "Options"}));

  // The deck's main-menu button shows it, on Help the first time.
  Context().DeckForm->MainMenuButtonClick();
  QCoreApplication::processEvents();
  ASSERT_TRUE(d.isVisible());
  EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet6);
  EXPECT_EQ(d.GroupBox2->title().toStdString(), "Vantrel Audio Player v1.2");
  // Centred: the frame, which the desktop adds, may move it by a few pixels.
  const QPoint offCentre = d.geometry().center() - d.screen()->availableGeometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 8) << offCentre.x() << ", " << offCentre.y();

  // These titles are filled in when their page is first shown, so they have to be checked as empty
  // before the loop visits the pages.
  for (QGroupBox* box : {d.GroupBox1, d.GroupBox3, d.GroupBox4}) EXPECT_TRUE(box->title().isEmpty());
  for (QWidget* sheet : {static_cast<QWidget*>(d.TabSheet1), static_cast<QWidget*>(d.TabSheet7),
                         static_cast<QWidget*>(d.TabSheet4)}) {
    ShowTab(sheet);
  }
  for (QGroupBox* box : {d.GroupBox1, d.GroupBox3, d.GroupBox4}) {
    EXPECT_EQ(box->title().toStdString(), "Vantrel Audio Player v1.2");
  }

  // Audio API Info shows the current back end's four texts.
  AudioAPIToLoadStructure& api = Context().audio.CurrentAudioAPI;
  api.APIDeveloper = "BASS 1.6 - the library";
  api.APIName = "BASS 1.6";
  api.APIVersion = "1.6";
  api.APIDLLFilename = "bass.dll";
  ShowTab(d.TabSheet2);
  EXPECT_EQ(d.Label10->text().toStdString(), "BASS 1.6 - the library");
  EXPECT_EQ(d.Label11->text().toStdString(), "BASS 1.6");
  EXPECT_EQ(d.Label12->text().toStdString(), "1.6");
  EXPECT_EQ(d.Label13->text().toStdString(), "bass.dll");
}

// The list offers every entry of the skins folder, even a plain file; the type and the comments
// tell which of them are skins.
TEST_F(PreferencesTest, SkinsTabListsEveryEntryWithNameTypeAndComments) {
  TPreferencesDialogForm& d = Start();
  // A copy, so the last check can tell whether browsing changed the folder.
  const std::string skinsDir = Context().skin.SkinsDir;
  ShowTab(d.TabSheet3);
  ASSERT_EQ(Items(*d.ListBox2),
            (QStringList{"bare", "Blue Steel", "Default", "notes.txt", "Wamp", "WinampDefault"}));
  // The saved skin is the current one.
  EXPECT_EQ(d.ListBox2->currentRow(), 2);
  EXPECT_EQ(d.Label30->text().toStdString(), "Default");
  EXPECT_EQ(d.Label31->text().toStdString(), "Vantrel Audio Player Skin");
  EXPECT_EQ(d.RichEdit1->toPlainText().toStdString(), "No comment found.");

  struct Case {
    int row;
    const char* name;
    const char* type;
    QString comments;
  };
  // Row 2 was checked above. The readme's byte E9 is Windows-1252 for an accented e, expected here
  // as C3 A9 in UTF-8, and its "\r\n" line ends become "\n".
  const Case cases[] = {
      {0, "bare", "Unknown Skin Type", "No comment found."},
      {1, "Blue Steel", "Vantrel Audio Player Skin", QString::fromUtf8("Blue Steel by us\n<b>plain</b>\nCaf\xC3\xA9")},
      {3, "notes.txt", "Unknown Skin Type", "No comment found."},
      {4, "Wamp", "Winamp Skin", "No comment found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickRow(*d.ListBox2, c.row);
    EXPECT_EQ(d.Label30->text().toStdString(), c.name);
    EXPECT_EQ(d.Label31->text().toStdString(), c.type);
    EXPECT_EQ(d.RichEdit1->toPlainText(), c.comments);  // outside text is never read as markup
  }
  // The keys choose as the pointer does.
  QTest::keyClick(d.ListBox2, Qt::Key_Up);
  EXPECT_EQ(d.Label30->text().toStdString(), "notes.txt");

  // A refill after a skin folder went away lists only what is there.
  ShowTab(d.TabSheet6);
  ASSERT_TRUE(QDir(Q(paths_.exeDir + "skins/bare")).removeRecursively());
  ShowTab(d.TabSheet3);
  EXPECT_EQ(Items(*d.ListBox2), (QStringList{"Blue Steel", "Default", "notes.txt", "Wamp", "WinampDefault"}));
  // Looking at the list leaves the player's skins folder as it was.
  EXPECT_EQ(Context().skin.SkinsDir, skinsDir);
}

TEST_F(PreferencesTest, LoadingASkinFromTheListSwitchesItAndTheSettingsNameIt) {
  TPreferencesDialogForm& d = Start();
  ShowTab(d.TabSheet3);
  // Clears the selection but leaves the current row, so the button has to go by what is selected.
  d.ListBox2->clearSelection();
  QTest::mouseClick(d.Button3, Qt::LeftButton);  // nothing selected: nothing happens
  EXPECT_EQ(Context().skin.SkinName, "Default");

  // The double click loads the skin by itself, without the button.
  DoubleClickRow(*d.ListBox2, 1);  // "Blue Steel"
  EXPECT_EQ(Context().skin.SkinName, "Blue Steel");
  EXPECT_EQ(Context().skin.SkinsDir, paths_.exeDir + "skins/");
  EXPECT_TRUE(Context().DeckForm->isVisible());
  EXPECT_TRUE(Messages().empty());

  // "Blue Steel" is loaded already, so the button is tried on "Default" and back; both presses
  // then change something.
  ClickRow(*d.ListBox2, 2);  // "Default"
  QTest::mouseClick(d.Button3, Qt::LeftButton);
  EXPECT_EQ(Context().skin.SkinName, "Default");
  ClickRow(*d.ListBox2, 1);
  QTest::mouseClick(d.Button3, Qt::LeftButton);
  ASSERT_EQ(Context().skin.SkinName, "Blue Steel");

  TPreferencesDialogForm& again = Restart();
  const std::vector<std::string> lines = SettingsLines();
  // The folder and the skin name are saved on separate lines, the folder with its trailing slash.
  EXPECT_EQ(lines[2], paths_.exeDir + "skins/");
  EXPECT_EQ(lines[3], "Blue Steel");
  EXPECT_EQ(Context().skin.SkinName, "Blue Steel");
  // The saved folder ends in '/': the current skin is still found in the list.
  ShowTab(again.TabSheet3);
  EXPECT_EQ(again.ListBox2->currentRow(), 1);
  EXPECT_EQ(again.Label30->text().toStdString(), "Blue Steel");
}

TEST_F(PreferencesTest, PluginsTabListsOneLevelShowsInformationAndStartsAndStops) {
  TPreferencesDialogForm& d = Start();
  // With a plug-in running, the later check that a click starts nothing would prove nothing.
  d.Button2Click();  // the plug-in of the start-up stopped
  d.ShowPluginsTab();
  QCoreApplication::processEvents();
  ASSERT_TRUE(d.isVisible());
  EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet5);
  // Only file names are shown: first the match of the plug-in folder itself, then those of its
  // subfolders in folder order. Neither "full.svp" nor "full.dll" appears.
  ASSERT_EQ(Items(*d.ListBox1), (QStringList{"x.svp", "SoniqueVisTemplates.svp", "flags5.svp"}));
  EXPECT_EQ(d.ListBox1->currentRow(), 1);  // the saved plug-in

  ClickRow(*d.ListBox1, 2);
  EXPECT_EQ(d.Edit1->text().toStdString(), "Sonique Visual Plugin");
  EXPECT_EQ(d.Edit2->text().toStdString(), "Test Plug-in");
  EXPECT_EQ(d.Edit3->text().toStdString(), "515");
  // The plug-in's flags are 5, that is 1 + 4, which gives the waveform and the vis proc lines.
  EXPECT_EQ(d.Memo6->toPlainText().toStdString(), "- WaveForm Data\n- Player Vis Proc Data");
  // The choice is stored as a full path, although the list shows the name alone.
  EXPECT_EQ(Context().DeckForm->SavedVisPluginFile, flags5_);
  EXPECT_FALSE(Context().SoniqueVisPluginRenderingForm->isVisible());  // a click only chooses

  ClickRow(*d.ListBox1, 0);  // not a library: nothing to read
  // The format comes from the extension and so is known even here. The name and data stay empty
  // and the version is "0", which differs from the "Info not available" shown after a stop.
  EXPECT_EQ(d.Edit1->text().toStdString(), "Sonique Visual Plugin");
  EXPECT_EQ(d.Edit2->text().toStdString(), "");
  EXPECT_EQ(d.Edit3->text().toStdString(), "0");
  EXPECT_EQ(d.Memo6->toPlainText().toStdString(), "");

  // Set to another mode so that the switch to 3, made by starting the plug-in, can be seen.
  Context().skin.EQVisualMode = 4;
  DoubleClickRow(*d.ListBox1, 2);
  EXPECT_TRUE(Context().SoniqueVisPluginRenderingForm->isVisible());
  EXPECT_TRUE(Host().IsThreadRunning());
  EXPECT_EQ(Host().VisPluginFileName, flags5_);
  EXPECT_EQ(Context().skin.EQVisualMode, 3);
  EXPECT_TRUE(Messages().empty());

  QTest::mouseClick(d.Button2, Qt::LeftButton);
  EXPECT_FALSE(Context().SoniqueVisPluginRenderingForm->isVisible());
  EXPECT_FALSE(Host().IsThreadRunning());
  EXPECT_EQ(d.Edit1->text().toStdString(), "Info not available");
  EXPECT_EQ(d.Edit2->text().toStdString(), "Info not available");
  EXPECT_EQ(d.Edit3->text().toStdString(), "0");
  EXPECT_EQ(d.Memo6->toPlainText().toStdString(), "Info not available");

  // Stopping cleared the texts but not the selection, so the start button takes the same plug-in
  // again.
  QTest::mouseClick(d.Button1, Qt::LeftButton);
  EXPECT_TRUE(Host().IsThreadRunning());
  EXPECT_EQ(d.Edit2->text().toStdString(), "Test Plug-in");

  Restart();
  EXPECT_EQ(SettingsLines()[49], flags5_);
  // The new start took the plug-in from the settings file and handed it to the host.
  EXPECT_EQ(Host().VisPluginFileName, flags5_);
}

TEST_F(PreferencesTest, APluginOfTheWrongExtensionOpensTheDialogOnThePluginsTab) {
  // The file is a real library, so the message below is about its extension alone.
  WriteSettings([this](SavedSettings& s) { s.SavedVisPluginFile = wrongExtension_; });
  TPreferencesDialogForm& d = Start();  // display mode 3: start-up starts the plug-in
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error: The plugin's extension is not .svp. Select new plugin."});
  ASSERT_TRUE(d.isVisible());
  EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet5);
  // The refused plug-in is not described: the texts are those of the cleared state.
  EXPECT_EQ(d.Edit1->text().toStdString(), "Info not available");
  EXPECT_EQ(d.Edit3->text().toStdString(), "0");
  EXPECT_FALSE(Context().SoniqueVisPluginRenderingForm->isVisible());
  EXPECT_EQ(Items(*d.ListBox1), (QStringList{"x.svp", "SoniqueVisTemplates.svp", "flags5.svp"}));

  // Shown already: the page stays.
  ShowTab(d.TabSheet6);
  // Fails again and adds a second message. The jump to the plug-ins page belongs to opening the
  // dialog, so an open one keeps the page the user is on.
  d.Button1Click();
  EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet6);
  EXPECT_EQ(Messages().size(), 2u);
}

// The equalizer's picture right after start-up, against the saved mode's
// picture drawn on its own: "External Visuals" in mode 3, the curve of the
// saved sliders in mode 4.
TEST_F(PreferencesTest, TheEqualizerShowsTheSavedModesPictureFromStartUp) {
  struct Case {
    const char* what;
    std::uint8_t mode;
    bool wrongPlugin;
  };
  const Case cases[] = {
      {"mode 3, the plug-in starts", 3, false},
      {"mode 3, the plug-in cannot start", 3, true},
      {"mode 4 with the saved sliders", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rounds share one folder, so each writes its settings over those the round before left.
    WriteSettings([&](SavedSettings& s) {
      s.SavedEQVisualMode = c.mode;
      s.SavedEQPreAmp = 80;
      // Unequal values from one end of the range to the other give a curve that flat or default
      // sliders could not.
      s.SavedEQBands = {0, 10, 20, 30, 40, 60, 70, 80, 90, 100};
      if (c.wrongPlugin) s.SavedVisPluginFile = wrongExtension_;
    });
    Start();
    PlayerContext& context = Context();
    TEqualizerFormSkinned& eq = *context.EqualizerFormSkinned;
    const Bitmap& shown = eq.EQDiagramImageCanvas->Canvas();
    // Same size and same drawing functions as the equalizer, so a difference means that start-up
    // drew something else or nothing.
    Bitmap expected(shown.Width(), shown.Height());
    if (c.mode == 3) {
      DrawEQExternalVisualsText(expected, eq.EQDiagramImageList, context.skin.CurrentSkinType);
    } else {
      DrawEQCurve(expected, eq.EQDiagramImageList, eq.EQDiagramPreAmpLine->Picture(), context.skin);
    }
    EXPECT_EQ(context.skin.EQVisualMode, c.mode);
    // Checked in mode 3 as well: the saved sliders are restored even when the curve is not shown.
    EXPECT_EQ(context.skin.EQBandSliders[9].Value, 100);
    EXPECT_TRUE(shown.Image() == expected.Image()) << "the equalizer shows another picture";
    // Shutting down writes the settings, so it has to happen before the next round writes its own.
    // Without the reset, the next program would be built while this one still exists.
    program_->Shutdown();
    program_.reset();
  }
}

TEST_F(PreferencesTest, OptionsRoundTripThroughTheSettingsFile) {
  TPreferencesDialogForm& d = Start();
  ShowTab(d.TabSheet8);
  EXPECT_FALSE(d.CheckBox1->isChecked());  // the defaults
  EXPECT_TRUE(d.CheckBox2->isChecked());
  // Both boxes are turned away from their defaults, so values that were not saved would show up
  // after the restart.
  QTest::mouseClick(d.CheckBox1, Qt::LeftButton);
  QTest::mouseClick(d.CheckBox2, Qt::LeftButton);
  // A click reaches the deck's saved fields at once; the file follows at shutdown.
  EXPECT_TRUE(Context().DeckForm->SavedAlwaysOnTop);
  EXPECT_FALSE(Context().DeckForm->SavedUseFreedb);

  TPreferencesDialogForm& again = Restart();
  const std::vector<std::string> lines = SettingsLines();
  EXPECT_EQ(lines[5], "True");
  EXPECT_EQ(lines[6], "False");
  ShowTab(again.TabSheet8);
  EXPECT_TRUE(again.CheckBox1->isChecked());
  EXPECT_FALSE(again.CheckBox2->isChecked());
}

TEST_F(PreferencesTest, TheProcessorLoadFollowsTheDisplayTimerAndRepaintsOnlyWhenItChanges) {
  TPreferencesDialogForm& d = Start();
  ShowTab(d.TabSheet8);
  QuillmarkAudioApi& audio = Context().audio;  // no back end: the load is what the test sets
  // The label shows five decimals: 12.5 becomes "12.50000", and 0.042323 below is cut to
  // "0.04232".
  audio.CPUUsage = 12.5L;
  testing_windows::Tick(Context().DeckForm->Timer1);
  EXPECT_EQ(d.Label34->text().toStdString(), "12.50000");
  audio.CPUUsage = 0.042323L;
  testing_windows::Tick(Context().DeckForm->Timer1);
  EXPECT_EQ(d.Label34->text().toStdString(), "0.04232");

  // Delivers the repaint still waiting from the last text; otherwise the counter would see it.
  QCoreApplication::processEvents();
  PaintCounter counter(*d.Label34);
  // The load is unchanged, so the label gets no new text and no paint event.
  testing_windows::Tick(Context().DeckForm->Timer1);
  testing_windows::Tick(Context().DeckForm->Timer1);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  // A new text repaints the label, not the page around it.
  PaintCounter page(*d.CheckBox1);
  for (const long double load : {1.0L, 100.0L, 0.5L}) {
    audio.CPUUsage = load;
    testing_windows::Tick(Context().DeckForm->Timer1);
    // Qt merges waiting repaints of a widget into one, so the events are handled after each load;
    // that is what makes three texts give three paints.
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(counter.paints, 3);
  EXPECT_EQ(page.paints, 0);
}

TEST_F(PreferencesTest, TheLinksOpenTheReadmeAndWhatsNewShowsTheReleaseNotes) {
  TPreferencesDialogForm& d = Start();
  ShowTab(d.TabSheet3);
  const std::string readme = paths_.exeDir + "README.md";
  ASSERT_TRUE(Exists(readme));
  // The casts give the list one element type, as the compiler cannot deduce a common one from
  // different widget classes.
  for (QWidget* link : {static_cast<QWidget*>(d.Label5), static_cast<QWidget*>(d.Label2),
                        static_cast<QWidget*>(d.Label32)}) {
    QTest::mouseClick(link, Qt::LeftButton);
  }
  EXPECT_EQ(links_->opened, std::vector<std::string>(3, FileLinkOf(readme)));
  // From here the fake reports that opening failed, which has to end in a message naming the file.
  links_->result = false;
  QTest::mouseClick(d.Label5, Qt::LeftButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{"\"" + readme + "\" cannot be opened."});

  ShowTab(d.TabSheet4);
  const QString notes = d.Memo3->toPlainText();
  EXPECT_TRUE(notes.startsWith("What's New in Vantrel Audio Player v1.2")) << notes.toStdString();
  // Read again at every showing; a file that is gone is reported and the text stays.
  ShowTab(d.TabSheet6);
  ASSERT_TRUE(QFile::remove(Q(WhatsNewFileOf(paths_.exeDir))));
  // Drops the earlier messages, so the one expected below can only come from this showing.
  notifier_->messages.clear();
  ShowTab(d.TabSheet4);
  ASSERT_EQ(notifier_->messages.size(), 1u);
  EXPECT_EQ(notifier_->messages[0].text,
            "Cannot open file \"" + WhatsNewFileOf(paths_.exeDir) + "\": it does not exist.");
  EXPECT_EQ(notifier_->messages[0].icon, MessageIcon::Error);
  // The failed read must not empty the page: the notes read before stay.
  EXPECT_EQ(d.Memo3->toPlainText(), notes);
}

}  // namespace
}  // namespace vantrel
