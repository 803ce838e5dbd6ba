// The saved settings through the whole program: a settings file read at
// start-up puts every window, slider value and toggle where it says, and
// the shut-down writes the same file back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "AppFolder.h"
#include "app/Deck.h"
#include "app/Program.h"
#include "app/SettingsFile.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/FakeServices.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/Panel.h"
#include "playlist/LineFile.h"
#include "playlist/PlayListEditor.h"

namespace vantrel {
namespace {

using namespace testing_app;

TEST(DeckSettings, StartUpAppliesTheFileAndShutDownWritesItBack) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CopyAppFolder(folder.path(), false);
  const std::string exeFile = QFile::encodeName(folder.path() + "/vantrel").toStdString();
  const ProgramPaths paths = ProgramPaths::ForExecutable(exeFile);

  SavedSettings saved;
  const SettingsDefaults defaults = SettingsDefaults::ForProgram(paths.exeDir);
  ResetSomeGeneralPurposeVariables(saved, defaults);
  saved.SavedSongsFolder = "/srv/songs";
  saved.SavedDeckLeft = 123;
  saved.SavedDeckTop = 45;
  saved.SavedBalance = 60;
  saved.SavedVolume = 33;
  saved.SavedRepeat = true;
  saved.SavedShuffle = true;
  saved.SavedEQVisible = false;
  saved.SavedEQPreAmp = 12;
  for (std::size_t band = 0; band < 10; ++band) saved.SavedEQBands[band] = static_cast<std::int16_t>(band * 10);
  saved.SavedEQVisualMode = 1;
  saved.SavedEQOn = true;
  saved.SavedEQAuto = true;
  saved.SavedPLLeft = 77;
  saved.SavedPLTop = 88;
  saved.SavedPLWidth = 500;
  saved.SavedPLHeight = 260;
  std::string error;
  ASSERT_TRUE(WriteLineFile(paths.settingsFile, SetSavedSettingsINIStrings(saved, defaults), error)) << error;
  const std::string before = ReadBytes(paths.settingsFile);

  FakeServiceSet fakes = MakeFakeServices();
  auto program = std::make_unique<Program>(std::move(fakes.services), exeFile, AudioSetup::None);
  program->Start();
  PlayerContext& c = program->Context();

  EXPECT_EQ(c.DeckForm->pos(), QPoint(123, 45));
  EXPECT_EQ(c.DeckForm->SongsFolder, "/srv/songs");
  EXPECT_EQ(c.audio.Balance, 60);
  EXPECT_EQ(c.audio.Volume, 33);
  EXPECT_EQ(c.skin.RepeatOn, 1);
  EXPECT_EQ(c.skin.RepeatButtonState, 2);
  EXPECT_EQ(c.skin.ShuffleOn, 1);
  EXPECT_EQ(c.skin.ShuffleButtonState, 2);
  EXPECT_FALSE(c.EqualizerFormSkinned->isVisible());
  EXPECT_EQ(c.skin.EQButtonState, 0);
  EXPECT_EQ(c.audio.EQEnabled, 1);
  EXPECT_EQ(c.skin.EQOnButtonState, 2);
  EXPECT_EQ(c.DeckForm->EQAuto, 1);
  EXPECT_EQ(c.skin.EQAutoButtonState, 2);
  EXPECT_EQ(c.skin.EQVisualMode, 1);
  EXPECT_EQ(c.audio.EQPreAmpValue, 12);
  for (std::size_t band = 0; band < 10; ++band) EXPECT_EQ(c.audio.EQBandValues[band], static_cast<int>(band * 10));
  EXPECT_TRUE(c.PlayListEditorForm->isVisible());
  EXPECT_EQ(c.skin.PLButtonState, 6);
  EXPECT_EQ(c.PlayListEditorForm->pos(), QPoint(77, 88));
  EXPECT_EQ(c.PlayListEditorForm->Panel1->size(), QSize(500, 260));
  EXPECT_EQ(c.skin.MP3LightFrame, 0) << "nothing loaded: no file-type light";

  // What the skin change saves before it loads: every window's part, unchanged.
  c.DeckForm->SaveFromAllFormsControlsPositions();
  EXPECT_EQ(SetSavedSettingsINIStrings(*c.DeckForm, defaults), SetSavedSettingsINIStrings(saved, defaults));

  program->Shutdown();
  EXPECT_EQ(ReadBytes(paths.settingsFile), before);
  for (const RecordedMessage& m : fakes.notifier->messages) {
    EXPECT_EQ(m.text.find("settings"), std::string::npos) << m.text;
  }
}

// Slider values from the settings or a preset are clamped before they
// reach the knobs' frames or the filter.
TEST(DeckSettings, EqualizerValuesOutOfRangeAreClamped) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CopyAppFolder(folder.path(), false);
  const std::string exeFile = QFile::encodeName(folder.path() + "/vantrel").toStdString();
  FakeServiceSet fakes = MakeFakeServices();
  auto program = std::make_unique<Program>(std::move(fakes.services), exeFile, AudioSetup::None);
  program->Start();
  PlayerContext& c = program->Context();
  c.audio.EQEnabled = 1;
  int applied = 0;
  c.audio.APIApplyEQ.Bind([&] { ++applied; });

  c.skin.EQPreAmpSlider.Value = 250;
  c.skin.EQBandSliders[0].Value = -7;
  c.skin.EQBandSliders[9].Value = 101;
  c.DeckForm->UpdateEQSlidersFromValues();

  EXPECT_EQ(c.skin.EQPreAmpSlider.Value, 100);
  EXPECT_EQ(c.skin.EQBandSliders[0].Value, 0);
  EXPECT_EQ(c.skin.EQBandSliders[9].Value, 100);
  EXPECT_GT(applied, 0);
  EXPECT_EQ(c.audio.EQPreAmpValue, 100);
  EXPECT_EQ(c.audio.EQBandValues[0], 0);
  EXPECT_EQ(c.audio.EQBandValues[9], 100);
  program->Shutdown();
}

// The deck's buttons reach the playlist window: Eject adds the chosen files
// to its list, Forward plays from it (without a back end nothing opens, so
// the deck stops), and the end-of-song timer asks the front end.
TEST(DeckTransportWiring, ButtonsActOnThePlaylistWindow) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CopyAppFolder(folder.path(), false);
  const std::string exeFile = QFile::encodeName(folder.path() + "/vantrel").toStdString();
  FakeServiceSet fakes = MakeFakeServices();
  FakeFileDialogs& dialogs = *fakes.fileDialogs;
  auto program = std::make_unique<Program>(std::move(fakes.services), exeFile, AudioSetup::None);
  program->Start();
  PlayerContext& c = program->Context();

  dialogs.openAnswers.push_back({"/music/one/a - b.mp3", "/music/two/c.ogg"});
  c.DeckForm->PausePressed = 1;
  c.DeckForm->EjectButtonClick();
  EXPECT_EQ(c.PlayListEditorForm->PlaylistEntryCount(), 2);
  EXPECT_EQ(c.DeckForm->SongsFolder, "/music/one");
  EXPECT_EQ(c.DeckForm->PausePressed, 0);
  ASSERT_FALSE(dialogs.calls.empty());
  EXPECT_EQ(dialogs.calls.back().title, "Add Files To PlayList");

  int checks = 0;
  c.audio.APICheckEndOfSong.Bind([&] { ++checks; });
  c.DeckForm->ForwardButtonClick();
  // The list was empty at start, so no entry was current: Forward plays the first.
  EXPECT_EQ(c.PlayListEditorForm->PlaylistCurrentIndex(), 0);
  EXPECT_EQ(c.audio.CurrentPlaylistEntry, c.PlayListEditorForm->Playlist.Entry(0));
  EXPECT_EQ(c.DeckForm->StatusText, "Stopped");
  ASSERT_NE(c.DeckForm->TransmissionImage, nullptr);
  EXPECT_TRUE(c.DeckForm->TransmissionImage->isHidden());
  EXPECT_EQ(c.DeckForm->ArtistScroller.Text, "A");
  EXPECT_EQ(c.DeckForm->TitleScroller.Text, "B");
  // The end-of-song timer runs from the end of start-up on.
  ASSERT_TRUE(c.DeckForm->Timer2.isActive());
  QElapsedTimer waited;
  waited.start();
  while (checks == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_GE(checks, 1);
  program->Shutdown();
}

}  // namespace
}  // namespace vantrel
