// The player on a real display with the desktop's own dialogs, for the
// smoke test of "Add Dir" with a CD image (xvfb_add_dir_smoke.sh). The
// program runs from a copy of the app folder; the disc of the image is put
// into its local CD database first; then "Add Dir" is pressed and the
// entries it added are written to the state file, one per line, ended by
// a line "done". The program ends by itself after the given number of
// seconds.
//
// Usage: cd_add_dir_harness APP_FOLDER CUE_IMAGE STATE_FILE SECONDS
#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/PlayerContext.h"
#include "app/Program.h"
#include "cddb/CDService.h"
#include "playlist/PlayListEditor.h"
#include "platform/skinkit/Services.h"

using namespace vantrel;

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s APP_FOLDER CUE_IMAGE STATE_FILE SECONDS\n", argv[0]);
    return 2;
  }
  const std::string appFolder = argv[1];
  const std::string image = argv[2];
  const QString stateFile = QString::fromLocal8Bit(argv[3]);
  QApplication app(argc, argv);
  Program program(MakeDesktopServices(), appFolder + "/vantrel", AudioSetup::PullOutput);
  program.Start();
  PlayerContext& context = program.Context();

  // The disc, known to the local database.
  TCddb& client = *context.cdService->Client();
  if (!client.ReadTOCByDrivePath(image)) {
    std::fprintf(stderr, "harness: the image cannot be read\n");
    return 1;
  }
  client.CDInfo.Artist = "Smoke Band";
  client.CDInfo.Title = "Smoke Disc";
  client.CDInfo.Tracks[0] = "Smoke One";
  client.CDInfo.Tracks[1] = "Smoke Two";
  client.CDInfo.Category = "misc";
  if (client.SaveToLocalDB() != 0) {
    std::fprintf(stderr, "harness: the disc cannot be stored\n");
    return 1;
  }

  QTimer::singleShot(300, [&context, &stateFile] {
    TPlayListEditorForm& playlist = *context.PlayListEditorForm;
    const std::int32_t before = playlist.Playlist.Count();
    playlist.RunMenuCommand(PLMenuCommand::AddDir);
    QSaveFile file(stateFile);
    if (!file.open(QIODevice::WriteOnly)) return;
    for (std::int32_t i = before; i < playlist.Playlist.Count(); ++i) {
      file.write(QByteArray::fromStdString(playlist.Playlist.Entry(i)));
      file.write("\n");
    }
    file.write("done\n");
    file.commit();
  });
  QTimer::singleShot(std::atoi(argv[4]) * 1000, [&program] { program.CloseDeck(); });
  return program.Run();
}
