// The default skin's mouse pointers and the Windows cursor file format they
// are written in: a one-image ICO-style directory (type 2) whose entry holds
// the hotspot, followed by a 32 x 32, 32-bit image with its AND mask.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

namespace vantrel::skingen {

struct CursorPicture {
  QImage image;  // 32 x 32, ARGB32; transparent where the pointer is not
  int hotX = 0;
  int hotY = 0;
};

inline constexpr int kCursorSize = 32;

// The pointer a cursor file of the skin shows: arrows (some with a small
// badge naming the button under them, its symbol in accent), move, and the
// resize and slider double arrows. Throws std::invalid_argument for a name the skin has not.
CursorPicture DrawCursor(const std::string& fileName, const QColor& accent);

QByteArray CursorFileBytes(const CursorPicture& cursor);

}  // namespace vantrel::skingen
