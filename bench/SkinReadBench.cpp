// Reading a whole skin into memory, as a skin switch does before anything
// is applied: the app folder's default skins of both formats (build first,
// so that build/app/skins holds them).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "skins/OwnSkinFiles.h"
#include "skins/WinampSkinFiles.h"

namespace {

const std::string kSkins = VANTREL_APP_DIR "/skins/";

// Cursors are Qt Gui objects: a GUI application must exist.
QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "skin_read_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

void BM_ReadWinampDefaultSkin(benchmark::State& state) {
  App();
  const std::string folder = kSkins + "WinampDefault";
  for (auto _ : state) {
    vantrel::WinampSkinReadResult read = vantrel::ReadWinampSkin(folder, folder);
    if (!read.skin) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read.skin);
  }
}
BENCHMARK(BM_ReadWinampDefaultSkin)->Unit(benchmark::kMillisecond);

void BM_ReadOwnDefaultSkin(benchmark::State& state) {
  App();
  const std::string folder = kSkins + "Default";
  for (auto _ : state) {
    vantrel::OwnSkinReadResult read = vantrel::ReadOwnSkin(folder, folder);
    if (!read.skin) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read.skin);
  }
}
BENCHMARK(BM_ReadOwnDefaultSkin)->Unit(benchmark::kMillisecond);

}  // namespace
