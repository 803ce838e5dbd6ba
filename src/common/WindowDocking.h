// Moving the skinned windows by their title bars and snapping them to one
// another (arithmetic in Docking.h), applied to top-level widgets: their
// position, size and visibility are read, and the moved window is moved
// once. Main thread only.
#pragma once

#include <QWidget>
#include <cstdint>

#include "common/Docking.h"
#include "common/DockingWindows.h"

namespace vantrel {

// Moves window so that the title-bar point (downX, downY) where it was
// grabbed comes under the pointer (x, y), both in title-bar coordinates.
void MoveFormByMouse(QWidget& window, std::int32_t downX, std::int32_t downY, std::int32_t x, std::int32_t y);

// Snaps win to target when it lies within snapDistance (the skin state's
// SnapDistance) of an edge; see Docking.h.
SnapSideEnum SnapFormToForm(QWidget& target, QWidget& win, std::uint8_t& winSnappedTo, std::uint8_t targetID,
                            std::int32_t snapDistance);

// The docking record of a window: its place, visibility and the given
// SnappedTo and SnappedSide.
DockingWindow DockingWindowOf(const QWidget& window, std::uint8_t snappedTo, std::uint8_t snappedSide);

}  // namespace vantrel
