#include "visplugins/SoniqueVisPluginRendering.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QImage>
#include <QMetaObject>
#include <algorithm>

#include "app/Deck.h"
#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "audio/BASSApi.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/WindowDocking.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "playlist/PlayListEditor.h"
#include "visplugins/SoniqueVisPluginHost.h"

namespace vantrel {

namespace {

ImageControl* MakeTilingSource(QWidget* parent, const char* name, int width, int height) {
  auto* image = new ImageControl(parent, name);
  image->resize(width, height);
  return image;
}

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
    : SkinWindow("SoniqueVisPluginRenderingForm"), context_(context) {
  setWindowTitle(QStringLiteral("Visual Effects"));
  resize(kDesignWidth, kDesignHeight);
  PaintBox1 = new PaintBox(this, "PaintBox1");
  VisExTitleBarMainImage = MakeTilingSource(this, "VisExTitleBarMainImage", 100, 15);
  VisExTitleBarHorizontalImage = MakeTilingSource(this, "VisExTitleBarHorizontalImage", 15, 15);
  VisExBottomExtraImage1 = MakeTilingSource(this, "VisExBottomExtraImage1", 15, 25);
  VisExBottomExtraImage2 = MakeTilingSource(this, "VisExBottomExtraImage2", 135, 25);
  VisExVerticalLeftImage = MakeTilingSource(this, "VisExVerticalLeftImage", 15, 25);
  VisExVerticalRightImage = MakeTilingSource(this, "VisExVerticalRightImage", 15, 25);
  VisExVerticalLeftImage->hide();
  VisExVerticalRightImage->hide();
  VisExTopCanvas = new PaintBox(this, "VisExTopCanvas");
  VisExLeftCanvas = new PaintBox(this, "VisExLeftCanvas");
  VisExRightCanvas = new PaintBox(this, "VisExRightCanvas");
  VisExBottomCanvas = new PaintBox(this, "VisExBottomCanvas");
  PlacePaintBox();

  // The queued call is dropped with this window, and the host cancels a
  // pending hand-off before it stops, so no task outlives either.
  MainThreadPoster poster = [this](std::function<void()> task) {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
  };
  host_ = std::make_unique<SoniqueVisPluginHost>(context_.paths.exeFile, MakeFeed(context_.bassBackEnd, context_.audio),
                                                 std::move(poster));
  host_->SetFrameTarget([this] { return VisFrameTargetOf(PaintBox1->Canvas()); });
  host_->SetFrameReadyHandler([this] { DrawVisFrame(); });
  host_->SetIdleQuery([this] { return VisFramesMayIdle(); });
  host_->SetVisNextSize(PaintBox1->width(), PaintBox1->height());
}

TSoniqueVisPluginRenderingForm::~TSoniqueVisPluginRenderingForm() { host_->StopVisPlugin(); }

void TSoniqueVisPluginRenderingForm::HideAllVisExDebuggingControls() {
  VisExTitleBarMainImage->hide();
  VisExTitleBarHorizontalImage->hide();
  VisExBottomExtraImage1->hide();
  VisExBottomExtraImage2->hide();
}

void TSoniqueVisPluginRenderingForm::CheckIfVisExFormIsSnappedToOtherForm() {
  // The playlist first, then the equalizer, the deck last.
  CheckWindowDocking(*this, soSnappedToVisEx, context_.PlayListEditorForm, soSnappedToPL,
                     context_.EqualizerFormSkinned, soSnappedToEQ, context_.DeckForm, context_.skin.SnapDistance);
}

void TSoniqueVisPluginRenderingForm::CheckAllDocking() {
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->CheckIfEQFormIsSnappedToOtherForm();
  if (context_.PlayListEditorForm) context_.PlayListEditorForm->CheckIfPLFormIsSnappedToOtherForm();
  CheckIfVisExFormIsSnappedToOtherForm();
}

void TSoniqueVisPluginRenderingForm::HandOverSettings() {
  host_->StopVisPlugin();
  VisExSaveControlsPositions();
  LogLifecycle("hand-over", "SoniqueVisPluginRenderingForm");
}

void TSoniqueVisPluginRenderingForm::VisExSaveControlsPositions() {
  // Seam: window left and top, Panel1 width and height and the plug-in path into the deck's saved fields.
}

void TSoniqueVisPluginRenderingForm::showEvent(QShowEvent* event) {
  SkinWindow::showEvent(event);
  if (event->spontaneous()) return;  // restored after minimising: the plug-in never stopped
  host_->SetVisNextSize(PaintBox1->width(), PaintBox1->height());
  if (host_->StartVisPlugin() && host_->LoadedInfo()) ShowPluginName();
  CheckAllDocking();
}

void TSoniqueVisPluginRenderingForm::ShowPluginName() {
  const char* name = host_->LoadedInfo()->PluginName;
  VisExPluginName_ = name ? name : "";
  const QString text = QString::fromUtf8(VisExPluginName_.c_str());
  setWindowTitle(text);
  PaintBox1->setToolTip(text);
}

void TSoniqueVisPluginRenderingForm::hideEvent(QHideEvent* event) {
  SkinWindow::hideEvent(event);
  if (event->spontaneous()) return;  // minimised: the plug-in goes on at the idle rate
  host_->StopVisPlugin();
  // While the player closes the windows go one by one: their places are no news.
  if (context_.DeckForm == nullptr || context_.DeckForm->DeckClosing != 1) CheckAllDocking();
}

void TSoniqueVisPluginRenderingForm::resizeEvent(QResizeEvent* event) {
  SkinWindow::resizeEvent(event);
  PlacePaintBox();
  if (host_) host_->SetVisNextSize(PaintBox1->width(), PaintBox1->height());
}

void TSoniqueVisPluginRenderingForm::PlacePaintBox() {
  const int innerWidth = std::max(1, width() - 2 * kSideEdge);
  const int innerHeight = std::max(1, height() - kTopEdge - kBottomEdge);
  PaintBox1->setGeometry(kSideEdge, kTopEdge, innerWidth, innerHeight);
  VisExTopCanvas->setGeometry(kSideEdge, 0, innerWidth, kTopEdge);
  VisExLeftCanvas->setGeometry(0, kTopEdge, kSideEdge, innerHeight);
  VisExRightCanvas->setGeometry(width() - kSideEdge, kTopEdge, kSideEdge, innerHeight);
  VisExBottomCanvas->setGeometry(0, height() - kBottomEdge, std::max(1, width()), kBottomEdge);
  CalcVisExTileCounts();
  DrawVisExFrame();
}

void TSoniqueVisPluginRenderingForm::CalcVisExTileCounts() {
  // A skin can leave a piece 0 wide: no tiles then.
  const int filler = VisExTitleBarHorizontalImage->width();
  const int side = VisExVerticalLeftImage->height();
  VisExTitleTiles = filler > 0 ? ((VisExTopCanvas->width() - VisExTitleBarMainImage->width()) / filler) / 2 : 0;
  VisExSideTiles = side > 0 ? VisExLeftCanvas->height() / side : 0;
}

void TSoniqueVisPluginRenderingForm::DrawVisExFrame() {
  Bitmap& top = VisExTopCanvas->Canvas();
  const int filler = VisExTitleBarHorizontalImage->width();
  int x = 0;
  for (int i = 0; i < VisExTitleTiles + 1; ++i, x += filler) DrawImageOnCanvas(*VisExTitleBarHorizontalImage, x, 0, top);
  x -= filler / 2;
  DrawImageOnCanvas(*VisExTitleBarMainImage, x, 0, top);
  x += VisExTitleBarMainImage->width();
  for (int i = 0; i < VisExTitleTiles + 1; ++i, x += filler) DrawImageOnCanvas(*VisExTitleBarHorizontalImage, x, 0, top);
  VisExTopCanvas->Invalidate();

  const auto drawSide = [this](ImageControl& tile, PaintBox& box) {
    for (int i = 0, y = 0; i < VisExSideTiles + 1; ++i, y += tile.height()) DrawImageOnCanvas(tile, 0, y, box.Canvas());
    box.Invalidate();
  };
  drawSide(*VisExVerticalLeftImage, *VisExLeftCanvas);
  drawSide(*VisExVerticalRightImage, *VisExRightCanvas);

  Bitmap& bottom = VisExBottomCanvas->Canvas();
  const int e1 = VisExBottomExtraImage1->width();
  const int e2 = VisExBottomExtraImage2->width();
  const int b = VisExBottomCanvas->width();
  if (e1 > 0) {
    if (b >= e1 && b < 3 * e1) {
      DrawImageOnCanvas(*VisExBottomExtraImage1, 0, 0, bottom);
      DrawImageOnCanvas(*VisExBottomExtraImage1, e1, 0, bottom);
    } else if (b >= 3 * e1 && b < 4 * e1) {
      DrawImageOnCanvas(*VisExBottomExtraImage2, 0, 0, bottom);
    } else if (b >= 4 * e1) {
      const int n = (b - e2) / e1;
      int bx = 0;
      for (int i = 0; i < n; ++i, bx += e1) DrawImageOnCanvas(*VisExBottomExtraImage1, bx, 0, bottom);
      DrawImageOnCanvas(*VisExBottomExtraImage2, bx, 0, bottom);
    }
  }
  VisExBottomCanvas->Invalidate();
}

// The host has copied the frame into PaintBox1's canvas (0x00RRGGBB rows, as RGB32 reads them). It is painted
// now rather than at Qt's next update, which would wake the main thread a second time for every frame.
void TSoniqueVisPluginRenderingForm::DrawVisFrame() { PaintBox1->repaint(); }

bool TSoniqueVisPluginRenderingForm::VisFramesMayIdle() const {
  const QuillmarkAudioApi& audio = context_.audio;
  const bool sounding = audio.PlayerState == stPlaying && audio.AudioFileType != ftUnknown;
  const QWidget* owner = parentWidget();
  return !sounding || isMinimized() || (owner != nullptr && owner->window()->isMinimized());
}

void TSoniqueVisPluginRenderingForm::changeEvent(QEvent* event) {
  SkinWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && host_) host_->VisPaceChanged();
}

}  // namespace vantrel
