// WAV chunk walk on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tags/ByteSource.h"
#include "tags/WAVfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  vantrel::TWAVfile wav;
  // The getters run only after a successful read, and their results are dropped: only a crash or a
  // sanitizer report counts here.
  if (wav.ReadFromSource(source)) {
    (void)wav.GetDuration();
    (void)wav.GetFormat();
  }
  return 0;
}
