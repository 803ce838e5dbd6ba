// skingen: draws the player's default skins.
//
//   skingen [--winamp] [--probe] [--preview FILE.png] FOLDER
//
// writes every file of the skin into FOLDER: the own format's default skin,
// or with --winamp the Winamp 2.x format's; --probe fills each piece with
// the colour that names it (for loader tests); --preview (own format) also
// composes the four windows from the files just written into a PNG.
#include <QString>
#include <cstdio>

#include "skingen/Preview.h"
#include "skingen/SkinWriter.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: skingen [--winamp] [--probe] [--preview FILE.png] FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool probe = false;
  bool winamp = false;
  QString preview;
  QString folder;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QLatin1String("--probe")) {
      probe = true;
    } else if (arg == QLatin1String("--winamp")) {
      winamp = true;
    } else if (arg == QLatin1String("--preview")) {
      if (++i >= argc) return Usage();
      preview = QString::fromLocal8Bit(argv[i]);
    } else if (arg.startsWith(QLatin1String("--")) || !folder.isEmpty()) {
      return Usage();
    } else {
      folder = arg;
    }
  }
  if (folder.isEmpty() || (winamp && !preview.isEmpty())) return Usage();

  QString error;
  const auto format = winamp ? vantrel::skingen::SkinFormat::Winamp : vantrel::skingen::SkinFormat::Own;
  if (!vantrel::skingen::WriteSkin(folder, probe, &error, format)) {
    std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
    return 1;
  }
  if (!preview.isEmpty() && !vantrel::skingen::WritePreview(folder, preview, &error)) {
    std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
