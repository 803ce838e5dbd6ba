// Panel: a plain container whose children are placed by alignment, as the
// skinned windows' component trees are: children aligned Top are stacked
// from the top edge, Bottom from the bottom edge, then Left and Right take
// the remaining height from the sides, and Client fills what is left; None
// keeps its own geometry. Within one alignment, children are placed in the
// order they were created. A SkinWindow lays out its aligned children the
// same way (AlignChildren).
#pragma once

#include <QWidget>

#include "MouseAdapter.h"

namespace vantrel {

enum class Align { None, Top, Bottom, Left, Right, Client };

// Sets and reads the alignment of any child widget (stored as a property).
void SetAlign(QWidget& child, Align align);
Align AlignOf(const QWidget& child);

// Places the aligned children of parent inside its client rectangle.
void AlignChildren(QWidget& parent);

// A child control of parent named after its component, at (x, y), w x h.
template <typename Control>
Control* MakeChild(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* control = new Control(parent, name);
  control->setGeometry(x, y, w, h);
  return control;
}

// A child control of parent named after its component, w x h, placed by
// align (Align::None leaves it where it is).
template <typename Control>
Control* MakeAlignedChild(QWidget* parent, const char* name, Align align, int w, int h) {
  auto* control = new Control(parent, name);
  control->resize(w, h);
  if (align != Align::None) SetAlign(*control, align);
  return control;
}

class Panel : public QWidget {
  Q_OBJECT
 public:
  explicit Panel(QWidget* parent = nullptr, const char* name = nullptr, Align align = Align::None);

  MouseHandlers& Mouse() { return mouse_.handlers; }

 protected:
  void resizeEvent(QResizeEvent*) override;
  void childEvent(QChildEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  MouseAdapter mouse_;
};

}  // namespace vantrel
