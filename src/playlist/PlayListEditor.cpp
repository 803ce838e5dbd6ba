// The playlist window: its components, the frame tiled from the skin pieces,
// the grip's resize in whole tiles, the title-bar drag and docking, show,
// hide and activation, and the settings it hands to the deck and takes back.
#include "playlist/PlayListEditor.h"

#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <exception>
#include <string>

#include "app/Deck.h"
#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "common/DockingWindows.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/VersionInfo.h"
#include "common/WindowDocking.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Panel.h"
#include "platform/skinkit/Services.h"
#include "playlist/PlayListView.h"
#include "playlist/PlaylistTiling.h"
#include "tags/TAGDialog.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

// Cursor numbers of the skins' cursor table.
constexpr int kCursorPlaylistNormal = 17;  // "PNormal.Cur"
constexpr int kCursorPlaylistSize = 22;    // "PSize.Cur"

constexpr const char* kTitleBarHint = "Vantrel Audio Player Playlist Editor Title Bar";

// The window's own File Info: the tag dialog of the program, shown modally.
class TagDialogFileInfo final : public FileInfoDialog {
 public:
  // Keeps only a reference to the context, so the context must outlive this object. The tag dialog
  // itself is fetched from it anew at every call, so it may be created after the playlist window.
  explicit TagDialogFileInfo(PlayerContext& context) : context_(context) {}

  // Without a tag dialog the result is false, which a caller cannot tell from a dialog closed
  // without OK.
  bool ShowModal(const std::string& entry) override {
    TTAGDialogForm* dialog = context_.TAGDialogForm;
    if (!dialog) return false;
    // The entry has to be in place before exec, which blocks until the dialog is closed.
    dialog->DialogEntry = entry;
    return dialog->exec() == QDialog::Accepted;
  }
  // LookupEntry carries the value both ways: the entry goes in, the dialog rewrites the field, and
  // the field is read back. Without a dialog the entry comes back unchanged.
  std::string UpdateEntryFromTags(const std::string& entry) override {
    TTAGDialogForm* dialog = context_.TAGDialogForm;
    if (!dialog) return entry;
    dialog->LookupEntry = entry;
    dialog->UpdateEntryFromTags();
    return dialog->LookupEntry;
  }

 private:
  PlayerContext& context_;
};

}  // namespace

// The order of the calls matters. The connect steps dereference controls that the create steps
// make, and the event filter goes on Panel1 only once every piece and menu panel exists, because a
// resize then runs the whole layout and tiling over them. ApplyLayout comes last and gives the
// frame its first tiling.
TPlayListEditorForm::TPlayListEditorForm(PlayerContext& context)
    : SkinWindow("PlayListEditorForm"), context_(context), fileInfoDialog_(std::make_unique<TagDialogFileInfo>(context)) {
  setWindowTitle(QStringLiteral("PlayList Editor Form"));
  resize(kDesignWidth, kDesignHeight);
  CreateFrame();
  CreateMenus();
  ConnectFrameHandlers();
  ConnectListHandlers();
  ConnectMenuHandlers();
  Panel1->installEventFilter(this);
  ApplyLayout();

  // FormCreate.
  SnapID = soSnappedToPL;
  // The drop itself is taken by the deck's application message hook.
  VisualPlayListListBox->setAcceptDrops(true);
}

TPlayListEditorForm::~TPlayListEditorForm() = default;

// Takes ownership and destroys the previous dialog at once, so it must not be called while that
// dialog's ShowModal is still running.
void TPlayListEditorForm::SetFileInfoDialog(std::unique_ptr<FileInfoDialog> dialog) {
  fileInfoDialog_ = std::move(dialog);
}

// Builds the controls at their design sizes. A zero width or height of an aligned child is a
// placeholder: the real extent comes from AlignChildren, first run by ApplyLayout at the end of
// the constructor.
void TPlayListEditorForm::CreateFrame() {
  // Made before Panel1, which covers them until start-up hides them.
  PLTitleBarMainImage = MakeChild<ImageControl>(this, "PLTitleBarMainImage", 0, 0, 100, 20);
  PLTitleBarHorizontalImage = MakeChild<ImageControl>(this, "PLTitleBarHorizontalImage", 0, 0, 25, 20);
  PLBottomExtraImage1 = MakeChild<ImageControl>(this, "PLBottomExtraImage1", 0, 0, 25, 38);
  PLBottomExtraImage2 = MakeChild<ImageControl>(this, "PLBottomExtraImage2", 0, 0, 75, 38);

  Panel1 = MakeAlignedChild<Panel>(this, "Panel1", Align::Client, kDesignWidth, kDesignHeight);

  PLTopPanel = MakeAlignedChild<Panel>(Panel1, "PLTopPanel", Align::Top, kDesignWidth, 20);
  PLTitleBarLeftImage = MakeAlignedChild<ImageControl>(PLTopPanel, "PLTitleBarLeftImage", Align::Left, 25, 20);
  PLTitleBarRightImage = MakeAlignedChild<ImageControl>(PLTopPanel, "PLTitleBarRightImage", Align::Right, 25, 20);
  PLTopCanvas = MakeAlignedChild<PaintBox>(PLTopPanel, "PLTopCanvas", Align::Client, 0, 20);
  PLMainMenuButton = MakeChild<ImageControl>(PLTopPanel, "PLMainMenuButton", 8, 3, 9, 9);
  PLToggleWindowButton = MakeChild<ImageControl>(PLTopPanel, "PLToggleWindowButton", 224, 3, 9, 9);
  PLCloseWindowButton = MakeChild<ImageControl>(PLTopPanel, "PLCloseWindowButton", 240, 3, 9, 9);
  for (ImageControl* piece : {PLTitleBarLeftImage, PLTitleBarRightImage}) piece->SetHint(kTitleBarHint);
  PLTopCanvas->setToolTip(QString::fromUtf8(kTitleBarHint));
  PLCloseWindowButton->SetHint("Close PlayList Editor");
  PLToggleWindowButton->SetHint("Toggle Playlist Window (Not Yet Supported)");

  PLBottomPanel = MakeAlignedChild<Panel>(Panel1, "PLBottomPanel", Align::Bottom, kDesignWidth, 38);
  PLBottomLeftImage = MakeAlignedChild<ImageControl>(PLBottomPanel, "PLBottomLeftImage", Align::Left, 125, 38);
  PLBottomRightImage = MakeAlignedChild<ImageControl>(PLBottomPanel, "PLBottomRightImage", Align::Right, 150, 38);
  PLBottomCanvas = MakeAlignedChild<PaintBox>(PLBottomPanel, "PLBottomCanvas", Align::Client, 0, 38);
  // Holds the addresses of the member pointers, so one loop can fill both the named toggle members
  // and the Menus table. Both then refer to the same control.
  std::array<ImageControl**, kPLMenuCount> toggles = {&ToggleMenu1Button, &ToggleMenu2Button, &ToggleMenu3Button,
                                                      &ToggleMenu4Button, &ToggleMenu5Button};
  for (std::size_t m = 0; m < toggles.size(); ++m) {
    *toggles[m] = MakeChild<ImageControl>(PLBottomPanel, kPLMenus[m].toggleName, kPLToggleDesignLeft[m],
                                     kPLToggleDesignTop, kPLMenuButtonWidth, kPLMenuButtonHeight);
    Menus[m].toggle = *toggles[m];
  }
  PLTextWindow = MakeChild<PaintBox>(PLBottomPanel, "PLTextWindow", 158, 11, 90, 6);
  PLTextWindow->setToolTip(QStringLiteral("Playlist Info"));

  PLLeftPanel = MakeAlignedChild<Panel>(Panel1, "PLLeftPanel", Align::Left, 25, 0);
  PLVerticalLeftImage = MakeAlignedChild<ImageControl>(PLLeftPanel, "PLVerticalLeftImage", Align::Top, 25, 29);
  PLLeftCanvas = MakeAlignedChild<PaintBox>(PLLeftPanel, "PLLeftCanvas", Align::Client, 25, 0);

  PLRightPanel = MakeAlignedChild<Panel>(Panel1, "PLRightPanel", Align::Right, 25, 0);
  PLVerticalRightImage = MakeAlignedChild<ImageControl>(PLRightPanel, "PLVerticalRightImage", Align::Top, 25, 29);
  PLRightCanvas = MakeAlignedChild<ImageControl>(PLRightPanel, "PLRightCanvas", Align::Client, 25, 0);
  PLScrollImage = MakeChild<ImageControl>(PLRightPanel, "PLScrollImage", 10, 0, 8, 167);
  PLScrollButton = MakeChild<ImageControl>(PLRightPanel, "PLScrollButton", 10, 0, 8, 18);

  // The list area overlaps the inner halves of the side panels, above them.
  Panel2 = MakeAlignedChild<Panel>(Panel1, "Panel2", Align::None, kDesignWidth - 32, kDesignHeight - 58);
  // At the design size the list area spans x 12 to 280 (12 + 268). The left panel ends at 25 and
  // the right one starts at 275, so it covers 13 pixels of the first and 5 of the second. Its
  // height, 225 - 58 = 167, is what the title bar (20) and bottom bar (38) leave.
  Panel2->move(12, 20);
  ScrollBox1 = MakeAlignedChild<Panel>(Panel2, "ScrollBox1", Align::Client, kDesignWidth - 32, kDesignHeight - 58);
  VisualPlayListListBox = new PlayListView(Playlist, context_.skin, DisplayOptions, ScrollBox1);
  // The list is 16 pixels wider than its parent, which clips the right-hand strip. Panel1Resize
  // keeps the same surplus.
  VisualPlayListListBox->setGeometry(0, 0, ScrollBox1->width() + 16, ScrollBox1->height());

  // Starting pictures, until a skin sets others.
  SetImageFromImageList(*PLScrollButton, PLScrollButtonImageList, 0);
}

void TPlayListEditorForm::ConnectFrameHandlers() {
  onShow = [this] { FormShow(); };
  onHide = [this] { FormHide(); };
  onActivate = [this] { FormActivate(); };
  onDeactivate = [this] { FormDeactivate(); };

  // Frame pieces whose press only hides the menu panels.
  const auto hidePanels = [this](MouseButton, ShiftState, int, int) { HideAllPLMenuPanels(); };
  // These pieces have no other press action. The title bar pieces, the close button and the grip
  // get handlers of their own below and hide the panels there.
  for (ImageControl* piece : {PLVerticalLeftImage, PLVerticalRightImage, PLRightCanvas, PLBottomLeftImage,
                              PLScrollImage, PLToggleWindowButton}) {
    piece->Mouse().onMouseDown = hidePanels;
  }
  for (PaintBox* piece : {PLLeftCanvas, PLBottomCanvas}) piece->Mouse().onMouseDown = hidePanels;
  Panel1->Mouse().onMouseDown = hidePanels;

  // The title bar's three pieces share the drag.
  for (MouseHandlers* mouse : {&PLTitleBarLeftImage->Mouse(), &PLTopCanvas->Mouse(), &PLTitleBarRightImage->Mouse()}) {
    // The coordinates are relative to the piece that was pressed. Qt keeps sending the moves to
    // that piece while the button is held, so press and move positions stay comparable even when
    // the pointer leaves it.
    mouse->onMouseDown = [this](MouseButton button, ShiftState, int x, int y) { TitleBarMouseDown(button, x, y); };
    mouse->onMouseMove = [this](ShiftState shift, int x, int y) { TitleBarMouseMove(shift, x, y); };
    mouse->onMouseUp = [this](MouseButton, ShiftState, int, int) { TitleBarMouseUp(); };
  }

  MouseHandlers& close = PLCloseWindowButton->Mouse();
  close.onMouseDown = [this](MouseButton button, ShiftState, int, int) {
    HideAllPLMenuPanels();
    if (button == MouseButton::Left) SetImageFromImageList(*PLCloseWindowButton, PLTitleBarButtonsImageList, 3);
  };
  // Any button's release restores the normal picture, although only a left press changes it; for
  // the others this is a harmless redraw.
  close.onMouseUp = [this](MouseButton, ShiftState, int, int) {
    SetImageFromImageList(*PLCloseWindowButton, PLTitleBarButtonsImageList, 2);
  };
  // The window is hidden first, so isVisible gives false and that is what the deck stores.
  // PLLoadControlsPositions later uses this value to decide whether to show the window.
  close.onClick = [this] {
    hide();
    if (context_.DeckForm) context_.DeckForm->SavedPLVisible = isVisible();
  };

  MouseHandlers& mainMenu = PLMainMenuButton->Mouse();
  mainMenu.onMouseDown = [this](MouseButton button, ShiftState, int, int) {
    if (button == MouseButton::Left) SetImageFromImageList(*PLMainMenuButton, PLTitleBarButtonsImageList, 1);
  };
  mainMenu.onMouseUp = [this](MouseButton, ShiftState, int, int) {
    SetImageFromImageList(*PLMainMenuButton, PLTitleBarButtonsImageList, 0);
  };

  MouseHandlers& grip = PLBottomRightImage->Mouse();
  grip.onMouseDown = [this](MouseButton button, ShiftState, int x, int y) { GripMouseDown(button, x, y); };
  grip.onMouseMove = [this](ShiftState shift, int x, int y) { GripMouseMove(shift, x, y); };
  grip.onMouseUp = [this](MouseButton, ShiftState, int, int) { GripMouseUp(); };
}

// Reached by a press on the window itself or one that a child control passed up unhandled; the
// menu panels close before the base class sees the event.
void TPlayListEditorForm::mousePressEvent(QMouseEvent* event) {
  HideAllPLMenuPanels();
  SkinWindow::mousePressEvent(event);
}

void TPlayListEditorForm::LoadDefaultPlaylist() {
  // The qualifier selects the free function; the bare name would find this member. The returned
  // state is kept because HandOverSettings needs it at shut-down.
  DefaultPlaylistAtStart = vantrel::LoadDefaultPlaylist(context_.paths.playlistFile, Playlist, context_.notifier);
}

// Hiding only takes the pieces off the screen. Their pictures and sizes are still read each time
// the frame is tiled, so they must not be deleted.
void TPlayListEditorForm::HideAllPlayListEditorDebuggingControls() {
  PLTitleBarMainImage->hide();
  PLTitleBarHorizontalImage->hide();
  PLBottomExtraImage1->hide();
  PLBottomExtraImage2->hide();
}

// Positions and options go to the deck first, so they are handed over whatever happens to the
// playlist file afterwards.
void TPlayListEditorForm::HandOverSettings() {
  PLSaveControlsPositions();
  VisualPlayListListBox->setAcceptDrops(false);
  // Stays false when the save throws, so the log line below then says "not saved".
  bool saved = false;
  try {
    saved = SaveDefaultPlaylist(context_.paths.playlistFile, Playlist, context_.notifier, DefaultPlaylistAtStart);
  } catch (const std::exception& failure) {
    // The shut-down goes on: the deck still writes its files.
    context_.notifier.ShowMessage(std::string("The default playlist could not be saved: ") + failure.what(),
                                  ProgramName, MessageIcon::Error);
  }
  // The unreadable state is tested before the save result: such a file is logged as left alone
  // whatever SaveDefaultPlaylist returned.
  LogLifecycle("hand-over", std::string("PlayListEditorForm, default playlist ") +
                                (DefaultPlaylistAtStart == DefaultPlaylistState::Unreadable ? "left as it is"
                                 : saved                                                    ? "saved"
                                                                                            : "not saved"));
}

// --- Frame ---

void TPlayListEditorForm::CalculatePLMultipliers() {
  // The canvas sizes are taken as they stand, so the panels must be aligned before this runs;
  // otherwise the tile counts belong to the previous size.
  const PLMultipliers m = vantrel::CalculatePLMultipliers(PLTopCanvas->width(), PLTitleBarMainImage->width(),
                                                          PLTitleBarHorizontalImage->width(), PLLeftCanvas->height(),
                                                          PLVerticalLeftImage->height());
  PLHorizontalMultiplier = m.Horizontal;
  PLVerticalMultiplier = m.Vertical;
}

// Uses the stored multipliers without recomputing them, so CalculatePLMultipliers has to run first
// after any change of size or picture. Panel1Resized and ShowTitleBarFrames both call the two in
// that order.
void TPlayListEditorForm::ConstructPlayListView() {
  // Title bar.
  Bitmap& top = PLTopCanvas->Canvas();
  const TitleBarTiles title =
      TitleBarLayout(PLHorizontalMultiplier, PLTitleBarHorizontalImage->width(), PLTitleBarMainImage->width());
  // The fill tiles are drawn before the main picture, so where they overlap the main picture stays
  // on top.
  for (std::int32_t x : title.fillX) DrawImageOnCanvas(*PLTitleBarHorizontalImage, x, 0, top);
  DrawImageOnCanvas(*PLTitleBarMainImage, title.mainX, 0, top);
  PLTopCanvas->Invalidate();

  // Sides. The right canvas is a picture: it is made to cover the control first.
  const std::vector<std::int32_t> ys = SideTileYs(PLVerticalMultiplier, PLVerticalLeftImage->height());
  Bitmap& left = PLLeftCanvas->Canvas();
  for (std::int32_t y : ys) DrawImageOnCanvas(*PLVerticalLeftImage, 0, y, left);
  PLLeftCanvas->Invalidate();
  Bitmap& right = PLRightCanvas->Canvas();
  if (right.Width() != PLRightCanvas->width() || right.Height() != PLRightCanvas->height()) {
    Bitmap covering(PLRightCanvas->width(), PLRightCanvas->height());
    covering.CopyRect(0, 0, right, 0, 0, right.Width(), right.Height());
    // right is a reference to the control's own bitmap, so this assignment replaces the picture
    // itself. The old contents must be copied into covering before it.
    right = std::move(covering);
  }
  // The positions are worked out again rather than reusing ys, because the right-hand piece may
  // have a different height from the left one.
  for (std::int32_t y : SideTileYs(PLVerticalMultiplier, PLVerticalRightImage->height())) {
    DrawImageOnCanvas(*PLVerticalRightImage, 0, y, right);
  }
  PLRightCanvas->Changed();

  // Bottom bar.
  Bitmap& bottom = PLBottomCanvas->Canvas();
  const BottomBarTiles tiles =
      BottomBarLayout(PLBottomCanvas->width(), PLBottomExtraImage1->width(), PLBottomExtraImage2->width());
  for (std::int32_t x : tiles.fillX) DrawImageOnCanvas(*PLBottomExtraImage1, x, 0, bottom);
  // wideX is empty when the layout places no wide piece. When it is there, it is drawn after the
  // narrow fills and so lies over them.
  if (tiles.wideX) DrawImageOnCanvas(*PLBottomExtraImage2, *tiles.wideX, 0, bottom);
  PLBottomCanvas->Invalidate();

  // Buttons that follow the right-hand pieces.
  if (const auto followers =
          PlaceRightPieceFollowers(context_.skin.CurrentSkinType, PLTitleBarRightImage->x(), PLBottomRightImage->x())) {
    // Only x follows the right-hand pieces; y keeps the value it already had. When no followers
    // are returned, all four controls stay where they are.
    PLCloseWindowButton->move(followers->closeWindowLeft, PLCloseWindowButton->y());
    PLToggleWindowButton->move(followers->toggleWindowLeft, PLToggleWindowButton->y());
    ToggleMenu5Button->move(followers->toggleMenu5Left, ToggleMenu5Button->y());
    PLTextWindow->move(followers->textWindowLeft, PLTextWindow->y());
  }

  // Menu panels rise from their toggles; their buttons stack at the sizes the skin gave them.
  for (const MenuControls& menu : Menus) {
    // The outer panel is aligned first, since that sizes the button panel, whose own children are
    // stacked next.
    AlignChildren(*menu.panel);
    AlignChildren(*menu.buttonPanel);
    // The toggle's position is read here, so the fifth toggle must already have been moved with
    // the right-hand pieces above; otherwise its menu would open at the old place.
    const PanelPlace place = PlaceMenuPanel(Panel1->height(), PLBottomLeftImage->height(), menu.toggle->x(),
                                            menu.toggle->y(), menu.toggle->height(), menu.panel->height());
    menu.panel->move(place.left, place.top);
  }
}

// Expects the side and bottom panels to be aligned already, because the new sizes are derived from
// theirs.
void TPlayListEditorForm::Panel1Resize() {
  const ListAreaLayout layout = Panel1ResizeLayout(PLBottomPanel->width(), PLLeftPanel->height(), PLRightPanel->height());
  PLScrollImage->resize(PLScrollImage->width(), layout.scrollTrackHeight);
  Panel2->resize(layout.areaWidth, layout.areaHeight);
  // Gives ScrollBox1 its new width, which the next line reads to size the list.
  AlignChildren(*Panel2);
  VisualPlayListListBox->resize(ScrollBox1->width() + 16, ScrollBox1->height());
}

void TPlayListEditorForm::ApplyLayout() {
  // A hidden window gets its resize events only when shown, so the panels
  // are laid out here at once: the tiling reads their sizes right away.
  AlignChildren(*this);
  // Called explicitly because the alignment above triggers the event filter only if a resize event
  // for Panel1 is actually delivered. It is not when the size is unchanged or the window is
  // hidden.
  Panel1Resized();
}

void TPlayListEditorForm::Panel1Resized() {
  // The steps below can resize Panel1 or cause its resize event again; a nested call returns here
  // and leaves the work to the pass already running.
  if (layingOut_) return;
  layingOut_ = true;
  // The order runs from outside to inside: Panel1 sizes the four edge panels, these size their
  // canvases, and the multipliers and the tiling then read the canvas sizes.
  AlignChildren(*Panel1);
  for (Panel* panel : {PLTopPanel, PLBottomPanel, PLLeftPanel, PLRightPanel}) AlignChildren(*panel);
  Panel1Resize();
  // The frame is tiled again for the new size, as a repaint of the canvases would.
  CalculatePLMultipliers();
  ConstructPlayListView();
  layingOut_ = false;
}

bool TPlayListEditorForm::eventFilter(QObject* watched, QEvent* event) {
  // Whoever changes Panel1's size (the grip, the settings, the skin loaders,
  // the window's own alignment), the list area and the frame follow.
  if (watched == Panel1 && event->type() == QEvent::Resize) Panel1Resized();
  // The event is passed on, not consumed, so Panel1 still handles its own resize. Qt has already
  // set the new size when the event arrives, so the layout above reads current values.
  return SkinWindow::eventFilter(watched, event);
}

// Puts the piece into the lower right corner of the bottom bar. With a 300 by 38 bar and a 150 by
// 38 piece it lands at 150, 0.
void TPlayListEditorForm::PlaceGrip() {
  PLBottomRightImage->move(PLBottomPanel->width() - PLBottomRightImage->width(),
                           PLBottomPanel->height() - PLBottomRightImage->height());
}

void TPlayListEditorForm::GripMouseDown(MouseButton button, int x, int y) {
  HideAllPLMenuPanels();
  if (button != MouseButton::Left) return;
  // Coordinates are relative to the bottom right piece. A left press outside its grip corner
  // clears the flag, so dragging from there resizes nothing.
  PLResizing = InGripCorner(x, y, PLBottomRightImage->width(), PLBottomRightImage->height()) ? 1 : 0;
}

void TPlayListEditorForm::GripMouseMove(ShiftState shift, int x, int y) {
  const int w = PLBottomRightImage->width();
  const int h = PLBottomRightImage->height();
  const int cursor = InGripCorner(x, y, w, h) ? kCursorPlaylistSize : kCursorPlaylistNormal;
  // The cursor is assigned only when it changes, not at every mouse move. gripCursor_ starts at 0,
  // which is neither of the two numbers, so the first move always assigns one.
  if (cursor != gripCursor_) {
    context_.cursors.Assign(*PLBottomRightImage, cursor);
    gripCursor_ = cursor;
  }
  // Both conditions are needed: the left button must be down now, and the drag must have begun in
  // the corner.
  if (!(shift & ssLeft) || !PLResizing) return;

  const GripResize size = GripResizeStep(Panel1->width(), Panel1->height(), x, y, w, h, PLBottomExtraImage1->width(),
                                         PLBottomExtraImage1->height(), PLMinWidth, PLMinHeight);
  if (size.heightChanged &&
      PLScrollButton->y() + PLScrollButton->height() > PLScrollImage->y() + PLScrollImage->height()) {
    // The knob returns to the top of the track; it is not clamped to the lower end.
    PLScrollButton->move(PLScrollButton->x(), PLScrollImage->y());
  }
  // A move that changes neither dimension ends here, which spares the layout and retiling of the
  // whole frame.
  if (size.width == Panel1->width() && size.height == Panel1->height()) return;
  // Panel1 and the window are kept at the same size, as Panel1 fills the client area.
  // PLLoadControlsPositions does the same.
  Panel1->resize(size.width, size.height);
  resize(size.width, size.height);
  ApplyLayout();
  PlaceGrip();
}

// Docking is checked once on release here, whereas a title bar drag checks it at every move.
void TPlayListEditorForm::GripMouseUp() {
  PlaceGrip();
  PLResizing = 0;
  CheckIfPLFormIsSnappedToOtherForm();
}

void TPlayListEditorForm::TitleBarMouseDown(MouseButton button, int x, int y) {
  HideAllPLMenuPanels();
  if (button != MouseButton::Left) return;
  // The press position is kept in the shared skin state, and TitleBarMouseMove measures each move
  // against it.
  context_.skin.PLTitleBarDrag.DownX = x;
  context_.skin.PLTitleBarDrag.DownY = y;
}

void TPlayListEditorForm::TitleBarMouseMove(ShiftState shift, int x, int y) {
  if (!(shift & ssLeft)) return;
  const SliderRecord& drag = context_.skin.PLTitleBarDrag;
  MoveFormByMouse(*this, drag.DownX, drag.DownY, x, y);
  CheckIfPLFormIsSnappedToOtherForm();
}

// Moving this window can join or part the others too, so on release the equalizer and the visuals
// window are checked as well, where they exist.
void TPlayListEditorForm::TitleBarMouseUp() {
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->CheckIfEQFormIsSnappedToOtherForm();
  CheckIfPLFormIsSnappedToOtherForm();
  if (context_.SoniqueVisPluginRenderingForm) {
    context_.SoniqueVisPluginRenderingForm->CheckIfVisExFormIsSnappedToOtherForm();
  }
}

void TPlayListEditorForm::CheckIfPLFormIsSnappedToOtherForm() {
  // The visuals window first, then the equalizer, the deck last.
  CheckWindowDocking(*this, soSnappedToPL, context_.SoniqueVisPluginRenderingForm, soSnappedToVisEx,
                     context_.EqualizerFormSkinned, soSnappedToEQ, context_.DeckForm, context_.skin.SnapDistance);
}

void TPlayListEditorForm::CheckOtherWindowsDocking() {
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->CheckIfEQFormIsSnappedToOtherForm();
  CheckIfPLFormIsSnappedToOtherForm();
  if (context_.SoniqueVisPluginRenderingForm) {
    context_.SoniqueVisPluginRenderingForm->CheckIfVisExFormIsSnappedToOtherForm();
  }
}

// PLButtonState serves directly as the picture index in the deck's list, so it must be set before
// this call: 6 from FormShow, 4 from FormHide.
void TPlayListEditorForm::ShowDeckPlaylistButton() {
  TDeckForm* deck = context_.DeckForm;
  if (deck && deck->PlaylistButton) {
    SetImageFromImageList(*deck->PlaylistButton, deck->EQPLButtonImageList, context_.skin.PLButtonState);
  }
}

void TPlayListEditorForm::FormShow() {
  context_.skin.PLButtonState = 6;
  ShowDeckPlaylistButton();
  PLScrollButtonResetPosition();
  CheckOtherWindowsDocking();
}

void TPlayListEditorForm::FormHide() {
  context_.skin.PLButtonState = 4;
  ShowDeckPlaylistButton();
  // While the deck is closing, the button state is still updated but the docking checks are
  // skipped.
  if (context_.DeckForm && context_.DeckForm->DeckClosing) return;
  CheckOtherWindowsDocking();
}

// Active and inactive pictures sit in pairs, so the shift picks the second of each: an inactive
// window uses 1, 3 and 5 from the rest list and 1 from the main list.
void TPlayListEditorForm::ShowTitleBarFrames(bool active) {
  const int shift = active ? 0 : 1;
  SetImageFromImageList(*PLTitleBarLeftImage, PLTitleBarRestImageList, 0 + shift);
  SetImageFromImageList(*PLTitleBarHorizontalImage, PLTitleBarRestImageList, 2 + shift);
  SetImageFromImageList(*PLTitleBarRightImage, PLTitleBarRestImageList, 4 + shift);
  SetImageFromImageList(*PLTitleBarMainImage, PLTitleBarMainImageList, shift);
  // The fill and main pieces are only sources for the canvas. Without tiling again, the left and
  // right ends would change and the middle would keep its old look.
  CalculatePLMultipliers();
  ConstructPlayListView();
}

void TPlayListEditorForm::FormActivate() { ShowTitleBarFrames(true); }

void TPlayListEditorForm::FormDeactivate() { ShowTitleBarFrames(false); }

// --- Settings ---

void TPlayListEditorForm::PLSaveControlsPositions() {
  // Without a deck there is nowhere to keep the values and nothing is stored. SavedPLVisible is
  // not written here; the close button's click sets it.
  TDeckForm* deck = context_.DeckForm;
  if (!deck) return;
  deck->SavedPLLeft = x();
  deck->SavedPLTop = y();
  deck->SavedPLWidth = Panel1->width();
  deck->SavedPLHeight = Panel1->height();
  deck->SavedPLDisplayOptions = DisplayOptions;
}

void TPlayListEditorForm::PLLoadControlsPositions() {
  TDeckForm* deck = context_.DeckForm;
  if (!deck) return;
  setVisible(deck->SavedPLVisible);
  move(deck->SavedPLLeft, deck->SavedPLTop);
  Panel1->resize(deck->SavedPLWidth, deck->SavedPLHeight);
  resize(deck->SavedPLWidth, deck->SavedPLHeight);
  // Needed even after both resizes, since a hidden window would otherwise keep its old layout
  // until it is shown.
  ApplyLayout();
  DisplayOptions = deck->SavedPLDisplayOptions;
  // The options are assigned directly to the field, so the list has to be asked to redraw its
  // rows.
  VisualPlayListListBox->Repaint();
}

}  // namespace vantrel
