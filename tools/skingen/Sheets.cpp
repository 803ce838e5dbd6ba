/*
 * Builds a sheet by walking its pieces in table order and filling each rectangle with either its
 * artwork or its probe colour. PaintPiece offers a piece to the format's painters in turn, and a
 * piece that no painter takes ends the drawing with an exception.
 */
#include "skingen/Sheets.h"

#include <QPainter>
#include <stdexcept>

#include "skingen/PieceArt.h"
#include "skingen/WinampArt.h"

namespace vantrel::skingen {

QImage NewPieceImage(const SkinPiece& piece) {
  QImage img(piece.rect.w, piece.rect.h, QImage::Format_RGB32);
  img.fill(Qt::black);
  return img;
}

namespace {

QImage PaintPiece(const SkinPiece& piece, SkinFormat format) {
  using Painter = QImage (*)(const SkinPiece&);
  const std::initializer_list<Painter> own = {PaintDeckPiece, PaintFontPiece, PaintEqualizerPiece, PaintPlaylistPiece,
                                              PaintVisualsWindowPiece};
  const std::initializer_list<Painter> winamp = {PaintWinampDeckPiece, PaintWinampFramePiece};
  for (Painter paint : format == SkinFormat::Winamp ? winamp : own) {
    QImage img = paint(piece);
    // A null image means the painter does not know this piece, so the next is asked; the first
    // picture returned is used.
    if (img.isNull()) continue;
    if (img.width() != piece.rect.w || img.height() != piece.rect.h) {
      throw std::runtime_error("artwork of " + piece.target + " " + std::to_string(piece.index) + " has the wrong size");
    }
    return img;
  }
  throw std::runtime_error("no artwork for " + piece.target + " " + std::to_string(piece.index) + " in " +
                           SkinSheets(format)[piece.sheet].file);
}

}  // namespace

QImage DrawSheet(int sheet, bool probe, SkinFormat format) {
  const SkinSheet& info = SkinSheets(format).at(sheet);
  QImage img(info.width, info.height, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  const auto pieces = PiecesOfSheet(sheet, format);
  for (int i = 0; i < int(pieces.size()); ++i) {
    const SkinPiece& piece = *pieces[i];
    // An alias is skipped but still counted in i, so the probe colours of later pieces keep
    // matching their positions in PiecesOfSheet.
    if (piece.alias) continue;
    const QRect r(piece.rect.x, piece.rect.y, piece.rect.w, piece.rect.h);
    if (probe) {
      p.fillRect(r, QColor::fromRgb(ProbeColour(sheet, i)));
    } else {
      p.drawImage(r.topLeft(), PaintPiece(piece, format));
    }
  }
  return img;
}

}  // namespace vantrel::skingen
