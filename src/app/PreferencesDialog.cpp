/*
 * Builds the eight-page preferences window and joins its pages to the player through
 * PlayerContext. The constructor makes each page once and then hangs callbacks on the TabSheet
 * pages, so lists, release notes and captions are filled when a page comes into view. The two list
 * pages keep a vector of full paths beside a list box of bare names; row and index must agree, and
 * the vector is emptied when the page is hidden. Choices go straight into the deck's saved
 * settings or the plug-in host, and the start button and information box read the host, not the
 * list.
 */
#include "app/PreferencesDialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/Deck.h"
#include "app/DeckSkinSelection.h"
#include "app/PlayerContext.h"
#include "app/PreferencesCore.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/Paths.h"
#include "common/SkinFolders.h"
#include "common/SkinState.h"
#include "common/VersionInfo.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/Services.h"
#include "playlist/PlayListView.h"
#include "visplugins/SoniqueVisPluginHost.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

constexpr int kLinksPanelHeight = 21;
// Counted from 0 in the order the constructor adds the pages: About 0, Audio API Info 1, Skins 2,
// Plugins 3, Help 4. A page added or moved before Help changes this number.
constexpr int kHelpTabIndex = 4;
constexpr int kFontPoints = 8;

// Only the caption of the three links. The file they open comes from ReadmeFileOf, so a change
// here does not change the target.
constexpr char kLinkText[] = "README.md";

// A "\n" stands only where a paragraph ends; the source line breaks inside a paragraph vanish when
// the literals are joined, and the text box wraps the rest to its own width.
constexpr char kAboutText[] =
    "Vantrel Audio Player plays MP3, MP2, MP1, Ogg Vorbis and WAV files, tracker music modules (XM, MOD, S3M, "
    "IT, MTM and UMX) and audio CD tracks from a playlist.\n"
    "\n"
    "Its four windows dock to one another: the deck, a ten-band equalizer with presets and a display of the "
    "sound, the playlist editor, and the external visuals window in which a visualisation plug-in draws. Skins "
    "change how all four look.\n"
    "\n"
    "File Info shows and edits the ID3v1 and ID3v2 tags of MP3 files and shows the details of Ogg Vorbis and "
    "WAV files.";

constexpr char kHelpText[] =
    "Deck: Play, Pause, Stop, Previous and Next act on the playlist; Eject adds songs. Click the time to switch "
    "between elapsed and remaining time, and the artist or title to change how it scrolls. Drag the position, "
    "volume and balance sliders; double-click the balance to centre it. The two toggles beside them show and "
    "hide the equalizer and the playlist.\n"
    "\n"
    "Equalizer: a slider changes the sound when it is released; On switches the equalizer on, Presets keeps "
    "and recalls settings. Click the picture to step through oscilloscope, band bars, spectrum, External "
    "Visuals (the plug-in window) and the curve; click the meter to switch it on or off.\n"
    "\n"
    "Playlist: the buttons at the bottom add, remove, select, sort and save songs; double-click a song to play "
    "it; drop files on it; drag its bottom-right corner to resize it.\n"
    "\n"
    "Windows snap to one another when moved close together; moving the deck takes the windows docked to it "
    "along.\n"
    "\n"
    "Skins: choose a skin and press Load Skin. Plugins: choose a visualisation plug-in and press Start Plugin "
    "(or double-click it). Options: Always on Top takes effect when the player next loses the focus.\n"
    "\n"
    "Settings, the default playlist and the equalizer presets are kept beside the program and written when "
    "it closes.";

constexpr char kCreditsText[] =
    "Vantrel Audio Player is built on these libraries, with thanks to their authors:\n"
    "\n"
    "Qt: windows, dialogs and the network\n"
    "SDL: sound output\n"
    "mpg123: MP1, MP2 and MP3\n"
    "libvorbis: Ogg Vorbis\n"
    "libsndfile: WAV\n"
    "libopenmpt: music modules\n"
    "libcdio and libcdio-paranoia: audio CDs\n"
    "libsoxr: resampling\n"
    "FFTW: the spectrum";

constexpr char kAudioAPIDeveloper[] = "The Vantrel Audio Player developers";
constexpr char kAudioAPIText[] =
    "The Quillmark Audio API gives the developer high-level commands over the audio libraries available, so "
    "that a player needs no code of its own for each library.";

constexpr char kSkinNote[] =
    "Skins of your own go in a folder each inside the \"skins\" folder beside the player. More about the "
    "player:";

// For text that is known to be UTF-8. The size is passed along, so the conversion does not stop at
// a zero byte; text from outside goes through Shown instead.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Outside text (file names, readme files, plug-in names): UTF-8 where it is,
// Windows-1252 line by line where it is not.
QString Shown(const std::string& bytes) { return EntryTextForDisplay(bytes); }
// Newlines go between the lines only: two lines give one newline, and an empty list gives an empty
// string.
QString ShownLines(const std::vector<std::string>& lines) {
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) shown << Shown(line);
  return shown.join(QLatin1Char('\n'));
}

QString VersionCaption() { return QString::fromLatin1(ProgramName) + QStringLiteral(" v") + ProgramVersion; }
std::string ApplicationTitle() { return QGuiApplication::applicationDisplayName().toStdString(); }

// Hands back the same pointer with its own type, so a widget can be made, named and stored in a
// typed field in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Plain text is forced because a QLabel otherwise guesses the format and would render a caption
// that looks like markup. Without a parent the label belongs to nobody until a layout with an
// owner takes it.
QLabel* Caption(const char* text, QWidget* parent = nullptr) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* Wrapped(const char* text) {
  QLabel* label = Caption(text);
  label->setWordWrap(true);
  return label;
}

// A read-only text that reads like part of the page: no frame, the page's background.
QPlainTextEdit* FixedText(const char* name, const char* text) {
  auto* edit = Named(new QPlainTextEdit(QString::fromUtf8(text)), name);
  edit->setReadOnly(true);
  edit->setFrameShape(QFrame::NoFrame);
  QPalette palette = edit->palette();
  // Base is the colour a text box paints behind its text. It is copied once, here, so the box
  // keeps this colour if the palette of the page changes later.
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  edit->setPalette(palette);
  return edit;
}

// Passing owner to the constructor installs the layout on it, so owner must not have one yet: Qt
// refuses a second layout. Widgets added to the column then become children of owner.
QVBoxLayout* Column(QWidget* owner, int margin = 4) {
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(3);
  return layout;
}

}  // namespace

// --- TabSheet ---

TabSheet::TabSheet(QWidget* parent, const char* name) : QWidget(parent) { setObjectName(QString::fromLatin1(name)); }

// Turns Qt's show events into one onShow per showing. shown_ pairs this with hideEvent, so the two
// callbacks alternate: minimising and restoring the dialog sends spontaneous events, which change
// nothing and do not fill a list again.
void TabSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A page is told when it comes into view, not when the desktop restores
  // the dialog, and only once per showing.
  if (event->spontaneous() || shown_) return;
  // Set before the callback runs: onShow may open a message box, and a show event that arrives
  // meanwhile must not start it a second time.
  shown_ = true;
  if (onShow) onShow();
}

void TabSheet::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Qt also tells a page that was never in view that it is hidden (a tab
  // switch while the dialog is closed).
  if (event->spontaneous() || !shown_) return;
  // Cleared first as well, so a page that onHide brings back into view counts as a new showing.
  shown_ = false;
  if (onHide) onHide();
}

// --- LinkLabel ---

LinkLabel::LinkLabel(QWidget* parent, const char* name, const QString& text) : QLabel(text, parent) {
  setObjectName(QString::fromLatin1(name));
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
  setPalette(palette);
}

// Each press overwrites the flag, so pressing another button while the left one is held cancels
// the click.
void LinkLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs the press and the release of the left button both on the label: pressing it,
  // dragging off and letting go elsewhere does nothing. The result is kept in a local because the
  // flag is reset before the callback runs.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  // Called last, so nothing here touches the label after the callback has run.
  if (click && onClick) onClick();
}

// --- The dialog ---

TPreferencesDialogForm::TPreferencesDialogForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("PreferencesDialogForm"));
  setWindowTitle(QStringLiteral("Preferences Dialog"));
  setFixedSize(kClientWidth, kClientHeight);
  // The dialog's size is fixed: eight tabs and the lines of each page fit
  // it in the small dialog font of the desktop this was designed for.
  QFont small = font();
  small.setPointSize(kFontPoints);
  setFont(small);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // Narrow tabs, so that all eight stand side by side.
  PageControl1->setStyleSheet(QStringLiteral(
      "QTabBar::tab { padding: 3px 5px; border: 1px solid palette(mid); border-bottom: none;"
      " border-top-left-radius: 3px; border-top-right-radius: 3px; background: palette(button); margin-right: -1px; }"
      "QTabBar::tab:selected { background: palette(window); }"
      "QTabBar::tab:!selected { margin-top: 2px; }"));
  layout->addWidget(PageControl1, 1);

  // In the page control's order.
  CreateAboutTab();
  CreateAudioAPITab();
  CreateSkinsTab();
  CreatePluginsTab();
  CreateTextTab(TabSheet6, GroupBox2, "TabSheet6", "GroupBox2", "Help", kHelpText);
  CreateTextTab(TabSheet7, GroupBox3, "TabSheet7", "GroupBox3", "Credits", kCreditsText);
  CreateWhatsNewTab();
  CreateOptionsTab();
  // Comes after the page control has been put into the dialog's layout, which places the panel
  // beneath the pages.
  CreateLinksPanel();

  // The callbacks are set only now, when every page is built, because they write to widgets such
  // as ListBox2 and Memo3. The dialog is not yet in view, so no page has missed its first showing.
  TabSheet1->onShow = [this] { TabSheet1Show(); };
  TabSheet2->onShow = [this] { TabSheet2Show(); };
  TabSheet3->onShow = [this] { TabSheet3Show(); };
  TabSheet3->onHide = [this] { TabSheet3Hide(); };
  TabSheet4->onShow = [this] { TabSheet4Show(); };
  TabSheet5->onShow = [this] { TabSheet5Show(); };
  TabSheet5->onHide = [this] { TabSheet5Hide(); };
  TabSheet6->onShow = [this] { TabSheet6Show(); };
  TabSheet7->onShow = [this] { TabSheet7Show(); };
  TabSheet8->onShow = [this] { TabSheet8Show(); };

  // The dialog opens on Help.
  PageControl1->setCurrentIndex(kHelpTabIndex);
}

TPreferencesDialogForm::~TPreferencesDialogForm() {
  // The base class hides a visible dialog after this object's fields are
  // gone: the pages must not call back into them then.
  for (TabSheet* sheet : {TabSheet1, TabSheet2, TabSheet3, TabSheet5, TabSheet6, TabSheet7, TabSheet4, TabSheet8}) {
    // An empty function is enough to silence a page: showEvent and hideEvent test it before the
    // call. A new page with callbacks has to join the list above.
    sheet->onShow = nullptr;
    sheet->onHide = nullptr;
  }
}

// Makes a page of one group box around a fixed text. sheet and box are references to the dialog's
// fields, which are filled here. The box gets no title yet; the page's show handler writes the
// version caption into it.
void TPreferencesDialogForm::CreateTextTab(TabSheet*& sheet, QGroupBox*& box, const char* sheetName,
                                          const char* boxName, const char* caption, const char* text) {
  sheet = new TabSheet(PageControl1, sheetName);
  box = Named(new QGroupBox(sheet), boxName);
  Column(sheet)->addWidget(box);
  Column(box)->addWidget(FixedText("Memo", text));
  PageControl1->addTab(sheet, QString::fromUtf8(caption));
}

void TPreferencesDialogForm::CreateAboutTab() {
  CreateTextTab(TabSheet1, GroupBox1, "TabSheet1", "GroupBox1", "About", kAboutText);
  auto* copyright = Caption(ProgramCopyright);
  static_cast<QVBoxLayout*>(GroupBox1->layout())->addWidget(copyright);
}

// The upper box holds constant text. The labels of the lower one stay empty until TabSheet2Show
// fills them from the audio API in use.
void TPreferencesDialogForm::CreateAudioAPITab() {
  TabSheet2 = new TabSheet(PageControl1, "TabSheet2");
  QVBoxLayout* page = Column(TabSheet2);

  auto* front = new QGroupBox(QStringLiteral("Quillmark Audio API Information"));
  auto* frontGrid = new QGridLayout(front);
  frontGrid->setContentsMargins(6, 4, 6, 4);
  frontGrid->setVerticalSpacing(1);
  const char* fixed[][2] = {{"API Developer:", kAudioAPIDeveloper},
                            {"API Name:", "Quillmark Audio API"},
                            {"API Version:", "Version 1.0"},
                            {"API DLL Filename:", "None (API is Included in .EXE File)"}};
  int row = 0;
  for (const auto& line : fixed) {
    frontGrid->addWidget(Caption(line[0]), row, 0);
    frontGrid->addWidget(Caption(line[1]), row, 1);
    ++row;
  }
  // row is 4 after the four fixed lines, so the description goes under them and spans both
  // columns.
  frontGrid->addWidget(Wrapped(kAudioAPIText), row, 0, 1, 2);
  frontGrid->setColumnStretch(1, 1);
  page->addWidget(front);

  auto* current = new QGroupBox(QStringLiteral("Current Audio API Information"));
  auto* currentGrid = new QGridLayout(current);
  currentGrid->setContentsMargins(6, 4, 6, 4);
  currentGrid->setVerticalSpacing(1);
  const char* captions[] = {"API Developer:", "API Name:", "API Version:", "API DLL:"};
  // Addresses of the label fields, so that the loop can store each new label in its field. The
  // three arrays run in parallel: entry i of each belongs to the same row, and the loop's 4 must
  // match their length.
  QLabel** values[] = {&Label10, &Label11, &Label12, &Label13};
  const char* names[] = {"Label10", "Label11", "Label12", "Label13"};
  for (int i = 0; i < 4; ++i) {
    currentGrid->addWidget(Caption(captions[i]), i, 0, Qt::AlignTop);
    *values[i] = Named(new QLabel, names[i]);
    (*values[i])->setTextFormat(Qt::PlainText);
    (*values[i])->setWordWrap(true);
    currentGrid->addWidget(*values[i], i, 1);
  }
  currentGrid->setColumnStretch(1, 1);
  page->addWidget(current);
  page->addStretch(1);
  PageControl1->addTab(TabSheet2, QStringLiteral("Audio API Info"));
}

// The frame shared by the Skins and Plugins pages: a captioned list on the left, an empty
// information grid on the right. The two stretch values divide the width, so 2 and 3 aim at two
// fifths for the list and three fifths for the information.
TPreferencesDialogForm::ListPage TPreferencesDialogForm::CreateListPage(TabSheet*& sheet, const char* sheetName,
                                                                       const char* tabCaption, QListWidget*& listBox,
                                                                       const char* listName, QLabel* listCaption,
                                                                       const char* infoCaption, int listStretch,
                                                                       int infoStretch) {
  sheet = new TabSheet(PageControl1, sheetName);
  auto* box = new QGroupBox(QString::fromUtf8(tabCaption));
  Column(sheet)->addWidget(box);
  auto* columns = new QHBoxLayout(box);
  columns->setContentsMargins(6, 2, 6, 6);

  auto* list = new QVBoxLayout;
  list->setSpacing(3);
  list->addWidget(listCaption);
  listBox = Named(new QListWidget, listName);
  list->addWidget(listBox, 1);
  // Only here does the list column get an owner: its caption and list box become children of the
  // group box.
  columns->addLayout(list, listStretch);

  auto* info = new QGroupBox(QString::fromUtf8(infoCaption));
  auto* grid = new QGridLayout(info);
  grid->setContentsMargins(6, 2, 6, 4);
  grid->setVerticalSpacing(2);
  grid->setColumnStretch(1, 1);
  columns->addWidget(info, infoStretch);
  PageControl1->addTab(sheet, QString::fromUtf8(tabCaption));
  // The caller goes on filling both layouts: what it adds to the column lands under the list, and
  // the grid is still empty.
  return {list, grid};
}

void TPreferencesDialogForm::CreateSkinsTab() {
  const ListPage page = CreateListPage(TabSheet3, "TabSheet3", "Skins", ListBox2, "ListBox2",
                                       Caption("Available Skins"), "Skin Information", 2, 3);
  Button3 = Named(new QPushButton(QStringLiteral("Load Skin")), "Button3");
  page.list->addWidget(Button3);

  QGridLayout* grid = page.info;
  grid->addWidget(Caption("Skin Name :"), 0, 0);
  Label30 = Named(Caption("None"), "Label30");
  grid->addWidget(Label30, 0, 1);
  grid->addWidget(Caption("Skin Format:"), 1, 0);
  Label31 = Named(Caption("None"), "Label31");
  grid->addWidget(Label31, 1, 1);
  grid->addWidget(Caption("Skin Comments:"), 2, 0, 1, 2);
  RichEdit1 = Named(new QTextEdit, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setAcceptRichText(false);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->addWidget(RichEdit1, 3, 0, 1, 2);
  // The comments row takes all spare height, so the other rows keep their natural size.
  grid->setRowStretch(3, 1);
  grid->addWidget(Wrapped(kSkinNote), 4, 0, 1, 2);
  Label32 = new LinkLabel(nullptr, "Label32", QString::fromLatin1(kLinkText));
  grid->addWidget(Label32, 5, 0, 1, 2);

  // The selection signal also covers the keyboard, so moving through the list with the arrow keys
  // updates the information as a mouse click does.
  connect(ListBox2, &QListWidget::itemSelectionChanged, this, [this] { ListBox2Click(); });
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { ListBox2DblClick(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  Label32->onClick = [this] { Label32Click(); };
}

void TPreferencesDialogForm::CreatePluginsTab() {
  const ListPage page = CreateListPage(TabSheet5, "TabSheet5", "Plugins", ListBox1, "ListBox1",
                                       Wrapped("Available Visualization Plugins"), "Active Plugin Information", 1, 2);
  auto* buttons = new QHBoxLayout;
  Button1 = Named(new QPushButton(QStringLiteral("Start Plugin")), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Stop Plugin")), "Button2");
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  page.list->addLayout(buttons);

  QGridLayout* grid = page.info;
  const char* captions[] = {"Plugin Format:", "Plugin Name :", "Plugin Version :"};
  // Addresses of the fields, as on the audio API page: the loop stores each new edit in its field,
  // and the three arrays must keep the same order.
  QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3};
  const char* names[] = {"Edit1", "Edit2", "Edit3"};
  for (int row = 0; row < 3; ++row) {
    grid->addWidget(Caption(captions[row]), row, 0);
    *edits[row] = Named(new QLineEdit, names[row]);
    (*edits[row])->setReadOnly(true);
    grid->addWidget(*edits[row], row, 1);
  }
  grid->addWidget(Wrapped("The Plugin handles the following Data:"), 3, 0, 1, 2);
  Memo6 = Named(new QPlainTextEdit, "Memo6");
  Memo6->setReadOnly(true);
  grid->addWidget(Memo6, 4, 0, 1, 2);
  grid->setRowStretch(4, 1);
  // Has to follow the creation of the three edits and Memo6, since it writes to all of them. Until
  // a plug-in is chosen or started the box then says that no information is available.
  ClearPluginInfo();

  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// The box title and the notes are left empty here; TabSheet4Show supplies both.
void TPreferencesDialogForm::CreateWhatsNewTab() {
  TabSheet4 = new TabSheet(PageControl1, "TabSheet4");
  GroupBox4 = Named(new QGroupBox(TabSheet4), "GroupBox4");
  Column(TabSheet4)->addWidget(GroupBox4);
  Memo3 = Named(new QPlainTextEdit, "Memo3");
  Memo3->setReadOnly(true);
  Column(GroupBox4)->addWidget(Memo3);
  PageControl1->addTab(TabSheet4, QStringLiteral("What's New"));
}

void TPreferencesDialogForm::CreateOptionsTab() {
  TabSheet8 = new TabSheet(PageControl1, "TabSheet8");
  auto* options = new QGroupBox(QStringLiteral("Options"));
  Column(TabSheet8)->addWidget(options);
  QVBoxLayout* column = Column(options, 8);
  CheckBox1 = Named(new QCheckBox(QStringLiteral("Always on Top")), "CheckBox1");
  CheckBox2 = Named(new QCheckBox(QStringLiteral("Use freedb Support")), "CheckBox2");
  for (QCheckBox* box : {CheckBox1, CheckBox2}) {
    box->setLayoutDirection(Qt::RightToLeft);  // the caption left of the box
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addStretch(1);
    column->addLayout(row);
  }
  auto* load = new QHBoxLayout;
  load->addWidget(Caption("BASS CPU Usage :"));
  Label34 = Named(new QLabel, "Label34");
  Label34->setTextFormat(Qt::PlainText);
  // Rewritten every 400 ms: with a fixed size a new text repaints the label
  // alone, without a new layout of the page.
  const QFontMetrics metrics(font());  // the dialog's, which the label takes
  // The sample text sets the room: six digits, a point and five digits in the dialog's font. A
  // wider text would be cut off, as the label cannot grow.
  Label34->setFixedSize(metrics.horizontalAdvance(QStringLiteral("000000.00000")), metrics.height());
  load->addWidget(Label34);
  load->addStretch(1);
  column->addLayout(load);
  column->addStretch(1);
  PageControl1->addTab(TabSheet8, QStringLiteral("Options"));

  // clicked comes only from the user, not from setChecked, so TabSheet8Show can set the boxes
  // without writing the values back to the deck.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
}

void TPreferencesDialogForm::CreateLinksPanel() {
  auto* panel = Named(new QWidget(this), "Panel1");
  panel->setFixedHeight(kLinksPanelHeight);
  auto* line = new QHBoxLayout(panel);
  line->setContentsMargins(6, 0, 6, 0);
  line->setSpacing(0);
  line->addWidget(Caption("Visit our Home Page at"));
  line->addSpacing(4);
  Label5 = new LinkLabel(panel, "Label5", QString::fromLatin1(kLinkText));
  line->addWidget(Label5);
  line->addWidget(Caption(", Send your comments  at "));
  Label2 = new LinkLabel(panel, "Label2", QString::fromLatin1(kLinkText));
  line->addWidget(Label2);
  line->addStretch(1);
  // The cast relies on the constructor having given the dialog a QVBoxLayout. The panel has a
  // fixed height and the page control a stretch of 1, so the pages get the rest.
  static_cast<QVBoxLayout*>(layout())->addWidget(panel);
  Label5->onClick = [this] { Label5Click(); };
  Label2->onClick = [this] { Label2Click(); };
}

void TPreferencesDialogForm::showEvent(QShowEvent* event) {
  // Centred on the first showing only; later showings leave the dialog where the user moved it.
  if (!event->spontaneous() && !placed_) {
    placed_ = true;
    // The difference of the two centres is the new top left corner: in an area of 1920 by 1040 at
    // 0,0 the centre is 959,519, a 400 by 300 dialog has its own at 199,149, and it moves to
    // 760,370.
    if (const QScreen* shownOn = screen()) move(shownOn->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

// --- Tab captions and fixed texts ---

void TPreferencesDialogForm::TabSheet1Show() { GroupBox1->setTitle(VersionCaption()); }
void TPreferencesDialogForm::TabSheet6Show() { GroupBox2->setTitle(VersionCaption()); }
void TPreferencesDialogForm::TabSheet7Show() { GroupBox3->setTitle(VersionCaption()); }

void TPreferencesDialogForm::TabSheet2Show() {
  // Read again at each showing, so a change of audio API made while another page was in front
  // appears on return.
  const AudioAPIToLoadStructure& api = context_.audio.CurrentAudioAPI;
  Label10->setText(Q(api.APIDeveloper));
  Label11->setText(Q(api.APIName));
  Label12->setText(Q(api.APIVersion));
  Label13->setText(Q(api.APIDLLFilename));
}

void TPreferencesDialogForm::TabSheet4Show() {
  GroupBox4->setTitle(VersionCaption());
  // The file is read at every showing, so edited notes appear without a restart.
  const WhatsNewRead read = ReadWhatsNew(WhatsNewFileOf(context_.paths.exeDir));
  if (!read.ok) {
    // The text of the last good read stays.
    context_.notifier.ShowMessage(read.error, ApplicationTitle(), MessageIcon::Error);
    return;
  }
  Memo3->setPlainText(ShownLines(read.lines));
}

// --- Options ---

void TPreferencesDialogForm::TabSheet8Show() {
  // Without a deck the boxes keep their state, and the click handlers store nothing.
  if (TDeckForm* deck = context_.DeckForm) {
    CheckBox1->setChecked(deck->SavedAlwaysOnTop);
    CheckBox2->setChecked(deck->SavedUseFreedb);
  }
}

void TPreferencesDialogForm::CheckBox1Click() {
  if (TDeckForm* deck = context_.DeckForm) deck->SavedAlwaysOnTop = CheckBox1->isChecked();
}

void TPreferencesDialogForm::CheckBox2Click() {
  if (TDeckForm* deck = context_.DeckForm) deck->SavedUseFreedb = CheckBox2->isChecked();
}

// Depends on Label34, so it may be called only once the dialog is built. The comparison spares the
// label any work when the value has not changed.
void TPreferencesDialogForm::SetCPUUsageText(const std::string& text) {
  const QString shown = Q(text);
  if (Label34->text() != shown) Label34->setText(shown);
}

// --- The two lists ---

void TPreferencesDialogForm::FillListBox(QListWidget& listBox, const std::vector<std::string>& entries,
                                         const std::string& selected) {
  // The program sets the selection; only the user's choice is a click.
  const QSignalBlocker quiet(listBox);
  // Row i shows the name part of entries[i]. SelectedEntry turns a row back into a path by this
  // rule, so the list box must not sort or drop rows. Two files of the same name in different
  // folders look alike here but remain distinct by their row.
  QStringList items;
  items.reserve(static_cast<qsizetype>(entries.size()));
  for (const std::string& entry : entries) items << Shown(FileNamePart(entry));
  listBox.clear();
  listBox.addItems(items);
  // When the saved path is not in the list, IndexOfPath gives -1, which leaves the list without a
  // current row.
  listBox.setCurrentRow(IndexOfPath(entries, selected));
}

// Returns a copy of the full path behind the selected row, or an empty string, which callers take
// as "nothing chosen".
std::string TPreferencesDialogForm::SelectedEntry(const QListWidget& listBox, const std::vector<std::string>& entries) {
  // The selected item: a current row without a selection chooses nothing.
  const QList<QListWidgetItem*> selected = listBox.selectedItems();
  if (selected.isEmpty()) return {};
  const int row = listBox.row(selected.front());
  // The rows can outlive the paths: the hide handlers empty the vector but not the list box. With
  // row 2 selected and a vector of size 0 this gives an empty string instead of reading past the
  // end.
  if (row < 0 || row >= static_cast<int>(entries.size())) return {};
  return entries[static_cast<std::size_t>(row)];
}

// --- Skins ---

void TPreferencesDialogForm::TabSheet3Show() {
  AvailableSkinsList.clear();
  AddSubFoldersToList(SkinsFolderOf(context_.paths.exeDir), AvailableSkinsList);
  std::string saved;
  // Joined into the form of a list entry, folder, slash and name, so that FillListBox can find the
  // skin in use and select it.
  if (const TDeckForm* deck = context_.DeckForm) saved = WithTrailingSlash(deck->SavedSkinsDir) + deck->SavedSkinName;
  FillListBox(*ListBox2, AvailableSkinsList, saved);
  // Called by hand because FillListBox blocks the signal; without it the information would still
  // describe the selection of the last showing.
  ListBox2Click();
}

void TPreferencesDialogForm::TabSheet3Hide() { AvailableSkinsList.clear(); }

// Also runs with nothing selected. The path is then empty and passes through the same steps, so
// the fields are rewritten and do not keep the previous skin's details.
void TPreferencesDialogForm::ListBox2Click() {
  const std::string path = SelectedEntry(*ListBox2, AvailableSkinsList);
  std::string folder, name;
  SplitSkinPath(path, folder, name);
  Label30->setText(Shown(name));
  Label31->setText(QString::fromLatin1(SkinTypeText(SkinTypeOfEntry(path))));
  RichEdit1->clear();
  RichEdit1->setPlainText(ShownLines(SkinCommentLines(path)));
}

// No refresh is needed first: loading takes its path from the list's selection, not from anything
// the click handler stores.
void TPreferencesDialogForm::ListBox2DblClick() { Button3Click(); }

void TPreferencesDialogForm::Button3Click() {
  // A copy: the switch may run the plug-in start, which can change the page and empty the list.
  const std::string path = SelectedEntry(*ListBox2, AvailableSkinsList);
  if (path.empty() || context_.DeckForm == nullptr) return;
  SwitchSkin(context_, path);
}

// --- Plugins ---

void TPreferencesDialogForm::TabSheet5Show() {
  AvailablePluginsList.clear();
  // Reaches one folder down: a.svp and pack/a.svp are listed, pack/old/a.svp is not.
  AddFilesFromFolderAndSubFolders(VisPluginsFolderOf(context_.paths.exeDir), "*.svp", AvailablePluginsList);
  const std::string saved = context_.DeckForm ? context_.DeckForm->SavedVisPluginFile : std::string();
  // Unlike the Skins page, this does not run the click handler afterwards. Opening the page
  // therefore neither queries a plug-in nor changes the host's file name, and the information box
  // keeps its texts.
  FillListBox(*ListBox1, AvailablePluginsList, saved);
}

void TPreferencesDialogForm::TabSheet5Hide() { AvailablePluginsList.clear(); }

void TPreferencesDialogForm::ListBox1Click() {
  TSoniqueVisPluginRenderingForm* window = context_.SoniqueVisPluginRenderingForm;
  if (window == nullptr) return;
  SoniqueVisPluginHost& host = window->Host();
  const std::string entry = SelectedEntry(*ListBox1, AvailablePluginsList);
  if (!entry.empty()) {
    // The host keeps two names: VisPluginFileName is the plug-in to start, VisPluginQueryFileName
    // the one whose information is asked for. Both are set before the query, and ShowPluginInfo
    // reads the results after it.
    host.VisPluginFileName = entry;
    host.VisPluginQueryFileName = host.VisPluginFileName;
    host.QueryVisPluginInfo();
    ShowPluginInfo();
  }
  // Saves the host's name, not the entry: with nothing selected the host still holds its earlier
  // plug-in, and the saved setting does not become empty.
  if (TDeckForm* deck = context_.DeckForm) deck->SavedVisPluginFile = host.VisPluginFileName;
}

void TPreferencesDialogForm::ListBox1DblClick() {
  // The click is repeated because an entry preselected by FillListBox sent no signal. A
  // double-click on it changes no selection, and without this line the host might still hold
  // another file.
  ListBox1Click();
  Button1Click();
}

// Starts the file named by the host's VisPluginFileName and does not look at the list. The
// information is queried and shown first; both failure paths below clear it again.
void TPreferencesDialogForm::Button1Click() {
  TSoniqueVisPluginRenderingForm* window = context_.SoniqueVisPluginRenderingForm;
  if (!window) return;
  SoniqueVisPluginHost& host = window->Host();
  host.VisPluginQueryFileName = host.VisPluginFileName;
  host.QueryVisPluginInfo();
  ShowPluginInfo();
  if (!HasSvpExtension(host.VisPluginFileName)) {
    context_.notifier.ShowMessage("Error: The plugin's extension is not .svp. Select new plugin.", ApplicationTitle());
    ClearPluginInfo();
    // The start can also be asked for while the dialog is closed, as when a skin is switched. The
    // dialog then opens on the Plugins page, where another plug-in can be chosen.
    if (!isVisible()) ShowPluginsTab();
    return;
  }
  context_.skin.EQVisualMode = 3;
  // Drawn for the new mode, not only shown again: the picture kept may be another mode's.
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->DrawEQDiagramImage();
  // show() does nothing for a window already in view. Hiding it first makes sure a start from a
  // visible window goes through a full showing too.
  window->hide();
  window->show();
  // Asked only after the window has been shown. If no plug-in is loaded then, the empty window is
  // taken away again before the message appears.
  if (!host.LoadedInfo()) {
    window->hide();
    context_.notifier.ShowMessage(host.VisPluginFileName + " was not found.", ApplicationTitle());
    ClearPluginInfo();
  }
}

// Leaves the list's selection and the host's file name alone, so Start Plugin can be pressed again
// without a new choice.
void TPreferencesDialogForm::Button2Click() {
  if (context_.SoniqueVisPluginRenderingForm) context_.SoniqueVisPluginRenderingForm->hide();
  ClearPluginInfo();
}

void TPreferencesDialogForm::ShowPluginsTab() {
  // The page is chosen before show(), so a closed dialog opens straight on it and no other page's
  // show handler runs. For a dialog already open show() does nothing, and the two calls after it
  // bring it to the front.
  PageControl1->setCurrentWidget(TabSheet5);
  show();
  raise();
  activateWindow();
}

// Shows what the host's last query left behind, so QueryVisPluginInfo must run before it.
void TPreferencesDialogForm::ShowPluginInfo() {
  const TSoniqueVisPluginRenderingForm* window = context_.SoniqueVisPluginRenderingForm;
  if (window == nullptr) return;
  const SoniqueVisPluginHost& host = window->Host();
  // The flags are added together: 3 is 1 + 2, which gives a waveform line and a spectrum line in
  // Memo6.
  ShowPluginInfoTexts(PluginInfoTextsOf(host.VisPluginQueryFileName, host.VisPluginInfoName,
                                        host.VisPluginInfoVersion, host.VisPluginInfoFlags));
}

void TPreferencesDialogForm::ClearPluginInfo() { ShowPluginInfoTexts(ClearedPluginInfoTexts()); }

void TPreferencesDialogForm::ShowPluginInfoTexts(const PluginInfoTexts& texts) {
  Edit1->setText(Q(texts.Format));
  // The name comes out of the plug-in and may not be UTF-8, hence Shown; the texts around it are
  // the program's own and go through Q.
  Edit2->setText(Shown(texts.Name));
  Edit3->setText(Q(texts.Version));
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) edit->setCursorPosition(0);  // the start of a long text in view
  // Emptied first because appendPlainText adds to what is there; each line of Data becomes a
  // paragraph of its own.
  Memo6->clear();
  for (const std::string& line : texts.Data) Memo6->appendPlainText(Q(line));
}

// --- Links ---

void TPreferencesDialogForm::Label5Click() { OpenReadme(); }
void TPreferencesDialogForm::Label2Click() { OpenReadme(); }
void TPreferencesDialogForm::Label32Click() { OpenReadme(); }

void TPreferencesDialogForm::OpenReadme() {
  const std::string readme = ReadmeFileOf(context_.paths.exeDir);
  // The link carries the encoded path, the message the plain one: a folder "My Player" is
  // "My%20Player" in the link but reads normally for the user.
  if (!context_.linkOpener.OpenLink(FileLinkOf(readme))) {
    context_.notifier.ShowMessage("\"" + readme + "\" cannot be opened.", ApplicationTitle(), MessageIcon::Warning);
  }
}

}  // namespace vantrel
