// ID3v1 reader on arbitrary bytes: the last 128 bytes of the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tags/ByteSource.h"
#include "tags/ID3v1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  vantrel::TID3v1 tag;
  if (tag.ReadFromSource(source) && tag.Exists) (void)tag.RenderBlock();
  return 0;
}
