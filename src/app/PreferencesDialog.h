// TPreferencesDialogForm: the preferences dialog (a named shell for now) and
// its plug-in start, which the deck also uses at start-up.
#pragma once

#include <QDialog>

namespace vantrel {

struct PlayerContext;

class TPreferencesDialogForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 451;
  static constexpr int kClientHeight = 298;

  explicit TPreferencesDialogForm(PlayerContext& context);
  ~TPreferencesDialogForm() override;

  // Start Plugin: starts the chosen visualisation plug-in in the external visuals window.
  void Button1Click();
  // Stop Plugin: hides the external visuals window and stops the plug-in, also when none runs.
  void Button2Click();

 private:
  void ShowPluginInfo();
  void ClearPluginInfo();

  PlayerContext& context_;
};

}  // namespace vantrel
