/*
 * Advances a scrolling text by one step per call, usually by dropping or adding one byte at the
 * front of Shown. Pos is the phase counter: each mode compares it with the text and window lengths
 * to choose between moving on, turning round and restarting. The shared increment comes last, so a
 * Pos set to 0 at a cycle's end is 1 at the next step.
 */
#include "common/ScrollingText.h"

#include <algorithm>
#include <cstdint>

namespace vantrel {
namespace {

void DropFirst(std::string& s) {
  if (!s.empty()) s.erase(0, 1);
}

void MarqueeStep(ScrollingTextRecord& rec, std::int64_t visible) {
  const std::int64_t length = static_cast<std::int64_t>(rec.Text.size());
  const auto restart = [&] { rec.Shown = std::string(static_cast<std::size_t>(visible), ' ') + rec.Text; };
  if (rec.Pos == 0) {
    restart();
    rec.Pos = 1;
  }
  // With 3 characters and a window of 2, this holds once Pos reaches 6.
  if (length + visible < rec.Pos) {
    restart();
    rec.Pos = 0;
  }
  DropFirst(rec.Shown);
}

void BackAndForthStep(ScrollingTextRecord& rec, std::int64_t visible) {
  const std::int64_t length = static_cast<std::int64_t>(rec.Text.size());
  if (rec.Pos == 0) {
    rec.Shown = rec.Text;
    rec.Pos = 1;
  }
  if (length == visible) {
    rec.Shown = rec.Text;
  } else if (length > visible) {
    if (rec.Pos <= length - visible) {
      DropFirst(rec.Shown);
    } else {
      // Shown is a tail of Text; the character in front of it comes back.
      const std::size_t shown = rec.Shown.size();
      // With Text "abcde" and Shown "cde" the index is 5 - 3 - 1 = 1, so 'b' returns; the size
      // test keeps the index from wrapping below zero.
      if (shown < rec.Text.size()) rec.Shown.insert(rec.Shown.begin(), rec.Text[rec.Text.size() - shown - 1]);
      if (rec.Shown.size() >= rec.Text.size()) {
        rec.Shown = rec.Text;  // also mends a Shown left over from another mode
        rec.Pos = 0;
      }
    }
  } else {
    if (rec.Pos <= visible - length) {
      if (rec.Shown.size() > rec.Text.size()) {
        DropFirst(rec.Shown);
      } else {
        // The text is at the left edge: Pos jumps past the leftward range so that the next steps
        // push it right.
        rec.Pos = static_cast<std::int32_t>(visible - length + 1);
      }
    } else {
      rec.Shown.insert(rec.Shown.begin(), ' ');
      // At least, not exactly: the window may have become narrower since.
      if (static_cast<std::int64_t>(rec.Shown.size()) >= visible) rec.Pos = 0;
    }
  }
}

}  // namespace

bool ScrollTextStep(ScrollingTextRecord& rec, const ScrollSettingsRecord& settings) {
  // A negative width would become a huge count when the marquee casts it to size_t for its run of
  // blanks.
  const std::int64_t visible = std::max<std::int32_t>(settings.VisibleChars, 0);
  switch (settings.Mode) {
    case 0: MarqueeStep(rec, visible); break;
    case 1: BackAndForthStep(rec, visible); break;
    default: return false;
  }
  ++rec.Pos;
  return true;
}

}  // namespace vantrel
