// The skinned windows' push buttons and four-state toggles, wired to their
// image controls. A push button shows its pressed frame while the left
// button goes down on it and its up frame at any button's release; its
// action is the control's click (a left press and release inside). A
// toggle's frame is its state (ToggleStates.h): it follows the pointer while
// the left button is held and flips at the release inside, which is its
// click. The image lists and states must outlive the controls' handlers.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "common/ToggleStates.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/ImageList.h"

namespace vantrel {

void WirePushButton(ImageControl& button, const ImageList& frames, int upFrame, int pressedFrame,
                    std::function<void()> click = {});

// state is the toggle's state variable (base + 0..3); press keeps the press in progress.
void WireToggleButton(ImageControl& button, const ImageList& frames, std::int32_t& state, std::int32_t base,
                      TogglePress& press, std::function<void()> click);

}  // namespace vantrel
