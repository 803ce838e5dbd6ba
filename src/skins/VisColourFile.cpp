/*
 * Parses colour lines into a full set of visualisation colours, starting from the defaults so that
 * a bad or absent line costs only its own entries. Each line is cut into up to three pieces, each
 * piece becomes a number, and the three numbers are packed into one colour.
 */
#include "skins/VisColourFile.h"

#include <algorithm>
#include <limits>

namespace vantrel {
namespace {

constexpr std::int32_t kComponentMax = 255;

// An optional sign and at least one digit, nothing else, within 32 bits.
std::optional<std::int32_t> DecimalInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Catches both empty text and a sign with no digit after it.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Allows one past the positive maximum so that -2147483648 still gets through, and stops early
    // enough that the 64-bit value cannot overflow.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// The separator that ends the next number of the rest of a line.
std::optional<char> SeparatorOf(std::string_view rest) {
  // The order here is priority, not position: in "1 2,3" the comma is chosen although the blank
  // comes first.
  for (const char separator : {',', '\t', ' ', '/'}) {
    if (rest.find(separator) != std::string_view::npos) return separator;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> ReadVisColorComponent(std::string_view piece, char separator) {
  // Digits and signs have no case: the text is read as it stands.
  std::string_view number = piece.substr(0, piece.find(separator));
  number = number.substr(0, number.find(' '));
  std::optional<std::int32_t> value = DecimalInteger(number);
  // "300" becomes 30, while "9999" becomes 999 and is left for the caller to clamp.
  if (value && *value > kComponentMax) value = DecimalInteger(number.substr(0, number.size() - 1));
  return value;
}

std::optional<WinColor> ParseVisColorLine(std::string_view line) {
  std::string work(line);
  // The added blank ends the last number: "10,20,30" is taken as "10,", "20," and "30 ". It also
  // makes an empty line fail as an empty number instead of giving black.
  work += ' ';
  std::string_view rest = work;
  std::array<std::uint8_t, 3> channel{};
  for (std::uint8_t& component : channel) {
    const std::optional<char> separator = SeparatorOf(rest);
    if (!separator) break;  // the line ended before this number: it stays 0
    // The end lies past the separator, so the next piece starts right after it; two blanks in a
    // row therefore give an empty number and reject the line.
    const std::size_t end = rest.find(*separator) + 1;
    const std::optional<std::int32_t> value = ReadVisColorComponent(rest.substr(0, end), *separator);
    if (!value) return std::nullopt;
    component = static_cast<std::uint8_t>(std::clamp(*value, 0, kComponentMax));
    rest.remove_prefix(end);
  }
  return MakeWinColor(channel[0], channel[1], channel[2]);
}

VisColors ReadVisColorLines(const std::vector<std::string>& lines) {
  VisColors colors = kDefaultVisColors;
  const std::size_t count = std::min(lines.size(), kVisColorLineCount);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<WinColor> colour = ParseVisColorLine(lines[i]);
    if (!colour) continue;
    if (i == 0) {
      colors.Background = *colour;
    } else if (i == 1) {
      colors.Dots = *colour;
    } else if (i < 18) {
      colors.Spectrum[17 - i] = *colour;
    } else {
      const std::size_t k = i - 18;
      colors.Scope[4 - k] = *colour;
      colors.Scope[4 + k] = *colour;
    }
  }
  return colors;
}

}  // namespace vantrel
