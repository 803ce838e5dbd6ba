// The fixed geometry of the player's own skin format: which controls the
// format shows, the size of every control and image-list frame, the slider
// ranges, where each control stands, which frame each control shows once a
// skin is loaded, and the few layout numbers the windows read. None of it
// comes from the skin files: a skin author draws the bitmaps to these
// numbers. The windows apply the tables by component name.
//
// Places that follow another control (the playlist's and the visuals
// window's title-bar buttons follow the title-bar pieces, which their panels
// align) or a slider record are resolved when a skin is applied, through
// ResolveControlPositions. Qt-free; constant data only.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "common/SkinState.h"

namespace vantrel {

enum class SkinWindowId : std::uint8_t { Deck, Equalizer, Playlist, Visuals };

// A size for a control. kKeepDimension leaves that dimension as it is
// (panels that the format sizes in one direction only).
inline constexpr std::int32_t kKeepDimension = -1;
struct ControlSize {
  std::string_view control;
  std::int32_t width;
  std::int32_t height;
};

// An image list's frame size: the size of fromControl (from the same
// window's size table) or, when fromControl is empty, width x height.
struct ListFrameSize {
  std::string_view list;
  std::string_view fromControl;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Sliders whose records the position table reads.
enum class SkinSlider : std::uint8_t { Balance, Volume, PosBar, PreAmp, Band1, Band2, Band3, Band4, Band5,
                                       Band6, Band7, Band8, Band9, Band10 };

enum class PlaceRule : std::uint8_t {
  Fixed,            // (left, top)
  AfterControl,     // left := Left of `base` + left; top as given
  LeftFromKnobPos,  // left := KnobPos of `slider`; top as given
  TopFromKnobTop,   // top := KnobTop of `slider`; left as given
};
struct ControlPlace {
  std::string_view control;
  std::int32_t left;
  std::int32_t top;
  PlaceRule rule = PlaceRule::Fixed;
  std::string_view base = {};
  SkinSlider slider = SkinSlider::Balance;
};

struct ResolvedPlace {
  std::string_view control;
  std::int32_t left;
  std::int32_t top;
};

// The frame a control shows when the load ends: frame `frame` of `list`,
// or, for slider tracks, the frame in the slider's record.
struct FrameShown {
  std::string_view control;
  std::string_view list;
  std::int32_t frame;
  bool fromSliderFrame = false;
  SkinSlider slider = SkinSlider::Balance;
};

// --- the tables, per window, in the order the format applies them ---
std::span<const std::string_view> FrontEndOnlyControls(SkinWindowId window);
std::span<const ControlSize> FrontEndControlSizes(SkinWindowId window);
std::span<const ListFrameSize> FrontEndListFrameSizes(SkinWindowId window);
std::span<const ControlPlace> FrontEndControlPlaces(SkinWindowId window);
std::span<const FrameShown> FrontEndFramesShown(SkinWindowId window);
// Controls whose whole picture is cut from a sheet (not a frame of a list).
std::span<const std::string_view> FrontEndPictureControls(SkinWindowId window);

// The size of a control from its window's size table; nullptr when the
// table does not size it.
const ControlSize* FindControlSize(SkinWindowId window, std::string_view control);
// The frame size of an image list; {0, 0} for a list the window does not have.
struct FrameSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const FrameSize&) const = default;
};
FrameSize FrontEndFrameSize(SkinWindowId window, std::string_view list);

// Sets the slider records, EQButtonState and PLButtonState as the format
// starts them (the deck restores the user's values after the load).
void SetFrontEndSliderRecords(SkinState& skin);

// The equalizer curve's layout numbers of this format.
void SetFrontEndEQLayoutIntegers(SkinState& skin);

const SliderRecord& SkinSliderRecord(const SkinState& skin, SkinSlider slider);

// Resolves a window's places in table order, writes them into the window's
// position table of the skin state and returns them. leftOf gives the
// current Left of a control that a place follows.
std::vector<ResolvedPlace> ResolveControlPositions(SkinWindowId window, SkinState& skin,
                                                   const std::function<std::int32_t(std::string_view)>& leftOf);

// Numbers the windows take from the format.
inline constexpr std::int32_t kFrontEndWindowWidth = 300;   // deck and equalizer, at the end of the load
inline constexpr std::int32_t kFrontEndWindowHeight = 130;
inline constexpr std::int32_t kFrontEndPLMinWidth = 300;
inline constexpr std::int32_t kFrontEndPLMinHeight = 130;
inline constexpr std::int32_t kFrontEndVisExMinWidth = 300;
inline constexpr std::int32_t kFrontEndVisExMinHeight = 130;
inline constexpr std::int32_t kDeckSliderLastFrame = 25;  // the three deck sliders: 26 track frames
inline constexpr std::int32_t kEQSliderLastFrame = 27;    // preamp and bands: 28 track frames

}  // namespace vantrel
