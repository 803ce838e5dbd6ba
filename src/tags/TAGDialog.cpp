/*
 * Shows the tags of one playlist entry's file on four tabs and lets the user edit, undo, save or
 * remove the two ID3 kinds. Showing the dialog runs FormShow, which blanks the tabs, drops the old
 * tag objects and then, by file extension, creates and loads the ones that fit; hiding it drops
 * them again. A non-null tag object therefore marks a tab as live: loading, saving and the Save
 * and Undo buttons depend on it. DialogEntry has to be set before the dialog is shown, since the
 * file path comes from it.
 */
#include "tags/TAGDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/PlayerContext.h"
#include "common/EditControls.h"
#include "common/PlaylistEntry.h"
#include "platform/skinkit/Services.h"
#include "tags/ByteSource.h"
#include "tags/ID3v1.h"
#include "tags/ID3v2.h"
#include "tags/OggVorbis.h"
#include "tags/TagService.h"
#include "tags/WAVfile.h"

namespace vantrel {

namespace {

// The length is passed so that a zero byte inside the text does not end it early. Both directions
// use UTF-8, so valid text passes through Q and S unchanged.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

void SetEditEnabled(QLineEdit* edit, bool enabled) { enabled ? EnableEdit(*edit) : DisableEdit(*edit); }

// A decimal whole number of the edit, 0 when it is none, below 1 or above max.
unsigned ParseTrack(const QString& text, unsigned max) {
  bool ok = false;
  // Parsing to a wide type first lets the limit be tested before narrowing: with max 255, " 7 "
  // gives 7, while "300" gives 0 and not a wrapped 44. An empty text or "3/12" fails to parse and
  // also gives 0.
  const long long value = text.trimmed().toLongLong(&ok);
  return ok && value >= 1 && value <= static_cast<long long>(max) ? static_cast<unsigned>(value) : 0;
}

// Seconds with three decimals and no digit before the point below one: ".500".
QString Seconds(double seconds) {
  // Rounding to whole milliseconds comes before the split, so a carry reaches the seconds: 1.9996
  // becomes 2000 ms and prints "2.000". The padding turns 1.05 into "1.050" instead of "1.50".
  const auto ms = static_cast<long long>(std::nearbyint(seconds * 1000.0));
  const long long whole = ms / 1000;
  const QString fraction = QString::number(ms % 1000).rightJustified(3, QLatin1Char('0'));
  return (whole == 0 ? QString() : QString::number(whole)) + QLatin1Char('.') + fraction;
}

// A comment shown in the memo: one line per line of the text. Only line ends
// cut it, so "AC/DC" or a link survives a load and save.
QString CommentToMemo(const std::string& comment) {
  QString text = Q(comment);
  // The pair goes first; replacing lone carriage returns first would turn one "\r\n" into two line
  // breaks. The result uses the same line ends as QPlainTextEdit::toPlainText, which lets
  // SaveID3v2Tab compare the two texts.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// The column argument counts label and edit pairs, so column 1 fills grid columns 2 and 3. The new
// widgets get their parent when they enter the grid, which already sits on its page.
QLineEdit* AddField(QGridLayout* grid, int row, int column, const QString& label, bool readOnly = false) {
  auto* edit = new QLineEdit;
  edit->setReadOnly(readOnly);
  grid->addWidget(new QLabel(label), row, column * 2);
  grid->addWidget(edit, row, column * 2 + 1);
  return edit;
}

}  // namespace

TTAGDialogForm::TTAGDialogForm(PlayerContext& context) : TTAGDialogForm(context.notifier) {}

TTAGDialogForm::TTAGDialogForm(Notifier& notifier, QWidget* parent) : QDialog(parent), notifier_(notifier) {
  setObjectName(QStringLiteral("TAGDialogForm"));
  setWindowTitle(QStringLiteral("File Info"));
  setFixedSize(kClientWidth, kClientHeight);

  auto* top = new QHBoxLayout;
  Edit1 = new QLineEdit;
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setReadOnly(true);
  top->addWidget(new QLabel(QStringLiteral("Filename: ")));
  top->addWidget(Edit1);

  PageControl1 = new QTabWidget;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  BuildID3v1Tab();
  BuildID3v2Tab();
  BuildOggTab();
  BuildWAVTab();
  // Connected after the tabs are built: adding the first tab emits currentChanged, and PageChanged
  // would then reach for SaveButton and UndoButton, which are created further down.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TTAGDialogForm::PageChanged);

  SaveButton = new QPushButton(QStringLiteral("Save Changes"));
  SaveButton->setObjectName(QStringLiteral("SaveButton"));
  // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would take
  // Enter away from OK. With this off, Enter goes to OK even while Save or Undo has the focus.
  SaveButton->setAutoDefault(false);
  OKBtn = new QPushButton(QStringLiteral("OK"));
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  UndoButton = new QPushButton(QStringLiteral("Undo Changes"));
  UndoButton->setObjectName(QStringLiteral("UndoButton"));
  UndoButton->setAutoDefault(false);
  connect(SaveButton, &QPushButton::clicked, this, &TTAGDialogForm::SaveButtonClick);
  connect(OKBtn, &QPushButton::clicked, this, &TTAGDialogForm::OKBtnClick);
  connect(UndoButton, &QPushButton::clicked, this, &TTAGDialogForm::UndoButtonClick);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(SaveButton);
  bottom->addStretch();
  bottom->addWidget(OKBtn);
  bottom->addStretch();
  bottom->addWidget(UndoButton);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(top);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(bottom);

  InitID3v1Tab();  // fills the genre list, which then always holds its 149 items
  // InitID3v1Tab also created a tag object. Dropping it before ID3v1TagTabSheetShow runs leaves
  // Save and Undo disabled until FormShow creates one, while the genre items stay in the combo
  // box.
  FreeID3v1Tab();
  ResetID3v2Tab();
  ResetOggTab();
  ResetWAVTab();
  ID3v1TagTabSheetShow();
}

TTAGDialogForm::~TTAGDialogForm() = default;

void TTAGDialogForm::BuildID3v1Tab() {
  ID3v1TagTabSheet = new QWidget;
  ID3v1TagTabSheet->setObjectName(QStringLiteral("ID3v1TagTabSheet"));
  auto* grid = new QGridLayout(ID3v1TagTabSheet);
  ID3v1TagExistsCheckBox = new QCheckBox(QStringLiteral("ID3v1 Tag"));
  ID3v1TagExistsCheckBox->setObjectName(QStringLiteral("ID3v1TagExistsCheckBox"));
  ID3v1TagExistsCheckBox->setLayoutDirection(Qt::RightToLeft);  // text left of the box
  grid->addWidget(ID3v1TagExistsCheckBox, 0, 0, 1, 2, Qt::AlignLeft);
  ID3v1TagVersionValue = AddField(grid, 0, 1, QStringLiteral("Version:"), true);
  ID3v1TitleEdit = AddField(grid, 1, 0, QStringLiteral("Title:"));
  ID3v1ArtistEdit = AddField(grid, 2, 0, QStringLiteral("Artist:"));
  ID3v1AlbumEdit = AddField(grid, 3, 0, QStringLiteral("Album:"));
  ID3v1TrackEdit = AddField(grid, 1, 1, QStringLiteral("Track:"));
  ID3v1YearEdit = AddField(grid, 2, 1, QStringLiteral("Year:"));
  ID3v1GenreComboBox = new QComboBox;
  ID3v1GenreComboBox->setEditable(false);
  grid->addWidget(new QLabel(QStringLiteral("Genre:")), 3, 2);
  grid->addWidget(ID3v1GenreComboBox, 3, 3);
  ID3v1CommentEdit = AddField(grid, 4, 0, QStringLiteral("Comment:"));
  grid->setRowStretch(5, 1);
  const std::pair<QLineEdit*, const char*> named[] = {
      {ID3v1TagVersionValue, "ID3v1TagVersionValue"}, {ID3v1TitleEdit, "ID3v1TitleEdit"},
      {ID3v1ArtistEdit, "ID3v1ArtistEdit"},           {ID3v1AlbumEdit, "ID3v1AlbumEdit"},
      {ID3v1TrackEdit, "ID3v1TrackEdit"},             {ID3v1YearEdit, "ID3v1YearEdit"},
      {ID3v1CommentEdit, "ID3v1CommentEdit"}};
  for (const auto& [edit, name] : named) edit->setObjectName(QLatin1String(name));
  ID3v1GenreComboBox->setObjectName(QStringLiteral("ID3v1GenreComboBox"));
  // These limits follow the fixed field widths of an ID3v1 tag, 30 for the texts and 4 for the
  // year.
  ID3v1TitleEdit->setMaxLength(30);
  ID3v1ArtistEdit->setMaxLength(30);
  ID3v1AlbumEdit->setMaxLength(30);
  ID3v1TrackEdit->setMaxLength(2);
  ID3v1YearEdit->setMaxLength(4);
  ID3v1CommentEdit->setMaxLength(30);
  connect(ID3v1TagExistsCheckBox, &QCheckBox::toggled, this, &TTAGDialogForm::ID3v1TagExistsCheckBoxClick);
  PageControl1->addTab(ID3v1TagTabSheet, QStringLiteral("ID3v1 Tag"));
}

void TTAGDialogForm::BuildID3v2Tab() {
  ID3v2TagTabSheet = new QWidget;
  ID3v2TagTabSheet->setObjectName(QStringLiteral("ID3v2TagTabSheet"));
  auto* grid = new QGridLayout(ID3v2TagTabSheet);
  ID3v2TagExistsCheckBox = new QCheckBox(QStringLiteral("ID3v2 Tag"));
  ID3v2TagExistsCheckBox->setObjectName(QStringLiteral("ID3v2TagExistsCheckBox"));
  ID3v2TagExistsCheckBox->setLayoutDirection(Qt::RightToLeft);
  grid->addWidget(ID3v2TagExistsCheckBox, 0, 0, 1, 2, Qt::AlignLeft);
  ID3v2VersionValue = AddField(grid, 0, 1, QStringLiteral("Version:"), true);
  ID3v2SizeValue = AddField(grid, 1, 1, QStringLiteral("Size:"), true);
  ID3v2TitleEdit = AddField(grid, 1, 0, QStringLiteral("Title:"));
  ID3v2ArtistEdit = AddField(grid, 2, 0, QStringLiteral("Artist:"));
  ID3v2AlbumEdit = AddField(grid, 3, 0, QStringLiteral("Album:"));
  ID3v2TrackEdit = AddField(grid, 2, 1, QStringLiteral("Track:"));
  ID3v2YearEdit = AddField(grid, 3, 1, QStringLiteral("Year:"));
  ID3v2GenreEdit = AddField(grid, 4, 0, QStringLiteral("Genre:"));
  ID3v2ComposerEdit = AddField(grid, 4, 1, QStringLiteral("Composer:"));
  ID3v2EncoderEdit = AddField(grid, 5, 0, QStringLiteral("Encoder:"));
  ID3v2CopyrightEdit = AddField(grid, 5, 1, QStringLiteral("Copyright:"));
  ID3v2LanguageEdit = AddField(grid, 6, 0, QStringLiteral("Language:"));
  ID3v2LinkEdit = AddField(grid, 6, 1, QStringLiteral("Link:"));
  ID3v2CommentMemo = new QPlainTextEdit;
  ID3v2CommentMemo->setObjectName(QStringLiteral("ID3v2CommentMemo"));
  ID3v2CommentMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->addWidget(new QLabel(QStringLiteral("Comment:")), 7, 0, Qt::AlignTop);
  grid->addWidget(ID3v2CommentMemo, 7, 1, 1, 3);
  grid->setRowStretch(7, 1);
  const std::pair<QLineEdit*, const char*> named[] = {
      {ID3v2VersionValue, "ID3v2VersionValue"}, {ID3v2SizeValue, "ID3v2SizeValue"},
      {ID3v2TitleEdit, "ID3v2TitleEdit"},       {ID3v2ArtistEdit, "ID3v2ArtistEdit"},
      {ID3v2AlbumEdit, "ID3v2AlbumEdit"},       {ID3v2TrackEdit, "ID3v2TrackEdit"},
      {ID3v2YearEdit, "ID3v2YearEdit"},         {ID3v2GenreEdit, "ID3v2GenreEdit"},
      {ID3v2ComposerEdit, "ID3v2ComposerEdit"}, {ID3v2EncoderEdit, "ID3v2EncoderEdit"},
      {ID3v2CopyrightEdit, "ID3v2CopyrightEdit"}, {ID3v2LanguageEdit, "ID3v2LanguageEdit"},
      {ID3v2LinkEdit, "ID3v2LinkEdit"}};
  for (const auto& [edit, name] : named) edit->setObjectName(QLatin1String(name));
  connect(ID3v2TagExistsCheckBox, &QCheckBox::toggled, this, &TTAGDialogForm::ID3v2TagExistsCheckBoxClick);
  PageControl1->addTab(ID3v2TagTabSheet, QStringLiteral("ID3v2 Tag"));
}

void TTAGDialogForm::BuildOggTab() {
  OGGVorbisTagTabSheet = new QWidget;
  OGGVorbisTagTabSheet->setObjectName(QStringLiteral("OGGVorbisTagTabSheet"));
  auto* grid = new QGridLayout(OGGVorbisTagTabSheet);
  // The table holds the addresses of the member pointers, so it can be written before the edits
  // exist; the loop stores each new edit through its address. A field added here also belongs in
  // ResetOggTab, or its text would survive into the next file.
  const struct {
    QLineEdit** edit;
    const char* name;
    const char* label;
    int row, column;
  } fields[] = {{&OGGVorbisValidHeaderText, "OGGVorbisValidHeaderText", "Valid header:", 0, 0},
                {&OGGVorbisFileSizeText, "OGGVorbisFileSizeText", "File size:", 1, 0},
                {&OGGVorbisChannelModeText, "OGGVorbisChannelModeText", "Channel mode:", 2, 0},
                {&OGGVorbisSampleRateText, "OGGVorbisSampleRateText", "Sample rate:", 3, 0},
                {&OGGVorbisDurationText, "OGGVorbisDurationText", "Duration:", 4, 0},
                {&OGGVorbisBitRateText, "OGGVorbisBitRateText", "Bit rate:", 5, 0},
                {&OGGVorbisVendorText, "OGGVorbisVendorText", "Vendor:", 6, 0},
                {&OGGVorbisTitleText, "OGGVorbisTitleText", "Title:", 0, 1},
                {&OGGVorbisArtistText, "OGGVorbisArtistText", "Artist:", 1, 1},
                {&OGGVorbisAlbumText, "OGGVorbisAlbumText", "Album:", 2, 1},
                {&OGGVorbisTrackText, "OGGVorbisTrackText", "Track:", 3, 1},
                {&OGGVorbisDateText, "OGGVorbisDateText", "Date:", 4, 1},
                {&OGGVorbisGenreText, "OGGVorbisGenreText", "Genre:", 5, 1},
                {&OGGVorbisCommentText, "OGGVorbisCommentText", "Comment:", 6, 1}};
  for (const auto& f : fields) {
    *f.edit = AddField(grid, f.row, f.column, QLatin1String(f.label), true);
    (*f.edit)->setObjectName(QLatin1String(f.name));
  }
  grid->setRowStretch(7, 1);
  PageControl1->addTab(OGGVorbisTagTabSheet, QStringLiteral("OGG Vorbis Tag"));
}

void TTAGDialogForm::BuildWAVTab() {
  WAVTagTabSheet = new QWidget;
  WAVTagTabSheet->setObjectName(QStringLiteral("WAVTagTabSheet"));
  auto* grid = new QGridLayout(WAVTagTabSheet);
  const struct {
    QLineEdit** edit;
    const char* name;
    const char* label;
  } fields[] = {{&WAVValidHeaderText, "WAVValidHeaderText", "Valid header:"},
                {&WAVFormatText, "WAVFormatText", "Format:"},
                {&WAVChannelModeText, "WAVChannelModeText", "Channel mode:"},
                {&WAVSampleRateText, "WAVSampleRateText", "Sample rate:"},
                {&WAVBytesPerSecondText, "WAVBytesPerSecondText", "Bytes per second:"},
                {&WAVBlockAlignText, "WAVBlockAlignText", "Block align:"},
                {&WAVBitsPerSampleText, "WAVBitsPerSampleText", "Bits per sample:"},
                {&WAVHeaderSizeText, "WAVHeaderSizeText", "Header size:"},
                {&WAVFileSizeText, "WAVFileSizeText", "File size:"},
                {&WAVDurationText, "WAVDurationText", "Duration:"}};
  int row = 0;
  // Table order sets the position, filling five rows downwards and then the second pair of
  // columns: entry 7, the header size, goes to row 7 % 5 = 2 and column 7 / 5 = 1. An eleventh
  // entry would start a third pair.
  for (const auto& f : fields) {
    *f.edit = AddField(grid, row % 5, row / 5, QLatin1String(f.label), true);
    (*f.edit)->setObjectName(QLatin1String(f.name));
    ++row;
  }
  grid->setRowStretch(5, 1);
  PageControl1->addTab(WAVTagTabSheet, QStringLiteral("WAV Tag"));
}

std::string TTAGDialogForm::Path() const { return GetSongPathFromPLEntry(DialogEntry); }

// The path is appended as it is, so text has to bring its own separator. The void result lets the
// loaders and savers end with return Message(...).
void TTAGDialogForm::Message(const std::string& text, const std::string& path) {
  notifier_.ShowMessage(text + path, S(QGuiApplication::applicationDisplayName()));
}

// The qualified name is needed: inside the class, the member of the same name hides the function
// that does the work. It updates LookupEntry, not the DialogEntry whose file the tabs show.
void TTAGDialogForm::UpdateEntryFromTags() { LookupEntry = vantrel::UpdateEntryFromTags(LookupEntry); }

void TTAGDialogForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for instance when a minimised window is
  // restored. Running FormShow then would reload the file and throw away unsaved edits.
  if (!event->spontaneous()) FormShow();
}

void TTAGDialogForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FormHide();
}

void TTAGDialogForm::FormShow() {
  const std::string path = Path();
  Edit1->setText(Q(path));
  // The dialog is reused, so the contents and tag objects of the previous file go first. Otherwise
  // a tab that does not fit the new file would still show the old one's values.
  ResetID3v1Tab();
  ResetID3v2Tab();
  ResetOggTab();
  ResetWAVTab();
  FreeID3v1Tab();
  FreeID3v2Tab();
  FreeOggTab();
  FreeWAVTab();
  const std::string ext = UpperExtension(path);
  if (ext == ".OGG") {
    PageControl1->setCurrentWidget(OGGVorbisTagTabSheet);
    InitOggTab();
    LoadOggTab();
  } else if (ext == ".WAV") {
    PageControl1->setCurrentWidget(WAVTagTabSheet);
    InitWAVTab();
    LoadWAVTab();
  } else if (IsMpegExtension(ext)) {
    PageControl1->setCurrentWidget(ID3v1TagTabSheet);
    // Both ID3 tabs are filled right away, although the ID3v1 one is in front, so changing the tab
    // later reads no file and keeps unsaved edits.
    InitID3v1Tab();
    LoadID3v1Tab();
    InitID3v2Tab();
    LoadID3v2Tab();
  } else {
    PageControl1->setCurrentWidget(ID3v1TagTabSheet);
  }
  // setCurrentWidget emits currentChanged just when the page really changes, and it ran before the
  // tag objects existed. This call sets the buttons from the final state.
  PageChanged(PageControl1->currentIndex());
}

void TTAGDialogForm::FormHide() {
  FreeOggTab();
  FreeWAVTab();
  FreeID3v1Tab();
  FreeID3v2Tab();
}

// Closes without saving: edits not stored with Save Changes are lost, because hiding drops the tag
// objects and the next showing reads the file again.
void TTAGDialogForm::OKBtnClick() { accept(); }

// Acts on the front tab alone; changes on the other ID3 tab stay pending until that tab is saved
// itself.
void TTAGDialogForm::SaveButtonClick() {
  if (PageControl1->currentWidget() == ID3v1TagTabSheet)
    SaveID3v1Tab();
  else if (PageControl1->currentWidget() == ID3v2TagTabSheet)
    SaveID3v2Tab();
}

// Goes back to what the file holds now, so after a save the saved values return, not those from
// when the dialog opened.
void TTAGDialogForm::UndoButtonClick() {
  if (PageControl1->currentWidget() == ID3v1TagTabSheet) {
    ResetID3v1Tab();
    LoadID3v1Tab();
  } else if (PageControl1->currentWidget() == ID3v2TagTabSheet) {
    ResetID3v2Tab();
    LoadID3v2Tab();
  }
}

void TTAGDialogForm::PageChanged(int index) {
  QWidget* page = PageControl1->widget(index);
  if (page == ID3v1TagTabSheet)
    ID3v1TagTabSheetShow();
  else if (page == ID3v2TagTabSheet)
    ID3v2TagTabSheetShow();
  else if (page == OGGVorbisTagTabSheet)
    OGGVorbisTagTabSheetShow();
  else if (page == WAVTagTabSheet)
    WAVTagTabSheetShow();
}

// Save and Undo act only on a tag that was loaded: for other file types the
// ID3 tabs have no tag object behind them.
void TTAGDialogForm::ID3v1TagTabSheetShow() {
  SaveButton->setEnabled(id3v1_ != nullptr);
  UndoButton->setEnabled(id3v1_ != nullptr);
}

void TTAGDialogForm::ID3v2TagTabSheetShow() {
  SaveButton->setEnabled(id3v2_ != nullptr);
  UndoButton->setEnabled(id3v2_ != nullptr);
}

// Ogg Vorbis tags are shown but not edited, so the buttons go off even when ogg_ is loaded.
// WAVTagTabSheetShow does the same.
void TTAGDialogForm::OGGVorbisTagTabSheetShow() {
  SaveButton->setEnabled(false);
  UndoButton->setEnabled(false);
}

void TTAGDialogForm::WAVTagTabSheetShow() {
  SaveButton->setEnabled(false);
  UndoButton->setEnabled(false);
}

// Reads the state from the box, not from a signal argument, so it can also be called directly.
// Unticking changes no file; the tag is removed when SaveID3v1Tab finds the box clear.
void TTAGDialogForm::ID3v1TagExistsCheckBoxClick() {
  const bool on = ID3v1TagExistsCheckBox->isChecked();
  for (QLineEdit* e : {ID3v1TagVersionValue, ID3v1TitleEdit, ID3v1ArtistEdit, ID3v1AlbumEdit, ID3v1TrackEdit,
                       ID3v1YearEdit, ID3v1CommentEdit})
    SetEditEnabled(e, on);
  on ? EnableComboBox(*ID3v1GenreComboBox) : DisableComboBox(*ID3v1GenreComboBox);
}

// An edit added to the tab belongs in this list and in the one in ResetID3v2Tab; the memo is
// handled apart because it is no QLineEdit.
void TTAGDialogForm::ID3v2TagExistsCheckBoxClick() {
  const bool on = ID3v2TagExistsCheckBox->isChecked();
  for (QLineEdit* e : {ID3v2VersionValue, ID3v2SizeValue, ID3v2TitleEdit, ID3v2ArtistEdit, ID3v2AlbumEdit,
                       ID3v2TrackEdit, ID3v2YearEdit, ID3v2GenreEdit, ID3v2ComposerEdit, ID3v2EncoderEdit,
                       ID3v2CopyrightEdit, ID3v2LanguageEdit, ID3v2LinkEdit})
    SetEditEnabled(e, on);
  on ? EnableMemo(*ID3v2CommentMemo) : DisableMemo(*ID3v2CommentMemo);
}

// ID3v1 tab.

void TTAGDialogForm::InitID3v1Tab() {
  id3v1_ = std::make_unique<TID3v1>();
  // This runs for every MPEG file shown, so the list is emptied before it is filled, or the genres
  // would pile up.
  ID3v1GenreComboBox->clear();
  // The blank item stands for no genre and shifts the rest by one: genre 17 sits at index 18.
  // LoadID3v1Tab adds this one and SaveID3v1Tab takes it off.
  ID3v1GenreComboBox->addItem(QString());
  for (std::string_view name : ID3v1GenreNames())
    ID3v1GenreComboBox->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  ResetID3v1Tab();
}

void TTAGDialogForm::ResetID3v1Tab() {
  ID3v1TagExistsCheckBox->setChecked(false);
  // setChecked emits toggled just when the state changes. On a box that is already clear, as in
  // the constructor, this direct call is what disables the edits.
  ID3v1TagExistsCheckBoxClick();
  for (QLineEdit* e : {ID3v1TagVersionValue, ID3v1TitleEdit, ID3v1ArtistEdit, ID3v1AlbumEdit, ID3v1TrackEdit,
                       ID3v1YearEdit, ID3v1CommentEdit})
    e->clear();
  ID3v1GenreComboBox->setCurrentIndex(ID3v1GenreComboBox->count() > 0 ? 0 : -1);
}

void TTAGDialogForm::LoadID3v1Tab() {
  const std::string path = Path();
  // Blanking first means that each early return below leaves an empty, unticked tab instead of the
  // previous contents.
  ResetID3v1Tab();
  if (path.empty() || !id3v1_) return;
  if (!FileExists(path)) return Message("The file does not exist: ", path);
  if (!id3v1_->ReadFromFile(path)) return Message("Can not read tag from the file: ", path);
  // A file without a tag is no error: the box stays clear, and ticking it and saving writes a new
  // tag.
  if (!id3v1_->Exists) return;
  ID3v1TagExistsCheckBox->setChecked(true);
  ID3v1TagExistsCheckBoxClick();
  ID3v1TagVersionValue->setText(id3v1_->VersionID == 1 ? QStringLiteral("1.0") : QStringLiteral("1.1"));
  ID3v1TitleEdit->setText(Q(id3v1_->Title));
  ID3v1ArtistEdit->setText(Q(id3v1_->Artist));
  ID3v1AlbumEdit->setText(Q(id3v1_->Album));
  ID3v1YearEdit->setText(Q(id3v1_->Year));
  ID3v1CommentEdit->setText(Q(id3v1_->Comment));
  ID3v1TrackEdit->setText(QString::number(id3v1_->Track));
  if (id3v1_->GenreID < kID3v1GenreCount) ID3v1GenreComboBox->setCurrentIndex(id3v1_->GenreID + 1);
}

void TTAGDialogForm::SaveID3v1Tab() {
  if (!id3v1_) return;
  const std::string path = Path();
  if (!ID3v1TagExistsCheckBox->isChecked()) return RemoveID3v1Tab();
  id3v1_->SetTitle(S(ID3v1TitleEdit->text()));
  id3v1_->SetArtist(S(ID3v1ArtistEdit->text()));
  id3v1_->SetAlbum(S(ID3v1AlbumEdit->text()));
  id3v1_->SetYear(S(ID3v1YearEdit->text()));
  id3v1_->SetComment(S(ID3v1CommentEdit->text()));
  // The limit of 255 makes the cast lossless; text that is no valid track is stored as 0.
  id3v1_->SetTrack(static_cast<std::uint8_t>(ParseTrack(ID3v1TrackEdit->text(), 255)));
  const int genre = ID3v1GenreComboBox->currentIndex();
  // Index 18 gives genre 17. The blank item at 0, and -1 for no choice, give 255, which lies
  // outside the list.
  id3v1_->SetGenreID(genre > 0 ? static_cast<std::uint8_t>(genre - 1) : 255);
  if (!FileExists(path) || !id3v1_->SaveToFile(path)) Message("Can not save tag to the file: ", path);
}

void TTAGDialogForm::RemoveID3v1Tab() {
  const std::string path = Path();
  if (id3v1_ && FileExists(path) && id3v1_->RemoveFromFile(path))
    ResetID3v1Tab();
  else
    Message("Can not remove tag from the file: ", path);
}

void TTAGDialogForm::FreeID3v1Tab() { id3v1_.reset(); }

// ID3v2 tab.

void TTAGDialogForm::InitID3v2Tab() {
  id3v2_ = std::make_unique<TID3v2>();
  ResetID3v2Tab();
}

void TTAGDialogForm::ResetID3v2Tab() {
  ID3v2TagExistsCheckBox->setChecked(false);
  ID3v2TagExistsCheckBoxClick();
  for (QLineEdit* e : {ID3v2VersionValue, ID3v2SizeValue, ID3v2TitleEdit, ID3v2ArtistEdit, ID3v2AlbumEdit,
                       ID3v2TrackEdit, ID3v2YearEdit, ID3v2GenreEdit, ID3v2ComposerEdit, ID3v2EncoderEdit,
                       ID3v2CopyrightEdit, ID3v2LanguageEdit, ID3v2LinkEdit})
    e->clear();
  ID3v2CommentMemo->clear();
  // Cleared together with the memo, so an empty memo on a fresh tab counts as untouched and an old
  // file's comment cannot slip into the next save.
  loadedComment_.clear();
  loadedMemoText_.clear();
}

void TTAGDialogForm::LoadID3v2Tab() {
  const std::string path = Path();
  ResetID3v2Tab();
  if (path.empty() || !id3v2_) return;
  if (!FileExists(path)) return Message("The file does not exist: ", path);
  if (!id3v2_->ReadFromFile(path)) return Message("Can not read tag from the file: ", path);
  if (!id3v2_->Exists) return;
  ID3v2TagExistsCheckBox->setChecked(true);
  ID3v2TagExistsCheckBoxClick();
  ID3v2VersionValue->setText(QStringLiteral("2.") + QString::number(id3v2_->VersionID));
  ID3v2SizeValue->setText(QString::number(id3v2_->Size) + QStringLiteral(" bytes"));
  ID3v2TitleEdit->setText(Q(id3v2_->Title));
  ID3v2ArtistEdit->setText(Q(id3v2_->Artist));
  ID3v2AlbumEdit->setText(Q(id3v2_->Album));
  // Track 0 means none and shows as blank; ParseTrack turns the blank back into 0 on saving.
  ID3v2TrackEdit->setText(id3v2_->Track != 0 ? QString::number(id3v2_->Track) : QString());
  ID3v2YearEdit->setText(Q(id3v2_->Year));
  ID3v2GenreEdit->setText(Q(id3v2_->Genre));
  ID3v2ComposerEdit->setText(Q(id3v2_->Composer));
  ID3v2EncoderEdit->setText(Q(id3v2_->Encoder));
  ID3v2CopyrightEdit->setText(Q(id3v2_->Copyright));
  ID3v2LanguageEdit->setText(Q(id3v2_->Language));
  ID3v2LinkEdit->setText(Q(id3v2_->Link));
  // The raw comment and its memo form are kept as a pair: the second tells whether the user
  // changed anything, the first is what goes back if not.
  loadedComment_ = id3v2_->Comment;
  loadedMemoText_ = CommentToMemo(loadedComment_);
  ID3v2CommentMemo->setPlainText(loadedMemoText_);
}

void TTAGDialogForm::SaveID3v2Tab() {
  if (!id3v2_) return;
  const std::string path = Path();
  if (!ID3v2TagExistsCheckBox->isChecked()) return RemoveID3v2Tab();
  id3v2_->SetTitle(S(ID3v2TitleEdit->text()));
  id3v2_->SetArtist(S(ID3v2ArtistEdit->text()));
  id3v2_->SetAlbum(S(ID3v2AlbumEdit->text()));
  id3v2_->SetYear(S(ID3v2YearEdit->text()));
  id3v2_->SetGenre(S(ID3v2GenreEdit->text()));
  id3v2_->SetComposer(S(ID3v2ComposerEdit->text()));
  id3v2_->SetEncoder(S(ID3v2EncoderEdit->text()));
  id3v2_->SetCopyright(S(ID3v2CopyrightEdit->text()));
  id3v2_->SetLanguage(S(ID3v2LanguageEdit->text()));
  id3v2_->SetLink(S(ID3v2LinkEdit->text()));
  id3v2_->SetTrack(static_cast<std::uint16_t>(ParseTrack(ID3v2TrackEdit->text(), 65535)));
  // An untouched memo gives back the comment as stored, line ends and all.
  const QString memo = ID3v2CommentMemo->toPlainText();
  // For a stored "a\r\nb" the memo shows "a\nb". Left alone, "a\r\nb" is written back; edited to
  // "a\nbc", that text goes in with plain "\n" line ends.
  id3v2_->SetComment(memo == loadedMemoText_ ? loadedComment_ : S(memo));
  if (!FileExists(path) || !id3v2_->SaveToFile(path)) return Message("Can not save tag to the file: ", path);
  // Taken from id3v2_ after the save, so the next comparison is against what the tag object now
  // holds, not the comment from before. A failed save returns earlier and keeps the old pair.
  loadedComment_ = id3v2_->Comment;
  loadedMemoText_ = CommentToMemo(loadedComment_);
}

void TTAGDialogForm::RemoveID3v2Tab() {
  const std::string path = Path();
  // A file without a tag has nothing to remove: that is no failure.
  TID3v2 present;
  // The probe reads into its own object, since reading into id3v2_ would overwrite the fields it
  // holds.
  const bool hasTag = FileExists(path) && present.ReadFromFile(path) && present.Exists;
  // RemoveFromFile runs just when a tag was found; without one the tab is blanked as after a
  // removal. A missing file is still reported.
  if (id3v2_ && FileExists(path) && (!hasTag || id3v2_->RemoveFromFile(path)))
    ResetID3v2Tab();
  else
    Message("Can not remove tag from the file: ", path);
}

void TTAGDialogForm::FreeID3v2Tab() { id3v2_.reset(); }

// Ogg Vorbis tab.

void TTAGDialogForm::InitOggTab() {
  ogg_ = std::make_unique<TOggVorbis>();
  ResetOggTab();
}

void TTAGDialogForm::ResetOggTab() {
  for (QLineEdit* e : {OGGVorbisValidHeaderText, OGGVorbisFileSizeText, OGGVorbisChannelModeText,
                       OGGVorbisSampleRateText, OGGVorbisDurationText, OGGVorbisBitRateText, OGGVorbisTitleText,
                       OGGVorbisArtistText, OGGVorbisAlbumText, OGGVorbisTrackText, OGGVorbisDateText,
                       OGGVorbisGenreText, OGGVorbisCommentText, OGGVorbisVendorText})
    e->clear();
}

void TTAGDialogForm::LoadOggTab() {
  const std::string path = Path();
  ResetOggTab();
  if (path.empty() || !ogg_) return;
  if (!FileExists(path)) return Message("The file does not exist: ", path);
  // Two kinds of failure are told apart: a file too short or unreadable brings a message, while a
  // readable one that is not Ogg Vorbis shows "No" and leaves the other fields blank.
  if (!ogg_->ReadFromFile(path)) return Message("Can not read header in the file: ", path);
  if (!ogg_->Valid) {
    OGGVorbisValidHeaderText->setText(QStringLiteral("No"));
    return;
  }
  // A corrupted file still has its fields filled. Values outside the accepted ranges arrive as 0,
  // so a 96000 Hz file reads "Yes (file corrupted)" with "0 hz".
  OGGVorbisValidHeaderText->setText(ogg_->IsCorrupted() ? QStringLiteral("Yes (file corrupted)")
                                                        : QStringLiteral("Yes"));
  OGGVorbisFileSizeText->setText(QString::number(ogg_->FileSize) + QStringLiteral(" bytes"));
  OGGVorbisChannelModeText->setText(Q(ogg_->GetChannelMode()));
  OGGVorbisSampleRateText->setText(QString::number(ogg_->SampleRate) + QStringLiteral(" hz"));
  OGGVorbisDurationText->setText(Seconds(ogg_->GetDuration()) + QStringLiteral(" sec."));
  // The average comes from size and duration, the nominal value from the header. When no sample
  // count is known but the channel mode is, the duration itself rests on the nominal rate and the
  // two come out equal.
  OGGVorbisBitRateText->setText(QString::number(ogg_->GetBitRate()) + QStringLiteral(" kbit, nominal ") +
                                QString::number(ogg_->BitRateNominal));
  OGGVorbisTitleText->setText(Q(ogg_->Title));
  OGGVorbisArtistText->setText(Q(ogg_->Artist));
  OGGVorbisAlbumText->setText(Q(ogg_->Album));
  OGGVorbisTrackText->setText(ogg_->Track != 0 ? QString::number(ogg_->Track) : QString());
  OGGVorbisDateText->setText(Q(ogg_->Date));
  OGGVorbisGenreText->setText(Q(ogg_->Genre));
  OGGVorbisCommentText->setText(Q(ogg_->Comment));
  OGGVorbisVendorText->setText(Q(ogg_->Vendor));
}

void TTAGDialogForm::FreeOggTab() { ogg_.reset(); }

// WAV tab.

void TTAGDialogForm::InitWAVTab() {
  wav_ = std::make_unique<TWAVfile>();
  ResetWAVTab();
}

void TTAGDialogForm::ResetWAVTab() {
  for (QLineEdit* e : {WAVValidHeaderText, WAVFormatText, WAVChannelModeText, WAVSampleRateText,
                       WAVBytesPerSecondText, WAVBlockAlignText, WAVBitsPerSampleText, WAVHeaderSizeText,
                       WAVFileSizeText, WAVDurationText})
    e->clear();
}

// The same steps as in LoadOggTab: blank tab, checks, message or "No", then the fields. There is
// no corrupted state for WAV here, so a valid header is plain "Yes".
void TTAGDialogForm::LoadWAVTab() {
  const std::string path = Path();
  ResetWAVTab();
  if (path.empty() || !wav_) return;
  if (!FileExists(path)) return Message("The file does not exist: ", path);
  if (!wav_->ReadFromFile(path)) return Message("Can not read header in the file: ", path);
  if (!wav_->Valid) {
    WAVValidHeaderText->setText(QStringLiteral("No"));
    return;
  }
  WAVValidHeaderText->setText(QStringLiteral("Yes"));
  WAVFormatText->setText(Q(wav_->GetFormat()));
  WAVChannelModeText->setText(Q(wav_->GetChannelMode()));
  WAVSampleRateText->setText(QString::number(wav_->SampleRate) + QStringLiteral(" hz"));
  WAVBytesPerSecondText->setText(QString::number(wav_->BytesPerSecond) + QStringLiteral(" bytes"));
  WAVBlockAlignText->setText(QString::number(wav_->BlockAlign) + QStringLiteral(" bytes"));
  WAVBitsPerSampleText->setText(QString::number(wav_->BitsPerSample) + QStringLiteral(" bit"));
  WAVHeaderSizeText->setText(QString::number(wav_->HeaderSize) + QStringLiteral(" bytes"));
  WAVFileSizeText->setText(QString::number(wav_->FileSize) + QStringLiteral(" bytes"));
  WAVDurationText->setText(Seconds(wav_->GetDuration()) + QStringLiteral(" sec."));
}

// Runs from FormHide as well as at the start of FormShow; resetting an already empty pointer does
// nothing, so running it twice changes nothing.
void TTAGDialogForm::FreeWAVTab() { wav_.reset(); }

}  // namespace vantrel
