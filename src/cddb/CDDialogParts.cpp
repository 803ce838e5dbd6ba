/*
 * Paints the logo into a pixmap at run time, so no image file has to be loaded, and gives dialogs
 * a font of fixed pixel size.
 */
#include "cddb/CDDialogParts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace vantrel {

QLabel* PlaceLogo(QWidget* parent, const char* name, int left, int top) {
  QPixmap logo(88, 31);
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient shade(0, 0, 0, 31);
  shade.setColorAt(0, QColor(40, 70, 130));
  shade.setColorAt(1, QColor(15, 30, 70));
  p.setPen(QColor(10, 20, 45));
  p.setBrush(shade);
  // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the 88
  // x 31 pixmap.
  p.drawRoundedRect(QRectF(0.5, 0.5, 87, 30), 4, 4);
  // A disc at the left, the name beside it.
  p.setBrush(QColor(210, 220, 235));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(15.5, 15.5), 10, 10);
  p.setBrush(QColor(25, 45, 95));
  p.drawEllipse(QPointF(15.5, 15.5), 3, 3);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(29, 0, 58, 31), Qt::AlignCenter, QStringLiteral("freedb"));
  // Painting must end before the label takes its copy of the pixmap.
  p.end();
  QLabel* image = Place<QLabel>(parent, name, left, top, 88, 31);
  image->setPixmap(logo);
  return image;
}

void UseDialogFont(QWidget& dialog) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // Pixels, not points, so text does not grow with the screen's DPI.
  font.setPixelSize(11);
  dialog.setFont(font);
}

}  // namespace vantrel
