// ImageControl: a picture on a window that is also a drawing surface. Shows
// its bitmap unscaled at its top-left corner; a bitmap of another size than
// the control is not stretched. Carries the mouse adapter, a hint (tooltip)
// and a cursor number (CursorTable).
#pragma once

#include <QWidget>

#include "Bitmap.h"
#include "MouseAdapter.h"

namespace vantrel {

class ImageControl : public QWidget {
  Q_OBJECT
 public:
  explicit ImageControl(QWidget* parent = nullptr, const char* name = nullptr);

  // The picture; the control keeps its own copy. The same pixels again change nothing.
  void SetPicture(const Bitmap& picture);
  const Bitmap& Picture() const { return picture_; }
  // Draw on the picture in place, then call Changed() to show it.
  Bitmap& Canvas() { return picture_; }
  void Changed() { update(); }

  void SetHint(const std::string& hint);
  std::string Hint() const;

  MouseHandlers& Mouse() { return mouse_.handlers; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  Bitmap picture_;
  MouseAdapter mouse_;
};

}  // namespace vantrel
