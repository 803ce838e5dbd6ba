#include "equalizer/EqualizerSkinned.h"

#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "platform/skinkit/ImageControl.h"

namespace vantrel {

TEqualizerFormSkinned::TEqualizerFormSkinned(PlayerContext& context)
    : SkinWindow("EqualizerFormSkinned"), context_(context) {
  resize(kDesignWidth, kDesignHeight);
  EQDiagramPreAmpLine = new ImageControl(this, "EQDiagramPreAmpLine");

  // Off until the last steps of the start-up; then it runs until exit, also while the window is hidden.
  Timer1.setInterval(20);
  connect(&Timer1, &QTimer::timeout, this, &TEqualizerFormSkinned::Timer1Timer);
}

TEqualizerFormSkinned::~TEqualizerFormSkinned() = default;

void TEqualizerFormSkinned::ResetEQBands() {
  // Seam: the preamp and the ten band sliders to their middle (value 50), without calling the audio API.
}

void TEqualizerFormSkinned::HideAllEqualizerFormSkinnedDebuggingControls() { EQDiagramPreAmpLine->hide(); }

void TEqualizerFormSkinned::CheckIfEQFormIsSnappedToOtherForm() {
  // Seam: docks this window to the visuals window, the playlist or the deck and records SnappedTo and SnappedSide.
}

void TEqualizerFormSkinned::HandOverSettings() {
  EQSaveControlsPositions();
  LogLifecycle("hand-over", "EqualizerFormSkinned");
}

void TEqualizerFormSkinned::EQSaveControlsPositions() {
  // Seam: position, on/auto flags, slider values, display mode and meter flag into the deck's saved fields.
}

void TEqualizerFormSkinned::Timer1Timer() {
  // Seam: the equalizer display (scope, bars, spectrum or curve) and the level meter.
}

}  // namespace vantrel
