// ID3v2 reader on arbitrary bytes, both the full read that a save relies on
// and the text-only read of the playlist's tag pass.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tags/ByteSource.h"
#include "tags/ID3v2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  vantrel::TID3v2 full, textOnly;
  full.ReadFromSource(source);
  textOnly.ReadFromSource(source, true);
  if (full.Title != textOnly.Title || full.Comment != textOnly.Comment || full.Track != textOnly.Track) __builtin_trap();
  return 0;
}
