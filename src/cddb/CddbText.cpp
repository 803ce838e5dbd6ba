/*
 * Cuts, converts and checks protocol text without keeping any state. Word and Rest share
 * FindFirstSpace and are used in turn to walk through a line word by word. ReplyCode and ParsePort
 * write their output argument only on success.
 */
#include "cddb/CddbText.h"

#include "tags/TagText.h"

namespace vantrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::size_t FindFirstSpace(std::string_view text) {
  const std::size_t blank = text.find(' ');
  // The + 1 serves both callers: for "rock 9a" the result is 5, so Word takes "rock " and trims
  // the blank, while Rest starts at "9a".
  return blank == std::string_view::npos ? text.size() : blank + 1;
}

std::string Word(std::string_view text) { return TrimControls(text.substr(0, FindFirstSpace(text))); }

std::string Rest(std::string_view text) {
  if (text.find(' ') == std::string_view::npos) return {};
  return TrimControls(text.substr(FindFirstSpace(text)));
}

std::string EmailToUserHost(std::string_view address) {
  const std::size_t at = address.rfind('@');
  if (at == std::string_view::npos) return {};
  std::string result(address.substr(0, at));
  result += ' ';
  result += address.substr(at + 1);
  return result;
}

std::string URLEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char ch : bytes) {
    // Unsigned, because a plain char may be negative and the shift would then index outside kHex;
    // byte 0xE9 gives 14 and 9, so "%E9".
    const auto b = static_cast<unsigned char>(ch);
    if (ch == ' ') {
      out += '+';
    } else if (IsDigit(ch) || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
      out += ch;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

bool ReplyCode(std::string_view line, int& code) {
  if (line.size() < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2])) return false;
  // Nothing after the third digit is looked at, so "2100" reads as 210 too.
  code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  return true;
}

bool ParsePort(std::string_view text, std::int32_t& port) {
  // Five digits reach 99999 at most, so value cannot overflow; 65536 passes here and is refused
  // below, while "000080" fails on its length.
  if (text.empty() || text.size() > 5) return false;
  std::int32_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  if (value > 65535) return false;
  port = value;
  return true;
}

bool IsValidCategory(std::string_view category) {
  if (category.empty()) return false;
  for (char c : category)
    if (c < 'a' || c > 'z') return false;
  return true;
}

bool IsValidDiscId(std::string_view discId) {
  if (discId.size() != 8) return false;
  for (char c : discId)
    if (!IsHexDigit(c)) return false;
  return true;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string DropChars(std::string_view utf8, std::size_t count) {
  // The cut is the byte length of the first count characters, so no multi-byte character is split:
  // dropping one from "éa" removes two bytes and leaves "a".
  return std::string(utf8.substr(Utf8Left(utf8, count).size()));
}

}  // namespace vantrel
