// TFreeDBInterfaceForm: the CD lookup dialog "Retrieve CD Information" (a
// named shell for now). Creating it creates the CDDB client it owns.
#pragma once

#include <QDialog>

namespace vantrel {

struct PlayerContext;

class TFreeDBInterfaceForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 313;
  static constexpr int kClientHeight = 413;

  explicit TFreeDBInterfaceForm(PlayerContext& context);
  ~TFreeDBInterfaceForm() override;

 private:
  void CreateCddbClient();

  PlayerContext& context_;
};

}  // namespace vantrel
