// Writes the default skin into a folder: every bitmap of the table (24-bit
// BMP), the playlist colour file and the cursor files. Each file is written
// atomically, so a failed run never leaves a half-written skin file.
#pragma once

#include <QString>

namespace vantrel::skingen {

// probe: every piece is a flat colour naming it (see ProbeColour). On failure
// returns false with *error naming the file.
bool WriteSkin(const QString& folder, bool probe, QString* error);

}  // namespace vantrel::skingen
