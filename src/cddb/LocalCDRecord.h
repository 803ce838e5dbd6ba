// The disc record handed to the local CD database library, with the text
// buffers its pointers name. Every text field points at its own buffer of
// kLocalTextBufferSize bytes, the size agreed with the library through
// SetVersion: large enough for any text that fits a database entry
// (16383 bytes). A text that does not fit is cut at a UTF-8 character
// boundary. Qt-free; one operation at a time uses a record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cddb/LocalCDDBABI.h"

namespace vantrel {

inline constexpr std::int32_t kLocalTextBufferSize = 16384;

class LocalCDRecord {
 public:
  static constexpr int kTextFields = 207;  // 6 disc texts, 100 titles, 100 extended texts, the category

  LocalCDRecord();
  LocalCDRecord(const LocalCDRecord&) = delete;
  LocalCDRecord& operator=(const LocalCDRecord&) = delete;

  // Empties every text, points every field at its own buffer and sets the
  // revision to 0; the table of contents is left as it is.
  void Reset();

  TLocalCDInfo& Info() { return info_; }
  const TLocalCDInfo& Info() const { return info_; }

  // Copies text into field's buffer (cut to fit); field is one of the record's text pointers.
  static void Put(char* field, const std::string& text);
  // The text a field points at; a null pointer reads as empty.
  static std::string Get(const char* field);

 private:
  TLocalCDInfo info_{};
  std::vector<char> buffers_;
};

// text cut to at most maxBytes bytes, never inside a UTF-8 sequence.
std::string CutAtCharacter(const std::string& text, std::size_t maxBytes);

}  // namespace vantrel
