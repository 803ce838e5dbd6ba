// The presets dialog offscreen on the player's windows and fake services:
// preview on selection, Load, Cancel, Save and Clear, and the presets file
// as start-up and shut-down use it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "playlist/LineFile.h"
#include "support/FileBytes.h"
#include "support/SkinnedWindows.h"

namespace vantrel {
namespace {

using namespace testing_windows;

// Index 0 is the preamp and 1 to 10 are the bands, the layout that Sliders(), Sound() and
// ValuesOf() share. 50 is the middle of the 0 to 100 range and is what ResetEQBands() leaves.
constexpr std::array<std::int32_t, 11> kFlat{50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};

// Tests compare the two ends of one path: Sliders() reads the skin's slider records and Sound()
// reads what the audio back end holds. A preview that moved only the knobs would pass the first
// check and fail the second.
class PresetsDialog : public testing::Test {
 protected:
  // A failed ASSERT here makes googletest skip the test body, so no test runs without its own
  // folder. The sliders are made flat before the preset table gets its defaults, so every test
  // starts from kFlat with slots 10 to 29 empty.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Only the path is set. No file exists there yet, so the first LoadEQPresetsFile() of a test
    // meets a missing file.
    w.Context().paths.presetsFile = dir.filePath(QStringLiteral("vantrel.EQP")).toStdString();
    w.equalizer->ResetEQBands();
    dialog.InitEQPresets();
  }
  // googletest also runs this after a failed ASSERT has ended the body early, and before the
  // members are destroyed, so the dialog is hidden while its windows still exist.
  void TearDown() override { dialog.hide(); }

  // Preamp, then bands 1..10, as the slider records hold them.
  std::array<std::int32_t, 11> Sliders() {
    // The braces set element 0 and zero the rest; the loop then fills 1 to 10, so band i of the
    // skin lands at i + 1.
    std::array<std::int32_t, 11> v{w.Skin().EQPreAmpSlider.Value};
    for (int i = 0; i < 10; ++i) v[static_cast<std::size_t>(i + 1)] = w.Skin().EQBandSliders[static_cast<std::size_t>(i)].Value;
    return v;
  }
  // The same, as the audio back end got them.
  std::array<std::int32_t, 11> Sound() {
    std::array<std::int32_t, 11> v{w.Audio().EQPreAmpValue};
    for (int i = 0; i < 10; ++i) v[static_cast<std::size_t>(i + 1)] = w.Audio().EQBandValues[static_cast<std::size_t>(i)];
    return v;
  }
  static std::array<std::int32_t, 11> ValuesOf(const EQPresetsRecord& r) {
    std::array<std::int32_t, 11> v{r.PreAmp};
    for (int i = 0; i < 10; ++i) v[static_cast<std::size_t>(i + 1)] = r.Bands[static_cast<std::size_t>(i)];
    return v;
  }
  // A user's click on a list line.
  void Pick(int line) { dialog.EQPresetsListBox->setCurrentRow(line); }
  // Asks for the selection and not for the current row, because Qt keeps the two apart: a row can
  // be current with nothing selected. -1 stands for no selection.
  int Selected() const {
    const QList<QListWidgetItem*> items = dialog.EQPresetsListBox->selectedItems();
    return items.isEmpty() ? -1 : dialog.EQPresetsListBox->row(items.front());
  }
  // The line must be in 0 to count - 1, since item() returns null outside that range and is
  // dereferenced here.
  std::string Line(int line) const { return dialog.EQPresetsListBox->item(line)->text().toStdString(); }
  std::string NameBox() const { return dialog.Edit1->text().toStdString(); }
  // Slider values set as a drag would leave them, handed to the sound.
  void SetEqualizer(const std::array<std::int32_t, 11>& v) {
    // Writing the records alone moves no knob and makes no sound; the deck's update at the end
    // passes the values on.
    w.Skin().EQPreAmpSlider.Value = v[0];
    for (int i = 0; i < 10; ++i) w.Skin().EQBandSliders[static_cast<std::size_t>(i)].Value = v[static_cast<std::size_t>(i + 1)];
    w.deck->UpdateEQSlidersFromValues();
  }

  // The order of these members matters. The folder is declared first, so it is removed only after
  // the windows are gone, and the dialog reference is bound from w, so it must follow it.
  QTemporaryDir dir;
  SkinnedWindows w;
  TEqualizerPresetsForm& dialog = *w.presets;
};

TEST_F(PresetsDialog, FormTextsCountsAndTabOrder) {
  EXPECT_EQ(dialog.windowTitle(), "Equalizer Presets");
  EXPECT_EQ(dialog.size(), QSize(282, 305));
  const std::pair<QWidget*, const char*> texts[] = {
      {dialog.Label1, "Total Presets :"}, {dialog.Label4, "30"},         {dialog.Label2, "PreDefined :"},
      {dialog.Label5, "10"},              {dialog.Label3, "User Defined :"}, {dialog.Label6, "20"},
      {dialog.Label7, "Preset Name:"},    {dialog.Button1, "Save Preset"}, {dialog.Button3, "Load Preset"},
      {dialog.Button4, "Clear Preset"},   {dialog.Button2, "Cancel"}};
  for (const auto& [widget, text] : texts) {
    // Labels and buttons share no base class with a text() method, so the text is read as a Qt
    // property. A widget without one would give an empty string and fail the comparison.
    const QString shown = widget->property("text").toString();
    EXPECT_EQ(shown.toStdString(), text) << widget->objectName().toStdString();
  }
  ASSERT_EQ(dialog.EQPresetsListBox->count(), 30);
  EXPECT_EQ(Line(0), "Classical   (Predefined)");
  EXPECT_EQ(Line(29), "User Preset <Empty>");

  const QWidget* order[] = {dialog.EQPresetsListBox, dialog.Button3, dialog.Edit1,
                            dialog.Button1,          dialog.Button2, dialog.Button4};
  // Stops one short of the end, so the step from the last widget back to the first is not checked.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    // Qt's focus chain also holds widgets that Tab cannot reach, such as labels; they are skipped
    // to get the next real stop.
    const QWidget* next = order[i]->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, order[i + 1]) << i;
  }
}

TEST_F(PresetsDialog, PresetsButtonShowsTheDialogNotModal) {
  w.equalizer->show();
  Click(*w.equalizer->EQPresetsButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(Selected(), 10) << "shown as the dialog's show does it";
  w.equalizer->hide();
}

TEST_F(PresetsDialog, ShowSelectsTheFirstMatchingPreset) {
  dialog.show();  // flat: the first empty user slot matches, no predefined one does
  EXPECT_EQ(Selected(), 10);
  EXPECT_EQ(NameBox(), "User Preset <Empty>");
  EXPECT_EQ(Sliders(), kFlat) << "showing previews nothing";
  dialog.hide();

  // This rising row matches no preset, so showing selects nothing. The marker text in the name box
  // then proves that showing without a match leaves the box as it was.
  SetEqualizer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  dialog.Edit1->setText(QStringLiteral("kept"));
  dialog.show();
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(NameBox(), "kept");
}

TEST_F(PresetsDialog, SelectingPreviewsAndCancelGoesBack) {
  dialog.show();
  Pick(5);  // Rock
  // The expected values come from the preset table itself, so the test does not depend on Rock's
  // exact figures, apart from the 86 checked below for band 10.
  const std::array<std::int32_t, 11> rock = ValuesOf(dialog.EQPresets.Presets[5]);
  EXPECT_EQ(NameBox(), "Rock        (Predefined)");
  EXPECT_EQ(Sliders(), rock);
  EXPECT_EQ(Sound(), rock) << "the preview is heard at once";
  EXPECT_EQ(w.equalizer->EQBandButton[9]->toolTip(), "86") << "the knobs follow";

  dialog.Button2->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Sliders(), kFlat);
  EXPECT_EQ(Sound(), kFlat);
}

TEST_F(PresetsDialog, EscapeActsAsCancel) {
  dialog.show();
  Pick(2);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key goes to the list, not to the dialog, as it would after a user's click on a line.
  // sendEvent() returns once the key is handled, so the checks can follow directly.
  QApplication::sendEvent(dialog.EQPresetsListBox, &escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Sliders(), kFlat);
  EXPECT_EQ(Sound(), kFlat) << "knobs and sound go back with the values";
}

TEST_F(PresetsDialog, LoadKeepsThePresetAndShowFindsItAgain) {
  dialog.show();
  Pick(8);  // Full Bass
  dialog.Button3->click();
  EXPECT_FALSE(dialog.isVisible());
  const std::array<std::int32_t, 11> bass = ValuesOf(dialog.EQPresets.Presets[8]);
  EXPECT_EQ(Sliders(), bass);
  EXPECT_EQ(Sound(), bass);

  dialog.show();
  EXPECT_EQ(Selected(), 8);
  dialog.Button2->click();
  EXPECT_EQ(Sliders(), bass) << "Cancel goes back to what was loaded";
}

TEST_F(PresetsDialog, LoadWithNothingSelectedDoesNothing) {
  SetEqualizer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  dialog.show();
  // Guards the premise: with a line selected, Load would close the dialog and the checks below
  // would mean nothing.
  ASSERT_EQ(Selected(), -1);
  dialog.Button3->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Sliders(), (std::array<std::int32_t, 11>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(PresetsDialog, SavingOnAPredefinedPresetCopiesItIntoTheFirstFreeSlot) {
  dialog.show();
  Pick(0);
  dialog.Button1->click();
  EXPECT_EQ(Selected(), 10);
  EXPECT_EQ(Line(10), "Copy of Classical   (Predefined)");
  const EQPresetsRecord& copy = dialog.EQPresets.Presets[10];
  EXPECT_EQ(copy.Name, "Copy of Classical   (Predefined)");
  EXPECT_TRUE(copy.Used && copy.UserEditable);
  EXPECT_EQ(ValuesOf(copy), ValuesOf(dialog.EQPresets.Presets[0]));
  EXPECT_EQ(Line(0), "Classical   (Predefined)") << "the predefined one stays";

  // The first save marked slot 10 as Used, so the search for a free slot now passes it and ends at
  // 11.
  Pick(1);
  dialog.Button1->click();
  EXPECT_EQ(Selected(), 11) << "slot 10 is used now";
}

TEST_F(PresetsDialog, SavingOnAPredefinedPresetWithNoFreeSlotOnlyNamesIt) {
  // Fills all twenty user slots by flag alone; the search for a free slot goes by Used, not by
  // name or values.
  for (int i = 10; i < 30; ++i) dialog.EQPresets.Presets[static_cast<std::size_t>(i)].Used = true;
  // The file's text form of the table serves as a snapshot; equal lines afterwards show that the
  // save wrote into no slot.
  const std::vector<std::string> before = BuildEQPresetsLines(dialog.EQPresets);
  dialog.show();
  Pick(3);
  dialog.Button1->click();
  EXPECT_EQ(NameBox(), "Copy of Pop         (Predefined)");
  EXPECT_EQ(BuildEQPresetsLines(dialog.EQPresets), before);
  EXPECT_EQ(Selected(), 3);
}

TEST_F(PresetsDialog, EnterInTheNameBoxSavesOnAUserSlot) {
  dialog.show();
  Pick(12);
  // Must come after Pick(), which previews the slot's own values and puts its name in the box. Set
  // earlier, both the sliders and the new name would be overwritten.
  SetEqualizer({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0});
  dialog.Edit1->setText(QString::fromUtf8("Mine \xC3\xA9"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(dialog.Edit1, &enter);
  const EQPresetsRecord& mine = dialog.EQPresets.Presets[12];
  // The two bytes are one accented letter in UTF-8, so this checks that a name beyond ASCII
  // survives the way from the box to the record and the list.
  EXPECT_EQ(mine.Name, "Mine \xC3\xA9");
  EXPECT_EQ(Line(12), "Mine \xC3\xA9");
  EXPECT_TRUE(mine.Used);
  EXPECT_EQ(ValuesOf(mine), (std::array<std::int32_t, 11>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
  EXPECT_TRUE(dialog.isVisible()) << "Enter saves, it does not close the dialog";
  EXPECT_FALSE(dialog.EQPresets.Presets[10].Used) << "saved once, in its own slot";
}

TEST_F(PresetsDialog, ClearEmptiesAUserSlotAndFlattensTheEqualizer) {
  dialog.show();
  Pick(5);
  Pick(10);
  dialog.EQPresets.Presets[10] = dialog.EQPresets.Presets[5];  // a used slot, as if saved
  // The line above copies the whole record, flags included, so the user slot's own flag has to be
  // set again.
  dialog.EQPresets.Presets[10].UserEditable = true;
  // Picking the empty slot made the sliders flat; they are moved away again so that the flattening
  // by Clear can be seen.
  SetEqualizer(ValuesOf(dialog.EQPresets.Presets[5]));
  dialog.Button4->click();
  EXPECT_EQ(dialog.EQPresets.Presets[10].Name, "User Preset <Empty>");
  EXPECT_FALSE(dialog.EQPresets.Presets[10].Used);
  EXPECT_EQ(Line(10), "User Preset <Empty>");
  EXPECT_EQ(NameBox(), "User Preset <Empty>");
  EXPECT_EQ(Sliders(), kFlat);
  EXPECT_EQ(Sound(), kFlat);

  Pick(4);
  const std::vector<std::string> before = BuildEQPresetsLines(dialog.EQPresets);
  // Taken as a copy, not a reference, because it has to keep the state from before the click.
  const EQPresetsRecord reggae = dialog.EQPresets.Presets[4];
  dialog.Button4->click();
  EXPECT_EQ(dialog.EQPresets.Presets[4], reggae) << "a predefined preset cannot be cleared";
}

// A user slot edited in the file to be not user-editable: copied on save, still cleared by position.
TEST_F(PresetsDialog, LockedUserSlotIsCopiedButCanBeCleared) {
  dialog.EQPresets.Presets[15].UserEditable = false;
  dialog.EQPresets.Presets[15].Used = true;
  dialog.EQPresets.Presets[15].Name = "Locked";
  // The records were changed behind the list's back, so its lines must be rebuilt to show the
  // name.
  dialog.FillEQPresetsListBox();
  dialog.show();
  Pick(15);
  dialog.Button1->click();
  EXPECT_EQ(Selected(), 10);
  EXPECT_EQ(dialog.EQPresets.Presets[10].Name, "Copy of Locked");
  // Saving moved the selection to the copy in slot 10, so the locked slot has to be picked again
  // before clearing.
  Pick(15);
  dialog.Button4->click();
  EXPECT_EQ(dialog.EQPresets.Presets[15].Name, "User Preset <Empty>");
  // Clearing restores the slot's defaults, which also lifts the lock.
  EXPECT_TRUE(dialog.EQPresets.Presets[15].UserEditable);
}

TEST_F(PresetsDialog, StartUpAndShutDownThroughThePresetsFile) {
  const std::string& path = w.Context().paths.presetsFile;
  LoadEQPresetsFile(w.Context());
  dialog.FillEQPresetsListBox();
  ASSERT_EQ(w.deck->EQPresetsLines->size(), 280u) << "through the deck's list";
  // The file did not exist before the load, so loading itself has written the default table, with
  // CRLF line ends.
  EXPECT_EQ(test::ReadFileBytes(path), JoinLinesCRLF(BuildEQPresetsLines(dialog.EQPresets)));

  dialog.show();
  Pick(6);
  dialog.Button1->click();  // "Copy of Techno ..." into slot 10
  dialog.Button3->click();
  SaveEQPresetsFile(w.Context());

  // The next start-up: the defaults first, then the file, then the list.
  dialog.InitEQPresets();
  // Proves that the copy is gone from memory, so the name found after the next load can only have
  // come from the file.
  ASSERT_EQ(Line(10), "User Preset <Empty>");
  LoadEQPresetsFile(w.Context());
  dialog.FillEQPresetsListBox();
  EXPECT_EQ(Line(10), "Copy of Techno      (Predefined)");
  EXPECT_EQ(ValuesOf(dialog.EQPresets.Presets[10]), ValuesOf(dialog.EQPresets.Presets[6]));
  EXPECT_TRUE(dialog.EQPresets.Presets[10].Used);
  // A missing file at the first start is a normal case and is not reported to the user.
  EXPECT_TRUE(w.Fakes().notifier->messages.empty());
}

TEST_F(PresetsDialog, UnreadablePresetsFileIsNeverWrittenOver) {
  const std::string& path = w.Context().paths.presetsFile;
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));  // root reads any file, but no one reads a folder as one
  LoadEQPresetsFile(w.Context());
  dialog.FillEQPresetsListBox();
  // The failed load reports once and leaves the defaults from SetUp() in place.
  ASSERT_EQ(w.Fakes().notifier->messages.size(), 1u);
  EXPECT_EQ(Line(10), "User Preset <Empty>");
  dialog.show();
  Pick(0);
  dialog.Button1->click();
  SaveEQPresetsFile(w.Context());
  EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isDir());
  // Still one message: after the failed load, saving leaves the path alone without a second
  // report.
  EXPECT_EQ(w.Fakes().notifier->messages.size(), 1u);
}

}  // namespace
}  // namespace vantrel
