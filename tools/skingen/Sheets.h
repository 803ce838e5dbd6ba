// Drawing a default skin's sheets: each bitmap of the format's table, with
// every piece painted at its rectangle (or, in probe mode, filled with the
// flat colour that names it). Alias pieces are not drawn: they show what the
// pieces around them draw. The parts of a sheet that no piece covers are black.
#pragma once

#include <QImage>

#include "skingen/SkinTable.h"

namespace vantrel::skingen {

// Throws std::runtime_error naming the piece when the artwork has no
// painter for one (the table and the artwork have drifted apart).
QImage DrawSheet(int sheet, bool probe, SkinFormat format = SkinFormat::Own);

}  // namespace vantrel::skingen
