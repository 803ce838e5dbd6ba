#include "skins/PlaylistColourFile.h"

#include <cstddef>

namespace vantrel {
namespace {

constexpr std::size_t kColourFieldLength = 8;  // characters taken after '#'; the last two are ignored
constexpr std::size_t kColourDigits = 6;
constexpr std::size_t kFontNameLength = 20;  // characters

// Only ASCII letters change, as the skins' own tools expect: the bytes of a
// UTF-8 font name stay as they are.
std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The first `count` characters of UTF-8 text, never splitting a sequence.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t chars = 0; end < text.size() && chars < count; ++chars) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

}  // namespace

SkinColorKey ReadSkinColorKey(std::string_view line, std::string_view key) {
  const std::string upper = UpperAscii(line);
  if (upper.find(key) == std::string::npos) return {};

  const std::size_t hash = upper.find('#');
  const std::string_view field = hash == std::string::npos
                                     ? std::string_view(upper).substr(0, kColourFieldLength)
                                     : std::string_view(upper).substr(hash + 1, kColourFieldLength);
  // Fewer than six digits (a line ending in "#FFF") is as malformed as a
  // letter that is not hexadecimal: nothing past the line is read.
  if (field.size() < kColourDigits) return {SkinKeyState::Malformed, 0};
  int channel[3] = {0, 0, 0};
  for (std::size_t i = 0; i < kColourDigits; ++i) {
    const int digit = HexValue(field[i]);
    if (digit < 0) return {SkinKeyState::Malformed, 0};
    channel[i / 2] = channel[i / 2] * 16 + digit;
  }
  return {SkinKeyState::Present, MakeWinColor(static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
                                              static_cast<std::uint8_t>(channel[2]))};
}

std::optional<std::string> ReadSkinStringKey(std::string_view line, std::string_view key) {
  const std::string upper = UpperAscii(line);
  if (upper.find(key) == std::string::npos) return std::nullopt;
  const std::size_t equals = upper.find('=');
  if (equals == std::string::npos) return std::string();
  return std::string(FirstCharacters(std::string_view(upper).substr(equals + 1), kFontNameLength));
}

void ApplyPlaylistTextLine(std::string_view line, PlaylistTextSettings& settings) {
  const auto colour = [&](std::string_view key, std::optional<WinColor>& target) {
    const SkinColorKey read = ReadSkinColorKey(line, key);
    if (read.state == SkinKeyState::Present) target = read.value;
  };
  colour("NORMAL=", settings.NormalTextColor);
  colour("CURRENT=", settings.CurrentTextColor);
  colour("NORMALBG=", settings.NormalBackColor);
  colour("SELECTEDBG=", settings.SelectedBackColor);
  if (std::optional<std::string> font = ReadSkinStringKey(line, "FONT="); font && !font->empty()) {
    settings.FontName = std::move(*font);
  }
  // "MBBG=" and "MBFG=", the menu colours of Winamp skins, set nothing the
  // player draws; a malformed value there only leaves the line without effect.
}

PlaylistTextSettings ReadPlaylistTextLines(const std::vector<std::string>& lines) {
  PlaylistTextSettings settings;
  for (const std::string& line : lines) ApplyPlaylistTextLine(line, settings);
  return settings;
}

}  // namespace vantrel
