/*
 * Shows the playlist model as a list of fixed-height rows and turns mouse and key input into caret
 * moves and selection changes. The selected rows live in the model, while Qt's current index
 * serves only as the caret. Input events change caret and selection first and then go on to the
 * handlers in mouse_, so the window's code sees the new state; Return and Delete go to onKeyDown
 * instead. Changes of colour or font request an update, and the delegate reads the current values
 * when it paints. The anchor row ties Shift clicks, drags and Shift keys together.
 */
#include "playlist/PlayListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "common/SkinState.h"
#include "platform/skinkit/FileSystemNames.h"
#include "playlist/PlaylistModel.h"
#include "playlist/PlaylistRows.h"
#include "playlist/PlaylistScrollKnob.h"

namespace vantrel {
namespace {

QColor QtColour(WinColor c) { return QColor::fromRgb(WinColorToQRgb(c)); }

// Windows virtual key codes of the keys the window's key handler tests.
constexpr std::uint16_t kVkReturn = 13;
// Has to match the code the window's key handler compares with.
constexpr std::uint16_t kVkDelete = 46;

// Covers the keyboard modifiers only; no mouse button bits are set, so key handlers must not test
// for them.
ShiftState ShiftOf(Qt::KeyboardModifiers keys) {
  ShiftState shift = 0;
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  return shift;
}

}  // namespace

QString EntryTextForDisplay(const std::string& bytes) { return DisplayTextOf(bytes); }

// Fills the whole rectangle before drawing, so nothing of the row's former look remains. All
// strings from RowTexts are drawn into the same rectangle, inset by 2 pixels at the left and top.
void DrawListBoxItemByIndex(QPainter& painter, const QRect& rect, const std::string& entry, std::int32_t index,
                            DisplayOptionsSet options, const QFont& font, WinColor text, WinColor back) {
  painter.fillRect(rect, QtColour(back));
  painter.setFont(font);
  painter.setPen(QtColour(text));
  const QRect textRect = rect.adjusted(2, 2, 0, 0);
  for (const std::string& line : RowTexts(entry, index, options)) {
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, EntryTextForDisplay(line));
  }
}

PlayListRowDelegate::PlayListRowDelegate(PlayListView& view) : QStyledItemDelegate(&view), view_(view) {}

void PlayListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const PlaylistModel& model = view_.Playlist();
  const std::int32_t row = index.row();
  // Guards the model reads below against an index that no longer has a row.
  if (row < 0 || row >= model.Count()) return;
  const SkinState& skin = view_.Skin();
  // Text and background are chosen separately: the playing row keeps its text colour when it is
  // selected and only its background changes.
  const WinColor text = row == model.PlaylistCurrentIndex() ? skin.PLCurrentTextColor : view_.FontColor();
  const WinColor back = model.IsSelected(row) ? skin.PLSelectedBackColor : view_.Color();
  painter->save();
  DrawListBoxItemByIndex(*painter, option.rect, model.Entry(row), row, view_.Options(), view_.RowFont(), text, back);
  if (view_.hasFocus() && row == view_.ItemIndex()) {
    QPen dotted(QtColour(text), 1, Qt::DotLine);
    painter->setPen(dotted);
    painter->setBrush(Qt::NoBrush);
    // With a 1 pixel pen drawRect covers one pixel more than the width and height it is given. A
    // 100 by 16 row is therefore drawn as 99 by 15, which keeps the frame inside the row.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

QSize PlayListRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // The height is the same for every row, which setUniformItemSizes in the view's constructor
  // depends on.
  return {view_.viewport()->width(), kPlaylistRowHeight};
}

PlayListView::PlayListView(PlaylistModel& model, const SkinState& skin, const DisplayOptionsSet& options,
                           QWidget* parent)
    : QListView(parent), model_(model), skin_(skin), options_(options), delegate_(*this) {
  setObjectName(QStringLiteral("VisualPlayListListBox"));
  setFrameShape(QFrame::NoFrame);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);  // the model keeps the selection
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Lets moves arrive without a pressed button, so mouse_ also hears about hovering.
  setMouseTracking(true);
  // Qt does not take ownership of the delegate; it is a member of the view and goes with it.
  setItemDelegate(&delegate_);
  rowFont_.setFamily(QString::fromUtf8(kDefaultFontName));
  rowFont_.setPixelSize(kDefaultFontHeight);
  // The list draws with a bitmap font's hard edges: every text pixel is the text colour.
  rowFont_.setStyleStrategy(QFont::NoAntialias);
  setModel(&model_);
  ApplyPalette();
}

void PlayListView::ApplyPalette() {
  QPalette p = palette();
  p.setColor(QPalette::Base, QtColour(color_));
  p.setColor(QPalette::Window, QtColour(color_));
  setPalette(p);
  viewport()->setAutoFillBackground(true);
  viewport()->update();
}

void PlayListView::SetColor(WinColor color) {
  color_ = color;
  ApplyPalette();
}

void PlayListView::SetFontColor(WinColor color) {
  fontColor_ = color;
  viewport()->update();
}

std::string PlayListView::FontName() const { return rowFont_.family().toStdString(); }

void PlayListView::SetFontName(const std::string& name) {
  rowFont_.setFamily(QString::fromStdString(name));
  viewport()->update();
}

void PlayListView::SetFontHeight(int pixels) {
  // Qt accepts only pixel sizes above zero, so other values leave the font unchanged.
  if (pixels <= 0) return;
  rowFont_.setPixelSize(pixels);
  viewport()->update();
}

std::int32_t PlayListView::ItemIndex() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void PlayListView::SetItemIndex(std::int32_t row) {
  // Rows outside the list are ignored and the caret stays. Callers count on this, for example when
  // the last row has been removed and they pass -1.
  if (row < 0 || row >= model_.Count()) return;
  const QModelIndex index = model_.index(row);
  // NoUpdate moves the caret without touching any selection. The scroll that follows moves the
  // list only if the row is not fully visible.
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  scrollTo(index, QAbstractItemView::EnsureVisible);
}

// Takes viewport coordinates and gives -1 where there is no row, such as below the last one.
std::int32_t PlayListView::RowAt(int x, int y) const {
  const QModelIndex index = indexAt(QPoint(x, y));
  return index.isValid() ? index.row() : -1;
}

void PlayListView::Repaint() { viewport()->update(); }

void PlayListView::SelectOnly(std::int32_t first, std::int32_t last) {
  // Clears first, so a range that shrinks also loses its former rows. Callers pass the anchor
  // first, so first can be greater than last.
  model_.SelectNone();
  model_.SetSelectedRange(first, last, true);
}

// A plain press selects one row and starts a drag, Ctrl flips one row, Shift selects from the
// anchor, and Ctrl with Shift adds that range. With the anchor on 3, Shift on 7 selects 3 to 7 and
// Shift on 5 then selects 3 to 5, because Shift leaves the anchor in place. A press on no row
// changes neither caret nor selection.
void PlayListView::LeftPress(std::int32_t row, Qt::KeyboardModifiers modifiers) {
  dragSelecting_ = false;
  if (row < 0) return;
  if (modifiers & Qt::ShiftModifier) {
    // Rows may have been removed since the anchor was set, so one beyond the end is replaced by
    // the pressed row.
    if (anchor_ < 0 || anchor_ >= model_.Count()) anchor_ = row;
    if (modifiers & Qt::ControlModifier) {
      model_.SetSelectedRange(anchor_, row, true);
    } else {
      SelectOnly(anchor_, row);
    }
  } else if (modifiers & Qt::ControlModifier) {
    model_.SetSelected(row, !model_.IsSelected(row));
    anchor_ = row;
  } else {
    SelectOnly(row, row);
    anchor_ = row;
    dragSelecting_ = true;
  }
  dragRow_ = row;
  SetItemIndex(row);
}

void PlayListView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    // Only the left button selects. The selection comes before mouse_.Press, so the window's
    // handler already finds the new caret.
    LeftPress(RowAt(at.x(), at.y()), event->modifiers());
  }
  mouse_.Press(*this, *event);
}

void PlayListView::mouseMoveEvent(QMouseEvent* event) {
  if (dragSelecting_ && (event->buttons() & Qt::LeftButton)) {
    const QPoint at = event->position().toPoint();
    const std::int32_t count = model_.Count();
    // Above or below the rows the drag reaches the first or last row.
    std::int32_t row = RowAt(at.x(), std::clamp(at.y(), 0, std::max(viewport()->height() - 1, 0)));
    if (row < 0 && count > 0) row = at.y() < 0 ? indexAt(QPoint(0, 0)).row() : count - 1;
    // Many moves stay within one row; they are skipped, and the range is rebuilt only when the
    // pointer reaches another row.
    if (row >= 0 && row != dragRow_) {
      dragRow_ = row;
      SelectOnly(anchor_, row);
      SetItemIndex(row);
    }
  }
  mouse_.Move(*this, *event);
}

void PlayListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragSelecting_ = false;
  mouse_.Release(*this, *event);
}

void PlayListView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click selects as a press does.
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    // Qt sends this event in place of the second press, so the row has to be selected here before
    // the handler asks for the selected song to be played.
    LeftPress(RowAt(at.x(), at.y()), event->modifiers());
  }
  mouse_.DoubleClick(*this, *event);
}

void PlayListView::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The handler may be unset. The key is accepted either way and does not travel on to a
      // parent widget.
      if (onKeyDown) onKeyDown(kVkReturn, ShiftOf(modifiers));
      event->accept();
      return;
    case Qt::Key_Delete:
      if (onKeyDown) onKeyDown(kVkDelete, ShiftOf(modifiers));
      event->accept();
      return;
    default:
      break;
  }

  CursorAction action;
  switch (event->key()) {
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    case Qt::Key_Home: action = MoveHome; break;
    case Qt::Key_End: action = MoveEnd; break;
    case Qt::Key_Space: {
      const std::int32_t caret = ItemIndex();
      if (caret >= 0) {
        // Ctrl with Space flips the caret's row and keeps the others; Space alone selects just
        // that row. Either way it becomes the anchor.
        if (modifiers & Qt::ControlModifier) {
          model_.SetSelected(caret, !model_.IsSelected(caret));
        } else {
          SelectOnly(caret, caret);
        }
        anchor_ = caret;
      }
      event->accept();
      return;
    }
    default:
      QListView::keyPressEvent(event);
      return;
  }
  event->accept();
  if (model_.Count() == 0) return;
  // moveCursor only works out the target row; the caret itself moves at the end. The empty list
  // has been ruled out above, so row 0 exists as a fallback.
  QModelIndex next = moveCursor(action, modifiers);
  if (!next.isValid()) next = model_.index(0);
  const std::int32_t row = next.row();
  if (modifiers & Qt::ShiftModifier) {
    // Without a usable anchor the range starts at the old caret, or at row 0 if there is none.
    // This must be read before SetItemIndex moves the caret.
    if (anchor_ < 0 || anchor_ >= model_.Count()) anchor_ = std::max(ItemIndex(), 0);
    SelectOnly(anchor_, row);
  } else if (!(modifiers & Qt::ControlModifier)) {
    SelectOnly(row, row);
    anchor_ = row;
  }
  SetItemIndex(row);
}

}  // namespace vantrel
