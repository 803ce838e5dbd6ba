#include "ImageControl.h"

#include <QPainter>

namespace vantrel {

ImageControl::ImageControl(QWidget* parent, const char* name) : QWidget(parent) {
  if (name != nullptr) setObjectName(QString::fromUtf8(name));
  setMouseTracking(true);  // moves arrive without a button held, as the skinned windows expect
}

void ImageControl::SetPicture(const Bitmap& picture) {
  // Timers set the same frame tick after tick (a slider's track, the lights): an unchanged picture is not repainted.
  if (picture.Image() == picture_.Image()) return;
  picture_ = picture;
  update();
}

void ImageControl::SetHint(const std::string& hint) { setToolTip(QString::fromStdString(hint)); }

std::string ImageControl::Hint() const { return toolTip().toStdString(); }

void ImageControl::paintEvent(QPaintEvent*) {
  if (picture_.IsEmpty()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_.Image());
}

void ImageControl::mousePressEvent(QMouseEvent* event) { mouse_.Press(*this, *event); }
void ImageControl::mouseMoveEvent(QMouseEvent* event) { mouse_.Move(*this, *event); }
void ImageControl::mouseReleaseEvent(QMouseEvent* event) { mouse_.Release(*this, *event); }
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) { mouse_.DoubleClick(*this, *event); }

}  // namespace vantrel
