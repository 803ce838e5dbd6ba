// TTAGDialogForm: the tag dialog "File Info" (a named shell for now).
#pragma once

#include <QDialog>

namespace vantrel {

struct PlayerContext;

class TTAGDialogForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 476;
  static constexpr int kClientHeight = 349;

  explicit TTAGDialogForm(PlayerContext& context);
  ~TTAGDialogForm() override;

 private:
  PlayerContext& context_;
};

}  // namespace vantrel
