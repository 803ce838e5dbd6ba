// The external visuals window: creation, the plug-in it runs while shown,
// show, hide and activation, its two title-bar buttons, and the settings it
// hands to the deck.
#include "visplugins/SoniqueVisPluginRendering.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

#include "app/Deck.h"
#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "app/PreferencesDialog.h"
#include "audio/BASSApi.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinButtons.h"
#include "common/SkinImages.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Panel.h"
#include "visplugins/SoniqueVisPluginHost.h"

namespace vantrel {

namespace {

// The render thread reads the playing sound through the back end, which
// allows any thread; without a back end the plug-in gets silence.
VisAnalysisFeed MakeFeed(const BassBackEnd* backEnd, const QuillmarkAudioApi& api) {
  return [backEnd, &api](VisAnalysis& analysis) {
    if (backEnd) backEnd->BassGetAnalysisData(analysis.FFTData, analysis.SampleData);
    analysis.PositionSeconds = api.PositionSeconds.load();
  };
}

// The drawing area's retained picture (RGB32 rows, 32-bit aligned) as the
// host's frame target: each frame is copied into it once, then painted.
VisFrameTarget VisFrameTargetOf(Bitmap& canvas) {
  QImage& image = canvas.Image();
  if (image.isNull() || image.format() != QImage::Format_RGB32) return {};
  return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4};
}

}  // namespace

TSoniqueVisPluginRenderingForm::TSoniqueVisPluginRenderingForm(PlayerContext& context)
    : SkinWindow("SoniqueVisPluginRenderingForm"), context_(context), VisFramePickupTimer(context.displayPulse) {
  setWindowTitle(QStringLiteral("Visual Effects"));
  resize(kDesignWidth, kDesignHeight);
  CreateComponents();

  // The host stops (and joins its render thread) before this window's
  // fields go, and a hand-off left over from a stopped plug-in finds nothing
  // to paint.
  MainThreadPoster poster = [this](std::function<void()> task) {
    std::lock_guard lock(frameHandOffMutex_);
    frameHandOff_ = std::move(task);
  };
  connect(&VisFramePickupTimer, &PulseTimer::timeout, this, [this] { VisFramePickupTimerTimer(); });
  host_ = std::make_unique<SoniqueVisPluginHost>(context_.paths.exeFile, MakeFeed(context_.bassBackEnd, context_.audio),
                                                 std::move(poster));
  host_->SetFrameTarget([this] { return VisFrameTargetOf(PaintBox1->Canvas()); });
  host_->SetFrameReadyHandler([this] { DrawVisFrame(); });
  host_->SetIdleQuery([this] { return VisFramesMayIdle(); });

  ConnectFrameHandlers();
  ConnectButtonHandlers();
  onShow = [this] { FormShow(); };
  onHide = [this] { FormHide(); };
  onActivate = [this] { FormActivate(); };
  onDeactivate = [this] { FormDeactivate(); };
  ApplyLayout();
}

TSoniqueVisPluginRenderingForm::~TSoniqueVisPluginRenderingForm() {
  // The children outlive this part of the window: Panel1 must not call back into it.
  Panel1->removeEventFilter(this);
  host_->StopVisPlugin();
}

void TSoniqueVisPluginRenderingForm::HideAllVisExDebuggingControls() {
  VisExTitleBarMainImage->hide();
  VisExTitleBarHorizontalImage->hide();
  VisExBottomExtraImage1->hide();
  VisExBottomExtraImage2->hide();
}

void TSoniqueVisPluginRenderingForm::HandOverSettings() {
  host_->StopVisPlugin();
  VisExSaveControlsPositions();
  LogLifecycle("hand-over", "SoniqueVisPluginRenderingForm");
}

void TSoniqueVisPluginRenderingForm::VisExSaveControlsPositions() {
  TDeckForm* deck = context_.DeckForm;
  if (!deck) return;
  // The window's own place: Panel1 fills it and stands at 0, 0 inside it.
  deck->SavedVisExLeft = x();
  deck->SavedVisExTop = y();
  deck->SavedVisExWidth = width();
  deck->SavedVisExHeight = height();
  deck->SavedVisPluginFile = host_->VisPluginFileName;
}

// --- Show, hide, activation ---

void TSoniqueVisPluginRenderingForm::FormShow() {
  ApplyLayout();
  if (host_->StartVisPlugin() && host_->LoadedInfo()) ShowPluginName();
  FollowVisFramePace();
  CheckAllDocking();
}

void TSoniqueVisPluginRenderingForm::ShowPluginName() {
  const char* name = host_->LoadedInfo()->PluginName;
  VisExPluginName_ = name ? name : "";
  const QString text = QString::fromUtf8(VisExPluginName_.c_str());
  setWindowTitle(text);
  VisExTextWindow->setToolTip(text);
  PaintBox1->setToolTip(text);
  DrawVisExText();
}

void TSoniqueVisPluginRenderingForm::FormHide() {
  host_->StopVisPlugin();
  VisFramePickupTimer.stop();
  // While the player closes the windows go one by one: their places are no news.
  if (context_.DeckForm == nullptr || context_.DeckForm->DeckClosing != 1) CheckAllDocking();
}

void TSoniqueVisPluginRenderingForm::ShowTitleBarFrames(bool active) {
  const int shift = active ? 0 : 1;
  SetImageFromImageList(*VisExTitleBarLeftImage, VisExTitleBarRestImageList, 0 + shift);
  SetImageFromImageList(*VisExTitleBarHorizontalImage, VisExTitleBarRestImageList, 2 + shift);
  SetImageFromImageList(*VisExTitleBarRightImage, VisExTitleBarRestImageList, 4 + shift);
  SetImageFromImageList(*VisExTitleBarMainImage, VisExTitleBarMainImageList, shift);
  CalcVisExTileCounts();
  DrawVisExFrame();
}

void TSoniqueVisPluginRenderingForm::FormActivate() { ShowTitleBarFrames(true); }

void TSoniqueVisPluginRenderingForm::FormDeactivate() { ShowTitleBarFrames(false); }

// --- Title-bar buttons ---

void TSoniqueVisPluginRenderingForm::ConnectButtonHandlers() {
  WirePushButton(*VisExMainMenuButton, VisExTitleBarButtonsImageList, 0, 1, [this] { VisExMainMenuButtonClick(); });
  WirePushButton(*VisExCloseWindowButton, VisExTitleBarButtonsImageList, 2, 3,
                 [this] { VisExCloseWindowButtonClick(); });
}

void TSoniqueVisPluginRenderingForm::VisExMainMenuButtonClick() {
  if (TPreferencesDialogForm* preferences = context_.PreferencesDialogForm) preferences->ShowPluginsTab();
}

void TSoniqueVisPluginRenderingForm::VisExCloseWindowButtonClick() {
  hide();
  // The equalizer display's mode step takes display mode 3 on to 4 and stops the plug-in.
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->EQDiagramImageCanvasClick();
}

// --- Frames from the plug-in ---

// The host has copied the frame into PaintBox1's canvas (0x00RRGGBB rows, as RGB32 reads them). It is painted
// now rather than at Qt's next update, which would wake the main thread a second time for every frame.
void TSoniqueVisPluginRenderingForm::DrawVisFrame() { PaintBox1->repaint(); }

bool TSoniqueVisPluginRenderingForm::VisFramesMayIdle() const {
  const QuillmarkAudioApi& audio = context_.audio;
  const bool sounding = audio.PlayerState == stPlaying && audio.AudioFileType != ftUnknown;
  const QWidget* owner = parentWidget();
  return !sounding || isMinimized() || (owner != nullptr && owner->window()->isMinimized());
}

void TSoniqueVisPluginRenderingForm::VisFramePickupTimerTimer() {
  std::function<void()> handOff;
  {
    std::lock_guard lock(frameHandOffMutex_);
    handOff.swap(frameHandOff_);
  }
  if (handOff) handOff();
  FollowVisFramePace();
}

void TSoniqueVisPluginRenderingForm::FollowVisFramePace() {
  if (!host_->IsThreadRunning()) {
    VisFramePickupTimer.stop();
    return;
  }
  const int interval = VisFrameIntervalMs(VisFramesMayIdle() ? kVisIdleFramesPerSecond : kVisFramesPerSecond);
  if (!VisFramePickupTimer.isActive() || VisFramePickupTimer.interval() != interval) VisFramePickupTimer.start(interval);
}

// Minimising neither hides the window for the program nor stops the plug-in: its frames go to the idle rate.
void TSoniqueVisPluginRenderingForm::changeEvent(QEvent* event) {
  SkinWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && host_) {
    host_->VisPaceChanged();
    FollowVisFramePace();
  }
}

}  // namespace vantrel
