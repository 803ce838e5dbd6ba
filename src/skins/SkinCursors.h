// The skin cursors of both formats: 29 cursor files, numbered 1..29, and
// the controls each number is given to. Cursor files come from the skin
// folder only (no default folder): a number whose file is missing or is
// not a cursor shows the default arrow, also when the previous skin had a
// cursor of that number. Qt Gui (cursors), no widgets.
#pragma once

#include <QCursor>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/SkinState.h"
#include "skins/SkinLayout.h"

namespace vantrel {

// The file of each cursor number; [0] is unused. "VolBal.Cur" serves
// numbers 8 to 11; numbers 23 to 29 are registered but no control shows them.
const std::array<std::string_view, kSkinCursorCount + 1>& SkinCursorFileNames();

struct CursorAssignment {
  SkinWindowId window;
  std::string_view control;
  int number;
};
// Which control shows which cursor number, in the order the numbers are
// given (PLBottomRightImage takes 22 last). Controls not named keep theirs.
std::span<const CursorAssignment> SkinCursorAssignments();

// The cursors of a skin folder by number; an empty entry is the default arrow.
using SkinCursorSet = std::array<std::optional<QCursor>, kSkinCursorCount + 1>;

// The cursor file names into SkinCursorFiles 1..29 (the same in both formats).
void SetSkinCursorFileNames(SkinState& skin);

// Reads the 29 cursor files of skinFolder (names matched without regard to
// case).
SkinCursorSet ReadSkinCursors(const std::string& skinFolder);

}  // namespace vantrel
