// TfreedbMatchesDialogForm: the dialog in which the user picks one of the
// matches of a freedb query (a named shell for now).
#pragma once

#include <QDialog>

namespace vantrel {

struct PlayerContext;

class TfreedbMatchesDialogForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 305;
  static constexpr int kClientHeight = 145;

  explicit TfreedbMatchesDialogForm(PlayerContext& context);
  ~TfreedbMatchesDialogForm() override;

 private:
  PlayerContext& context_;
};

}  // namespace vantrel
