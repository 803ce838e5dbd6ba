/*
 * Sends synthetic Qt mouse events to an ImageControl and compares the resulting handler calls, in
 * order, with expected lines of text. Each table case makes a new control and Recorder, attaches
 * the recorder to the control's handlers and passes its steps through Send, so no press state
 * carries over from one case to the next. A line holds the button, the shift letters and the
 * position, so one comparison covers order, arguments, and missing or surplus calls.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "platform/skinkit/ImageControl.h"

namespace vantrel {
namespace {

// Records the handlers of a control as one line each.
struct Recorder {
  std::vector<std::string> calls;

  // Whatever is neither left nor right gives "M", so an unexpected button value would read as the
  // middle one.
  static std::string Button(MouseButton b) {
    return b == MouseButton::Left ? "L" : b == MouseButton::Right ? "R" : "M";
  }
  // Letters come in the order of the table: Shift, Ctrl and both buttons held give "SClr". An
  // empty state gives an empty string, which is why expected lines such as "up L  5,6" have two
  // blanks.
  static std::string Shift(ShiftState s) {
    std::string out;
    const std::pair<ShiftState, const char*> names[] = {{ssShift, "S"}, {ssAlt, "A"},   {ssCtrl, "C"},  {ssLeft, "l"},
                                                        {ssRight, "r"}, {ssMiddle, "m"}, {ssDouble, "d"}};
    for (const auto& [flag, name] : names) {
      if (s & flag) out += name;
    }
    return out;
  }
  void Attach(MouseHandlers& m) {
    // The handlers keep a pointer to this recorder, so a copy of it would not receive the calls.
    m.onMouseDown = [this](MouseButton b, ShiftState s, int x, int y) {
      calls.push_back("down " + Button(b) + " " + Shift(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    m.onMouseMove = [this](ShiftState s, int x, int y) {
      calls.push_back("move " + Shift(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    m.onMouseUp = [this](MouseButton b, ShiftState s, int x, int y) {
      calls.push_back("up " + Button(b) + " " + Shift(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    m.onClick = [this] { calls.push_back("click"); };
    m.onDblClick = [this] { calls.push_back("dblclick"); };
  }
};

struct Step {
  QEvent::Type type;
  Qt::MouseButton button;
  Qt::MouseButtons held;  // buttons down after the event, as Qt reports them
  QPointF at;
  Qt::KeyboardModifiers keys = Qt::NoModifier;
};

// sendEvent delivers the event before it returns, so the event can live on the stack and the
// recorded calls are complete when Send returns.
void Send(QWidget& widget, const Step& step) {
  QMouseEvent event(step.type, step.at, widget.mapToGlobal(step.at), step.button, step.held, step.keys);
  QApplication::sendEvent(&widget, &event);
}

constexpr auto Press = QEvent::MouseButtonPress;
constexpr auto Release = QEvent::MouseButtonRelease;
constexpr auto Double = QEvent::MouseButtonDblClick;
constexpr auto Move = QEvent::MouseMove;

TEST(MouseAdapter, SequencesGiveTheHandlersInTheOldOrder) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> calls;
  };
  // Positions are expected to round down, not towards zero: 1.7 gives 1, but -0.5 gives -1, which
  // puts that release outside the control. Release lines lack the letter of the released button
  // because the held set no longer contains it. A double-click event takes the place of the second
  // press, so the left button gives "dblclick" followed by a "down" line with "d", and its release
  // gives no click.
  const Case cases[] = {
      {"click: before the release handler",
       {{Press, Qt::LeftButton, Qt::LeftButton, {3, 4}}, {Release, Qt::LeftButton, Qt::NoButton, {5, 6}}},
       {"down L l 3,4", "click", "up L  5,6"}},
      {"release outside: no click",
       {{Press, Qt::LeftButton, Qt::LeftButton, {3, 4}},
        {Move, Qt::NoButton, Qt::LeftButton, {25, 4}},
        {Release, Qt::LeftButton, Qt::NoButton, {25, 4}}},
       {"down L l 3,4", "move l 25,4", "up L  25,4"}},
      {"release left of the control: negative x, no click",
       {{Press, Qt::LeftButton, Qt::LeftButton, {0, 0}}, {Release, Qt::LeftButton, Qt::NoButton, {-0.5, 0}}},
       {"down L l 0,0", "up L  -1,0"}},
      {"right button: no click",
       {{Press, Qt::RightButton, Qt::RightButton, {1, 1}}, {Release, Qt::RightButton, Qt::NoButton, {1, 1}}},
       {"down R r 1,1", "up R  1,1"}},
      {"release without a press: no click", {{Release, Qt::LeftButton, Qt::NoButton, {1, 1}}}, {"up L  1,1"}},
      {"double click: one click, double-click then press handler, no second click",
       {{Press, Qt::LeftButton, Qt::LeftButton, {2, 2}},
        {Release, Qt::LeftButton, Qt::NoButton, {2, 2}},
        {Double, Qt::LeftButton, Qt::LeftButton, {2, 2}},
        {Release, Qt::LeftButton, Qt::NoButton, {2, 2}}},
       {"down L l 2,2", "click", "up L  2,2", "dblclick", "down L ld 2,2", "up L  2,2"}},
      {"a press after a double click clicks again",
       {{Double, Qt::LeftButton, Qt::LeftButton, {2, 2}},
        {Release, Qt::LeftButton, Qt::NoButton, {2, 2}},
        {Press, Qt::LeftButton, Qt::LeftButton, {2, 2}},
        {Release, Qt::LeftButton, Qt::NoButton, {2, 2}}},
       {"dblclick", "down L ld 2,2", "up L  2,2", "down L l 2,2", "click", "up L  2,2"}},
      {"right double click: press handler with ssDouble only",
       {{Double, Qt::RightButton, Qt::RightButton, {2, 2}}}, {"down R rd 2,2"}},
      {"shift state and both buttons held",
       {{Press, Qt::LeftButton, Qt::LeftButton | Qt::RightButton, {1, 2}, Qt::ShiftModifier | Qt::ControlModifier},
        {Move, Qt::NoButton, Qt::LeftButton | Qt::MiddleButton, {1.7, 2.2}, Qt::AltModifier}},
       {"down L SClr 1,2", "move Alm 1,2"}},
      {"move without a button", {{Move, Qt::NoButton, Qt::NoButton, {9, 9}}}, {"move  9,9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageControl control;
    // With a width of 20, x = 25 is outside while the release at 5,6 is still inside and clicks.
    control.resize(20, 10);
    Recorder recorder;
    recorder.Attach(control.Mouse());
    for (const Step& step : c.steps) Send(control, step);
    EXPECT_EQ(recorder.calls, c.calls);
  }
}

// No handler is set, and the three events cover press, click, release and double click. There is
// no result to compare: the test fails if calling an unset handler throws or crashes.
TEST(MouseAdapter, HandlersMayBeLeftEmpty) {
  ImageControl control;
  control.resize(5, 5);
  Send(control, {Press, Qt::LeftButton, Qt::LeftButton, {1, 1}});
  Send(control, {Release, Qt::LeftButton, Qt::NoButton, {1, 1}});
  Send(control, {Double, Qt::LeftButton, Qt::LeftButton, {1, 1}});
  SUCCEED();
}

}  // namespace
}  // namespace vantrel
