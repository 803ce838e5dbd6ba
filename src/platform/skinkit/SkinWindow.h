// SkinWindow: a frameless top-level window that the skin draws entirely.
// Show and hide handlers run only for the program's own show() and hide(),
// never for spontaneous ones (minimising the desktop must not stop a
// plug-in). Activation handlers run when the window becomes or stops being
// the active window. The deck is the owner of the others: they are made
// transient for it (SetOwner), so they stack and minimise with it.
#pragma once

#include <QWidget>
#include <functional>

namespace vantrel {

class SkinWindow : public QWidget {
  Q_OBJECT
 public:
  // name becomes the objectName (the form's component name).
  explicit SkinWindow(const char* name, QWidget* parent = nullptr);

  void SetOwner(QWidget* owner);

  // Position and size in screen pixels (frameless: the frame is the window).
  int Left() const { return x(); }
  int Top() const { return y(); }
  void SetBounds(int left, int top, int width, int height);

  // Always-on-top; changes the window flag only when it changes (a flag change recreates the window).
  void SetStayOnTop(bool on);
  bool StayOnTop() const;

  std::function<void()> onShow;
  std::function<void()> onHide;
  std::function<void()> onActivate;
  std::function<void()> onDeactivate;

 protected:
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void changeEvent(QEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  // Set while we hide and re-show the window ourselves (a new owner or
  // window flag): that is no show or hide the handlers should see.
  bool rebuilding_ = false;
};

}  // namespace vantrel
