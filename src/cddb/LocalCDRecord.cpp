/*
 * Gives the library's plain C record its text storage: one zero-filled block cut into equal slots,
 * each text pointer aimed at its own slot. Put and Get then move strings through those pointers
 * without overrunning a slot.
 */
#include "cddb/LocalCDRecord.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {

// The record's text fields in buffer order.
std::vector<char**> TextFields(TLocalCDInfo& info) {
  // This order fixes the slot of each field: 0 to 5 the disc texts, 6 to 105 the titles, 106 to
  // 205 the extended texts, 206 the category.
  std::vector<char**> fields = {&info.DiscID, &info.Artist, &info.Title, &info.Year, &info.Genre, &info.ExtendedData};
  for (char*& track : info.Tracks) fields.push_back(&track);
  for (char*& track : info.ExtendedTracks) fields.push_back(&track);
  fields.push_back(&info.Category);
  return fields;
}

}  // namespace

std::string CutAtCharacter(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // With "aé" (3 bytes) and a limit of 2, byte 2 is a continuation byte, so n steps back to 1 and
  // "a" remains.
  std::size_t n = maxBytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

LocalCDRecord::LocalCDRecord() : buffers_(static_cast<std::size_t>(kTextFields) * kLocalTextBufferSize) {
  Reset();
}

void LocalCDRecord::Reset() {
  std::fill(buffers_.begin(), buffers_.end(), '\0');
  const std::vector<char**> fields = TextFields(info_);
  for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = buffers_.data() + i * kLocalTextBufferSize;
  info_.Revision = 0;
}

void LocalCDRecord::Put(char* field, const std::string& text) {
  if (field == nullptr) return;
  const std::string fitted = CutAtCharacter(text, kLocalTextBufferSize - 1);
  std::memcpy(field, fitted.data(), fitted.size());
  field[fitted.size()] = '\0';
}

std::string LocalCDRecord::Get(const char* field) {
  if (field == nullptr) return {};
  return std::string(field, ::strnlen(field, kLocalTextBufferSize));
}

}  // namespace vantrel
