// The records of the deck's scrolling text windows.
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

}  // namespace vantrel
