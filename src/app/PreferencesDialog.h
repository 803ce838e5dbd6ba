// TPreferencesDialogForm: the preferences dialog, an ordinary modeless Qt
// dialog with eight tabs (About, Audio API Info, Skins, Plugins, Help,
// Credits, What's New, Options) above a line of two links. Its Start and
// Stop Plugin are also how the deck (start-up, skin selection) and the
// equalizer display start and stop the visualisation plug-in.
//
// Each tab's contents are filled when the tab is shown (TabSheetNShow), as
// the tab becomes the current one or the dialog is shown on it; the two path
// lists behind the skin and plug-in lists live from their tab's show to its
// hide. What the tabs show apart from the widgets is PreferencesCore.h.
// Main thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;

namespace vantrel {

struct PlayerContext;
struct PluginInfoTexts;

// A page of the dialog's page control: runs onShow and onHide as the page
// comes into view and leaves it (not when the desktop minimises or restores
// the dialog).
class TabSheet : public QWidget {
  Q_OBJECT
 public:
  TabSheet(QWidget* parent, const char* name);
  std::function<void()> onShow;
  std::function<void()> onHide;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool shown_ = false;
};

// A label that reads as a link and runs onClick when the left button is
// pressed and released over it.
class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  LinkLabel(QWidget* parent, const char* name, const QString& text);
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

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
  // Shows the dialog with the Plugins tab as the current page (the visuals
  // window's main-menu button; a plug-in of the wrong kind).
  void ShowPluginsTab();
  // The processor load beside "BASS CPU Usage :", written by the deck's
  // display timer; an unchanged text changes nothing on screen.
  void SetCPUUsageText(const std::string& text);

  // --- Components, by their names ---
  QTabWidget* PageControl1 = nullptr;
  TabSheet* TabSheet1 = nullptr;  // About
  TabSheet* TabSheet2 = nullptr;  // Audio API Info
  TabSheet* TabSheet3 = nullptr;  // Skins
  TabSheet* TabSheet5 = nullptr;  // Plugins
  TabSheet* TabSheet6 = nullptr;  // Help
  TabSheet* TabSheet7 = nullptr;  // Credits
  TabSheet* TabSheet4 = nullptr;  // What's New
  TabSheet* TabSheet8 = nullptr;  // Options
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QLabel* Label10 = nullptr;  // current audio API: developer
  QLabel* Label11 = nullptr;  // name
  QLabel* Label12 = nullptr;  // version
  QLabel* Label13 = nullptr;  // library file
  QListWidget* ListBox2 = nullptr;  // Available Skins
  QPushButton* Button3 = nullptr;   // Load Skin
  QLabel* Label30 = nullptr;        // skin name
  QLabel* Label31 = nullptr;        // skin format
  QTextEdit* RichEdit1 = nullptr;   // skin comments
  QListWidget* ListBox1 = nullptr;  // Available Visualization Plugins
  QPushButton* Button1 = nullptr;   // Start Plugin
  QPushButton* Button2 = nullptr;   // Stop Plugin
  QLineEdit* Edit1 = nullptr;       // plug-in format
  QLineEdit* Edit2 = nullptr;       // plug-in name
  QLineEdit* Edit3 = nullptr;       // plug-in version
  QPlainTextEdit* Memo6 = nullptr;  // the data the plug-in handles
  QPlainTextEdit* Memo3 = nullptr;  // What's New
  QCheckBox* CheckBox1 = nullptr;   // Always on Top
  QCheckBox* CheckBox2 = nullptr;   // Use freedb Support
  QLabel* Label34 = nullptr;        // the audio library's processor load
  LinkLabel* Label5 = nullptr;      // after "Visit our Home Page at"
  LinkLabel* Label2 = nullptr;      // after ", Send your comments  at "
  LinkLabel* Label32 = nullptr;     // the Skins tab's note on skins of one's own

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateAboutTab();
  void CreateAudioAPITab();
  // A page like the Skins and Plugins tabs: a group box holding a list under
  // its caption, beside a box of information about the chosen entry. The
  // two layouts are for the buttons under the list and the information.
  struct ListPage {
    QVBoxLayout* list;
    QGridLayout* info;
  };
  ListPage CreateListPage(TabSheet*& sheet, const char* sheetName, const char* tabCaption, QListWidget*& listBox,
                          const char* listName, QLabel* listCaption, const char* infoCaption, int listStretch,
                          int infoStretch);
  void CreateSkinsTab();
  void CreatePluginsTab();
  void CreateTextTab(TabSheet*& sheet, QGroupBox*& box, const char* sheetName, const char* boxName,
                     const char* caption, const char* text);
  void CreateWhatsNewTab();
  void CreateOptionsTab();
  void CreateLinksPanel();

  void TabSheet1Show();
  void TabSheet2Show();
  void TabSheet3Show();
  void TabSheet3Hide();
  void TabSheet4Show();
  void TabSheet5Show();
  void TabSheet5Hide();
  void TabSheet6Show();
  void TabSheet7Show();
  void TabSheet8Show();
  void ListBox2Click();
  void ListBox2DblClick();
  void Button3Click();
  void ListBox1Click();
  void ListBox1DblClick();
  void CheckBox1Click();
  void CheckBox2Click();
  void Label5Click();
  void Label32Click();
  void Label2Click();

  void ShowPluginInfo();
  void ClearPluginInfo();
  void ShowPluginInfoTexts(const PluginInfoTexts& texts);
  // Fills a list box with the last path component of each entry, selecting
  // the entry that names selected (none when no entry does).
  static void FillListBox(QListWidget& listBox, const std::vector<std::string>& entries, const std::string& selected);
  // The entry of the list box's selected item, or empty when none is selected.
  static std::string SelectedEntry(const QListWidget& listBox, const std::vector<std::string>& entries);
  void OpenReadme();

  PlayerContext& context_;
  bool placed_ = false;  // centred on the screen at the first showing
  // The full paths behind ListBox2 and ListBox1; filled while their tab is shown.
  std::vector<std::string> AvailableSkinsList;
  std::vector<std::string> AvailablePluginsList;
};

}  // namespace vantrel
