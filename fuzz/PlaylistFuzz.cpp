// The playlist file's line reader on arbitrary bytes: it must never crash,
// and the lines it reads, written back with CR LF, must read back the same
// (a load and a save keep every entry byte for byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "playlist/LineFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::vector<std::string> lines = SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
  }
  if (SplitTextLines(JoinLinesCRLF(lines)) != lines) std::abort();
  return 0;
}
