// The playlist window's list: removing and selecting rows, the display
// options, the keys, the double click, moving an entry with the right button
// (and the row menu), and the skinned scroll knob.
#include <QMenu>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/Sliders.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/Panel.h"
#include "playlist/PlayListEditor.h"
#include "playlist/PlayListView.h"
#include "playlist/PlayRequests.h"
#include "playlist/PlaylistRows.h"
#include "playlist/PlaylistScrollKnob.h"

namespace vantrel {

namespace {

// These two codes must equal the ones PlayListView sends through onKeyDown, which passes 13 for
// both Return and Enter and 46 for Delete. If one side changes alone, the key is still swallowed
// by the list but nothing happens here.
constexpr std::uint16_t kKeyReturn = 13;
constexpr std::uint16_t kKeyDelete = 46;

// The place is relative to the widget's parent, so a knob and its track can be compared only while
// both have the same parent.
Rect PlaceOf(const QWidget& w) { return {w.x(), w.y(), w.width(), w.height()}; }

}  // namespace

// Takes over the handlers of the list and the knob. Both controls must exist by now, because they
// are dereferenced at once, and the lambdas hold this, so the form has to outlive their use.
void TPlayListEditorForm::ConnectListHandlers() {
  PlayListView& list = *VisualPlayListListBox;
  MouseHandlers& mouse = list.Mouse();
  mouse.onMouseDown = [this](MouseButton button, ShiftState shift, int x, int y) {
    VisualPlayListListBoxMouseDown(button, shift, x, y);
  };
  mouse.onMouseUp = [this](MouseButton button, ShiftState shift, int x, int y) {
    VisualPlayListListBoxMouseUp(button, shift, x, y);
  };
  mouse.onDblClick = [this] { VisualPlayListListBoxDblClick(); };
  list.onKeyDown = [this](std::uint16_t key, ShiftState shift) { VisualPlayListListBoxKeyDown(key, shift); };

  MouseHandlers& knob = PLScrollButton->Mouse();
  knob.onMouseDown = [this](MouseButton button, ShiftState, int x, int y) { PLScrollButtonMouseDown(button, x, y); };
  knob.onMouseMove = [this](ShiftState shift, int x, int y) { PLScrollButtonMouseMove(shift, x, y); };
  knob.onMouseUp = [this](MouseButton, ShiftState, int, int) { PLScrollButtonMouseUp(); };
}

// --- Removing and selecting rows ---

void TPlayListEditorForm::RemoveRows(PlayListView& list, bool crop) {
  // The caret is read before the model changes, because removing rows loses it. With the caret on
  // row 7 of 10 and four rows removed, six are left and min(7, 5) puts it on row 5. An emptied
  // list gives -1, which SetItemIndex ignores.
  const std::int32_t caret = list.ItemIndex();
  const std::int32_t removed = crop ? list.Playlist().CropSelected() : list.Playlist().DeleteSelected();
  if (removed == 0) return;
  // The list starts again from its first row; the caret keeps its place where a row is left there.
  list.SetItemIndex(std::min(caret, list.Playlist().Count() - 1));
  DrawTotalFilesText();
}

void TPlayListEditorForm::DeleteSelectedItems(PlayListView& list) { RemoveRows(list, false); }

void TPlayListEditorForm::CropSelectedItems(PlayListView& list) { RemoveRows(list, true); }

void TPlayListEditorForm::SelectAllItems(PlayListView& list) { list.Playlist().SelectAll(); }

void TPlayListEditorForm::SelectNoneItems(PlayListView& list) { list.Playlist().SelectNone(); }

void TPlayListEditorForm::InverseSelectedItems(PlayListView& list) { list.Playlist().InverseSelection(); }

// --- Display options ---

void TPlayListEditorForm::ApplyDisplayOptions(DisplayOptionsSet options) {
  // The options are stored before the repaint because the row delegate asks for them while it
  // paints. Row height does not depend on them, so no new layout is needed.
  DisplayOptions = options;
  VisualPlayListListBox->Repaint();
}

void TPlayListEditorForm::ShowArtistTitle1Click() {
  ApplyDisplayOptions(ApplyDisplayMenuItem(DisplayOptions, DisplayMenuItem::ShowArtistTitle));
}
void TPlayListEditorForm::ShowFullFileNames1Click() {
  ApplyDisplayOptions(ApplyDisplayMenuItem(DisplayOptions, DisplayMenuItem::ShowFullFileNames));
}
void TPlayListEditorForm::ShowOnlyFileNames1Click() {
  ApplyDisplayOptions(ApplyDisplayMenuItem(DisplayOptions, DisplayMenuItem::ShowOnlyFileNames));
}
void TPlayListEditorForm::ShowCounter1Click() {
  ApplyDisplayOptions(ApplyDisplayMenuItem(DisplayOptions, DisplayMenuItem::ShowCounter));
}
void TPlayListEditorForm::HideCounter1Click() {
  ApplyDisplayOptions(ApplyDisplayMenuItem(DisplayOptions, DisplayMenuItem::HideCounter));
}

// --- Keys, double click, right button ---

void TPlayListEditorForm::VisualPlayListListBoxKeyDown(std::uint16_t key, ShiftState) {
  if (key == kKeyReturn) {
    // A requester set on the form goes before the deck's own. With neither of them the key does
    // nothing.
    PlaySongRequester* requests = playRequester_;
    if (!requests && context_.DeckForm) requests = &context_.DeckForm->PlayListSongRequests();
    if (requests) requests->PlayPlayListSong(psSelected);
  } else if (key == kKeyDelete) {
    DeleteSelectedItems(*VisualPlayListListBox);
  }
}

void TPlayListEditorForm::VisualPlayListListBoxDblClick() {
  PlaySongRequester* requests = playRequester_;
  if (!requests && context_.DeckForm) requests = &context_.DeckForm->PlayListSongRequests();
  if (!requests) return;
  // The list has already handled the second press as a selection, so psSelected is asked for after
  // the row under the pointer was chosen. The deck's check has to follow the request, since it
  // looks at the outcome.
  requests->PlayPlayListSong(psSelected);
  if (context_.DeckForm) context_.DeckForm->CheckIfPlayingWasStartedCorrectly();
}

void TPlayListEditorForm::VisualPlayListListBoxMouseDown(MouseButton, ShiftState shift, int x, int y) {
  HideAllPLMenuPanels();
  // Remembers the row where a right press began. Any press without the right button, or one below
  // the last row, stores -1, and the release then does nothing.
  RightDragSource = (shift & ssRight) ? VisualPlayListListBox->RowAt(x, y) : -1;
}

void TPlayListEditorForm::VisualPlayListListBoxMouseUp(MouseButton, ShiftState, int x, int y) {
  const std::int32_t source = RightDragSource;
  if (source == -1) return;
  const std::int32_t target = VisualPlayListListBox->RowAt(x, y);
  // The source row was fixed at the press and the target is read at the release. Pressing on row 2
  // and releasing on row 5 calls MoveEntry(2, 5) and ends after the repaint; releasing on row 2
  // goes on to the row menu.
  Playlist.MoveEntry(source, target);
  VisualPlayListListBox->Repaint();
  if (target != source) return;
  // File Info works on the caret row, so the caret has to be on the clicked row before the menu
  // opens.
  VisualPlayListListBox->SetItemIndex(target);
  // Adds up the offsets from list to screen: with the window at 100, Panel2 at 12 and the pointer
  // at 30, the menu opens at 142.
  ClickFilePopupMenu->popup(QPoint(Left() + Panel2->x() + x, Top() + Panel2->y() + y));
}

// --- Scroll knob ---

void TPlayListEditorForm::PLScrollButtonMouseDown(MouseButton button, int x, int y) {
  HideAllPLMenuPanels();
  if (button != MouseButton::Left) return;
  // The press point stays in the shared skin record, where MoveVerticalKnob finds it together with
  // each later move point.
  SliderRecord& rec = context_.skin.PLScrollSlider;
  rec.DownX = x;
  rec.DownY = y;
  SetImageFromImageList(*PLScrollButton, PLScrollButtonImageList, 1);
}

void TPlayListEditorForm::PLScrollButtonMouseMove(ShiftState shift, int x, int y) {
  // Moves also arrive with no button held; without this test the knob would follow a mere hover.
  if (!(shift & ssLeft)) return;
  SliderRecord& rec = context_.skin.PLScrollSlider;
  rec.MoveX = x;
  rec.MoveY = y;
  // A copy of the knob's place is adjusted first, and the widget is moved only if the result
  // differs. The row is then worked out from the widget's real place, so the move must come before
  // SetSelectedPlayListScrollPage.
  Rect knob = PlaceOf(*PLScrollButton);
  MoveVerticalKnob(knob, PlaceOf(*PLScrollImage), rec);
  if (knob.Left != PLScrollButton->x() || knob.Top != PLScrollButton->y()) PLScrollButton->move(knob.Left, knob.Top);
  SetSelectedPlayListScrollPage();
}

void TPlayListEditorForm::PLScrollButtonMouseUp() {
  SetImageFromImageList(*PLScrollButton, PLScrollButtonImageList, 0);
}

void TPlayListEditorForm::SetSelectedPlayListScrollPage() {
  // Maps the knob's place on its track to a row, using the row count and the list's height. Only
  // the caret and the scroll position change; the selected rows stay as they are, and a row
  // outside the list is ignored.
  const std::int32_t row = ScrollKnobRow(PlaceOf(*PLScrollButton), PlaceOf(*PLScrollImage), Playlist.Count(),
                                         VisualPlayListListBox->height());
  VisualPlayListListBox->SetItemIndex(row);
}

void TPlayListEditorForm::PLScrollButtonResetPosition() {
  Rect knob = PlaceOf(*PLScrollButton);
  // Resets the slider record along with the place, then moves the widget. The caret is not
  // touched, so the list does not scroll.
  ResetScrollKnob(knob, PlaceOf(*PLScrollImage), context_.skin.PLScrollSlider);
  PLScrollButton->move(knob.Left, knob.Top);
}

}  // namespace vantrel
