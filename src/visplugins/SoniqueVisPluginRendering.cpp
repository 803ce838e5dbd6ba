#include "visplugins/SoniqueVisPluginRendering.h"

#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "platform/skinkit/ImageControl.h"

namespace vantrel {

namespace {

ImageControl* MakeTilingSource(QWidget* parent, const char* name, int width, int height) {
  auto* image = new ImageControl(parent, name);
  image->resize(width, height);
  return image;
}

}  // namespace

TSoniqueVisPluginRenderingForm::TSoniqueVisPluginRenderingForm(PlayerContext& context)
    : SkinWindow("SoniqueVisPluginRenderingForm"), context_(context) {
  setWindowTitle(QStringLiteral("Visual Effects"));
  resize(kDesignWidth, kDesignHeight);
  VisExTitleBarMainImage = MakeTilingSource(this, "VisExTitleBarMainImage", 100, 15);
  VisExTitleBarHorizontalImage = MakeTilingSource(this, "VisExTitleBarHorizontalImage", 15, 15);
  VisExBottomExtraImage1 = MakeTilingSource(this, "VisExBottomExtraImage1", 15, 25);
  VisExBottomExtraImage2 = MakeTilingSource(this, "VisExBottomExtraImage2", 135, 25);
}

TSoniqueVisPluginRenderingForm::~TSoniqueVisPluginRenderingForm() = default;

void TSoniqueVisPluginRenderingForm::HideAllVisExDebuggingControls() {
  VisExTitleBarMainImage->hide();
  VisExTitleBarHorizontalImage->hide();
  VisExBottomExtraImage1->hide();
  VisExBottomExtraImage2->hide();
}

void TSoniqueVisPluginRenderingForm::CheckIfVisExFormIsSnappedToOtherForm() {
  // Seam: docks this window to the playlist, the equalizer or the deck and records SnappedTo and SnappedSide.
}

void TSoniqueVisPluginRenderingForm::HandOverSettings() {
  VisExSaveControlsPositions();
  LogLifecycle("hand-over", "SoniqueVisPluginRenderingForm");
}

void TSoniqueVisPluginRenderingForm::VisExSaveControlsPositions() {
  // Seam: window left and top, Panel1 width and height and the plug-in path into the deck's saved fields.
}

}  // namespace vantrel
