// The skinned sliders' complete operations: a knob image dragged along (or
// placed on) its track image, the value read from it into the slider's
// record, the knob's hint set to the value in decimal and the matching frame
// of the track's image list shown in the track. Knob and track are children
// of the same window. Arithmetic in Sliders.h. Main thread only.
#pragma once

#include <cstdint>

#include "common/SliderRecord.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/ImageList.h"

namespace vantrel {

// Equalizer preamp and bands; the deck's volume on own-format skins.
void VerticalSliderMouseMove(ImageControl& knob, ImageControl& track, const ImageList& trackImages, SliderRecord& rec);
void VerticalSliderSetValue(ImageControl& knob, ImageControl& track, const ImageList& trackImages, std::int32_t v,
                            SliderRecord& rec);

// Position bar; the deck's volume on Winamp skins.
void HorizontalSliderMouseMove(ImageControl& knob, ImageControl& track, const ImageList& trackImages,
                               SliderRecord& rec);
void HorizontalSliderSetValue(ImageControl& knob, ImageControl& track, const ImageList& trackImages, std::int32_t v,
                              SliderRecord& rec);

// The deck's balance: the track frame grows with the distance from the centre.
void BalanceSliderMouseMove(ImageControl& knob, ImageControl& track, const ImageList& trackImages, SliderRecord& rec);
void BalanceSliderSetValue(ImageControl& knob, ImageControl& track, const ImageList& trackImages, std::int32_t v,
                           SliderRecord& rec);

}  // namespace vantrel
