// Colour values of the player: Windows colour values, 0x00BBGGRR (red in the
// low byte), as skins and settings give them. Qt speaks 0xAARRGGBB. This
// header is the only place that knows both byte orders; nothing else shifts
// colour bytes. Qt-free, so the core modules can hold colours too.
#pragma once

#include <cstdint>

namespace vantrel {

using WinColor = std::uint32_t;  // 0x00BBGGRR

constexpr WinColor MakeWinColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return WinColor{red} | (WinColor{green} << 8) | (WinColor{blue} << 16);
}
constexpr std::uint8_t RedOf(WinColor c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(WinColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(WinColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// Opaque Qt colour (QRgb layout) of a Windows colour value; the high byte is ignored.
constexpr std::uint32_t WinColorToQRgb(WinColor c) {
  return 0xFF000000u | (std::uint32_t{RedOf(c)} << 16) | (std::uint32_t{GreenOf(c)} << 8) | BlueOf(c);
}
// Windows colour value of a Qt colour (QRgb layout); alpha is dropped.
constexpr WinColor QRgbToWinColor(std::uint32_t rgb) {
  return MakeWinColor(static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                      static_cast<std::uint8_t>(rgb & 0xFF));
}

}  // namespace vantrel
