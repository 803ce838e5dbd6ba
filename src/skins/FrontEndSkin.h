// TFrontEndSkinForm: the never-shown holder of the own-format skin loader.
// LoadSkin reads the whole skin folder into memory first (OwnSkinFiles) and
// only then writes it into the deck, the equalizer, the playlist window and
// the external visuals window (SkinApplier, by component name). A skin with
// a file that fails in both the skin folder and the default skin folder
// changes nothing; the result names the file, and the caller (the deck's
// skin selection) tells the user. Main thread only.
#pragma once

#include <QObject>
#include <string>

#include "skins/SkinApplier.h"

namespace vantrel {

struct PlayerContext;
struct OwnSkin;

class TFrontEndSkinForm : public QObject {
  Q_OBJECT
 public:
  explicit TFrontEndSkinForm(PlayerContext& context);
  ~TFrontEndSkinForm() override;

  SkinLoadResult LoadSkin(const std::string& SkinFolder);

  // Writes a skin already read into the four windows, in the format's
  // order: visibility, file names, sizes, positions, pictures and lists,
  // colours, the font, the cursors, the window sizes.
  void ApplySkin(const OwnSkin& skin);

 private:
  PlayerContext& context_;
  SkinApplier apply_;
};

}  // namespace vantrel
