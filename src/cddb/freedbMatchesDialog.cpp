/*
 * Fills a list with the match lines of the lookup dialog each time the program shows the window,
 * and hands the user's choice on as a list index. The lines are added in MatchList order, so a row
 * number is also an index into that list.
 */
#include "cddb/freedbMatchesDialog.h"

#include <QListWidget>
#include <QShowEvent>

#include "app/PlayerContext.h"
#include "cddb/CDDialogParts.h"
#include "cddb/CDService.h"
#include "cddb/FreeDBInterface.h"

namespace vantrel {

TfreedbMatchesDialogForm::TfreedbMatchesDialogForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("freedbMatchesDialogForm"));
  setWindowTitle(QStringLiteral("Multiple Matches found"));
  setModal(true);
  UseDialogFont(*this);
  setFixedSize(kClientWidth, kClientHeight);
  GroupBox1 = PlaceGroup(this, "GroupBox1", 8, 0, 289, 105, "Select Exact Match");
  ListBox1 = Place<QListWidget>(GroupBox1, "ListBox1", 8, 16, 273, 81);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  Button1 = PlaceButton(this, "Button1", 64, 112, "OK");
  Button1->setDefault(true);
  Button2 = PlaceButton(this, "Button2", 168, 112, "Cancel");
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TfreedbMatchesDialogForm::~TfreedbMatchesDialogForm() = default;

void TfreedbMatchesDialogForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimized
  // window; refilling the list then would lose the user's selection.
  if (!event->spontaneous()) FormShow();
}

void TfreedbMatchesDialogForm::FormShow() {
  ListBox1->clear();
  if (context_.FreeDBInterfaceForm != nullptr)
    for (const std::string& match : context_.FreeDBInterfaceForm->MatchList()) ListBox1->addItem(Text(match));
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

void TfreedbMatchesDialogForm::Button1Click() {
  if (context_.cdService != nullptr) {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    // With nothing selected, -1 is stored and the dialog is still accepted, so a reader of the
    // index must allow for it. Cancel leaves the earlier index as it was.
    context_.cdService->SelectedMatchIndex = selected.isEmpty() ? -1 : ListBox1->row(selected.front());
  }
  done(QDialog::Accepted);
}

void TfreedbMatchesDialogForm::Button2Click() { done(QDialog::Rejected); }

}  // namespace vantrel
