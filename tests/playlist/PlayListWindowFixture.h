// The playlist window with the windows it talks to (support/SkinnedWindows.h:
// deck, equalizer, external visuals, on fake services, image lists filled
// as a skin load leaves them), driven by synthetic mouse and key events
// offscreen. Entries are "e0", "e1", ... by default: their path is
// "/music/eK.mp3", so a row's identity is readable back from the model.
#pragma once

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "common/Docking.h"
#include "common/PlaylistEntry.h"
#include "platform/skinkit/Panel.h"
#include "playlist/PlayListView.h"
#include "playlist/PlayRequests.h"
#include "support/SkinnedWindows.h"

namespace vantrel::testing_pl {

using testing_windows::Click;
using testing_windows::TextIn;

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

// A mouse event in the widget's own coordinates with modifier keys held.
inline void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, modifiers);
  QApplication::sendEvent(widget, &event);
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
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Wide enough for all 18 cells of the small font.
    pl->PLTextWindow->resize(18 * deck->FontSmallImageList.Width(), deck->FontSmallImageList.Height());
    pl->HideAllPlayListEditorDebuggingControls();
  }

  void ShowWithEntries(int count) {
    pl->Playlist.Assign(Entries(count));
    pl->show();
    QApplication::processEvents();
  }

  // The text window's 18 cells as the characters their glyphs stand for.
  std::string TextWindowText() const { return TextIn(*pl->PLTextWindow, deck->FontSmallImageList, 18); }

  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const std::string& entry : pl->Playlist.Entries()) ids.push_back(IdOf(entry));
    return ids;
  }

  // Viewport point in the middle of a row (15 pixels each).
  static QPoint RowPoint(int row) { return {40, row * 15 + 7}; }

  QTemporaryDir folder;
  testing_windows::SkinnedWindows windows;
  PlayerContext& context = windows.Context();
  SkinState& skin = windows.Skin();
  QuillmarkAudioApi& audio = windows.Audio();
  FakeServiceSet& fakes = windows.Fakes();
  TDeckForm* deck = windows.deck.get();
  TEqualizerFormSkinned* equalizer = windows.equalizer.get();
  TPlayListEditorForm* pl = windows.playlist.get();
  TSoniqueVisPluginRenderingForm* visuals = windows.visuals.get();
  PlayListView* list = pl->VisualPlayListListBox;
};

}  // namespace vantrel::testing_pl
