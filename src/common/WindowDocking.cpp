/*
 * Bridges live widgets and the plain rectangle arithmetic: a widget's place is read into a Rect,
 * the arithmetic works on that copy, and the widget is moved at most once afterwards.
 */
#include "common/WindowDocking.h"

namespace vantrel {
namespace {

Rect PlaceOf(const QWidget& w) { return {w.x(), w.y(), w.width(), w.height()}; }

// Compares first, so that a window already in place gets no move call; width and height are not
// applied.
void MoveTo(QWidget& w, const Rect& place) {
  if (place.Left != w.x() || place.Top != w.y()) w.move(place.Left, place.Top);
}

}  // namespace

void MoveFormByMouse(QWidget& window, std::int32_t downX, std::int32_t downY, std::int32_t x, std::int32_t y) {
  MoveTo(window, MoveFormByMouse(PlaceOf(window), downX, downY, x, y));
}

SnapSideEnum SnapFormToForm(QWidget& target, QWidget& win, std::uint8_t& winSnappedTo, std::uint8_t targetID,
                            std::int32_t snapDistance) {
  Rect place = PlaceOf(win);
  const SnapSideEnum side =
      SnapFormToForm(PlaceOf(target), target.isVisible(), place, win.isVisible(), winSnappedTo, targetID, snapDistance);
  MoveTo(win, place);
  return side;
}

DockingWindow DockingWindowOf(const QWidget& window, std::uint8_t snappedTo, std::uint8_t snappedSide) {
  return DockingWindow{PlaceOf(window), window.isVisible(), snappedTo, snappedSide};
}

}  // namespace vantrel
