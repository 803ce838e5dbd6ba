// The four docking windows (deck, equalizer, playlist, external visuals)
// and the two dialogs they touch, made on fake services as the program
// makes them, with image lists filled with flat frames that tell each
// frame apart and the own skin format's slider ranges: what a skin load
// would leave, without a skin. Mouse events are sent straight to the
// control they are meant for, in its own coordinates, as the pointer grab
// delivers them. Main thread; needs a QApplication.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "app/PreferencesDialog.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinState.h"
#include "equalizer/EqualizerPresets.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/FakeServices.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/PulseTimer.h"
#include "playlist/PlayListEditor.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel::testing_windows {

// Frame k of a list filled by Fill is flat colour (tag, k, 0x5A): no two
// lists or frames share one.
inline void Fill(ImageList& list, int width, int height, int frames, int tag) {
  list.SetSize(width, height);
  for (int k = 0; k < frames; ++k) {
    Bitmap frame(width, height);
    frame.Image().fill(QColor(tag, k, 0x5A));
    list.Add(frame);
  }
}

// The frame of list an image control shows, or -1.
inline int FrameShown(const ImageControl& control, const ImageList& list) {
  const QImage& picture = control.Picture().Image();
  for (int k = 0; k < list.Count(); ++k)
    if (picture == list.Frame(k)->Image()) return k;
  return -1;
}

// The frame of list drawn at (x, y) of a canvas (by its top-left pixel), or -1.
inline int FrameAt(const Bitmap& canvas, int x, int y, const ImageList& list) {
  const WinColor pixel = canvas.Pixel(x, y);
  for (int k = 0; k < list.Count(); ++k)
    if (list.Frame(k)->Pixel(0, 0) == pixel) return k;
  return -1;
}

// The own-format text drawn in count cells of a paint box with font (glyph = code - 32).
inline std::string TextIn(PaintBox& box, const ImageList& font, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int glyph = FrameAt(box.Canvas(), i * font.Width(), 0, font);
    text += glyph < 0 ? '?' : static_cast<char>(glyph + 32);
  }
  return text;
}

// Mouse events in the control's own coordinates, with the buttons held
// after the event as Qt reports them.
inline void Send(QWidget& w, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
  const QPointF local(x + 0.5, y + 0.5);
  QMouseEvent event(type, local, w.mapToGlobal(local), button, held, Qt::NoModifier);
  QApplication::sendEvent(&w, &event);
}
inline void Press(QWidget& w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
  Send(w, QEvent::MouseButtonPress, x, y, b, b);
}
inline void Move(QWidget& w, int x, int y, Qt::MouseButtons held = Qt::LeftButton) {
  Send(w, QEvent::MouseMove, x, y, Qt::NoButton, held);
}
inline void Release(QWidget& w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
  Send(w, QEvent::MouseButtonRelease, x, y, b, Qt::NoButton);
}
inline void Click(QWidget& w, int x = 1, int y = 1) {
  Press(w, x, y);
  Release(w, x, y);
}
// A double click as Qt delivers it: press, release, double-click press, release.
inline void DoubleClick(QWidget& w, int x = 1, int y = 1) {
  Click(w, x, y);
  Send(w, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton);
  Release(w, x, y);
}

// A drag of a title bar by the pointer from one screen point to another in
// steps; each event is in the bar's coordinates as they are when it
// arrives, since the window moves under the pointer.
inline void DragTitleBar(QWidget& bar, QPoint fromGlobal, QPoint toGlobal, int steps = 4) {
  const auto local = [&bar](QPoint global) { return bar.mapFromGlobal(global); };
  QPoint at = local(fromGlobal);
  Press(bar, at.x(), at.y());
  for (int i = 1; i <= steps; ++i) {
    const QPoint global = fromGlobal + (toGlobal - fromGlobal) * i / steps;
    at = local(global);
    Move(bar, at.x(), at.y());
  }
  at = local(toGlobal);
  Release(bar, at.x(), at.y());
}

// One timeout of a timer, delivered through the event loop as the running
// program gets it; the timer is stopped afterwards.
template <typename Timer>  // QTimer or PulseTimer
void Tick(Timer& timer) {
  bool fired = false;
  const QMetaObject::Connection c = QObject::connect(&timer, &Timer::timeout, [&fired, &timer] {
    fired = true;
    timer.stop();  // one timeout only, however long the events take
  });
  timer.start(0);
  for (int i = 0; i < 1000 && !fired; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  timer.stop();
  QObject::disconnect(c);
  ASSERT_TRUE(fired) << "the timer did not fire";
}

// Every call of an audio operation, by name, in order.
struct AudioCalls {
  std::vector<std::string> names;
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& s : names) n += s == name ? 1 : 0;
    return n;
  }
};

class SkinnedWindows {
 public:
  SkinnedWindows()
      : fakes_(MakeFakeServices()),
        context_{*fakes_.services.notifier, *fakes_.services.fileDialogs, *fakes_.services.linkOpener,
                 *fakes_.services.clock, audio_, skin_, cursors_} {
    audio_.EQBandFrequencies = {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    BindAudio();
    context_.displayPulse = &pulse_;  // as the program has it

    deck = std::make_unique<TDeckForm>(context_);
    context_.DeckForm = deck.get();
    equalizer = std::make_unique<TEqualizerFormSkinned>(context_);
    context_.EqualizerFormSkinned = equalizer.get();
    playlist = std::make_unique<TPlayListEditorForm>(context_);
    context_.PlayListEditorForm = playlist.get();
    preferences = std::make_unique<TPreferencesDialogForm>(context_);
    context_.PreferencesDialogForm = preferences.get();
    presets = std::make_unique<TEqualizerPresetsForm>(context_);
    context_.EqualizerPresetsForm = presets.get();
    visuals = std::make_unique<TSoniqueVisPluginRenderingForm>(context_);
    context_.SoniqueVisPluginRenderingForm = visuals.get();

    FillOwnSkin();
  }

  ~SkinnedWindows() {
    // The deck goes last, as in the program; nothing may ask it for its
    // fields while the others hide on the way out.
    deck->DeckClosing = 1;
    visuals.reset();
    presets.reset();
    preferences.reset();
    playlist.reset();
    equalizer.reset();
    deck.reset();
  }

  PlayerContext& Context() { return context_; }
  QuillmarkAudioApi& Audio() { return audio_; }
  SkinState& Skin() { return skin_; }
  FakeServiceSet& Fakes() { return fakes_; }

  AudioCalls calls;

  std::unique_ptr<TDeckForm> deck;
  std::unique_ptr<TEqualizerFormSkinned> equalizer;
  std::unique_ptr<TPlayListEditorForm> playlist;
  std::unique_ptr<TPreferencesDialogForm> preferences;
  std::unique_ptr<TEqualizerPresetsForm> presets;
  std::unique_ptr<TSoniqueVisPluginRenderingForm> visuals;

 private:
  void BindAudio() {
    const auto record = [this](AudioOperation& op, const char* name) {
      op.Bind([this, name] { calls.names.push_back(name); });
    };
    record(audio_.APIOpenFile, "OpenFile");
    record(audio_.APIPlay, "Play");
    record(audio_.APIPause, "Pause");
    record(audio_.APIResume, "Resume");
    record(audio_.APIStop, "Stop");
    record(audio_.APISeek, "Seek");
    record(audio_.APISetVolume, "SetVolume");
    record(audio_.APISetBalance, "SetBalance");
    record(audio_.APIUpdatePosition, "UpdatePosition");
    record(audio_.APICheckEndOfSong, "CheckEndOfSong");
    record(audio_.APIEnableEQ, "EnableEQ");
    record(audio_.APIDisableEQ, "DisableEQ");
    record(audio_.APIApplyEQ, "ApplyEQ");
    record(audio_.APIGetCPU, "GetCPU");
  }

  // What an own-format skin load leaves: frame sizes and counts, slider ranges.
  void FillOwnSkin() {
    TDeckForm& d = *deck;
    int tag = 10;
    Fill(d.PlayerMainButtonsImageList, 30, 20, 12, tag++);
    Fill(d.TitleBarImageList, 300, 15, 2, tag++);
    Fill(d.TitleBarButtonsImageList, 9, 9, 6, tag++);
    Fill(d.BalanceImageList, 55, 13, 26, tag++);
    Fill(d.BalanceButtonImageList, 5, 11, 2, tag++);
    Fill(d.VolumeImageList, 13, 55, 26, tag++);
    Fill(d.VolumeButtonImageList, 11, 5, 2, tag++);
    Fill(d.PosBarImageList, 184, 15, 26, tag++);
    Fill(d.PosBarButtonImageList, 26, 9, 2, tag++);
    Fill(d.EQPLButtonImageList, 55, 16, 8, tag++);
    Fill(d.RepeatButtonImageList, 55, 16, 4, tag++);
    Fill(d.ShuffleButtonImageList, 55, 16, 4, tag++);
    Fill(d.MonoStereoButtonImageList, 32, 13, 4, tag++);
    Fill(d.PlayPauseStateImageList, 9, 9, 4, tag++);
    Fill(d.TransmissionImageList, 3, 9, 2, tag++);
    Fill(d.NumbersImageList, 8, 13, 16, tag++);
    Fill(d.FontSmallImageList, 8, 13, 95, tag++);
    Fill(d.MP3MODCDImageList, 60, 16, 12, tag++);

    TEqualizerFormSkinned& e = *equalizer;
    Fill(e.EQTitleBarImageList, 300, 15, 2, tag++);
    Fill(e.EQTitleBarButtonsImageList, 9, 9, 4, tag++);
    Fill(e.EQOnButtonImageList, 25, 12, 4, tag++);
    Fill(e.EQAutoButtonImageList, 33, 12, 4, tag++);
    Fill(e.EQPresetsButtonImageList, 44, 12, 2, tag++);
    Fill(e.EQBandButtonImageList, 11, 11, 2, tag++);
    Fill(e.EQBandsImageList, 13, 65, 28, tag++);

    TSoniqueVisPluginRenderingForm& v = *visuals;
    Fill(v.VisExTitleBarMainImageList, 100, 15, 2, tag++);
    Fill(v.VisExTitleBarRestImageList, 15, 15, 6, tag++);
    Fill(v.VisExTitleBarButtonsImageList, 9, 9, 4, tag++);
    v.VisExTextWindow->resize(150, 13);

    skin_.CurrentSkinType = stOwnSkin;
    skin_.SnapDistance = 10;
    skin_.ArtistScrollSettings.VisibleChars = 192 / 8;
    skin_.TitleScrollSettings.VisibleChars = 192 / 8;
    skin_.BalanceSlider = SliderRecord{.Frame = 0, .LastFrame = 25, .Offset = -12, .Min = 0, .Max = 100, .Value = 50};
    skin_.VolumeSlider = SliderRecord{.Frame = 21, .LastFrame = 25, .Offset = 1, .Min = 0, .Max = 100, .Value = 78};
    skin_.PosBarSlider = SliderRecord{.Frame = 0, .LastFrame = 25, .Offset = -12, .Min = 0, .Max = 100, .Value = 0};
    const SliderRecord eqSlider{.KnobTop = 64, .Frame = 0, .LastFrame = 27, .Offset = 1, .Min = 0, .Max = 100};
    skin_.EQPreAmpSlider = eqSlider;
    skin_.EQBandSliders.fill(eqSlider);
  }

  FakeServiceSet fakes_;
  QuillmarkAudioApi audio_;
  SkinState skin_;
  CursorTable cursors_;
  DisplayPulse pulse_;
  PlayerContext context_;
};

}  // namespace vantrel::testing_windows
