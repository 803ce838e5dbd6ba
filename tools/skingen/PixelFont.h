// Pixel tables of the default skin's lettering, drawn by hand: the glyphs of
// the small font (every character 32..126), the segment digits of the number
// font, and a tiny 5-pixel-high capital font for the labels engraved in the
// artwork. Rows are strings; '#' is a set pixel, anything else is clear.
// Qt-free; constant tables only.
#pragma once

#include <string>
#include <vector>

namespace vantrel::skingen {

// Small font: 5 columns x 9 rows (7 above the baseline, 2 for descenders).
inline constexpr int kSmallGlyphWidth = 5;
inline constexpr int kSmallGlyphRows = 9;
// The rows of the glyph of code 32..126; other codes give nine empty rows.
std::vector<std::string> SmallGlyph(int code);

// Number font: segment digits 6 x 11. Each pixel of the template names the
// segment it belongs to ('a' top, 'b' upper right, 'c' lower right, 'd'
// bottom, 'e' lower left, 'f' upper left, 'g' middle).
inline constexpr int kDigitWidth = 6;
inline constexpr int kDigitRows = 11;
const std::vector<std::string>& DigitSegmentTemplate();
// Segments lit for number-font frame 0..15 (0..9 digits, 10 blank, 11 minus,
// 13 colon; the colon has no segments and uses ColonDots instead).
std::string DigitSegments(int frame);
const std::vector<std::string>& ColonDots();  // 6 x 11

// Tiny capitals, digits and a few signs, 5 rows high, 3 to 5 columns wide.
inline constexpr int kTinyRows = 5;
std::vector<std::string> TinyGlyph(char c);  // empty rows of width 3 for unknown characters
int TinyTextWidth(const std::string& text);  // one clear column between glyphs

// The Winamp-format skin's lettering: the text font's 93 glyph cells of
// 5 x 6 (the letters in 4 x 5, one clear column and row between cells),
// numbered as the format numbers them (0..25 A..Z, 31..40 the digits, and
// the signs in their cells); cells the format does not use are clear.
inline constexpr int kWinampGlyphWidth = 5;
inline constexpr int kWinampGlyphRows = 6;
inline constexpr int kWinampGlyphCount = 93;
std::vector<std::string> WinampTextGlyph(int glyph);

// Its time digits: 9 x 13 cells of 1-pixel horizontal and 2-pixel vertical
// segments; the middle segment is row 6, columns 2..6 (the format makes the
// minus sign from the digit 2's).
inline constexpr int kWinampDigitWidth = 9;
inline constexpr int kWinampDigitRows = 13;
const std::vector<std::string>& WinampDigitSegmentTemplate();

}  // namespace vantrel::skingen
