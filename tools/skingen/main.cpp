// skingen: draws the player's default skin.
//
//   skingen [--probe] FOLDER
//
// writes every file of the skin into FOLDER; --probe fills each piece with
// the colour that names it (for loader tests).
#include <QString>
#include <cstdio>

#include "skingen/SkinWriter.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: skingen [--probe] FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool probe = false;
  QString folder;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QLatin1String("--probe")) {
      probe = true;
    } else if (arg.startsWith(QLatin1String("--")) || !folder.isEmpty()) {
      return Usage();
    } else {
      folder = arg;
    }
  }
  if (folder.isEmpty()) return Usage();

  QString error;
  if (!vantrel::skingen::WriteSkin(folder, probe, &error)) {
    std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
