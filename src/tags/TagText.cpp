/*
 * Converts tag text between UTF-8 and the encodings found on disk, and trims, cuts and counts it.
 * The readers of UTF-8 go through NextUtf8, which always moves forward and turns a broken byte
 * into U+FFFD; the writers of UTF-8 mostly go through AppendUtf8. The functions share no state and
 * work on views, so the caller's bytes must outlive the call.
 */
#include "tags/TagText.h"

namespace vantrel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The lead byte carries the length mark and the top bits, each later byte six more bits. U+00E9
// gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one character at pos and moves pos past it. A broken sequence
// yields U+FFFD and consumes one byte, so decoding always advances.
char32_t NextUtf8(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra = 0;
  char32_t c = 0;
  // The smallest value that needs this many bytes. It exposes overlong forms: C0 80 decodes to 0,
  // below 0x80, and is refused.
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  // pos + extra is the index of the last byte the sequence needs. The check comes before the loop,
  // which reads up to that index.
  if (pos + static_cast<std::size_t>(extra) >= s.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, values past the end of Unicode and surrogates are refused. Only the lead byte
  // is consumed, so the bytes after it are decoded afresh.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return c;
}

// Without the cast, bytes from 0x80 up would be negative where char is signed, and trimming would
// eat the ends of UTF-8 characters.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (char ch : latin1) AppendUtf8(out, static_cast<unsigned char>(ch));
  return out;
}

// A broken sequence makes the answer false, because its U+FFFD lies above 0xFF.
bool FitsLatin1(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (NextUtf8(utf8, pos) > 0xFF) return false;
  }
  return true;
}

std::string Utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = NextUtf8(utf8, pos);
    out += c <= 0xFF ? static_cast<char>(c) : '?';
  }
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const std::size_t units = bytes.size() / 2;
  auto unitAt = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t u = unitAt(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      const char32_t low = unitAt(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is
        // U+1F600.
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // Only this unit is replaced. What follows an unpaired high surrogate is decoded on its own in
    // the next round.
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
  }
  return out;
}

std::string Utf8ToUtf16LE(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 2);
  auto put = [&out](char32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
  };
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = NextUtf8(utf8, pos);
    if (c >= 0x10000) {
      // The reverse of the joining above: U+1F600 less 0x10000 is 0xF600, which splits into D83D
      // and DE00.
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t start = pos;
    const char32_t c = NextUtf8(bytes, pos);
    // A genuine U+FFFD in the text takes three bytes and is copied as it stands; one consumed byte
    // of 0x80 or more marks a broken sequence.
    if (c == kReplacement && pos - start == 1 && static_cast<unsigned char>(bytes[start]) >= 0x80) {
      AppendUtf8(out, kReplacement);
    } else {
      out.append(bytes.substr(start, pos - start));
    }
  }
  return out;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++n) NextUtf8(utf8, pos);
  return n;
}

// The cut falls between decoded characters, never inside a valid one. A broken byte counts as one
// character.
std::string Utf8Left(std::string_view utf8, std::size_t maxChars) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < maxChars && pos < utf8.size(); ++n) NextUtf8(utf8, pos);
  return std::string(utf8.substr(0, pos));
}

std::uint64_t TrackNumber(std::string_view s) {
  s = s.substr(0, s.find('/'));
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // At most 18 digits are taken, leading zeros included, so value stays below 10^18 and cannot
  // overflow.
  if (i == s.size() || s.size() - i > 18) return 0;
  std::uint64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(s[i] - '0');
  }
  // "-1" becomes 0xFFFFFFFFFFFFFFFF, so a caller that keeps the low byte stores 255.
  return negative ? ~value + 1 : value;
}

std::string TrimRightControls(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsControlOrBlank(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string TrimControls(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsControlOrBlank(text[begin])) ++begin;
  return TrimRightControls(text.substr(begin));
}

}  // namespace vantrel
