/*
 * Keeps three sets of equalizer values in step: the slider records in the skin state, the table
 * EQPresets and EQPresetsBackup. Showing the dialog copies the sliders into the backup, and
 * selecting a line writes that preset into the sliders as a preview. Hiding writes the backup into
 * the sliders again, so values meant to last must be read into the backup before hide(), as Load
 * Preset does. List rows and table indexes are the same numbers, which the handlers rely on. The
 * two functions at the end move the user presets between the form's table and the presets file.
 */
#include "equalizer/EqualizerPresets.h"

#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "common/DialogPlacement.h"
#include "common/SkinState.h"
#include "equalizer/EqualizerSkinned.h"

namespace vantrel {

TEqualizerPresetsForm::TEqualizerPresetsForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("EqualizerPresetsForm"));
  setWindowTitle(QStringLiteral("Equalizer Presets"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(false);
  setFixedSize(kClientWidth, kClientHeight);

  Label1 = PlaceLabel(this, "Label1", 8, 0, "Total Presets :");
  Label4 = PlaceLabel(this, "Label4", 78, 0, "99");
  Label2 = PlaceLabel(this, "Label2", 101, 0, "PreDefined :");
  Label5 = PlaceLabel(this, "Label5", 163, 0, "99");
  Label3 = PlaceLabel(this, "Label3", 185, 0, "User Defined :");
  Label6 = PlaceLabel(this, "Label6", 256, 0, "99");
  EQPresetsListBox = Place<QListWidget>(this, "EQPresetsListBox", 8, 16, 265, 201);
  EQPresetsListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  Label7 = PlaceLabel(this, "Label7", 8, 224, "Preset Name:");
  Edit1 = Place<QLineEdit>(this, "Edit1", 8, 242, 185, 21);
  // Enter belongs to the name box (Save Preset): no button takes it as the dialog's default.
  Button1 = PlaceButton(this, "Button1", 200, 240, "Save Preset");
  Button3 = PlaceButton(this, "Button3", 8, 272, "Load Preset");
  Button4 = PlaceButton(this, "Button4", 104, 272, "Clear Preset");
  Button2 = PlaceButton(this, "Button2", 200, 272, "Cancel");

  setTabOrder(EQPresetsListBox, Button3);
  setTabOrder(Button3, Edit1);
  setTabOrder(Edit1, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button4);

  // This signal also comes when code changes the selection; selectingInCode_ tells the two apart,
  // so that only the user's choice runs the preview.
  connect(EQPresetsListBox, &QListWidget::itemSelectionChanged, this, [this] {
    if (!selectingInCode_) EQPresetsListBoxClick();
  });
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { SaveEQPreset(); });  // Edit1KeyPress, character 13
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

TEqualizerPresetsForm::~TEqualizerPresetsForm() = default;

// --- Table and list ---

void TEqualizerPresetsForm::InitEQPresets() {
  InitDefaultEQPresets(EQPresets);
  FillEQPresetsListBox();
  UpdatePresetCountLabels();
}

void TEqualizerPresetsForm::FillEQPresetsListBox() {
  // clear() can drop a selection, which would emit itemSelectionChanged in the middle of the
  // refill; the blocker holds the list's signals until the function returns.
  const QSignalBlocker quiet(EQPresetsListBox);
  EQPresetsListBox->clear();
  for (std::int32_t i = 0; i < EQPresets.Count; ++i) {
    EQPresetsListBox->addItem(Text(EQPresets.Presets[static_cast<std::size_t>(i)].Name));
  }
}

void TEqualizerPresetsForm::UpdatePresetCountLabels() {
  Label4->setText(QString::number(EQPresets.Count));
  Label5->setText(QStringLiteral("10"));
  Label6->setText(QStringLiteral("20"));
  for (QLabel* label : {Label4, Label5, Label6}) label->adjustSize();
}

// Compares with EQPresetsBackup, not with the sliders, so the backup must be filled first. Of
// several presets with equal values the lowest row wins. Without a match no line stays selected
// and the name box keeps its text.
void TEqualizerPresetsForm::SelectMatchingEQPreset() {
  selectingInCode_ = true;
  EQPresetsListBox->clearSelection();
  selectingInCode_ = false;
  for (std::int32_t i = 0; i < EQPresets.Count; ++i) {
    const EQPresetsRecord& preset = EQPresets.Presets[static_cast<std::size_t>(i)];
    if (!SameEQValues(preset, EQPresetsBackup)) continue;
    SelectLine(i);
    Edit1->setText(Text(preset.Name));
    return;
  }
}

void TEqualizerPresetsForm::ApplyEQPreset(const EQPresetsRecord& preset) {
  SkinState& skin = context_.skin;
  skin.EQPreAmpSlider.Value = preset.PreAmp;
  for (std::size_t i = 0; i < skin.EQBandSliders.size(); ++i) skin.EQBandSliders[i].Value = preset.Bands[i];
}

void TEqualizerPresetsForm::ReadEQIntoPreset(EQPresetsRecord& preset) const {
  const SkinState& skin = context_.skin;
  preset.PreAmp = skin.EQPreAmpSlider.Value;
  for (std::size_t i = 0; i < skin.EQBandSliders.size(); ++i) preset.Bands[i] = skin.EQBandSliders[i].Value;
}

std::int32_t TEqualizerPresetsForm::GetFirstSelection() const {
  std::int32_t first = -1;
  // Qt promises no order for selectedItems(), so the lowest row is searched for.
  for (QListWidgetItem* item : EQPresetsListBox->selectedItems()) {
    const std::int32_t row = EQPresetsListBox->row(item);
    if (first < 0 || row < first) first = row;
  }
  return first;
}

void TEqualizerPresetsForm::SelectLine(std::int32_t line) {
  selectingInCode_ = true;
  EQPresetsListBox->setCurrentRow(line, QItemSelectionModel::ClearAndSelect);
  selectingInCode_ = false;
}

void TEqualizerPresetsForm::RefreshEqualizer() {
  if (context_.DeckForm) context_.DeckForm->UpdateEQSlidersFromValues();
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->DrawEQDiagramImage();
}

// --- Dialog actions ---

void TEqualizerPresetsForm::FormShow() {
  ReadEQIntoPreset(EQPresetsBackup);
  SelectMatchingEQPreset();
}

// Runs after Load Preset and Cancel too. Both have already made the sliders and the backup equal,
// so it changes nothing then; after any other hide() it takes the preview out of the slider
// records.
void TEqualizerPresetsForm::FormHide() { ApplyEQPreset(EQPresetsBackup); }

void TEqualizerPresetsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for instance on restoring a minimized dialog.
  // Taking the backup then would make a mere preview the state that Cancel goes back to.
  if (!event->spontaneous()) FormShow();
}

void TEqualizerPresetsForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FormHide();
}

void TEqualizerPresetsForm::reject() { Button2Click(); }

void TEqualizerPresetsForm::EQPresetsListBoxClick() {
  const std::int32_t sel = GetFirstSelection();
  if (sel < 0) return;
  Edit1->setText(EQPresetsListBox->item(sel)->text());
  ApplyEQPreset(EQPresets.Presets[static_cast<std::size_t>(sel)]);
  RefreshEqualizer();
}

void TEqualizerPresetsForm::Button3Click() {
  if (GetFirstSelection() < 0) return;
  // The dialog is not modal, so the sliders may have moved since the line was selected; the preset
  // is applied again. It must then be read into the backup before hide(), or FormHide would bring
  // the old values back.
  EQPresetsListBoxClick();
  ReadEQIntoPreset(EQPresetsBackup);
  hide();
}

void TEqualizerPresetsForm::Button2Click() {
  ApplyEQPreset(EQPresetsBackup);
  RefreshEqualizer();
  hide();
}

void TEqualizerPresetsForm::Button1Click() { SaveEQPreset(); }

void TEqualizerPresetsForm::SaveEQPreset() {
  std::int32_t sel = GetFirstSelection();
  if (sel < 0) return;
  if (!EQPresets.Presets[static_cast<std::size_t>(sel)].UserEditable) {
    const QString predefined = EQPresetsListBox->item(sel)->text();
    // A predefined preset is never overwritten: the save moves to a free user slot, and "Copy of "
    // with the preset's name replaces whatever was typed. A negative result ends the save at the
    // check below.
    sel = FindFirstFreeUserPreset(EQPresets);
    Edit1->setText(QStringLiteral("Copy of ") + predefined);
    Edit1->setFocus();
  }
  if (sel < 0) return;
  // SelectLine runs no preview. A normal selection would load the slot's old values into the
  // sliders just before ReadEQIntoPreset stores them.
  SelectLine(sel);
  EQPresetsListBox->item(sel)->setText(Edit1->text());
  EQPresetsRecord& preset = EQPresets.Presets[static_cast<std::size_t>(sel)];
  // Stores what the sliders hold now, not the values of the line selected at first. The backup
  // stays as it was, so Cancel still returns to the earlier sound.
  ReadEQIntoPreset(preset);
  preset.Name = Utf8(EQPresetsListBox->item(sel)->text());
  preset.Used = true;
  SelectLine(sel);
}

void TEqualizerPresetsForm::Button4Click() {
  const std::int32_t sel = GetFirstSelection();
  // One test covers both cases: no selection (-1) and the predefined rows, which come before the
  // user slots.
  if (sel <= kPredefinedEQPresets - 1) return;
  EQPresetsRecord& preset = EQPresets.Presets[static_cast<std::size_t>(sel)];
  SetEQPresetRecord(EmptyUserEQPresetTemplate(), preset, false, true);
  ApplyEQPreset(preset);
  RefreshEqualizer();
  Edit1->setText(Text(preset.Name));
  SelectLine(sel);
  EQPresetsListBox->item(sel)->setText(Edit1->text());
}

// --- The presets file ---

namespace {

// The deck's scratch list of the presets file, or a list of its own when there is no deck.
template <class F>
void WithPresetsLines(PlayerContext& context, F&& use) {
  // The list handed to use() may be the local one below, so a callback must not keep a reference
  // to it after it returns.
  if (context.DeckForm && context.DeckForm->EQPresetsLines) {
    use(*context.DeckForm->EQPresetsLines);
    return;
  }
  std::vector<std::string> lines;
  use(lines);
}

}  // namespace

void LoadEQPresetsFile(PlayerContext& context) {
  TEqualizerPresetsForm* form = context.EqualizerPresetsForm;
  if (!form) return;
  WithPresetsLines(context, [&](std::vector<std::string>& lines) {
    // The state is kept in the form because SaveEQPresetsFile passes it on when the file is
    // written.
    form->PresetsFileState = LoadEQPresetsFile(context.paths.presetsFile, lines, form->EQPresets, context.notifier).state;
  });
}

void SaveEQPresetsFile(PlayerContext& context) {
  TEqualizerPresetsForm* form = context.EqualizerPresetsForm;
  if (!form) return;
  WithPresetsLines(context, [&](std::vector<std::string>& lines) {
    SaveEQPresetsFile(context.paths.presetsFile, form->PresetsFileState, lines, form->EQPresets, context.notifier);
  });
}

}  // namespace vantrel
