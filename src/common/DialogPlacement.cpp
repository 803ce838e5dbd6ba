/*
 * Builds named child controls for dialogs; buttons and groups go through the Place template with a
 * given size, while a label takes its size from its text.
 */
#include "common/DialogPlacement.h"

namespace vantrel {

QLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top, const char* text) {
  QLabel* label = new QLabel(QString::fromUtf8(text), parent);  // owned by its parent
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  // The text must be set before this; changing it later needs another adjustSize.
  label->adjustSize();
  return label;
}

QPushButton* PlaceButton(QWidget* parent, const char* name, int left, int top, const char* text) {
  QPushButton* button = Place<QPushButton>(parent, name, left, top, 75, 25);
  button->setText(QString::fromUtf8(text));
  // Inside a QDialog a push button is auto-default unless told otherwise.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QGroupBox* PlaceGroup(QWidget* parent, const char* name, int left, int top, int width, int height, const char* title) {
  QGroupBox* group = Place<QGroupBox>(parent, name, left, top, width, height);
  group->setTitle(QString::fromUtf8(title));
  return group;
}

}  // namespace vantrel
