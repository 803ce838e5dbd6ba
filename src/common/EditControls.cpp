#include "common/EditControls.h"

#include <QApplication>
#include <QPalette>

namespace vantrel {
namespace {

// Base is set for every colour group: a disabled widget paints with the
// Disabled group, an enabled one with Active or Inactive.
void SetEnabledWithBase(QWidget& control, bool enabled, const QColor& base) {
  control.setEnabled(enabled);
  QPalette palette = control.palette();
  palette.setColor(QPalette::Base, base);
  control.setPalette(palette);
}

void Enable(QWidget& control) {
  SetEnabledWithBase(control, true, QApplication::palette(&control).color(QPalette::Active, QPalette::Base));
}

void Disable(QWidget& control) {
  SetEnabledWithBase(control, false, QColor::fromRgb(WinColorToQRgb(kDisabledFieldColor)));
}

}  // namespace

void EnableEdit(QLineEdit& control) { Enable(control); }
void EnableComboBox(QComboBox& control) { Enable(control); }
void EnableMemo(QPlainTextEdit& control) { Enable(control); }

void DisableEdit(QLineEdit& control) { Disable(control); }
void DisableComboBox(QComboBox& control) { Disable(control); }
void DisableMemo(QPlainTextEdit& control) { Disable(control); }

}  // namespace vantrel
