// TWinAmpSkinForm: the never-shown holder of the Winamp 2.x skin loader.
#pragma once

#include <QObject>

namespace vantrel {

struct PlayerContext;

class TWinAmpSkinForm : public QObject {
  Q_OBJECT
 public:
  explicit TWinAmpSkinForm(PlayerContext& context);
  ~TWinAmpSkinForm() override;

 private:
  PlayerContext& context_;
};

}  // namespace vantrel
