// The records of the deck's scrolling text windows and the step that
// advances one. Qt-free; SkinText's ScrollTextWindow draws the result.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

struct ScrollingTextRecord {
  std::string Text;       // the full text to show
  std::string Shown;      // the text as currently shifted; its first characters are shown
  std::int32_t Pos = 0;   // step counter; 0 starts a new cycle
  std::int32_t Spare = 0; // not used by the scroller
};

struct ScrollSettingsRecord {
  std::int32_t VisibleChars = 0;  // window width in characters
  std::uint8_t Mode = 0;          // 0 marquee, 1 back and forth; other values draw nothing
};

// One step of a scrolling window: shifts rec.Shown for the mode of settings
// and counts rec.Pos on. Afterwards the window shows the first
// settings.VisibleChars characters of rec.Shown (blanks past its end).
// Marquee: the text enters at the right edge, leaves at the left one, and
// starts again after one blank window. Back and forth: a text longer than
// the window moves left until its end shows, then back; a shorter one
// travels between the left and the right edge; one as long as the window
// stands still. Returns false, changing nothing, for any other mode.
bool ScrollTextStep(ScrollingTextRecord& rec, const ScrollSettingsRecord& settings);

}  // namespace vantrel
