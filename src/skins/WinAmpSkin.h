// TWinAmpSkinForm: the never-shown holder of the Winamp 2.x skin loader.
// LoadSkin reads the whole skin folder into memory first (WinampSkinFiles,
// with skins/WinampDefault for files the folder lacks) and only then writes
// it into the deck, the equalizer, the playlist window and the external
// visuals window (SkinApplier, by component name). A skin with a file that
// fails in both folders changes nothing; the result names the file, and the
// caller (the deck's skin selection) tells the user. Main thread only.
#pragma once

#include <QObject>
#include <string>

#include "skins/SkinApplier.h"

namespace vantrel {

struct PlayerContext;
struct WinampSkin;

class TWinAmpSkinForm : public QObject {
  Q_OBJECT
 public:
  explicit TWinAmpSkinForm(PlayerContext& context);
  ~TWinAmpSkinForm() override;

  SkinLoadResult LoadSkin(const std::string& SkinFolder);

  // Writes a skin already read into the four windows, in the format's
  // order: hidden controls, file names, sizes, positions, the deck's
  // pictures and font, the visualisation colours, the equalizer, the
  // playlist and its colours, the visuals window, the cursors, the sizes of
  // the deck and the equalizer.
  void ApplySkin(const WinampSkin& skin);

 private:
  void LoadVisColors(const WinampSkin& skin);

  PlayerContext& context_;
  SkinApplier apply_;
};

}  // namespace vantrel
