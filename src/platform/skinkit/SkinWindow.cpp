/*
 * Filters Qt's window events into the program's four callbacks and lays out the aligned children
 * on resize. Changing the owner or the stay-on-top flag hides the window and shows it again under
 * rebuilding_, which keeps that round trip from reaching onShow and onHide. Callbacks may be left
 * empty.
 */
#include "SkinWindow.h"

#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>

#include "Panel.h"

namespace vantrel {

SkinWindow::SkinWindow(const char* name, QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  if (name != nullptr) setObjectName(QString::fromUtf8(name));
}

void SkinWindow::SetOwner(QWidget* owner) {
  if (owner == parentWidget()) return;
  // Has to be read before setParent, which hides the widget; a window that was hidden stays
  // hidden.
  const bool wasVisible = isVisible();
  rebuilding_ = true;
  // A top-level window with a parent is transient for it: it stacks and
  // minimises with the owner, and the owner deletes it.
  setParent(owner, windowFlags());
  if (wasVisible) show();
  rebuilding_ = false;
}

void SkinWindow::SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

void SkinWindow::SetStayOnTop(bool on) {
  if (on == StayOnTop()) return;
  const bool wasVisible = isVisible();
  rebuilding_ = true;
  setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
  if (wasVisible) show();
  rebuilding_ = false;
}

bool SkinWindow::StayOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void SkinWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous() && !rebuilding_ && onShow) onShow();
}

void SkinWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous() && !rebuilding_ && onHide) onHide();
}

void SkinWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Other changes, such as font or palette, arrive here too and must not look like an activation.
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    if (onActivate) onActivate();
  } else if (onDeactivate) {
    onDeactivate();
  }
}

void SkinWindow::resizeEvent(QResizeEvent*) { AlignChildren(*this); }

}  // namespace vantrel
