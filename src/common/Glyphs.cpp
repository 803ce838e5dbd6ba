/*
 * Turns text into positioned glyph cells for skin fonts, one byte at a time. Plain text goes
 * through the own format's range check or a 256-entry Winamp table built at compile time. Both
 * number layouts share one routine, in which the font decides only how ':' and '?' are treated.
 * Nothing here keeps state between calls.
 */
#include "common/Glyphs.h"

#include <array>
#include <string>

namespace vantrel {
namespace {

constexpr std::array<std::uint8_t, 256> MakeWinampGlyphs() {
  std::array<std::uint8_t, 256> map{};
  // Blank goes in first because a zeroed entry would be glyph 0, the letter A; bytes not listed
  // below keep 30.
  for (auto& g : map) g = kWinampBlankGlyph;
  for (int c = 'A'; c <= 'Z'; ++c) map[c] = static_cast<std::uint8_t>(c - 'A');
  for (int c = 'a'; c <= 'z'; ++c) map[c] = static_cast<std::uint8_t>(c - 'a');
  for (int c = '0'; c <= '9'; ++c) map[c] = static_cast<std::uint8_t>(31 + c - '0');
  constexpr std::pair<char, std::uint8_t> kPunctuation[] = {
      {'"', 26}, {'@', 27}, {'.', 42}, {':', 43}, {'(', 44},  {')', 45}, {'-', 46}, {'\'', 47}, {'!', 48},
      {'+', 50}, {'\\', 51}, {'/', 52}, {'[', 53}, {']', 54}, {'^', 55}, {'&', 56}, {'%', 57},  {',', 58},
      {'=', 59}, {'$', 60},  {'#', 61}, {'*', 66}};
  for (const auto& [c, g] : kPunctuation) map[static_cast<unsigned char>(c)] = g;
  return map;
}

constexpr std::array<std::uint8_t, 256> kWinampGlyphs = MakeWinampGlyphs();

constexpr std::int32_t kWinampAtSecondGlyph = 28;

constexpr std::int32_t kDigitBlank = 10;
constexpr std::int32_t kDigitMinus = 11;
constexpr std::int32_t kOwnDigitColon = 13;

enum class NumberFont { Winamp, Own };

// Walks the text with a running pixel offset. With frameWidth 9 and gap 2, "1:23" puts its digits
// at 0, 18 and 29 in the Winamp font, as the colon moves on by 9 - 2; the own font draws the colon
// at 11 and the digits after it at 22 and 33.
std::vector<GlyphCell> NumberCells(std::string_view text, std::int32_t count, std::int32_t gap,
                                   std::int32_t frameWidth, bool showBlank, NumberFont font) {
  std::string aligned(text);
  // A text longer than count is kept whole, and a count of 0 or less just means no padding.
  if (count > 0 && aligned.size() < static_cast<std::size_t>(count)) {
    aligned.insert(0, static_cast<std::size_t>(count) - aligned.size(), ' ');
  }
  std::vector<GlyphCell> cells;
  cells.reserve(aligned.size());
  std::int32_t offset = 0;
  for (const char c : aligned) {
    std::int32_t glyph = static_cast<unsigned char>(c) - 48;
    bool drawn = true;
    if (c == ':') {
      if (font == NumberFont::Winamp) {
        offset -= gap;
        drawn = false;
      } else {
        glyph = kOwnDigitColon;
      }
    } else if (c == ' ') {
      glyph = kDigitBlank;
      drawn = showBlank;
    } else if (c == '-') {
      glyph = kDigitMinus;
    } else if (c == '+') {
      glyph = kDigitBlank;
    } else if (c == '?' && font == NumberFont::Own) {
      drawn = false;
    }
    if (drawn) {
      cells.push_back({glyph, offset});
      offset += gap;
    }
    offset += frameWidth;
  }
  return cells;
}

}  // namespace

// 'A' (65) becomes 65 - 32 = 33; out-of-range bytes share glyph 0 with the blank.
std::int32_t SkinCharToGlyph(char c) {
  const auto code = static_cast<unsigned char>(c);
  return (code >= 32 && code <= 126) ? code - 32 : kOwnBlankGlyph;
}

// The unsigned cast keeps the index in 0..255 where char is signed; a negative one would read
// outside the table.
std::int32_t WinampCharToGlyph(char c) { return kWinampGlyphs[static_cast<unsigned char>(c)]; }

std::vector<GlyphCell> SkinTextCells(std::string_view text, std::int32_t count, std::uint8_t skinType,
                                     std::int32_t frameWidth) {
  std::vector<GlyphCell> cells;
  if (count <= 0) return cells;
  const bool winamp = skinType == 1;
  // One spare cell covers a single at-sign; further ones make the vector grow.
  cells.reserve(static_cast<std::size_t>(count) + 1);
  std::int32_t x = 0;
  const auto add = [&](std::int32_t glyph) {
    cells.push_back({glyph, x});
    x += frameWidth;
  };
  for (std::int32_t i = 0; i < count; ++i) {
    const char c = static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : ' ';
    if (!winamp) {
      add(SkinCharToGlyph(c));
    } else {
      add(WinampCharToGlyph(c));
      if (c == '@') add(kWinampAtSecondGlyph);
    }
  }
  return cells;
}

std::vector<GlyphCell> WinampNumberCells(std::string_view text, std::int32_t count, std::int32_t gap,
                                         std::int32_t frameWidth, bool showBlank) {
  return NumberCells(text, count, gap, frameWidth, showBlank, NumberFont::Winamp);
}

std::vector<GlyphCell> SkinNumberCells(std::string_view text, std::int32_t count, std::int32_t gap,
                                       std::int32_t frameWidth, bool showBlank) {
  return NumberCells(text, count, gap, frameWidth, showBlank, NumberFont::Own);
}

}  // namespace vantrel
