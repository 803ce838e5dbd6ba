// Glyph mapping of the skins' bitmap fonts and the cell layout of texts and
// time digits drawn with them. A text is UTF-8 bytes; each byte is one
// character here, so every byte outside a font's range (all non-ASCII bytes)
// shows the font's blank glyph. Qt-free: SkinText draws the cells.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vantrel {

inline constexpr std::int32_t kOwnBlankGlyph = 0;
inline constexpr std::int32_t kWinampBlankGlyph = 30;

// Own format: the 95 characters from blank (32) to '~' (126) in code order.
std::int32_t SkinCharToGlyph(char c);
// Winamp 2.x: three rows of 31 glyphs; letters without case, digits at 31,
// punctuation as the font sheet has it, everything else blank (30).
std::int32_t WinampCharToGlyph(char c);

// One glyph cell: frame Glyph of the font at X pixels right of the text's left edge.
struct GlyphCell {
  std::int32_t Glyph = 0;
  std::int32_t X = 0;
};

// The cells of a text drawn Count cells wide: one per character, blanks past
// the end of the text; with a Winamp skin (skinType 1) an at-sign takes two
// cells (glyphs 27 and 28), so the text gets one cell wider. Count <= 0: no
// cells. Any other skin type uses the own format's mapping.
std::vector<GlyphCell> SkinTextCells(std::string_view text, std::int32_t count, std::uint8_t skinType,
                                     std::int32_t frameWidth);

// Time digits: the text right-aligned to count characters with blanks in
// front, then digits 0..9, blank 10 and minus 11 ('+' shows blank 10). A
// drawn cell advances frameWidth + gap, a skipped one frameWidth. Blanks are
// skipped unless showBlank. Cells that are skipped are absent; a character
// without a frame gets a glyph past the font, which drawing skips.
// Winamp number font: a colon is not drawn and takes gap pixels less than a
// frame width (it is part of the skin's background).
std::vector<GlyphCell> WinampNumberCells(std::string_view text, std::int32_t count, std::int32_t gap,
                                         std::int32_t frameWidth, bool showBlank);
// Own number font: a colon is glyph 13; a '?' is skipped like a hidden blank.
std::vector<GlyphCell> SkinNumberCells(std::string_view text, std::int32_t count, std::int32_t gap,
                                       std::int32_t frameWidth, bool showBlank);

}  // namespace vantrel
