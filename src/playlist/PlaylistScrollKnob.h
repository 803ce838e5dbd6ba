// The playlist's skinned scroll knob as numbers: the row its place on the
// track selects as the list's caret row. The track is cut into as many steps
// as the list has pages (rows times row height, over the list's height, plus
// one); the first step shows row 0, the last page the last row, and a step
// in between the last row of that page. A step is at least one pixel (a long
// list has more pages than the track has pixels), the row is kept within the
// list, and the knob at the bottom of its track always shows the last row.
// 64-bit products, truncating division. Qt-free.
#pragma once

#include <cstdint>

#include "common/Rect.h"
#include "common/SliderRecord.h"

namespace vantrel {

inline constexpr std::int32_t kPlaylistRowHeight = 15;

// SetSelectedPlayListScrollPage: the caret row for the knob at knob on
// track, for count rows of rowHeight in a list listHeight pixels high; -1
// for an empty list.
std::int32_t ScrollKnobRow(const Rect& knob, const Rect& track, std::int32_t count, std::int32_t listHeight,
                           std::int32_t rowHeight = kPlaylistRowHeight);

// PLScrollButtonResetPosition: the knob put at the top of its track, with the
// drag record's points as the reset leaves them.
void ResetScrollKnob(Rect& knob, const Rect& track, SliderRecord& rec);

}  // namespace vantrel
