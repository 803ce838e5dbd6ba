// TfreedbSubmitToServerForm: the dialog that submits a disc's data to freedb
// or stores it in the local CD database (a named shell for now).
#pragma once

#include <QDialog>

namespace vantrel {

struct PlayerContext;

class TfreedbSubmitToServerForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 507;
  static constexpr int kClientHeight = 384;

  explicit TfreedbSubmitToServerForm(PlayerContext& context);
  ~TfreedbSubmitToServerForm() override;

 private:
  PlayerContext& context_;
};

}  // namespace vantrel
