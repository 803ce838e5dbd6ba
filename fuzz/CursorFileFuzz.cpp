// Feeds arbitrary bytes to the cursor-file parser (.cur and .ani).
#include <QCursor>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/skinkit/CursorTable.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Cursors are made from pixmaps, which need a GUI application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int appArgc = 1;
  static char* appArgv[] = {(*argv)[0], nullptr};
  static auto app = std::make_unique<QGuiApplication>(appArgc, appArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QCursor cursor;
  vantrel::ParseCursorFile(std::string(reinterpret_cast<const char*>(data), size), cursor);
  return 0;
}
