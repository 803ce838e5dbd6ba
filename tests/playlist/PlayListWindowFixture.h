// The playlist window with the windows it talks to (deck, equalizer,
// external visuals), on fake services, driven by synthetic mouse and key
// events offscreen. Entries are "e0", "e1", ... by default: their path is
// "/music/eK.mp3", so a row's identity is readable back from the model.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/Docking.h"
#include "common/PlaylistEntry.h"
#include "common/SkinState.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/FakeServices.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Panel.h"
#include "playlist/PlayListEditor.h"
#include "playlist/PlayListView.h"
#include "playlist/PlayRequests.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel::testing_pl {

inline std::string Entry(int id) {
  std::string entry;
  MakePLEntry("/music/e" + std::to_string(id) + ".mp3", entry);
  return entry;
}

inline std::vector<std::string> Entries(int count) {
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) entries.push_back(Entry(i));
  return entries;
}

// The id an entry of Entry() was made from.
inline int IdOf(const std::string& entry) {
  const std::string path = GetSongPathFromPLEntry(entry);
  return std::stoi(path.substr(path.rfind("/e") + 2));
}

inline Bitmap Flat(int w, int h, WinColor colour) {
  Bitmap b(w, h);
  b.Image().fill(QColor::fromRgb(WinColorToQRgb(colour)));
  return b;
}

inline void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, modifiers);
  QApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* widget, QPoint at = {2, 2}) {
  Mouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Mouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

inline void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &press);
}

class RecordingRequester final : public PlaySongRequester {
 public:
  void PlayPlayListSong(PlaySongModeEnum mode) override { modes.push_back(mode); }
  std::vector<PlaySongModeEnum> modes;
};

class PlayListWindow : public ::testing::Test {
 protected:
  // The deck's small font: glyph k is a flat 6 x 6 cell of red 10 + k.
  static constexpr int kGlyph = 6;

  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    deck = std::make_unique<TDeckForm>(context);
    context.DeckForm = deck.get();
    equalizer = std::make_unique<TEqualizerFormSkinned>(context);
    context.EqualizerFormSkinned = equalizer.get();
    pl = std::make_unique<TPlayListEditorForm>(context);
    context.PlayListEditorForm = pl.get();
    visuals = std::make_unique<TSoniqueVisPluginRenderingForm>(context);
    context.SoniqueVisPluginRenderingForm = visuals.get();
    skin.SnapDistance = 10;

    deck->FontSmallImageList.SetSize(kGlyph, kGlyph);
    for (int k = 0; k < 95; ++k) {
      deck->FontSmallImageList.Add(Flat(kGlyph, kGlyph, MakeWinColor(static_cast<std::uint8_t>(10 + k), 0x40, 0x80)));
    }
    pl->PLTextWindow->resize(120, 13);  // the own format's text window
    pl->HideAllPlayListEditorDebuggingControls();
    list = pl->VisualPlayListListBox;
  }

  void TearDown() override {
    // The windows go in reverse creation order, as the program deletes them.
    context.SoniqueVisPluginRenderingForm = nullptr;
    visuals.reset();
    context.PlayListEditorForm = nullptr;
    pl.reset();
    context.EqualizerFormSkinned = nullptr;
    equalizer.reset();
    context.DeckForm = nullptr;
    deck.reset();
  }

  void ShowWithEntries(int count) {
    pl->Playlist.Assign(Entries(count));
    pl->show();
    QApplication::processEvents();
  }

  // The text window's 18 cells as the characters their glyphs stand for.
  std::string TextWindowText() const {
    std::string text;
    const Bitmap& canvas = pl->PLTextWindow->Canvas();
    for (int cell = 0; cell < 18; ++cell) {
      const int glyph = RedOf(canvas.Pixel(cell * kGlyph + 1, 1)) - 10;
      text.push_back(glyph >= 0 && glyph < 95 ? static_cast<char>(glyph + 32) : '?');
    }
    return text;
  }

  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const std::string& entry : pl->Playlist.Entries()) ids.push_back(IdOf(entry));
    return ids;
  }

  // Viewport point in the middle of a row (15 pixels each).
  static QPoint RowPoint(int row) { return {40, row * 15 + 7}; }

  FakeServiceSet fakes = MakeFakeServices();
  QuillmarkAudioApi audio;
  SkinState skin;
  CursorTable cursors;
  QTemporaryDir folder;
  PlayerContext context{*fakes.services.notifier, *fakes.services.fileDialogs, *fakes.services.linkOpener,
                        *fakes.services.clock,    audio,                      skin,
                        cursors,                  ProgramPaths::ForExecutable(folder.path().toStdString() + "/vantrel")};
  std::unique_ptr<TDeckForm> deck;
  std::unique_ptr<TEqualizerFormSkinned> equalizer;
  std::unique_ptr<TPlayListEditorForm> pl;
  std::unique_ptr<TSoniqueVisPluginRenderingForm> visuals;
  PlayListView* list = nullptr;
};

}  // namespace vantrel::testing_pl
