// What the three CD-database dialogs are built from: controls placed at the
// design's bounds (left, top, width, height within their parent) under
// their component names, and the CD database service's logo. Plain Qt
// widgets; main thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <string>

namespace vantrel {

template <class W>
W* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  W* w = new W(parent);  // owned by its parent
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(left, top, width, height);
  return w;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top, const char* text);
QPushButton* PlaceButton(QWidget* parent, const char* name, int left, int top, const char* text);
QGroupBox* PlaceGroup(QWidget* parent, const char* name, int left, int top, int width, int height, const char* title);
// The 88 x 31 logo of the CD database service, drawn here.
QLabel* PlaceLogo(QWidget* parent, const char* name, int left, int top);

// The dialogs' font: the small dialog font the bounds were laid out for.
void UseDialogFont(QWidget& dialog);

inline QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace vantrel
