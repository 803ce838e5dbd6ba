// The player: no arguments, no command line; its files live beside the executable.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "app/Program.h"
#include "app/TerminationSignals.h"
#include "platform/skinkit/DisplayConnection.h"
#include "platform/skinkit/Services.h"

int main(int argc, char** argv) {
  // The windows dock to one another, so the program must be able to place
  // them: Wayland forbids that, XWayland allows it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  // The animated displays flush small regions 50 to 60 times a second. Through
  // shared memory each flush is answered by a completion event that wakes
  // the X connection's reader thread and then the main thread; sent over the
  // connection, such a region costs one write and no wake-up.
  // The connection reads the choice once; programs started from the player
  // (a link opened in an editor) do not inherit it.
  const bool setNoShm = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (setNoShm) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication app(argc, argv);
  if (setNoShm) qunsetenv("QT_XCB_NO_MITSHM");
  vantrel::WidenDisplaySendBuffer();

  const QString exeFile = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  vantrel::Program program(vantrel::MakeDesktopServices(), QFile::encodeName(exeFile).toStdString());
  // The first termination signal closes the deck as its Close button does
  // (settings saved). Message boxes on screen then, or shown on the way out,
  // are dismissed so that none can hold the close up. A second signal ends
  // the program at once.
  QTimer dismissBoxes;
  dismissBoxes.setInterval(50);
  QObject::connect(&dismissBoxes, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  int signalsSeen = 0;
  vantrel::TerminationSignals terminationSignals([&program, &signalsSeen, &dismissBoxes] {
    if (++signalsSeen > 1) std::_Exit(1);
    dismissBoxes.start();
    program.CloseDeck();
  });
  return program.Run();
}
