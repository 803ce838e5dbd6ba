// TWinAmpSkinForm: the never-shown holder of the Winamp 2.x skin loader.
#pragma once

#include <QObject>
#include <string>

#include "skins/FrontEndSkin.h"

namespace vantrel {

struct PlayerContext;

class TWinAmpSkinForm : public QObject {
  Q_OBJECT
 public:
  explicit TWinAmpSkinForm(PlayerContext& context);
  ~TWinAmpSkinForm() override;

  // Loads the Winamp 2.x skin of SkinFolder into the four windows. Until
  // that loader exists, the user is told and the default own-format skin is
  // loaded (and becomes the current skin) instead.
  SkinLoadResult LoadSkin(const std::string& SkinFolder);

 private:
  PlayerContext& context_;
};

}  // namespace vantrel
