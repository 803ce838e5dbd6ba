// What the machine asks for the least a 50 Hz display can cost: a Qt
// program that does nothing but repaint, every 20 ms, the pictures the
// player's animated displays repaint while it plays, in frameless windows,
// flushed the way the player flushes them (no shared memory, the widened
// send buffer). bench/idle_cpu.sh
// measures it beside the player, so that the player's figures can be read
// against this machine's price of a wake-up and a flush.
//
// Usage: repaint_floor hidden|shown
//   hidden  the equalizer's diagram (156 x 37) and level meter (19 x 52), one window
//   shown   the level meter, and the visuals window's drawing area (270 x 90) in a second window
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/skinkit/DisplayConnection.h"

namespace {

class Box : public QWidget {
 public:
  Box(QWidget* parent, int width, int height) : QWidget(parent), image_(width, height, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(width, height);
  }
  // A new picture each tick, as the displays draw one.
  void Next() { image_.fill(QColor::fromHsv(static_cast<int>(++tick_ % 360), 200, 200)); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

 private:
  QImage image_;
  unsigned tick_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_XCB_NO_MITSHM", "1");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  vantrel::WidenDisplaySendBuffer();
  const bool shown = argc > 1 && std::strcmp(argv[1], "shown") == 0;
  std::vector<std::unique_ptr<QWidget>> windows;
  std::vector<Box*> boxes;
  auto window = [&](int width, int height, int x) {
    windows.push_back(std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint));
    windows.back()->resize(width, height);
    windows.back()->move(x, 0);
    return windows.back().get();
  };
  QWidget* equalizer = window(275, 116, 0);
  boxes.push_back(new Box(equalizer, 19, 52));
  if (shown) {
    boxes.push_back(new Box(window(300, 130, 300), 270, 90));
  } else {
    boxes.push_back(new Box(equalizer, 156, 37));
  }
  for (auto& w : windows) w->show();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (Box* box : boxes) {
      box->Next();
      box->update();
    }
  });
  timer.start(20);
  return app.exec();
}
