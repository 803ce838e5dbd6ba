// The fixed geometry of the player's own skin format: which controls the
// format shows, the size of every control and image-list frame, the slider
// ranges, where each control stands, which frame each control shows once a
// skin is loaded, and the few layout numbers the windows read. None of it
// comes from the skin files: a skin author draws the bitmaps to these
// numbers. The windows apply the tables by component name (SkinLayout.h).
//
// Places that follow another control (the playlist's and the visuals
// window's title-bar buttons follow the title-bar pieces, which their panels
// align) or a slider record are resolved when a skin is applied, through
// ResolveControlPositions. Qt-free; constant data only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/SkinState.h"
#include "skins/SkinLayout.h"

namespace vantrel {

// The format's tables, window by window.
const SkinLayout& FrontEndLayout();

// The controls only this format has: the load makes them visible.
std::span<const std::string_view> FrontEndOnlyControls(SkinWindowId window);

// Sets the slider records, EQButtonState and PLButtonState as the format
// starts them (the deck restores the user's values after the load).
void SetFrontEndSliderRecords(SkinState& skin);

// The equalizer curve's layout numbers of this format.
void SetFrontEndEQLayoutIntegers(SkinState& skin);

// Numbers the windows take from the format.
inline constexpr std::int32_t kFrontEndWindowWidth = 300;   // deck and equalizer, at the end of the load
inline constexpr std::int32_t kFrontEndWindowHeight = 130;
inline constexpr std::int32_t kFrontEndPLMinWidth = 300;
inline constexpr std::int32_t kFrontEndPLMinHeight = 130;
inline constexpr std::int32_t kFrontEndVisExMinWidth = 300;
inline constexpr std::int32_t kFrontEndVisExMinHeight = 130;
inline constexpr std::int32_t kDeckSliderLastFrame = 25;  // the three deck sliders: 26 track frames

}  // namespace vantrel
