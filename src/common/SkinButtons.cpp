#include "common/SkinButtons.h"

#include "common/SkinImages.h"

namespace vantrel {

void WirePushButton(ImageControl& button, const ImageList& frames, int upFrame, int pressedFrame,
                    std::function<void()> click) {
  MouseHandlers& mouse = button.Mouse();
  mouse.onMouseDown = [&button, &frames, pressedFrame](MouseButton, ShiftState shift, int, int) {
    if (shift & ssLeft) SetImageFromImageList(button, frames, pressedFrame);
  };
  mouse.onMouseUp = [&button, &frames, upFrame](MouseButton, ShiftState, int, int) {
    SetImageFromImageList(button, frames, upFrame);
  };
  mouse.onClick = std::move(click);
}

void WireToggleButton(ImageControl& button, const ImageList& frames, std::int32_t& state, std::int32_t base,
                      TogglePress& press, std::function<void()> click) {
  MouseHandlers& mouse = button.Mouse();
  const auto show = [&button, &frames, &state] { SetImageFromImageList(button, frames, state); };
  mouse.onMouseDown = [&state, &press, base, show](MouseButton b, ShiftState, int, int) {
    if (b != MouseButton::Left) return;
    state = press.Down(true, state, base);
    show();
  };
  mouse.onMouseMove = [&button, &state, &press, base, show](ShiftState shift, int x, int y) {
    if (!(shift & ssLeft) || !press.Held()) return;
    state = press.Move(true, InsideButton(x, y, button.width(), button.height()), state, base);
    show();
  };
  // The picture settles before the action, which may set the state anew
  // (showing or hiding a window sets its toggle on or off).
  mouse.onMouseUp = [&button, &state, &press, base, show, click = std::move(click)](MouseButton b, ShiftState,
                                                                                    int x, int y) {
    bool clicked = false;
    state = press.Up(b == MouseButton::Left, InsideButton(x, y, button.width(), button.height()), state, clicked,
                     base);
    show();
    if (clicked && click) click();
  };
  // The click is the release inside, counted above for every press, the
  // second one of a double click too.
  mouse.onClick = nullptr;
  mouse.onDblClick = nullptr;
}

}  // namespace vantrel
