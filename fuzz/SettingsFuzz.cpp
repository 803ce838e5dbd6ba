// The settings reader on arbitrary bytes: it must never crash, and what it
// reads must survive a write and a second read unchanged (the writer emits
// only values the reader takes back as they are).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/SettingsFile.h"
#include "playlist/LineFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const SettingsDefaults defaults{"/opt/vantrel/", "/home/user/Music"};
  SavedSettings first;
  ResetSomeGeneralPurposeVariables(first, defaults);
  GetSavedSettingsINIStrings(SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size)), first);

  const std::vector<std::string> lines = SetSavedSettingsINIStrings(first, defaults);
  if (lines.size() != static_cast<std::size_t>(kSettingsLineCount)) std::abort();
  SavedSettings second;
  ResetSomeGeneralPurposeVariables(second, defaults);
  if (GetSavedSettingsINIStrings(SplitTextLines(JoinLinesCRLF(lines)), second) != 0) std::abort();
  // Texts that held a line break were written as their defaults; compare the
  // written forms, which must be a fixed point.
  if (SetSavedSettingsINIStrings(second, defaults) != lines) std::abort();
  return 0;
}
