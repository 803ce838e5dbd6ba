// TEqualizerPresetsForm: the equalizer presets dialog (a named shell for
// now), and the presets file beside the executable.
#pragma once

#include <QDialog>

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

 private:
  PlayerContext& context_;
};

// The user presets from the presets file (or the file written with defaults).
void LoadEQPresetsFile(PlayerContext& context);
// The user presets into the presets file.
void SaveEQPresetsFile(PlayerContext& context);

}  // namespace vantrel
