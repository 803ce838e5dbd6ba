// What the three CD-database dialogs share beyond the placed controls of
// common/DialogPlacement.h: the CD database service's logo and the font
// their bounds were laid out for. Plain Qt widgets; main thread only.
#pragma once

#include <QLabel>

#include "common/DialogPlacement.h"

namespace vantrel {

// The 88 x 31 logo of the CD database service, drawn here.
QLabel* PlaceLogo(QWidget* parent, const char* name, int left, int top);

// The small dialog font the bounds were laid out for.
void UseDialogFont(QWidget& dialog);

}  // namespace vantrel
