// The dialogs' controls at the design's bounds: each made as a child of its
// parent (which owns it) under its component name, at left, top, width,
// height within the parent; and the conversions between the dialogs' UTF-8
// texts and Qt's. Plain Qt widgets; main thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>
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

// A label at (left, top), as wide as its text.
QLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top, const char* text);
// A 75 x 25 button that does not take Enter as the dialog's default.
QPushButton* PlaceButton(QWidget* parent, const char* name, int left, int top, const char* text);
QGroupBox* PlaceGroup(QWidget* parent, const char* name, int left, int top, int width, int height, const char* title);

inline QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace vantrel
