/*
 * Keeps a bitmap of the widget's size and copies it to the screen on paint. Access to the canvas,
 * resizing and painting all go through MatchCanvasToSize, which does nothing while the sizes
 * agree.
 */
#include "PaintBox.h"

#include <QPainter>

namespace vantrel {

PaintBox::PaintBox(QWidget* parent, const char* name) : QWidget(parent) {
  if (name != nullptr) setObjectName(QString::fromUtf8(name));
  setMouseTracking(true);
  // paintEvent covers the whole box with the canvas.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Const so that the const Canvas() can call it. Shrinking loses pixels: from 100 wide to 60 and
// back, columns 60 to 99 are new area.
void PaintBox::MatchCanvasToSize() const {
  if (canvas_.Width() == width() && canvas_.Height() == height()) return;
  Bitmap resized(width(), height());
  resized.CopyRect(0, 0, canvas_, 0, 0, canvas_.Width(), canvas_.Height());
  canvas_ = std::move(resized);
}

void PaintBox::paintEvent(QPaintEvent*) {
  MatchCanvasToSize();
  if (canvas_.IsEmpty()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, canvas_.Image());
}

void PaintBox::resizeEvent(QResizeEvent*) { MatchCanvasToSize(); }

void PaintBox::mousePressEvent(QMouseEvent* event) { mouse_.Press(*this, *event); }
void PaintBox::mouseMoveEvent(QMouseEvent* event) { mouse_.Move(*this, *event); }
void PaintBox::mouseReleaseEvent(QMouseEvent* event) { mouse_.Release(*this, *event); }
void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) { mouse_.DoubleClick(*this, *event); }

}  // namespace vantrel
