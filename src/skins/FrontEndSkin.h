// TFrontEndSkinForm: the never-shown holder of the own-format skin loader.
#pragma once

#include <QObject>

namespace vantrel {

struct PlayerContext;

class TFrontEndSkinForm : public QObject {
  Q_OBJECT
 public:
  explicit TFrontEndSkinForm(PlayerContext& context);
  ~TFrontEndSkinForm() override;

 private:
  PlayerContext& context_;
};

}  // namespace vantrel
