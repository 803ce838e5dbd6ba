#include "equalizer/EqualizerPresets.h"

#include "app/PlayerContext.h"

namespace vantrel {

TEqualizerPresetsForm::TEqualizerPresetsForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("EqualizerPresetsForm"));
  setWindowTitle(QStringLiteral("Equalizer Presets"));
  setFixedSize(kClientWidth, kClientHeight);
}

TEqualizerPresetsForm::~TEqualizerPresetsForm() = default;

void TEqualizerPresetsForm::InitEQPresets() {
  // Seam: the built-in table (ten predefined presets, twenty empty user slots), the list and the count labels.
}

void TEqualizerPresetsForm::FillEQPresetsListBox() {
  // Seam: the list box := the names of all presets, in table order.
}

void LoadEQPresetsFile(PlayerContext& context) {
  // Seam: the user slots from the presets file, or the file written with twenty empty slots when it is missing.
}

void SaveEQPresetsFile(PlayerContext& context) {
  // Seam: the twenty user slots written to the presets file.
}

}  // namespace vantrel
