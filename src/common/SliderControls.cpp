/*
 * Carries out slider operations by pairing a step, which drags or places the knob, with a rule
 * that picks the track frame. Apply runs both on plain rectangles and the slider's record, then
 * brings the two controls into line with the result. For a drag, the record's Down and Move points
 * must be set beforehand.
 */
#include "common/SliderControls.h"

#include <string>

#include "common/SkinImages.h"
#include "common/Sliders.h"

namespace vantrel {
namespace {

Rect PlaceOf(const QWidget& w) { return {w.x(), w.y(), w.width(), w.height()}; }

// Every operation ends alike: the knob goes where step put it and its hint
// reads the value; frameRule picks the track frame the track shows.
template <typename Step>
void Apply(ImageControl& knob, ImageControl& track, const ImageList& trackImages, SliderRecord& rec, Step step,
           void (*frameRule)(SliderRecord&)) {
  Rect place = PlaceOf(knob);
  // The step changes only this copy of the knob's rectangle; the control itself follows below.
  step(place, PlaceOf(track), rec);
  if (place.Left != knob.x() || place.Top != knob.y()) knob.move(place.Left, place.Top);
  // Must come after the step, since the rule derives Frame from the Value the step has just
  // stored.
  frameRule(rec);
  knob.SetHint(std::to_string(rec.Value));
  SetImageFromImageList(track, trackImages, rec.Frame);
}

// The value is read from the knob's already limited place. With a track at 10 of height 60, a knob
// of height 10 at 20, Max 100 and a move of 15, the knob goes to 35 and Value is 100 - 25 * 100 /
// 50 = 50.
void DragVertical(Rect& knob, const Rect& track, SliderRecord& rec) {
  MoveVerticalKnob(knob, track, rec);
  GetVerticalSliderValue(knob, track, rec);
}

void DragHorizontal(Rect& knob, const Rect& track, SliderRecord& rec) {
  MoveHorizontalKnob(knob, track, rec);
  GetHorizontalSliderValue(knob, track, rec);
}

// Stores v itself rather than reading it back from the knob, where rounding could shift it: with
// 50 pixels of travel and Max 100, 33 puts the knob 33 pixels down, which would read as 34.
auto PlaceVertical(std::int32_t v) {
  return [v](Rect& knob, const Rect& track, SliderRecord& rec) { SetVerticalKnobFromValue(knob, track, rec, v); };
}

auto PlaceHorizontal(std::int32_t v) {
  return [v](Rect& knob, const Rect& track, SliderRecord& rec) { SetHorizontalKnobFromValue(knob, track, rec, v); };
}

}  // namespace

void VerticalSliderMouseMove(ImageControl& knob, ImageControl& track, const ImageList& trackImages, SliderRecord& rec) {
  Apply(knob, track, trackImages, rec, DragVertical, SetVerticalSliderFrame);
}

void VerticalSliderSetValue(ImageControl& knob, ImageControl& track, const ImageList& trackImages, std::int32_t v,
                            SliderRecord& rec) {
  Apply(knob, track, trackImages, rec, PlaceVertical(v), SetVerticalSliderFrame);
}

void HorizontalSliderMouseMove(ImageControl& knob, ImageControl& track, const ImageList& trackImages,
                               SliderRecord& rec) {
  Apply(knob, track, trackImages, rec, DragHorizontal, SetHorizontalSliderFrame);
}

void HorizontalSliderSetValue(ImageControl& knob, ImageControl& track, const ImageList& trackImages, std::int32_t v,
                              SliderRecord& rec) {
  Apply(knob, track, trackImages, rec, PlaceHorizontal(v), SetHorizontalSliderFrame);
}

void BalanceSliderMouseMove(ImageControl& knob, ImageControl& track, const ImageList& trackImages, SliderRecord& rec) {
  // With Min 0, Max 100 and LastFrame 27, value 75 shows frame 20 and value 25 shows 27 - 6 = 21.
  Apply(knob, track, trackImages, rec, DragHorizontal, SetBalanceSliderFrame);
}

void BalanceSliderSetValue(ImageControl& knob, ImageControl& track, const ImageList& trackImages, std::int32_t v,
                           SliderRecord& rec) {
  Apply(knob, track, trackImages, rec, PlaceHorizontal(v), SetBalanceSliderFrame);
}

}  // namespace vantrel
