// The deck's saved-settings fields and the fifty lines of the settings file.
#include "app/Deck.h"

namespace vantrel {

void TDeckForm::ResetSomeGeneralPurposeVariables() {
  // Seam: every saved-settings field := its default.
}

void TDeckForm::SetSavedSettingsINIStrings() {
  // Seam: the saved-settings fields into SettingsLines.
}

void TDeckForm::GetSavedSettingsINIStrings() {
  // Seam: SettingsLines into the saved-settings fields.
}

void TDeckForm::LoadFromAllFormsControlsPositions() {
  // Seam: the saved positions, sizes, visibility and options into the four docking windows.
}

void TDeckForm::SetControlsToNewPositions() {
  // Seam: sliders, toggles, volume and balance (applied to the back end), equalizer values and modes.
}

void TDeckForm::SaveControlsPositions() {
  // Seam: the deck's own position, skin, songs folder, balance, volume, time and scroll modes into its fields.
}

}  // namespace vantrel
