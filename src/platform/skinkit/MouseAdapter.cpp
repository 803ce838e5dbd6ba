#include "MouseAdapter.h"

#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace vantrel {
namespace {

struct EventData {
  ShiftState shift;
  int x;
  int y;
};

// The buttons held are those of the event (during a press they include the
// pressed one, after a release they no longer include the released one).
EventData Read(const QMouseEvent& event, ShiftState extra = 0) {
  ShiftState shift = extra;
  const Qt::KeyboardModifiers keys = event.modifiers();
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  const Qt::MouseButtons held = event.buttons();
  if (held & Qt::LeftButton) shift |= ssLeft;
  if (held & Qt::RightButton) shift |= ssRight;
  if (held & Qt::MiddleButton) shift |= ssMiddle;
  // A pointer position is a pixel index: the pixel it lies in, not the nearest edge.
  const QPointF at = event.position();
  return {shift, static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

bool ButtonOf(const QMouseEvent& event, MouseButton& button) {
  switch (event.button()) {
    case Qt::LeftButton: button = MouseButton::Left; return true;
    case Qt::RightButton: button = MouseButton::Right; return true;
    case Qt::MiddleButton: button = MouseButton::Middle; return true;
    default: return false;  // extra buttons mean nothing to the skinned controls
  }
}

}  // namespace

void MouseAdapter::Press(QWidget& widget, QMouseEvent& event) {
  MouseButton button;
  if (!ButtonOf(event, button)) return;
  event.accept();
  if (button == MouseButton::Left) {
    leftDown_ = true;
    suppressNextClick_ = false;
  }
  const EventData data = Read(event);
  if (handlers.onMouseDown) handlers.onMouseDown(button, data.shift, data.x, data.y);
}

void MouseAdapter::Move(QWidget& widget, QMouseEvent& event) {
  event.accept();
  const EventData data = Read(event);
  if (handlers.onMouseMove) handlers.onMouseMove(data.shift, data.x, data.y);
}

void MouseAdapter::Release(QWidget& widget, QMouseEvent& event) {
  MouseButton button;
  if (!ButtonOf(event, button)) return;
  event.accept();
  const EventData data = Read(event);
  if (button == MouseButton::Left) {
    const bool click = leftDown_ && !suppressNextClick_ && widget.rect().contains(data.x, data.y);
    leftDown_ = false;
    suppressNextClick_ = false;
    // The click runs before the release handler, as the skinned buttons expect.
    if (click && handlers.onClick) handlers.onClick();
  }
  if (handlers.onMouseUp) handlers.onMouseUp(button, data.shift, data.x, data.y);
}

void MouseAdapter::DoubleClick(QWidget& widget, QMouseEvent& event) {
  MouseButton button;
  if (!ButtonOf(event, button)) return;
  event.accept();
  if (button == MouseButton::Left) {
    leftDown_ = true;
    suppressNextClick_ = true;  // this press already made its double click
    if (handlers.onDblClick) handlers.onDblClick();
  }
  const EventData data = Read(event, ssDouble);
  if (handlers.onMouseDown) handlers.onMouseDown(button, data.shift, data.x, data.y);
}

}  // namespace vantrel
