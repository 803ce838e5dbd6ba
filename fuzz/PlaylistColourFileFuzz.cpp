// The playlist colour file reader on arbitrary bytes: it must never crash or
// read past a line (the sanitizers watch), a font name it sets is never
// empty and at most 20 characters, and colours have no high byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "playlist/LineFile.h"
#include "skins/PlaylistColourFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::vector<std::string> lines = SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const PlaylistTextSettings whole = ReadPlaylistTextLines(lines);
  if (whole.FontName) {
    std::size_t characters = 0;
    for (const char c : *whole.FontName) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (whole.FontName->empty() || characters > 20) std::abort();
  }
  for (const WinColor* colour : {whole.NormalTextColor ? &*whole.NormalTextColor : nullptr,
                                 whole.CurrentTextColor ? &*whole.CurrentTextColor : nullptr,
                                 whole.NormalBackColor ? &*whole.NormalBackColor : nullptr,
                                 whole.SelectedBackColor ? &*whole.SelectedBackColor : nullptr}) {
    if (colour != nullptr && (*colour >> 24) != 0) std::abort();
  }
  return 0;
}
