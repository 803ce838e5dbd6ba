/*
 * Answers questions about a format's layout tables and turns its placement rules into coordinates.
 * The lookups go through SkinLayout::Of to one window's tables and search them in order, so the
 * first entry with a matching name wins. Two placement rules read KnobPos and KnobTop, so the
 * slider records must be filled in before ResolveControlPositions runs. That function stores its
 * results in the skin state as well as returning them, and leaves moving the widgets to its
 * caller.
 */
#include "skins/SkinLayout.h"

#include <cstddef>

namespace vantrel {

const WindowLayout& SkinLayout::Of(SkinWindowId window) const {
  switch (window) {
    case SkinWindowId::Deck: return deck;
    case SkinWindowId::Equalizer: return equalizer;
    case SkinWindowId::Playlist: return playlist;
    case SkinWindowId::Visuals: return visuals;
  }
  // Reached only with a value outside the enumeration; a reference has to refer to something.
  return deck;
}

const ControlSize* FindControlSize(const SkinLayout& layout, SkinWindowId window, std::string_view control) {
  for (const ControlSize& size : layout.Of(window).sizes) {
    if (size.control == control) return &size;
  }
  return nullptr;
}

FrameSize FrameSizeOf(const SkinLayout& layout, SkinWindowId window, std::string_view list) {
  for (const ListFrameSize& entry : layout.Of(window).lists) {
    if (entry.list != list) continue;
    if (entry.fromControl.empty()) return {entry.width, entry.height};
    const ControlSize* size = FindControlSize(layout, window, entry.fromControl);
    // A borrowed size is passed on exactly as the table has it, so the named control should have
    // both dimensions given: kKeepDimension would come through as -1. A control without a size
    // entry gives {0, 0}.
    return size != nullptr ? FrameSize{size->width, size->height} : FrameSize{};
  }
  return {};
}

const SliderRecord& SkinSliderRecord(const SkinState& skin, SkinSlider slider) {
  switch (slider) {
    case SkinSlider::Balance: return skin.BalanceSlider;
    case SkinSlider::Volume: return skin.VolumeSlider;
    case SkinSlider::PosBar: return skin.PosBarSlider;
    case SkinSlider::PreAmp: return skin.EQPreAmpSlider;
    default: break;
  }
  // Relies on the bands being consecutive in the enumeration: Band1 has the value 4 and Band3 the
  // value 6, so Band3 reads index 2.
  const int band = static_cast<int>(slider) - static_cast<int>(SkinSlider::Band1);
  return skin.EQBandSliders[static_cast<std::size_t>(band)];
}

void SetDeckSliderRecord(SliderRecord& record, std::int32_t lastFrame, std::int32_t frame, std::int32_t offset,
                         std::int32_t value) {
  record.LastFrame = lastFrame;
  record.Frame = frame;
  record.Offset = offset;
  record.Min = 0;
  record.Max = 100;
  record.Value = value;
}

void SetEQAndScrollSliderRecords(SkinState& skin) {
  const auto eqSlider = [](SliderRecord& r) {
    r.KnobTop = 64;
    r.Frame = 0;
    // The index of the last frame counted from 0, not the number of frames.
    r.LastFrame = kEQSliderLastFrame;
    r.Offset = 1;
    r.Min = 0;
    r.Max = 100;
    r.Value = 0;
  };
  eqSlider(skin.EQPreAmpSlider);
  for (SliderRecord& band : skin.EQBandSliders) eqSlider(band);

  skin.PLScrollSlider.Offset = 0;
  skin.PLScrollSlider.Min = 0;
  skin.PLScrollSlider.Max = 100;
  skin.PLScrollSlider.Value = 0;
}

std::vector<ResolvedPlace> ResolveControlPositions(const SkinLayout& layout, SkinWindowId window, SkinState& skin,
                                                   const std::function<std::int32_t(std::string_view)>& leftOf) {
  ControlPositions* table = nullptr;
  switch (window) {
    case SkinWindowId::Deck: table = &skin.DeckControlPositions; break;
    case SkinWindowId::Equalizer: table = &skin.EQControlPositions; break;
    case SkinWindowId::Playlist: table = &skin.PLControlPositions; break;
    case SkinWindowId::Visuals: table = &skin.VisExControlPositions; break;
  }
  std::vector<ResolvedPlace> places;
  for (const ControlPlace& place : layout.Of(window).places) {
    ResolvedPlace resolved{place.control, place.left, place.top};
    switch (place.rule) {
      case PlaceRule::Fixed: break;
      // With the base at Left 26 and a place of left 23, the control goes to 49.
      case PlaceRule::AfterControl: resolved.left = leftOf(place.base) + place.left; break;
      case PlaceRule::LeftFromKnobPos: resolved.left = SkinSliderRecord(skin, place.slider).KnobPos; break;
      case PlaceRule::TopFromKnobTop: resolved.top = SkinSliderRecord(skin, place.slider).KnobTop; break;
    }
    // The size before the push is the index of the current place, so this line must stay ahead of
    // push_back. Places beyond the end of the state's table are still returned, only not stored,
    // and slots after the last place keep their old values.
    if (places.size() < table->size()) (*table)[places.size()] = {resolved.left, resolved.top};
    places.push_back(resolved);
  }
  return places;
}

}  // namespace vantrel
