// TEqualizerPresetsForm: the equalizer presets dialog, and the presets file
// beside the executable as start-up and shut-down use it.
//
// The dialog lists all thirty presets; selecting one previews it on the
// equalizer at once (knobs, curve and sound), Load Preset keeps it, Cancel
// goes back to the values the equalizer had when the dialog was shown or
// last loaded, Save Preset stores the current values into a user slot and
// Clear Preset empties one. Not modal. Main thread only.
#pragma once

#include <QDialog>
#include <cstdint>

#include "equalizer/EQPresetsFile.h"
#include "equalizer/EQPresetsTable.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vantrel {

struct PlayerContext;

class TEqualizerPresetsForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 282;
  static constexpr int kClientHeight = 305;

  explicit TEqualizerPresetsForm(PlayerContext& context);
  ~TEqualizerPresetsForm() override;

  void InitEQPresets();
  void FillEQPresetsListBox();
  void UpdatePresetCountLabels();
  void SelectMatchingEQPreset();
  void SaveEQPreset();

  // The slider records' values := the preset's (values only: no knob, curve or sound).
  void ApplyEQPreset(const EQPresetsRecord& preset);
  // The preset's values := the slider records'; its name and flags stay.
  void ReadEQIntoPreset(EQPresetsRecord& preset) const;

  // Event handlers.
  void EQPresetsListBoxClick();
  void Button1Click();  // Save Preset
  void Button3Click();  // Load Preset
  void Button4Click();  // Clear Preset
  void Button2Click();  // Cancel

  EQPresetsStructure EQPresets;
  EQPresetsRecord EQPresetsBackup;  // only PreAmp and Bands are used
  // How start-up found the presets file; an unreadable one is never written over.
  EQPresetsFileState PresetsFileState = EQPresetsFileState::Read;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QListWidget* EQPresetsListBox = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;

  // Escape and the window manager's close button act as Cancel, so that the
  // knobs and the sound go back with the values.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FormShow();
  void FormHide();
  // The index of the selected line, or -1.
  std::int32_t GetFirstSelection() const;
  // Selects a line without running the selection's preview.
  void SelectLine(std::int32_t line);
  // The deck's knobs and back end from the slider records, then the curve.
  void RefreshEqualizer();

  PlayerContext& context_;
  bool selectingInCode_ = false;
};

// The user presets from the presets file (or the file written with defaults).
void LoadEQPresetsFile(PlayerContext& context);
// The user presets into the presets file.
void SaveEQPresetsFile(PlayerContext& context);

}  // namespace vantrel
