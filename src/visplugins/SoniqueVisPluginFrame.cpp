// The external visuals window's frame: its components, the frame tiled from
// the skin pieces, the text window, the grip's resize in whole tiles, the
// title-bar drag and the docking check.
#include <QEvent>
#include <algorithm>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "common/FrameTiling.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/SkinText.h"
#include "common/WindowDocking.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Panel.h"
#include "playlist/PlayListEditor.h"
#include "visplugins/SoniqueVisPluginHost.h"
#include "visplugins/SoniqueVisPluginRendering.h"
#include "visplugins/VisExFrameLayout.h"

namespace vantrel {

namespace {

// Cursor numbers of the skins' cursor table: the grip in its corner and away from it.
constexpr int kCursorGripCorner = 22;  // "PSize.Cur"
constexpr int kCursorGripAway = 17;    // "PNormal.Cur"

// Shared by the title bar's image pieces and its canvas, so the hint stays the same along the
// whole bar.
constexpr const char* kTitleBarHint = "Vantrel Audio Player Visual Effects Title Bar";

}  // namespace

// Builds the window as a tree: Panel1 holds four edge panels and PaintBox1, and each edge panel
// holds its fixed images and a canvas between or below them. The four tiling sources are children
// of the window itself; DrawVisExFrame copies their pictures into the canvases. The sizes given
// here are starting values that later layouts measure again.
void TSoniqueVisPluginRenderingForm::CreateComponents() {
  // The tiling sources first: Panel1, made after them, lies above them until start-up hides them.
  VisExTitleBarMainImage = MakeChild<ImageControl>(this, "VisExTitleBarMainImage", 0, 0, 100, 15);
  VisExTitleBarHorizontalImage = MakeChild<ImageControl>(this, "VisExTitleBarHorizontalImage", 0, 0, 15, 15);
  VisExBottomExtraImage1 = MakeChild<ImageControl>(this, "VisExBottomExtraImage1", 0, 0, 15, 25);
  VisExBottomExtraImage2 = MakeChild<ImageControl>(this, "VisExBottomExtraImage2", 0, 0, 135, 25);
  for (ImageControl* piece : {VisExTitleBarMainImage, VisExTitleBarHorizontalImage}) piece->SetHint(kTitleBarHint);

  Panel1 = MakeAlignedChild<Panel>(this, "Panel1", Align::Client, kDesignWidth, kDesignHeight);
  // From here on a resize of Panel1 leads to ApplyLayout, which dereferences the panels and
  // canvases made below. Nothing in the rest of this method may therefore resize Panel1.
  Panel1->installEventFilter(this);

  VisExTopPanel = MakeAlignedChild<Panel>(Panel1, "VisExTopPanel", Align::Top, kDesignWidth, kTopEdge);
  VisExTitleBarLeftImage = MakeAlignedChild<ImageControl>(VisExTopPanel, "VisExTitleBarLeftImage", Align::Left, 15, 15);
  VisExTitleBarRightImage = MakeAlignedChild<ImageControl>(VisExTopPanel, "VisExTitleBarRightImage", Align::Right, 15, 15);
  VisExTopCanvas = MakeAlignedChild<PaintBox>(VisExTopPanel, "VisExTopCanvas", Align::Client, 0, 15);
  VisExMainMenuButton = MakeChild<ImageControl>(VisExTopPanel, "VisExMainMenuButton", 3, 3, 9, 9);
  // Nine pixels wide at kDesignWidth - 12, the button keeps 3 pixels free on its right, as the
  // menu button does on its left.
  VisExCloseWindowButton = MakeChild<ImageControl>(VisExTopPanel, "VisExCloseWindowButton", kDesignWidth - 12, 3, 9, 9);
  for (ImageControl* piece : {VisExTitleBarLeftImage, VisExTitleBarRightImage}) piece->SetHint(kTitleBarHint);
  VisExTopCanvas->setToolTip(QString::fromUtf8(kTitleBarHint));
  VisExMainMenuButton->SetHint("Select New Plugin");
  VisExCloseWindowButton->SetHint("Close Visual Effects");

  VisExBottomPanel = MakeAlignedChild<Panel>(Panel1, "VisExBottomPanel", Align::Bottom, kDesignWidth, kBottomEdge);
  VisExBottomLeftImage = MakeAlignedChild<ImageControl>(VisExBottomPanel, "VisExBottomLeftImage", Align::Left, 30, 25);
  VisExBottomRightImage = MakeAlignedChild<ImageControl>(VisExBottomPanel, "VisExBottomRightImage", Align::Right, 135, 25);
  VisExBottomCanvas = MakeAlignedChild<PaintBox>(VisExBottomPanel, "VisExBottomCanvas", Align::Client, 0, 25);
  // Starts level with the left edge of the 135-pixel right image. It belongs to the panel and not
  // to that image, so DrawVisExFrame has to move it when the width changes.
  VisExTextWindow = MakeChild<PaintBox>(VisExBottomPanel, "VisExTextWindow", kDesignWidth - 135, 5, 120, 15);

  VisExLeftPanel = MakeAlignedChild<Panel>(Panel1, "VisExLeftPanel", Align::Left, kSideEdge, 0);
  VisExVerticalLeftImage = MakeAlignedChild<ImageControl>(VisExLeftPanel, "VisExVerticalLeftImage", Align::Top, 15, 25);
  VisExLeftCanvas = MakeAlignedChild<PaintBox>(VisExLeftPanel, "VisExLeftCanvas", Align::Client, 15, 0);

  VisExRightPanel = MakeAlignedChild<Panel>(Panel1, "VisExRightPanel", Align::Right, kSideEdge, 0);
  VisExVerticalRightImage = MakeAlignedChild<ImageControl>(VisExRightPanel, "VisExVerticalRightImage", Align::Top, 15, 25);
  VisExRightCanvas = MakeAlignedChild<PaintBox>(VisExRightPanel, "VisExRightCanvas", Align::Client, 15, 0);

  // Takes what the four edges leave free. ApplyLayout reports its size to the host as the drawing
  // area.
  PaintBox1 = MakeAlignedChild<PaintBox>(Panel1, "PaintBox1", Align::Client, 0, 0);
}

// Must run after CreateComponents, because it dereferences the images and the canvas made there.
// The lambdas hold this, so the controls must not call them once the form is gone.
void TSoniqueVisPluginRenderingForm::ConnectFrameHandlers() {
  // The title bar's three pieces share the drag.
  for (MouseHandlers* mouse :
       {&VisExTitleBarLeftImage->Mouse(), &VisExTopCanvas->Mouse(), &VisExTitleBarRightImage->Mouse()}) {
    mouse->onMouseDown = [this](MouseButton button, ShiftState, int x, int y) { TitleBarMouseDown(button, x, y); };
    mouse->onMouseMove = [this](ShiftState shift, int x, int y) { TitleBarMouseMove(shift, x, y); };
    mouse->onMouseUp = [this](MouseButton, ShiftState, int, int) { TitleBarMouseUp(); };
  }
  MouseHandlers& grip = VisExBottomRightImage->Mouse();
  grip.onMouseDown = [this](MouseButton button, ShiftState, int x, int y) { GripMouseDown(button, x, y); };
  grip.onMouseMove = [this](ShiftState shift, int x, int y) { GripMouseMove(shift, x, y); };
  grip.onMouseUp = [this](MouseButton, ShiftState, int, int) { GripMouseUp(); };
  // Moves reach the grip without a button held, for its cursor.
  VisExBottomRightImage->setMouseTracking(true);
}

// Finds a title-bar image list by its exact name. The pointer leads to a member of the form, so
// the caller must not delete it and must expect nullptr for other names.
ImageList* TSoniqueVisPluginRenderingForm::ImageListNamed(std::string_view name) {
  if (name == "VisExTitleBarMainImageList") return &VisExTitleBarMainImageList;
  if (name == "VisExTitleBarRestImageList") return &VisExTitleBarRestImageList;
  if (name == "VisExTitleBarButtonsImageList") return &VisExTitleBarButtonsImageList;
  return nullptr;
}

// --- Layout and tiling ---

void TSoniqueVisPluginRenderingForm::ApplyLayout() {
  // Aligning can resize Panel1, whose event comes back here through eventFilter. The flag ends
  // that second call at once; SetVisExSize uses it too, to hold layouts back.
  if (layingOut_) return;
  layingOut_ = true;
  // The order runs from the outside in: the window sizes Panel1, Panel1 sizes the edge panels, and
  // these size their canvases. The tile counts below need the final canvas sizes, and the drawing
  // needs the counts.
  AlignChildren(*this);
  AlignChildren(*Panel1);
  for (Panel* panel : {VisExTopPanel, VisExBottomPanel, VisExLeftPanel, VisExRightPanel}) AlignChildren(*panel);
  // The host takes the new drawing-area size between two frames.
  if (host_) host_->SetVisNextSize(PaintBox1->width(), PaintBox1->height());
  CalcVisExTileCounts();
  DrawVisExFrame();
  layingOut_ = false;
}

bool TSoniqueVisPluginRenderingForm::eventFilter(QObject* watched, QEvent* event) {
  // Whoever changes Panel1's size (the grip, the settings, the skin loaders,
  // the window's own alignment), the drawing area and the frame follow.
  if (watched == Panel1 && event->type() == QEvent::Resize) ApplyLayout();
  // The event still goes to the base class, whose answer decides whether it is passed on to
  // Panel1.
  return SkinWindow::eventFilter(watched, event);
}

// Turns the present canvas and tile sizes into the counts that DrawVisExFrame reads, so it has to
// run first after a change of size or skin pieces. The side count is measured on the left edge and
// serves both sides.
void TSoniqueVisPluginRenderingForm::CalcVisExTileCounts() {
  const FrameTileCounts counts =
      CalcFrameTileCounts(VisExTopCanvas->width(), VisExTitleBarMainImage->width(),
                          VisExTitleBarHorizontalImage->width(), VisExLeftCanvas->height(),
                          VisExVerticalLeftImage->height());
  VisExTitleTiles = counts.Title;
  VisExSideTiles = counts.Side;
}

// Redraws the frame into the canvases' own bitmaps and then invalidates them, so that the new
// picture reaches the screen. Title and sides use the stored counts; the bottom bar is worked out
// anew from its canvas width.
void TSoniqueVisPluginRenderingForm::DrawVisExFrame() {
  Bitmap& top = VisExTopCanvas->Canvas();
  const TitleBarTiles title =
      TitleBarLayout(VisExTitleTiles, VisExTitleBarHorizontalImage->width(), VisExTitleBarMainImage->width());
  for (std::int32_t x : title.fillX) DrawImageOnCanvas(*VisExTitleBarHorizontalImage, x, 0, top);
  // Drawn after the fill tiles, so the main piece lies on top wherever they meet.
  DrawImageOnCanvas(*VisExTitleBarMainImage, title.mainX, 0, top);
  VisExTopCanvas->Invalidate();

  const auto drawSide = [this](const ImageControl& tile, PaintBox& canvas) {
    for (std::int32_t y : SideTileYs(VisExSideTiles, tile.height())) DrawImageOnCanvas(tile, 0, y, canvas.Canvas());
    canvas.Invalidate();
  };
  drawSide(*VisExVerticalLeftImage, *VisExLeftCanvas);
  // Uses the count taken from the left side, with the right tile's own height as the step.
  drawSide(*VisExVerticalRightImage, *VisExRightCanvas);

  Bitmap& bottom = VisExBottomCanvas->Canvas();
  const BottomBarTiles tiles =
      BottomBarLayout(VisExBottomCanvas->width(), VisExBottomExtraImage1->width(), VisExBottomExtraImage2->width());
  for (std::int32_t x : tiles.fillX) DrawImageOnCanvas(*VisExBottomExtraImage1, x, 0, bottom);
  // The layout may give no place for the wide piece; then the fill tiles stand alone.
  if (tiles.wideX) DrawImageOnCanvas(*VisExBottomExtraImage2, *tiles.wideX, 0, bottom);
  VisExBottomCanvas->Invalidate();

  // Two controls follow the right-hand images as the window changes width, and only their x
  // changes. When the skin type yields no placement, both stay where they are.
  if (const auto followers = PlaceVisExFollowers(context_.skin.CurrentSkinType, VisExTitleBarRightImage->x(),
                                                 VisExBottomRightImage->x())) {
    VisExCloseWindowButton->move(followers->closeWindowLeft, VisExCloseWindowButton->y());
    VisExTextWindow->move(followers->textWindowLeft, VisExTextWindow->y());
  }
  // The text window may just have moved, so its text is drawn last.
  DrawVisExText();
}

void TSoniqueVisPluginRenderingForm::DrawVisExText() {
  // The letters come from the deck's small font images, so without a deck nothing is drawn.
  if (!context_.DeckForm) return;
  DrawSkinText(VisExPluginName_, kTextWindowCells, 0, 0, context_.DeckForm->FontSmallImageList, *VisExTextWindow,
               context_.skin.CurrentSkinType);
}

// --- Size ---

void TSoniqueVisPluginRenderingForm::SetVisExSize(std::int32_t width, std::int32_t height) {
  // One layout for both resizes, not one for each.
  layingOut_ = true;
  // Panel1's resize event arrives while layingOut_ is set, so the ApplyLayout it triggers returns
  // without work.
  Panel1->resize(width, height);
  resize(width, height);
  // Cleared before the call below, which would otherwise return at once and leave the old frame in
  // place.
  layingOut_ = false;
  ApplyLayout();
  // Comes after the layout, because it reads the bottom panel's new size.
  PlaceGrip();
}

// Fits a restored size to the skin now loaded: it measures Panel1 and the pieces, lets
// VisExWholeTileSize work out a size from them and the minimum, and applies that through
// SetVisExSize.
void TSoniqueVisPluginRenderingForm::ApplyVisExSavedSize() {
  ApplyLayout();  // Panel1 as the window's size has left it
  // Measured from the controls on each call and not from the design sizes, so a skin with other
  // pieces gets its own tile steps.
  const VisExTilePieces pieces{VisExBottomLeftImage->width(),   VisExBottomRightImage->width(),
                               VisExBottomExtraImage1->width(), VisExTitleBarLeftImage->height(),
                               VisExBottomLeftImage->height(),  VisExVerticalLeftImage->height()};
  const VisExSize size =
      VisExWholeTileSize({Panel1->width(), Panel1->height()}, pieces, {VisExMinWidth, VisExMinHeight});
  SetVisExSize(size.width, size.height);
}

// Puts the grip into the bottom panel's lower right corner. With a panel 275 wide and a grip 135
// wide, x becomes 140.
void TSoniqueVisPluginRenderingForm::PlaceGrip() {
  VisExBottomRightImage->move(VisExBottomPanel->width() - VisExBottomRightImage->width(),
                              VisExBottomPanel->height() - VisExBottomRightImage->height());
}

void TSoniqueVisPluginRenderingForm::GripMouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::Left) return;
  // Decides for the whole drag: a press outside the corner stores 0, and later moves with the
  // button held change nothing.
  VisExResizing = InVisExGripCorner(x, y, VisExBottomRightImage->width(), VisExBottomRightImage->height()) ? 1 : 0;
}

// Does two jobs: it shows the cursor that fits the pointer's place, with or without a button held,
// and it resizes during a drag that began in the corner.
void TSoniqueVisPluginRenderingForm::GripMouseMove(ShiftState shift, int x, int y) {
  const int w = VisExBottomRightImage->width();
  const int h = VisExBottomRightImage->height();
  const int cursor = InVisExGripCorner(x, y, w, h) ? kCursorGripCorner : kCursorGripAway;
  // Moves arrive in quick succession; the cursor is assigned only when the pointer crosses the
  // corner's border.
  if (cursor != gripCursor_) {
    context_.cursors.Assign(*VisExBottomRightImage, cursor);
    gripCursor_ = cursor;
  }
  // Both conditions are needed: the button may be held from a press outside the corner.
  if (!(shift & ssLeft) || !VisExResizing) return;

  // The bottom fill tile's width and the side tile's height are passed as the steps, so the
  // frame's tiles keep fitting. x and y are relative to the grip, which moves along with each
  // step.
  const VisExSize size = VisExGripStep({Panel1->width(), Panel1->height()}, x, y, w, h,
                                       VisExBottomExtraImage1->width(), VisExVerticalLeftImage->height(),
                                       {VisExMinWidth, VisExMinHeight});
  // Until the pointer has gone far enough for another step the size stays the same, and a costly
  // layout and redraw is spared.
  if (size.width == Panel1->width() && size.height == Panel1->height()) return;
  SetVisExSize(size.width, size.height);
}

// Ends the drag whichever button was released. Docking is checked last, because the resize may
// have moved an edge towards or away from another window.
void TSoniqueVisPluginRenderingForm::GripMouseUp() {
  PlaceGrip();
  VisExResizing = 0;
  CheckIfVisExFormIsSnappedToOtherForm();
}

// --- Dragging and docking ---

void TSoniqueVisPluginRenderingForm::TitleBarMouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::Left) return;
  // The press point is kept in the shared skin state, where TitleBarMouseMove reads it back on
  // each move.
  context_.skin.VisExTitleBarDrag.DownX = x;
  context_.skin.VisExTitleBarDrag.DownY = y;
}

// Moves the window by the distance between the press point and the pointer, then checks this
// window's docking at its new place. The other windows' checks wait for the release, in
// TitleBarMouseUp.
void TSoniqueVisPluginRenderingForm::TitleBarMouseMove(ShiftState shift, int x, int y) {
  if (!(shift & ssLeft)) return;
  const SliderRecord& drag = context_.skin.VisExTitleBarDrag;
  MoveFormByMouse(*this, drag.DownX, drag.DownY, x, y);
  CheckIfVisExFormIsSnappedToOtherForm();
}

void TSoniqueVisPluginRenderingForm::TitleBarMouseUp() { CheckAllDocking(); }

void TSoniqueVisPluginRenderingForm::CheckIfVisExFormIsSnappedToOtherForm() {
  // The playlist first, then the equalizer, the deck last.
  CheckWindowDocking(*this, soSnappedToVisEx, context_.PlayListEditorForm, soSnappedToPL,
                     context_.EqualizerFormSkinned, soSnappedToEQ, context_.DeckForm, context_.skin.SnapDistance);
}

// Once the drag is over, the equalizer and the playlist check their own docking too, since this
// window may have come close to them or left them. Either may be absent and is then skipped; this
// window's own check comes last.
void TSoniqueVisPluginRenderingForm::CheckAllDocking() {
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->CheckIfEQFormIsSnappedToOtherForm();
  if (context_.PlayListEditorForm) context_.PlayListEditorForm->CheckIfPLFormIsSnappedToOtherForm();
  CheckIfVisExFormIsSnappedToOtherForm();
}

}  // namespace vantrel
