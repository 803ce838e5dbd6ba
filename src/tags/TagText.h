// Text conversions of the tag formats. Inside the player every text is
// UTF-8; the tag formats keep their own encodings on disk: ID3v1 is Latin-1,
// ID3v2 frames are Latin-1, UTF-16 (with or without a byte-order mark),
// UTF-16BE or UTF-8, Vorbis comments are UTF-8. Invalid input never throws:
// a broken sequence becomes U+FFFD. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// Latin-1 bytes to UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);

// True when every character of the UTF-8 text is in Latin-1 (U+0000..U+00FF).
bool FitsLatin1(std::string_view utf8);

// UTF-8 to Latin-1; characters outside Latin-1 become '?'.
std::string Utf8ToLatin1(std::string_view utf8);

// UTF-16 code units (2 bytes each, little- or big-endian) to UTF-8; pairs
// are joined, an unpaired surrogate becomes U+FFFD. An odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// UTF-8 to UTF-16LE bytes (no byte-order mark).
std::string Utf8ToUtf16LE(std::string_view utf8);

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

// The number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);

// The first maxChars characters of a UTF-8 text.
std::string Utf8Left(std::string_view utf8, std::size_t maxChars);

// A track text such as "3/12": what stands before the first '/', read as
// a signed decimal whole number (two's complement for a negative one); 0
// when it is no such number. Callers keep the low bits they store.
std::uint64_t TrackNumber(std::string_view text);

// Removes characters of code 32 or less from the right, or from both ends.
std::string TrimRightControls(std::string_view text);
std::string TrimControls(std::string_view text);

}  // namespace vantrel
