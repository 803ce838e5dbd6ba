// Writes a default skin into a folder: every bitmap of the format's table
// (24-bit BMP), its colour files (the own format's playlist colour file; the
// Winamp format's playlist and visualisation colour files) and the cursor
// files. Each file is written atomically, so a failed run never leaves a
// half-written skin file.
#pragma once

#include <QString>

#include "skingen/SkinTable.h"

namespace vantrel::skingen {

// probe: every piece is a flat colour naming it (see ProbeColour). On failure
// returns false with *error naming the file.
bool WriteSkin(const QString& folder, bool probe, QString* error, SkinFormat format = SkinFormat::Own);

}  // namespace vantrel::skingen
