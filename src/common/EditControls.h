// Enabling and disabling the tag dialog's edit fields: a disabled field also
// takes the grey background of the old desktop's inactive caption text, so a
// missing tag's fields look unavailable under any style. Main thread only.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/skinkit/Colour.h"

namespace vantrel {

// The background of a disabled field (the Windows default of the inactive
// caption text colour).
inline constexpr WinColor kDisabledFieldColor = MakeWinColor(212, 208, 200);

// Enabled, on the application's window (text field) background.
void EnableEdit(QLineEdit& control);
void EnableComboBox(QComboBox& control);
void EnableMemo(QPlainTextEdit& control);

// Disabled, on kDisabledFieldColor.
void DisableEdit(QLineEdit& control);
void DisableComboBox(QComboBox& control);
void DisableMemo(QPlainTextEdit& control);

}  // namespace vantrel
