// The local CD database's entry reader on arbitrary bytes: it must never
// crash, and an entry it accepts, written again, must read back to the same
// text (writing and reading lose nothing the writer can express).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "XmcdEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace localcddb;
  XmcdEntry entry;
  if (!ParseXmcdEntry(std::string_view(reinterpret_cast<const char*>(data), size), entry)) return 0;
  const std::string text = FormatXmcdEntry(entry);
  XmcdEntry again;
  if (!ParseXmcdEntry(text, again)) std::abort();
  if (FormatXmcdEntry(again) != text) std::abort();
  return 0;
}
