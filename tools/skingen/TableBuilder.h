// Building a format's table of pieces: one call a rectangle, in the order
// the loader cuts them; the table comes out grouped by sheet. Qt-free.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "skingen/SkinTable.h"

namespace vantrel::skingen {

class TableBuilder {
 public:
  void Picture(int sheet, const std::string& target, PieceRect r, std::string shows, bool alias = false) {
    pieces_.push_back({sheet, target, PieceKind::Picture, -1, r, std::move(shows), alias});
  }
  void Frame(int sheet, const std::string& target, int frame, PieceRect r, std::string shows, bool alias = false) {
    pieces_.push_back({sheet, target, PieceKind::Frame, frame, r, std::move(shows), alias});
  }
  void Colour(int sheet, const std::string& target, int entry, int x, int y, std::string shows) {
    pieces_.push_back({sheet, target, PieceKind::ColourEntry, entry, {x, y, 1, 1}, std::move(shows)});
  }
  std::vector<SkinPiece> TakeBySheet() {
    std::stable_sort(pieces_.begin(), pieces_.end(), [](const SkinPiece& a, const SkinPiece& b) { return a.sheet < b.sheet; });
    return std::move(pieces_);
  }

 private:
  std::vector<SkinPiece> pieces_;
};

}  // namespace vantrel::skingen
