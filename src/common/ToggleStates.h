// The four pictures of a skinned toggle button and how the mouse moves
// between them: 0 off, 1 off and pressed, 2 on, 3 on and pressed (a toggle
// whose frames start further into a shared image list adds its base, e.g.
// the playlist toggle's 4..7). The frame shown is always the state. A left
// press shows the pressed picture, leaving the button while held shows the
// released one again and coming back the pressed one, and the release
// flips on and off. Qt-free.
#pragma once

#include <cstdint>

namespace vantrel {

// Left button went down on the button: 0 -> 1, 2 -> 3.
std::int32_t TogglePressed(std::int32_t state, std::int32_t base = 0);
// The pointer moved with the left button held, inside the button (bounds
// included) or outside it: outside 1 -> 0 and 3 -> 2, inside 0 -> 1 and 2 -> 3.
std::int32_t ToggleMoved(std::int32_t state, bool inside, std::int32_t base = 0);
// The press ended: 1 -> 2, 3 -> 0.
std::int32_t ToggleReleased(std::int32_t state, std::int32_t base = 0);

// Whether (x, y) lies on a width x height button, its edges included.
bool InsideButton(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

// One toggle's press, from the left button's press to its release. The
// release is judged where it happens, so the picture and the click always
// agree: a release inside flips the picture and counts as a click, one
// outside restores the picture and counts nothing, whether or not a move
// arrived in between. Every left press counts, the second press of a double
// click too, so a double click toggles twice. A release of another button
// while the left one is held does not end the press.
class TogglePress {
 public:
  // The returned state is the one to show.
  std::int32_t Down(bool leftButton, std::int32_t state, std::int32_t base = 0);
  std::int32_t Move(bool leftHeld, bool inside, std::int32_t state, std::int32_t base = 0);
  // clicked := whether this release completes a click.
  std::int32_t Up(bool leftButton, bool inside, std::int32_t state, bool& clicked, std::int32_t base = 0);

  bool Held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace vantrel
