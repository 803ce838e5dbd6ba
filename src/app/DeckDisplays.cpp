// The deck's displays: the display timer (time, position, scrolling texts,
// lights, processor load), the data of a newly opened file, and the clicks
// that switch the time and scroll modes. Everything is drawn into the paint
// boxes' retained canvases, which repaint from them.
#include <string>

#include "app/Deck.h"
#include "app/DeckDisplayCore.h"
#include "app/PlayerContext.h"
#include "app/PreferencesDialog.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/SkinText.h"
#include "common/SliderControls.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Services.h"

namespace vantrel {

namespace {

// Label34 of the preferences dialog, beside "BASS CPU Usage :".
void ShowCPUUsageInPreferences(TPreferencesDialogForm* preferences, const std::string& text) {
  if (preferences) preferences->SetCPUUsageText(text);
}

}  // namespace

void TDeckForm::WireDisplays() {
  SongArtistWindow->Mouse().onClick = [this] { SongArtistWindowClick(); };
  SongTitleWindow->Mouse().onClick = [this] { SongTitleWindowClick(); };
  SongCurrectPlayingTimeWindow->Mouse().onClick = [this] { SongCurrectPlayingTimeWindowClick(); };
  // The kbps and kHz windows keep what was drawn (retained canvases); when
  // the deck shows again after a skin load they are drawn anew in its font.
  onShow = [this] { UpdateTextWindows(); };
}

void TDeckForm::Timer1Timer() {
  QuillmarkAudioApi& audio = context_.audio;
  SkinState& skin = context_.skin;

  if (audio.AudioFileType == ftMusicModule && audio.PlayerState == stPlaying) {
    // One reading for both, so no millisecond falls between them.
    const std::int64_t now = context_.clock.NowMs();
    audio.MusicPositionMs += now - audio.PlayStartTime;
    audio.PlayStartTime = now;
  }

  if (ScrollTextEnabled == 1) {
    ScrollTextWindow(ArtistScroller, 0, 0, FontSmallImageList, *SongArtistWindow, skin.ArtistScrollSettings,
                     skin.CurrentSkinType);
    if (skin.CurrentSkinType == stOwnSkin)
      ScrollTextWindow(TitleScroller, 0, 0, FontSmallImageList, *SongTitleWindow, skin.TitleScrollSettings,
                       skin.CurrentSkinType);
  }

  // The position of the tick before: this tick's is asked for below.
  DrawSongTimeText(TimeDisplayMode);

  if (audio.NewFileLoaded == 1) {
    audio.NewFileLoaded = 0;
    UpdateTextWindows();
  }

  if (audio.PositionDragging == 0) {
    audio.APIUpdatePosition();
    HorizontalSliderSetValue(*PosBarButton, *PosbarImage, PosBarImageList, audio.PositionPercent, skin.PosBarSlider);
  }

  if (audio.PlayerState == stStopped || audio.PlayerState == stEnded) DisplayFileTypeEffect();

  audio.APIGetCPU();
  ShowCPUUsageInPreferences(context_.PreferencesDialogForm, CPUUsageText(audio.CPUUsage));
}

void TDeckForm::DrawSongTimeText(std::uint8_t Mode) {
  const SkinState& skin = context_.skin;
  const SongTimeTexts texts = MakeSongTimeTexts(context_.audio, Mode, PausePressed, PauseBlinkPhase);
  if (skin.CurrentSkinType == stWinampSkin) {
    DrawWinampNumbers(texts.TimeText, 6, 3, 0, 0, NumbersImageList, *SongCurrectPlayingTimeWindow, texts.ShowBlank);
  } else if (skin.CurrentSkinType == stOwnSkin) {
    DrawSkinNumbers(texts.TimeText, 6, 0, 0, 0, NumbersImageList, *SongCurrectPlayingTimeWindow, true);
    DrawSkinNumbers(texts.TotalTimeText, 6, 0, 0, 0, NumbersImageList, *SongTotalTimeWindow, true);
    DrawSkinText(StatusText, 7, 0, 0, FontSmallImageList, *PlayerStatusWindow, skin.CurrentSkinType);
  }
}

void TDeckForm::UpdateTextWindows() {
  const QuillmarkAudioApi& audio = context_.audio;
  const SkinState& skin = context_.skin;

  std::int32_t monoFrame = 0, stereoFrame = 0;
  if (MonoStereoFrames(audio.Channels, monoFrame, stereoFrame)) {
    SetImageFromImageList(*MonoButton, MonoStereoButtonImageList, monoFrame);
    SetImageFromImageList(*StereoButton, MonoStereoButtonImageList, stereoFrame);
  }

  KhzText = std::to_string(audio.SampleRate);
  KbpsText = std::to_string(audio.BitRate);

  if (skin.CurrentSkinType == stWinampSkin) {
    DrawSkinText(KbpsText, 3, 0, 0, FontSmallImageList, *KbpsTextWindow, skin.CurrentSkinType);
    DrawSkinText(KhzText, 3, 0, 0, FontSmallImageList, *KhzTextWindow, skin.CurrentSkinType);
  } else if (skin.CurrentSkinType == stOwnSkin) {
    DrawSkinNumbers(KbpsText, 3, 0, 0, 0, NumbersImageList, *KbpsTextWindow, true);
    DrawSkinNumbers(KhzText, 5, 0, 0, 0, NumbersImageList, *KhzTextWindow, true);
    DrawSkinText(StatusText, 7, 0, 0, FontSmallImageList, *PlayerStatusWindow, skin.CurrentSkinType);
  }
}

void TDeckForm::DisplayFileTypeEffect() {
  const std::array<std::int32_t, 3> frames = FileTypeEffectFrames(FileTypeEffectStep);
  SetImageFromImageList(*MP3Button, MP3MODCDImageList, frames[0]);
  SetImageFromImageList(*MODButton, MP3MODCDImageList, frames[1]);
  SetImageFromImageList(*CDButton, MP3MODCDImageList, frames[2]);
  FileTypeEffectStep = NextFileTypeEffectStep(FileTypeEffectStep);
}

void TDeckForm::ShowSkinBackgroundInDisplays() {
  for (PaintBox* window : {VisualizationDrawingCanvas, SongCurrectPlayingTimeWindow, SongTotalTimeWindow,
                           KbpsTextWindow, KhzTextWindow, SongArtistWindow, SongTitleWindow, PlayerStatusWindow}) {
    if (window != nullptr) ShowSkinBackgroundIn(*window);
  }
}

void TDeckForm::ShowSkinBackgroundIn(PaintBox& window) {
  Bitmap& canvas = window.Canvas();
  canvas.Reset(canvas.Width(), canvas.Height());
  // The background's pixels under the window; the windows lie on the form, as the background does.
  const QPoint at = window.pos() - MainImage->pos();
  canvas.CopyRect(0, 0, MainImage->Picture(), at.x(), at.y(), canvas.Width(), canvas.Height());
  window.Invalidate();
}

void TDeckForm::SongArtistWindowClick() {
  ScrollSettingsRecord& settings = context_.skin.ArtistScrollSettings;
  settings.Mode = NextDisplayMode(settings.Mode);
  ArtistScroller.Pos = 0;
}

void TDeckForm::SongTitleWindowClick() {
  ScrollSettingsRecord& settings = context_.skin.TitleScrollSettings;
  settings.Mode = NextDisplayMode(settings.Mode);
  TitleScroller.Pos = 0;
}

void TDeckForm::SongCurrectPlayingTimeWindowClick() { TimeDisplayMode = NextDisplayMode(TimeDisplayMode); }

}  // namespace vantrel
