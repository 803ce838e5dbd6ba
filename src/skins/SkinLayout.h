// The kinds of table a skin format's fixed geometry is made of, shared by
// both formats: the size of a control, the frame size of an image list, where
// a control stands (at a constant place, after another control, or where a
// slider record puts its knob), which frame a control shows once a skin is
// loaded, and which controls take a whole picture cut from a sheet. A format
// is one SkinLayout: these tables for each of the four windows, in the order
// the format applies them. The windows apply them by component name.
// Qt-free; the tables are constant data.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "common/SkinState.h"

namespace vantrel {

enum class SkinWindowId : std::uint8_t { Deck, Equalizer, Playlist, Visuals };
inline constexpr std::array<SkinWindowId, 4> kSkinWindows = {SkinWindowId::Deck, SkinWindowId::Equalizer,
                                                             SkinWindowId::Playlist, SkinWindowId::Visuals};

// A size for a control. kKeepDimension leaves that dimension as it is
// (panels that a format sizes in one direction only).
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

// Sliders whose records the position tables read.
enum class SkinSlider : std::uint8_t { Balance, Volume, PosBar, PreAmp, Band1, Band2, Band3, Band4, Band5,
                                       Band6, Band7, Band8, Band9, Band10 };
constexpr SkinSlider BandSlider(int n) { return static_cast<SkinSlider>(static_cast<int>(SkinSlider::Band1) + n - 1); }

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
// or, for slider tracks of a format that says so, the frame in the slider's
// record.
struct FrameShown {
  std::string_view control;
  std::string_view list;
  std::int32_t frame;
  bool fromSliderFrame = false;
  SkinSlider slider = SkinSlider::Balance;
};

struct FrameSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const FrameSize&) const = default;
};

// One window's tables, each in the order the format applies it.
struct WindowLayout {
  std::span<const ControlSize> sizes;           // controls are sized before the lists that take their sizes
  std::span<const ListFrameSize> lists;
  std::span<const ControlPlace> places;         // in the order of the window's position table
  std::span<const FrameShown> frames;
  std::span<const std::string_view> pictures;   // controls whose whole picture is cut from a sheet
};

struct SkinLayout {
  WindowLayout deck, equalizer, playlist, visuals;
  const WindowLayout& Of(SkinWindowId window) const;
};

// The size of a control from its window's size table; nullptr when the
// table does not size it.
const ControlSize* FindControlSize(const SkinLayout& layout, SkinWindowId window, std::string_view control);
// The frame size of an image list; {0, 0} for a list the window's table lacks.
FrameSize FrameSizeOf(const SkinLayout& layout, SkinWindowId window, std::string_view list);

const SliderRecord& SkinSliderRecord(const SkinState& skin, SkinSlider slider);

// The slider-record fields both formats write: a deck slider's range 0..100
// with the format's frame count, starting frame, knob offset and value; and,
// the same in both formats, the preamp and the ten bands (KnobTop 64, 28
// track frames, the knob 1 pixel into its track, value 0) and the playlist's
// scroll knob (Offset 0, range 0..100, value 0). Fields not named keep theirs.
void SetDeckSliderRecord(SliderRecord& record, std::int32_t lastFrame, std::int32_t frame, std::int32_t offset,
                         std::int32_t value);
void SetEQAndScrollSliderRecords(SkinState& skin);
inline constexpr std::int32_t kEQSliderLastFrame = 27;  // preamp and bands: 28 track frames

// Resolves a window's places in table order, writes them into the window's
// position table of the skin state and returns them. leftOf gives the
// current Left of a control that a place follows.
std::vector<ResolvedPlace> ResolveControlPositions(const SkinLayout& layout, SkinWindowId window, SkinState& skin,
                                                   const std::function<std::int32_t(std::string_view)>& leftOf);

}  // namespace vantrel
