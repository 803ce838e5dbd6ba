// The mouse as the skinned windows were written against it: each event
// carries the button, the shift state and x, y in the control's own
// coordinates. A press captures the pointer until release, so moves and the
// release arrive at the control that was pressed, also outside it.
// A click is a left press and a left release inside the control; it runs
// before the release handler. The second press of a double click runs the
// double-click handler, then the press handler (with ssDouble), and its
// release runs the release handler but no second click.
#pragma once

#include <functional>

class QMouseEvent;
class QWidget;

namespace vantrel {

enum class MouseButton { Left, Right, Middle };

// Shift state: a set of flags.
enum ShiftFlag : unsigned {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
using ShiftState = unsigned;

struct MouseHandlers {
  std::function<void(MouseButton, ShiftState, int x, int y)> onMouseDown;
  std::function<void(ShiftState, int x, int y)> onMouseMove;
  std::function<void(MouseButton, ShiftState, int x, int y)> onMouseUp;
  std::function<void()> onClick;
  std::function<void()> onDblClick;
};

// Turns a widget's Qt mouse events into the handlers above. Controls own one
// and forward their mouse events to it.
class MouseAdapter {
 public:
  MouseHandlers handlers;

  void Press(QWidget& widget, QMouseEvent& event);
  void Move(QWidget& widget, QMouseEvent& event);
  void Release(QWidget& widget, QMouseEvent& event);
  void DoubleClick(QWidget& widget, QMouseEvent& event);

 private:
  bool leftDown_ = false;
  bool suppressNextClick_ = false;
};

}  // namespace vantrel
