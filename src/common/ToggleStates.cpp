/*
 * Maps a toggle's state through press, move and release. The free functions work on the state less
 * its base and return states they have no rule for unchanged; TogglePress remembers only whether a
 * left press is in progress, while the caller keeps the state.
 */
#include "common/ToggleStates.h"

namespace vantrel {

std::int32_t TogglePressed(std::int32_t state, std::int32_t base) {
  const std::int32_t s = state - base;
  if (s == 0) return base + 1;
  if (s == 2) return base + 3;
  return state;
}

std::int32_t ToggleMoved(std::int32_t state, bool inside, std::int32_t base) {
  const std::int32_t s = state - base;
  if (inside) {
    if (s == 0) return base + 1;
    if (s == 2) return base + 3;
  } else {
    if (s == 1) return base + 0;
    if (s == 3) return base + 2;
  }
  return state;
}

std::int32_t ToggleReleased(std::int32_t state, std::int32_t base) {
  const std::int32_t s = state - base;
  if (s == 1) return base + 2;
  if (s == 3) return base + 0;
  return state;
}

bool InsideButton(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  return x >= 0 && x <= width && y >= 0 && y <= height;
}

}  // namespace vantrel

namespace vantrel {

std::int32_t TogglePress::Down(bool leftButton, std::int32_t state, std::int32_t base) {
  if (!leftButton) return state;
  held_ = true;
  return TogglePressed(state, base);
}

std::int32_t TogglePress::Move(bool leftHeld, bool inside, std::int32_t state, std::int32_t base) {
  // A move counts only for a press that began on this toggle.
  if (!leftHeld || !held_) return state;
  return ToggleMoved(state, inside, base);
}

std::int32_t TogglePress::Up(bool leftButton, bool inside, std::int32_t state, bool& clicked, std::int32_t base) {
  clicked = false;
  if (!held_) return ToggleReleased(state, base);  // nothing pressed: only a stray pressed picture is settled
  if (!leftButton) return state;
  held_ = false;
  clicked = inside;
  // Settling the pointer's side first makes the release right without a prior move: with base 4,
  // state 5 becomes 6 inside, but outside it drops to 4 and stays there.
  return ToggleReleased(ToggleMoved(state, inside, base), base);
}

}  // namespace vantrel
