// The player: no arguments, no command line; its files live beside the executable.
#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "app/Program.h"
#include "app/TerminationSignals.h"
#include "platform/skinkit/Services.h"

int main(int argc, char** argv) {
  // The windows dock to one another, so the program must be able to place
  // them: Wayland forbids that, XWayland allows it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);

  const QString exeFile = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  vantrel::Program program(vantrel::MakeDesktopServices(), QFile::encodeName(exeFile).toStdString());
  vantrel::TerminationSignals terminationSignals([&program] { program.CloseDeck(); });
  return program.Run();
}
