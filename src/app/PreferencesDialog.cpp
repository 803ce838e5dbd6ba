#include "app/PreferencesDialog.h"

#include <QString>

#include "app/PlayerContext.h"
#include "common/SkinState.h"
#include "common/VersionInfo.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/Services.h"
#include "visplugins/SoniqueVisPluginHost.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

bool HasSvpExtension(const std::string& fileName) {
  const auto slash = fileName.find_last_of('/');
  const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  return QString::fromUtf8(name.substr(dot).c_str()).toUpper() == QStringLiteral(".SVP");
}

}  // namespace

TPreferencesDialogForm::TPreferencesDialogForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("PreferencesDialogForm"));
  setWindowTitle(QStringLiteral("Preferences Dialog"));
  setFixedSize(kClientWidth, kClientHeight);
}

TPreferencesDialogForm::~TPreferencesDialogForm() = default;

void TPreferencesDialogForm::Button1Click() {
  TSoniqueVisPluginRenderingForm* window = context_.SoniqueVisPluginRenderingForm;
  if (!window) return;
  SoniqueVisPluginHost& host = window->Host();
  host.VisPluginQueryFileName = host.VisPluginFileName;
  host.QueryVisPluginInfo();
  ShowPluginInfo();
  if (!HasSvpExtension(host.VisPluginFileName)) {
    context_.notifier.ShowMessage("Error: The plugin's extension is not .svp. Select new plugin.", ProgramName);
    ClearPluginInfo();
    if (!isVisible()) {
      show();
      // Seam: the Plugins tab (TabSheet5) becomes the active page once the dialog has its pages.
    }
    return;
  }
  context_.skin.EQVisualMode = 3;
  // The display's picture is retained: repainting it is drawing it anew ("External Visuals").
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->DrawEQDiagramImage();
  window->hide();
  window->show();
  if (!host.LoadedInfo()) {
    window->hide();
    context_.notifier.ShowMessage(host.VisPluginFileName + " was not found.", ProgramName);
    ClearPluginInfo();
  }
}

void TPreferencesDialogForm::Button2Click() {
  if (context_.SoniqueVisPluginRenderingForm) context_.SoniqueVisPluginRenderingForm->hide();
  ClearPluginInfo();
}

void TPreferencesDialogForm::ShowPluginInfo() {
  // Seam: Edit1..Edit3 and Memo6 show the queried plug-in's type, name, version and data flags once the Plugins tab exists.
}

void TPreferencesDialogForm::ClearPluginInfo() {
  // Seam: Edit1..Edit3 and Memo6 are emptied once the Plugins tab exists.
}

}  // namespace vantrel
