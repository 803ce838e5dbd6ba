// The painters behind DrawSheet, one per window. Each takes a piece of the
// table and returns its picture at exactly the piece's size, or a null image
// when the piece is not one of its own.
#pragma once

#include <QImage>

#include "skingen/SkinTable.h"

namespace vantrel::skingen {

QImage PaintDeckPiece(const SkinPiece& piece);
QImage PaintFontPiece(const SkinPiece& piece);
QImage PaintEqualizerPiece(const SkinPiece& piece);
QImage PaintPlaylistPiece(const SkinPiece& piece);
QImage PaintVisualsWindowPiece(const SkinPiece& piece);

// A new picture of the piece's size, black.
QImage NewPieceImage(const SkinPiece& piece);

}  // namespace vantrel::skingen
