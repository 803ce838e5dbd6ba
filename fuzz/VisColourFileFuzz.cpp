// The visualisation colour file reader on arbitrary bytes: it must never
// crash or read past a line (the sanitizers watch); every colour it gives
// has no high byte; a line's colour is the same read alone or in a file;
// the oscilloscope table stays mirrored; what the file does not set keeps
// the default.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "playlist/LineFile.h"
#include "skins/VisColourFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::vector<std::string> lines = SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const VisColors colors = ReadVisColorLines(lines);
  const auto check = [](WinColor colour) {
    if ((colour >> 24) != 0) std::abort();
  };
  check(colors.Background);
  check(colors.Dots);
  for (WinColor colour : colors.Spectrum) check(colour);
  for (std::size_t k = 0; k < colors.Scope.size(); ++k) {
    check(colors.Scope[k]);
    if (colors.Scope[k] != colors.Scope[colors.Scope.size() - 1 - k]) std::abort();
  }
  if (!lines.empty()) {
    const std::optional<WinColor> first = ParseVisColorLine(lines[0]);
    if (colors.Background != first.value_or(kDefaultVisColors.Background)) std::abort();
  } else if (!(colors == kDefaultVisColors)) {
    std::abort();
  }
  return 0;
}
