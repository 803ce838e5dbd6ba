// The fixed geometry of Winamp 2.x skins: the controls the format has no
// picture for (hidden), the size of every control and image-list frame,
// the slider ranges, where each control stands, which frame each control
// shows once a skin is loaded, and the layout numbers the windows read. The
// standard layout of the format's bitmaps is drawn to these numbers; none of
// them comes from a skin's files. The windows apply the tables by component
// name (SkinLayout.h), as for the own format. Qt-free; constant data only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/SkinState.h"
#include "skins/SkinLayout.h"

namespace vantrel {

const SkinLayout& WinAmpLayout();

// The controls only the own format has a picture for: this format hides
// them (the own format's load shows them again). The deck's status window
// stays, over the visualisation area.
std::span<const std::string_view> WinAmpHiddenControls(SkinWindowId window);

// Sets the slider records, EQButtonState and PLButtonState as the format
// starts them (the deck restores the user's values after the load).
void SetWinAmpSliderRecords(SkinState& skin);

// The equalizer curve's layout numbers of this format.
void SetWinAmpEQLayoutIntegers(SkinState& skin);

inline constexpr std::int32_t kWinAmpWindowWidth = 275;  // deck and equalizer, at the end of the load
inline constexpr std::int32_t kWinAmpWindowHeight = 116;
inline constexpr std::int32_t kWinAmpPLMinWidth = 275;
inline constexpr std::int32_t kWinAmpPLMinHeight = 116;
inline constexpr std::int32_t kWinAmpVisExMinWidth = 275;
inline constexpr std::int32_t kWinAmpVisExMinHeight = 116;
inline constexpr std::int32_t kWinAmpDeckSliderLastFrame = 27;  // volume and balance: 28 track frames

}  // namespace vantrel
