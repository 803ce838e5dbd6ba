/*
 * Checks the window behaviour that SkinWindow adds to a Qt widget: frameless bounds, show and
 * activation handlers, staying on top, and ownership. Log turns handler calls into a list of
 * names, and the moment it is attached decides which calls a test sees. Several tests attach or
 * clear it after the first show, so that an empty list proves that a later change ran no handler.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/skinkit/SkinWindow.h"

namespace vantrel {
namespace {

struct Log {
  std::vector<std::string> calls;
  void Attach(SkinWindow& window) {
    window.onShow = [this] { calls.push_back("show"); };
    window.onHide = [this] { calls.push_back("hide"); };
    window.onActivate = [this] { calls.push_back("activate"); };
    window.onDeactivate = [this] { calls.push_back("deactivate"); };
  }
};

TEST(SkinWindow, FramelessNamedWindowWithBounds) {
  SkinWindow window("DeckForm");
  EXPECT_EQ(window.objectName(), "DeckForm");
  EXPECT_TRUE(window.isWindow());
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  window.SetBounds(40, 30, 275, 116);
  window.show();
  EXPECT_EQ(window.Left(), 40);
  EXPECT_EQ(window.Top(), 30);
  EXPECT_EQ(window.size(), QSize(275, 116));
}

TEST(SkinWindow, ShowAndHideHandlersRunOnlyForTheProgramsOwnShowAndHide) {
  SkinWindow window("EqualizerForm");
  Log log;
  log.Attach(window);
  window.show();
  window.hide();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"show", "hide"}));

  window.show();
  log.calls.clear();
  // What the desktop sends when it minimises and restores the window
  // (sendEvent would clear the spontaneous mark, notify keeps it).
  QHideEvent minimised;
  // Qt marks events from the window system as spontaneous, and QEvent offers no public setter for
  // that mark. This helper class from Qt Test has the access.
  QSpontaneKeyEvent::setSpontaneous(&minimised);
  QApplication::instance()->notify(&window, &minimised);
  QShowEvent restored;
  QSpontaneKeyEvent::setSpontaneous(&restored);
  QApplication::instance()->notify(&window, &restored);
  EXPECT_TRUE(log.calls.empty()) << testing::PrintToString(log.calls);
}

TEST(SkinWindow, ActivationHandlers) {
  SkinWindow window("PlayListEditorForm");
  Log log;
  log.Attach(window);
  window.show();
  window.activateWindow();
  // Activation is answered through the event loop, so the events must be processed before the
  // window's state is read.
  QApplication::processEvents();
  if (!window.isActiveWindow()) GTEST_SKIP() << "the platform gives no activation";
  window.hide();
  QApplication::processEvents();
  // The show call must come first; for activation just the presence of both calls is checked,
  // leaving their number and position open.
  const std::vector<std::string>& seen = log.calls;
  EXPECT_EQ(seen.front(), "show");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "activate"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "deactivate"), seen.end());
}

// An event filter counts the hides that a window flag change causes (Qt
// rebuilds the native window for it).
class HideCounter : public QObject {
 public:
  int hides = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    // Returning false lets the event go on to the window, so counting does not change what is
    // being tested.
    return false;
  }
};

TEST(SkinWindow, StayOnTopChangesTheFlagOnlyWhenItChangesAndKeepsTheWindowShown) {
  SkinWindow window("DeckForm");
  Log log;
  window.show();
  log.Attach(window);
  HideCounter counter;
  window.installEventFilter(&counter);

  // The flag is already off, so setting it off again must not rebuild the window.
  window.SetStayOnTop(false);
  EXPECT_EQ(counter.hides, 0);
  window.SetStayOnTop(true);
  EXPECT_TRUE(window.StayOnTop());
  // The rebuild hides the window once, and the next line expects it to be visible again.
  EXPECT_EQ(counter.hides, 1);
  EXPECT_TRUE(window.isVisible());
  window.SetStayOnTop(true);
  EXPECT_EQ(counter.hides, 1);
  window.SetStayOnTop(false);
  EXPECT_FALSE(window.StayOnTop());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(log.calls.empty());  // rebuilding the window is no show or hide of the program's
}

TEST(SkinWindow, OwnedWindowsAreTransientAndKeepTheirFlags) {
  SkinWindow deck("DeckForm");
  auto* playlist = new SkinWindow("PlayListEditorForm");  // deleted by the deck
  Log log;
  playlist->show();
  log.Attach(*playlist);
  // Plain QWidget::setParent hides a widget and resets its window flags. The checks below require
  // that the playlist stays a frameless, visible window and that no handler notices the change.
  playlist->SetOwner(&deck);
  EXPECT_EQ(playlist->parentWidget(), &deck);
  EXPECT_TRUE(playlist->isWindow());
  EXPECT_TRUE(playlist->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(playlist->isVisible());
  EXPECT_TRUE(log.calls.empty());
  deck.show();
  // The next line dereferences the handle, which is null until Qt has created the native window.
  ASSERT_NE(playlist->windowHandle(), nullptr);
  EXPECT_EQ(playlist->windowHandle()->transientParent(), deck.windowHandle());
}

}  // namespace
}  // namespace vantrel
