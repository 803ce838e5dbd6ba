/*
 * Lets the user edit the current disc's texts, then checks them and passes them on for submission
 * or local saving. Showing the dialog copies the disc from the CD service's client into the
 * widgets, and the extended track texts into ExtTracks. Edits stay in those copies until a
 * button's checks pass and SaveToCDInfo writes them back; only then is the lookup dialog called,
 * with no disc argument. List rows and ExtTracks share one index, track number minus 1, and one
 * title field and one memo serve whichever track is chosen.
 */
#include "cddb/freedbSubmitToServer.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSignalBlocker>

#include "app/PlayerContext.h"
#include "cddb/CDDialogParts.h"
#include "cddb/CDService.h"
#include "cddb/FreeDBInterface.h"
#include "cddb/SubmitFields.h"
#include "platform/skinkit/Services.h"

namespace vantrel {

namespace {

// The categories of the CDDB service, in the order the box offers them.
const QStringList& Categories() {
  // A category's position here is also its index in the combo box, which LoadFromCDInfo relies on
  // when it selects by indexOf.
  static const QStringList categories = {
      QStringLiteral("blues"), QStringLiteral("classical"), QStringLiteral("country"),    QStringLiteral("data"),
      QStringLiteral("folk"),  QStringLiteral("jazz"),      QStringLiteral("newage"),     QStringLiteral("reggae"),
      QStringLiteral("rock"),  QStringLiteral("soundtrack"), QStringLiteral("misc")};
  return categories;
}

QPlainTextEdit* PlaceMemo(QWidget* parent, const char* name, int left, int top, int width, int height) {
  QPlainTextEdit* memo = Place<QPlainTextEdit>(parent, name, left, top, width, height);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  return memo;
}

QLineEdit* PlaceReadOnly(QWidget* parent, const char* name, int left, int top, int width, int height) {
  QLineEdit* edit = Place<QLineEdit>(parent, name, left, top, width, height);
  edit->setReadOnly(true);
  return edit;
}

// Blank lines are lost on the way into the memo, because SplitIntoMemoLines drops them.
void ShowLines(QPlainTextEdit& memo, const std::string& text) {
  QStringList lines;
  for (const std::string& line : SplitIntoMemoLines(text)) lines << Text(line);
  memo.setPlainText(lines.join(QLatin1Char('\n')));
}

// Blank lines typed between others are kept, while those at the end are trimmed: "a\n\nb\n" comes
// back as "a\n\nb".
std::string TakenBack(const QPlainTextEdit& memo) {
  std::vector<std::string> lines;
  for (const QString& line : memo.toPlainText().split(QLatin1Char('\n'))) lines.push_back(Utf8(line));
  return TakeMemoText(lines);
}

// The whole text must be a number that fits an int; an empty text or "12a" gives the fallback.
std::int32_t NumberOf(const QLineEdit& edit, std::int32_t otherwise) {
  bool ok = false;
  const int value = edit.text().toInt(&ok);
  return ok ? value : otherwise;
}

}  // namespace

TfreedbSubmitToServerForm::TfreedbSubmitToServerForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("freedbSubmitToServerForm"));
  setWindowTitle(QStringLiteral("Submit CD Information"));
  setModal(true);
  UseDialogFont(*this);
  setFixedSize(kClientWidth, kClientHeight);

  GroupBox1 = PlaceGroup(this, "GroupBox1", 0, 0, 249, 345, "Required fields");
  Label1 = PlaceLabel(GroupBox1, "Label1", 8, 16, "CD Artist");
  Edit1 = Place<QLineEdit>(GroupBox1, "Edit1", 8, 32, 233, 21);
  Label2 = PlaceLabel(GroupBox1, "Label2", 8, 56, "CD Title");
  Edit2 = Place<QLineEdit>(GroupBox1, "Edit2", 8, 72, 233, 21);
  Label12 = PlaceLabel(GroupBox1, "Label12", 8, 108, "CD Track");
  Edit11 = PlaceReadOnly(GroupBox1, "Edit11", 64, 104, 33, 21);
  Edit11->setText(QStringLiteral("0"));
  Label11 = PlaceLabel(GroupBox1, "Label11", 112, 108, "of");
  Edit10 = PlaceReadOnly(GroupBox1, "Edit10", 136, 104, 33, 21);
  Edit10->setText(QStringLiteral("0"));
  ListBox1 = Place<QListWidget>(GroupBox1, "ListBox1", 8, 136, 233, 129);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  Edit8 = Place<QLineEdit>(GroupBox1, "Edit8", 8, 272, 233, 21);
  Label7 = PlaceLabel(GroupBox1, "Label7", 8, 296, "Category");
  ComboBox1 = Place<QComboBox>(GroupBox1, "ComboBox1", 8, 312, 73, 21);
  ComboBox1->addItems(Categories());
  // Adding items to an empty combo box selects the first one. Index -1 undoes that, so the current
  // text is empty and the category check fails until the user picks one.
  ComboBox1->setCurrentIndex(-1);
  Label4 = PlaceLabel(GroupBox1, "Label4", 88, 296, "DiscID");
  Edit3 = PlaceReadOnly(GroupBox1, "Edit3", 88, 312, 105, 21);
  Label8 = PlaceLabel(GroupBox1, "Label8", 200, 296, "Revision");
  Edit7 = PlaceReadOnly(GroupBox1, "Edit7", 200, 312, 41, 21);

  GroupBox2 = PlaceGroup(this, "GroupBox2", 256, 0, 249, 345, "Optional Fields");
  Label9 = PlaceLabel(GroupBox2, "Label9", 8, 16, "Extended CD Information");
  Memo1 = PlaceMemo(GroupBox2, "Memo1", 8, 32, 233, 153);
  Label10 = PlaceLabel(GroupBox2, "Label10", 8, 188, "Extended CD Tracks Information");
  Memo2 = PlaceMemo(GroupBox2, "Memo2", 8, 204, 233, 89);
  Label6 = PlaceLabel(GroupBox2, "Label6", 8, 296, "Genre");
  Edit5 = Place<QLineEdit>(GroupBox2, "Edit5", 8, 312, 89, 21);
  Label5 = PlaceLabel(GroupBox2, "Label5", 112, 296, "Year");
  Edit4 = Place<QLineEdit>(GroupBox2, "Edit4", 112, 312, 41, 21);
  Image1 = PlaceLogo(GroupBox2, "Image1", 157, 306);

  Button3 = PlaceButton(this, "Button3", 104, 352, "Save Local");
  Button1 = PlaceButton(this, "Button1", 216, 352, "Submit disk");
  Button2 = PlaceButton(this, "Button2", 328, 352, "Cancel");

  // A row of -1 means that no track is current, so there is nothing to show.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ListBox1Click();
  });
  connect(Edit8, &QLineEdit::textChanged, this, [this] { Edit8Change(); });
  // QPlainTextEdit has no signal for losing the focus, so the form watches the memo's events to
  // learn when an edit is finished.
  Memo2->installEventFilter(this);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

TfreedbSubmitToServerForm::~TfreedbSubmitToServerForm() = default;

// The pointer leads to the client's own disc data, not to a copy, so writing through it changes
// what later readers of the client see. It is null without a service or a client, and loading and
// saving then do nothing.
TCDInfo* TfreedbSubmitToServerForm::Disc() {
  if (context_.cdService == nullptr || context_.cdService->Client() == nullptr) return nullptr;
  return &context_.cdService->Client()->GetCDInfo();
}

void TfreedbSubmitToServerForm::Message(const std::string& text) {
  context_.notifier.ShowMessage(text, QGuiApplication::applicationDisplayName().toStdString(), MessageIcon::None,
                                MessageButtons::Ok);
}

void TfreedbSubmitToServerForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

bool TfreedbSubmitToServerForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo2 && event->type() == QEvent::FocusOut) Memo2Exit();
  // The base class's result is passed on so that the memo still handles the event itself.
  return QDialog::eventFilter(watched, event);
}

void TfreedbSubmitToServerForm::FormShow() { LoadFromCDInfo(); }

void TfreedbSubmitToServerForm::LoadFromCDInfo() {
  const TCDInfo* disc = Disc();
  if (disc == nullptr) return;
  // The limit keeps the loops and iterators below inside the fixed track arrays, whatever count
  // the table of contents holds.
  const std::size_t count = std::min<std::size_t>(disc->TOC.TrackCount, kMaxTracks);
  Edit3->setText(Text(disc->DiscID));
  Edit1->setText(Text(disc->Artist));
  Edit2->setText(Text(disc->Title));
  Edit4->setText(Text(disc->Year));
  Edit5->setText(Text(disc->Genre));
  Edit7->setText(QString::number(disc->Revision));
  Edit10->setText(QString::number(count));
  // Exactly, case included: a category the box does not offer must be chosen anew.
  ComboBox1->setCurrentIndex(static_cast<int>(Categories().indexOf(Text(disc->Category))));
  ShowLines(*Memo1, disc->ExtendedData);
  {
    // Without the blocker, clearing and refilling could raise currentRowChanged and run
    // ListBox1Click while the list and ExtTracks still belong to different discs.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    for (std::size_t i = 0; i < count; ++i) ListBox1->addItem(Text(disc->Tracks[i]));
    ListBox1->setCurrentRow(-1);
  }
  // A working copy of exactly count texts: edits in the track memo reach the disc only through
  // SaveToCDInfo, so Cancel discards them.
  ExtTracks.assign(disc->ExtendedTracks.begin(), disc->ExtendedTracks.begin() + static_cast<std::ptrdiff_t>(count));
  // No row is selected at this point, so the change signal this raises ends early in Edit8Change
  // and no list item is altered.
  Edit8->setText(count > 0 ? Text(disc->Tracks[0]) : QString());
}

void TfreedbSubmitToServerForm::ListBox1Click() {
  const int i = ListBox1->currentRow();
  if (i < 0) return;
  Edit11->setText(QString::number(i + 1));
  // Setting the text raises textChanged, and Edit8Change then writes the same title back into the
  // selected row, which changes nothing.
  Edit8->setText(ListBox1->item(i)->text());
  ShowLines(*Memo2, static_cast<std::size_t>(i) < ExtTracks.size() ? ExtTracks[static_cast<std::size_t>(i)] : "");
}

// Copies each keystroke into the selected list item. The list thus holds the current titles, and
// both the checks and the saving read them from there instead of from this field.
void TfreedbSubmitToServerForm::Edit8Change() {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  if (selected.isEmpty()) return;
  const int i = ListBox1->row(selected.front());
  Edit11->setText(QString::number(i + 1));
  selected.front()->setText(Edit8->text());
}

// Stores the memo under the current row, so that row must still be the track whose text the memo
// shows. With no selected row, or one beyond ExtTracks, the text is not stored.
void TfreedbSubmitToServerForm::Memo2Exit() {
  const int i = ListBox1->currentRow();
  if (i < 0 || !ListBox1->item(i)->isSelected() || static_cast<std::size_t>(i) >= ExtTracks.size()) return;
  ExtTracks[static_cast<std::size_t>(i)] = TakenBack(*Memo2);
}

bool TfreedbSubmitToServerForm::ValidateFields() {
  SubmitFields fields;
  fields.artist = Utf8(Edit1->text());
  fields.title = Utf8(Edit2->text());
  fields.discId = Utf8(Edit3->text());
  fields.revision = Utf8(Edit7->text());
  fields.category = Utf8(ComboBox1->currentText());
  fields.year = Utf8(Edit4->text());
  // The smaller of the shown count and the number of rows is used, so item(i) is never null; an
  // unreadable count checks no titles.
  const int count = std::min(NumberOf(*Edit10, 0), ListBox1->count());
  for (int i = 0; i < count; ++i) fields.trackTitles.push_back(Utf8(ListBox1->item(i)->text()));
  const SubmitCheck check = CheckSubmitFields(fields);
  // Each message gets its own box, in the order of the checks. Messages carry no code, so the
  // year's message is recognized by its text, which must stay identical to the one in
  // CheckSubmitFields.
  for (const std::string& message : check.messages) {
    Message(message);
    // The year is emptied as its message is shown, before the later checks'.
    if (check.clearYear && message == "The Year field is Invalid") Edit4->clear();
  }
  return check.Passed();
}

// Writes the widgets back into the client's disc. The disc id and the track positions are not
// touched, and titles beyond the track count keep their old values.
void TfreedbSubmitToServerForm::SaveToCDInfo() {
  TCDInfo* disc = Disc();
  if (disc == nullptr) return;
  disc->Artist = Utf8(Edit1->text());
  disc->Title = Utf8(Edit2->text());
  disc->Year = Utf8(Edit4->text());
  disc->Genre = Utf8(Edit5->text());
  // A revision that cannot be read as a number leaves the disc's own one in place.
  disc->Revision = NumberOf(*Edit7, disc->Revision);
  // Clamping comes before the narrowing cast, because a larger number would wrap around in the
  // 8-bit count.
  disc->TOC.TrackCount = static_cast<std::uint8_t>(std::clamp(NumberOf(*Edit10, disc->TOC.TrackCount), 0, static_cast<int>(kMaxTracks)));
  disc->Category = Utf8(ComboBox1->currentText());
  disc->ExtendedData = TakenBack(*Memo1);
  // Uses the count just stored, limited to the rows that exist. The extended texts below are
  // limited by the size of ExtTracks as well; one holding "one\r\n\r\ntwo\r\n" is saved as
  // "one\ntwo".
  const std::size_t count = std::min<std::size_t>(disc->TOC.TrackCount, static_cast<std::size_t>(ListBox1->count()));
  for (std::size_t i = 0; i < count; ++i) disc->Tracks[i] = Utf8(ListBox1->item(static_cast<int>(i))->text());
  // Each text as the track memo would give it back, without passing through
  // the memo: it keeps showing the chosen track's text, so that leaving it
  // after a failed submission cannot give that track another's text.
  for (std::size_t i = 0; i < count && i < ExtTracks.size(); ++i)
    disc->ExtendedTracks[i] = TakeMemoText(SplitIntoMemoLines(ExtTracks[i]));
}

// The order matters: SubmitCDInfo receives no disc, so the edits must be in the client's data
// before it is called. This handler does not close the dialog itself.
void TfreedbSubmitToServerForm::Button1Click() {
  if (!ValidateFields()) return;
  SaveToCDInfo();
  if (context_.FreeDBInterfaceForm != nullptr) context_.FreeDBInterfaceForm->SubmitCDInfo();
}

void TfreedbSubmitToServerForm::Button3Click() {
  if (!ValidateFields()) return;
  SaveToCDInfo();
  // Without a lookup dialog nothing can be saved, which counts as a failure. After a failure the
  // dialog stays open with the fields as they are, but the edits are already in the client's disc,
  // and Cancel does not take them back.
  const std::int32_t result =
      context_.FreeDBInterfaceForm != nullptr ? context_.FreeDBInterfaceForm->SaveCDInfoLocally() : kCddbFailed;
  // The library's own reason is in the lookup dialog's status bar.
  if (result != kCddbOk) {
    Message("Saving CD Information to Local Database Failed");
    return;
  }
  Message("CD Information Successfully Saved to Local Database");
  done(QDialog::Accepted);
}

void TfreedbSubmitToServerForm::Button2Click() { done(QDialog::Rejected); }

}  // namespace vantrel
