// VisualPlayListListBox: the playlist's list, a QListView over the
// PlaylistModel with rows of 15 pixels drawn by the playlist's own row
// painter (DrawListBoxItemByIndex), no scroll bar of its own and no frame.
//
// It behaves as a multi-select list box with extended selection: a left
// click selects only its row, Ctrl+click toggles a row, Shift+click and a
// left drag select the range from the anchor row; the arrow, page, Home and
// End keys move the caret and select as the click would (Ctrl moves only the
// caret, Ctrl+Space toggles the caret row). The selection lives in the
// model (one flag per entry, bulk operations in one pass), not in Qt's
// selection model, so 100,000 rows select and invert at once; the caret is
// the view's current index and is independent of the selection. A right
// press never changes the selection.
//
// The window's handlers come in through the mouse hooks (button, shift state
// and x, y in the list's coordinates, after the list's own handling) and the
// key hook (Windows key codes: 13 Enter, 46 Delete). Main thread only.
#pragma once

#include <QListView>
#include <QStyledItemDelegate>
#include <cstdint>
#include <functional>
#include <string>

#include "common/DisplayOptions.h"
#include "platform/skinkit/Colour.h"
#include "platform/skinkit/MouseAdapter.h"

class QPainter;

namespace vantrel {

class PlaylistModel;
struct SkinState;

// Draws row index of entry into rect: the rect filled with back, then each
// text of RowTexts in font and text colour, its top-left corner 2 pixels
// right of and below the rect's.
void DrawListBoxItemByIndex(QPainter& painter, const QRect& rect, const std::string& entry, std::int32_t index,
                            DisplayOptionsSet options, const QFont& font, WinColor text, WinColor back);

// An entry's bytes as text to show: UTF-8 when they are valid UTF-8, else
// Windows-1252 (the entry itself keeps its bytes).
QString EntryTextForDisplay(const std::string& bytes);

class PlayListView;

// The draw-item handler: the current row in PLCurrentTextColor, other rows
// in the list's font colour; selected rows on PLSelectedBackColor, others on
// the list's colour; the caret row, while the list has the focus, with a
// dotted focus frame, as the list control draws it.
class PlayListRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit PlayListRowDelegate(PlayListView& view);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  PlayListView& view_;
};

class PlayListView : public QListView {
  Q_OBJECT
 public:
  // Before a skin sets them: red 192, green 194, blue 164 rows, "MS Sans
  // Serif" 9 pixels high. Black text, black current text and selected
  // background until the skin's colour file sets them.
  static constexpr WinColor kDefaultColor = MakeWinColor(192, 194, 164);
  static constexpr const char* kDefaultFontName = "MS Sans Serif";
  static constexpr int kDefaultFontHeight = 9;

  // options: the window's DisplayOptions, read at every paint.
  PlayListView(PlaylistModel& model, const SkinState& skin, const DisplayOptionsSet& options, QWidget* parent);

  PlaylistModel& Playlist() const { return model_; }
  const SkinState& Skin() const { return skin_; }
  DisplayOptionsSet Options() const { return options_; }

  // The list's colour (row background), font colour (row text) and font, as
  // the skin sets them.
  WinColor Color() const { return color_; }
  void SetColor(WinColor color);
  WinColor FontColor() const { return fontColor_; }
  void SetFontColor(WinColor color);
  std::string FontName() const;
  void SetFontName(const std::string& name);
  int FontHeight() const { return rowFont_.pixelSize(); }
  void SetFontHeight(int pixels);
  const QFont& RowFont() const { return rowFont_; }

  // The caret row (the list's item index), -1 when none. Setting it moves
  // the caret and scrolls the list just enough to show the row; the
  // selection does not change. Rows outside the list are ignored.
  std::int32_t ItemIndex() const;
  void SetItemIndex(std::int32_t row);

  // The row at (x, y) of the list, -1 outside every row.
  std::int32_t RowAt(int x, int y) const;

  // Repaints every visible row (the current row or the options changed).
  void Repaint();

  MouseHandlers& Mouse() { return mouse_.handlers; }
  std::function<void(std::uint16_t key, ShiftState shift)> onKeyDown;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LeftPress(std::int32_t row, Qt::KeyboardModifiers modifiers);
  void SelectOnly(std::int32_t first, std::int32_t last);
  void ApplyPalette();

  PlaylistModel& model_;
  const SkinState& skin_;
  const DisplayOptionsSet& options_;
  PlayListRowDelegate delegate_;
  MouseAdapter mouse_;
  WinColor color_ = kDefaultColor;
  WinColor fontColor_ = 0;
  QFont rowFont_;
  std::int32_t anchor_ = -1;     // the row a Shift+click or a drag selects from
  bool dragSelecting_ = false;   // a left press on a row, without Ctrl, is held
  std::int32_t dragRow_ = -1;    // the row the drag last reached
};

}  // namespace vantrel
