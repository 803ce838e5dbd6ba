// The presets reader on arbitrary bytes: it must never crash, every value it
// leaves is a slider value, and what it reads must survive a write and a
// second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "equalizer/EQPresetsTable.h"
#include "playlist/LineFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  EQPresetsStructure first;
  InitDefaultEQPresets(first);
  ParseEQPresetsLines(SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size)), first);
  if (first.Count != kEQPresetsMax) std::abort();
  for (const EQPresetsRecord& r : first.Presets) {
    if (r.PreAmp < 0 || r.PreAmp > 100) std::abort();
    for (std::int32_t band : r.Bands)
      if (band < 0 || band > 100) std::abort();
  }

  const std::vector<std::string> lines = BuildEQPresetsLines(first);
  if (lines.size() != static_cast<std::size_t>(kEQPresetsFileLines)) std::abort();
  EQPresetsStructure second;
  InitDefaultEQPresets(second);
  if (ParseEQPresetsLines(SplitTextLines(JoinLinesCRLF(lines)), second) != 0) std::abort();
  // Names that held a line break were written with blanks; the written form is a fixed point.
  if (BuildEQPresetsLines(second) != lines) std::abort();
  return 0;
}
