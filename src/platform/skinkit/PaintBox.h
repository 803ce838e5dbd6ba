// PaintBox: a retained drawing surface. Routines draw into Canvas() (a
// Bitmap the size of the box, kept across resizes: new area is
// kNewBitmapFill) and call Invalidate(); paintEvent only copies the canvas
// to the screen. Qt cannot paint outside paintEvent, so nothing else paints.
#pragma once

#include <QWidget>
#include <functional>

#include "Bitmap.h"
#include "MouseAdapter.h"

namespace vantrel {

class PaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit PaintBox(QWidget* parent = nullptr, const char* name = nullptr);

  // Always the size of the box, also while it is hidden (Qt delivers the
  // resize event of a hidden widget only when it is shown).
  Bitmap& Canvas() { MatchCanvasToSize(); return canvas_; }
  const Bitmap& Canvas() const { MatchCanvasToSize(); return canvas_; }
  void Invalidate() { update(); }

  MouseHandlers& Mouse() { return mouse_.handlers; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  void MatchCanvasToSize() const;

  mutable Bitmap canvas_;
  MouseAdapter mouse_;
};

}  // namespace vantrel
