// CursorTable: numbered cursors, as skins give them. Number 0 is the default
// arrow. A skin registers a cursor file under a number; a number without a
// cursor (or whose file failed) shows the default arrow. Widgets are given a
// cursor number, not a cursor: the table remembers which widget wants which
// number and re-applies all of them after each skin load (ReapplyAll), so a
// skin change reaches every control.
//
// Cursor files: ".cur" (Windows cursor: the image read by Qt's ICO reader,
// the hotspot read from the directory entry) and ".ani" (RIFF "ACON"; the
// first frame). Parsing is bounds-checked; a damaged file fails cleanly.
#pragma once

#include <QCursor>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace vantrel {

class CursorTable {
 public:
  // Registers the cursor of a file under number. False (and the number falls
  // back to the default arrow) when the file cannot be read.
  bool LoadFromFile(int number, const std::string& path);
  void Set(int number, const QCursor& cursor);
  void Remove(int number);  // back to the default arrow
  QCursor Get(int number) const;

  // Gives widget cursor number, now and after every ReapplyAll.
  void Assign(QWidget& widget, int number);
  void ReapplyAll();

 private:
  std::map<int, QCursor> cursors_;
  std::vector<std::pair<QPointer<QWidget>, int>> assigned_;
};

// Parses a .cur or .ani file's bytes into a cursor; false when malformed.
bool ParseCursorFile(const std::string& bytes, QCursor& cursor);

}  // namespace vantrel
