// The deck and the equalizer window on a real display, for the smoke test
// under Xvfb with a window manager (xvfb_docking_smoke.sh): the default skin
// loaded, the deck at (100, 170), the equalizer away from it, both shown.
// Every 100 ms the windows' places and the equalizer's docking record are
// written to the state file as one line
//   "deck X Y eq X Y snappedTo snappedSide"
// (replaced atomically), so the script can see what the program saw. The
// program ends by itself after the given number of seconds.
//
// Usage: deck_docking_harness SECONDS STATE_FILE
#include <QApplication>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "app/PreferencesDialog.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinState.h"
#include "common/SliderControls.h"
#include "common/VersionInfo.h"
#include "equalizer/EqualizerPresets.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/FakeServices.h"
#include "platform/skinkit/PaintBox.h"
#include "playlist/PlayListEditor.h"
#include "skins/FrontEndSkin.h"
#include "visplugins/SoniqueVisPluginRendering.h"

using namespace vantrel;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SECONDS STATE_FILE\n", argv[0]);
    return 2;
  }
  const int seconds = std::atoi(argv[1]);
  const QString stateFile = QString::fromLocal8Bit(argv[2]);
  QApplication app(argc, argv);

  FakeServiceSet fakes = MakeFakeServices();
  QuillmarkAudioApi audio;
  SkinState skin;
  CursorTable cursors;
  PlayerContext context{*fakes.services.notifier, *fakes.services.fileDialogs, *fakes.services.linkOpener,
                        *fakes.services.clock,    audio,                       skin,
                        cursors};
  audio.EQBandFrequencies = {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
  audio.PlayerState = stStopped;
  skin.DefaultSkinDir = VANTREL_APP_DIR "/skins/Default";
  skin.SnapDistance = 10;

  auto deck = std::make_unique<TDeckForm>(context);
  context.DeckForm = deck.get();
  auto equalizer = std::make_unique<TEqualizerFormSkinned>(context);
  context.EqualizerFormSkinned = equalizer.get();
  auto playlist = std::make_unique<TPlayListEditorForm>(context);
  context.PlayListEditorForm = playlist.get();
  auto preferences = std::make_unique<TPreferencesDialogForm>(context);
  context.PreferencesDialogForm = preferences.get();
  auto frontEndSkin = std::make_unique<TFrontEndSkinForm>(context);
  context.FrontEndSkinForm = frontEndSkin.get();
  auto presets = std::make_unique<TEqualizerPresetsForm>(context);
  context.EqualizerPresetsForm = presets.get();
  auto visuals = std::make_unique<TSoniqueVisPluginRenderingForm>(context);
  context.SoniqueVisPluginRenderingForm = visuals.get();
  equalizer->SetOwner(deck.get());
  playlist->SetOwner(deck.get());
  visuals->SetOwner(deck.get());
  // For the script's window search; the deck has its own caption.
  equalizer->setWindowTitle(QStringLiteral("Vantrel Audio Player Equalizer"));

  const SkinLoadResult loaded = frontEndSkin->LoadSkin(skin.DefaultSkinDir);
  if (!loaded.loaded) std::fprintf(stderr, "harness: default skin not loaded: %s\n", loaded.error.c_str());

  // What the start-up would leave on the displays.
  deck->ArtistScroller.Text = std::string("Welcome to ") + ProgramName + " v" + ProgramVersion;
  deck->TitleScroller.Text = ProgramCopyright;
  const int glyph = deck->FontSmallImageList.Width() > 0 ? deck->FontSmallImageList.Width() : 8;
  skin.ArtistScrollSettings.VisibleChars = deck->SongArtistWindow->width() / glyph;
  skin.TitleScrollSettings.VisibleChars = deck->SongTitleWindow->width() / glyph;
  deck->ScrollTextEnabled = 1;
  deck->StatusText = "Stopped";
  VerticalSliderSetValue(*deck->VolumeButton, *deck->VolumeImage, deck->VolumeImageList, 78, skin.VolumeSlider);
  BalanceSliderSetValue(*deck->BalanceButton, *deck->BalanceImage, deck->BalanceImageList, 50, skin.BalanceSlider);
  equalizer->ResetEQBands();
  deck->ScrollTextEnabled = 1;

  deck->move(100, 170);
  equalizer->move(520, 420);
  deck->show();
  equalizer->show();
  deck->Timer1.start();

  QTimer report;
  QObject::connect(&report, &QTimer::timeout, [&] {
    QSaveFile file(stateFile);
    if (!file.open(QIODevice::WriteOnly)) return;
    const QString line = QStringLiteral("deck %1 %2 eq %3 %4 %5 %6\n")
                             .arg(deck->x())
                             .arg(deck->y())
                             .arg(equalizer->x())
                             .arg(equalizer->y())
                             .arg(equalizer->SnappedTo)
                             .arg(equalizer->SnappedSide);
    file.write(line.toUtf8());
    file.commit();
  });
  report.start(100);
  QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);

  const int result = app.exec();
  deck->DeckClosing = 1;
  visuals.reset();
  presets.reset();
  frontEndSkin.reset();
  preferences.reset();
  playlist.reset();
  equalizer.reset();
  deck.reset();
  return result;
}
