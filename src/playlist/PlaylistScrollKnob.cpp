/*
 * Converts the scroll knob's pixel position into a playlist row by way of a page number, and
 * returns the knob to its starting place.
 */
#include "playlist/PlaylistScrollKnob.h"

#include <algorithm>

#include "common/Sliders.h"

namespace vantrel {

std::int32_t ScrollKnobRow(const Rect& knob, const Rect& track, std::int32_t count, std::int32_t listHeight,
                           std::int32_t rowHeight) {
  if (count < 1) return -1;
  const std::int64_t n = count;
  const std::int64_t last = n - 1;
  if (knob.Top >= track.Top + track.Height - knob.Height) return static_cast<std::int32_t>(last);

  const std::int64_t h = std::max(rowHeight, std::int32_t{1});
  const std::int64_t listH = std::max(listHeight, std::int32_t{1});
  // The added one keeps pages at 1 or more, so the next division never has a zero divisor. With
  // 100 rows of 15 in a 150-pixel list and a 110-pixel track, pages is 11 and step is 10; a knob
  // 25 pixels down is on page 2, giving row 29.
  const std::int64_t pages = (h * n) / listH + 1;
  const std::int64_t step = std::max<std::int64_t>(track.Height / pages, 1);
  const std::int64_t page = std::max<std::int64_t>((knob.Top - track.Top) / step, 0);
  std::int64_t row;
  if (page == 0) {
    row = 0;
  } else if (page >= pages - 1) {
    row = last;
  } else {
    row = ((page + 1) * listH) / h - 1;
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(row, 0, last));
}

void ResetScrollKnob(Rect& knob, const Rect& track, SliderRecord& rec) {
  knob.Top = track.Top;
  rec.DownY = track.Top;
  rec.MoveX = 0;
  rec.MoveY = 0;
  MoveVerticalKnob(knob, track, rec);
}

}  // namespace vantrel
