// Ogg Vorbis header reader (with a possible ID3v2 tag in front) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tags/ByteSource.h"
#include "tags/OggVorbis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  vantrel::TOggVorbis ogg;
  if (ogg.ReadFromSource(source)) {
    (void)ogg.GetBitRate();
    (void)ogg.IsCorrupted();
  }
  return 0;
}
