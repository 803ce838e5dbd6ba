// The playlist window's list at 10,000 and 100,000 entries, shown offscreen:
// loading the entries into the view, selecting all, inverting the selection,
// deleting every other row and cropping to every other row. Each figure
// includes the view's layout and one repaint of what shows, so it is what
// the user waits for; 10x the entries should cost about 10x.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/PlaylistEntry.h"
#include "common/SkinState.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/FakeServices.h"
#include "playlist/PlayListEditor.h"
#include "playlist/PlayListView.h"

namespace vantrel {
namespace {

// The playlist window and the deck it draws its count with.
struct Window {
  Window() {
    deck = std::make_unique<TDeckForm>(context);
    context.DeckForm = deck.get();
    pl = std::make_unique<TPlayListEditorForm>(context);
    context.PlayListEditorForm = pl.get();
    pl->show();
    Settle();
  }
  ~Window() {
    context.PlayListEditorForm = nullptr;
    pl.reset();
    context.DeckForm = nullptr;
    deck.reset();
  }

  // The view lays out its rows and repaints what shows.
  void Settle() {
    QApplication::processEvents();
    pl->VisualPlayListListBox->viewport()->repaint();
  }

  FakeServiceSet fakes = MakeFakeServices();
  QuillmarkAudioApi audio;
  SkinState skin;
  CursorTable cursors;
  PlayerContext context{*fakes.services.notifier, *fakes.services.fileDialogs, *fakes.services.linkOpener,
                        *fakes.services.clock,    audio,                      skin,
                        cursors,                  ProgramPaths::ForExecutable("/nonexistent/vantrel")};
  std::unique_ptr<TDeckForm> deck;
  std::unique_ptr<TPlayListEditorForm> pl;
};

const std::vector<std::string>& EntriesOf(int n) {
  static std::vector<std::string> entries;
  if (static_cast<int>(entries.size()) != n) {
    entries.clear();
    entries.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      std::string entry;
      MakePLEntry("/music/Artist " + std::to_string(i % 997) + " - Title " + std::to_string(i) + ".mp3", entry);
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

void SelectEveryOther(PlaylistModel& playlist) {
  for (std::int32_t i = 0; i < playlist.Count(); i += 2) playlist.SetSelected(i, true);
}

void BM_LoadIntoView(benchmark::State& state) {
  Window w;
  const auto& entries = EntriesOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> copy = entries;
    w.pl->Playlist.Assign(std::move(copy));
    w.pl->DrawTotalFilesText();
    w.Settle();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SelectAll(benchmark::State& state) {
  Window w;
  w.pl->Playlist.Assign(EntriesOf(static_cast<int>(state.range(0))));
  w.Settle();
  for (auto _ : state) {
    w.pl->SelectAllItems(*w.pl->VisualPlayListListBox);
    w.Settle();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InverseSelection(benchmark::State& state) {
  Window w;
  w.pl->Playlist.Assign(EntriesOf(static_cast<int>(state.range(0))));
  SelectEveryOther(w.pl->Playlist);
  w.Settle();
  for (auto _ : state) {
    w.pl->InverseSelectedItems(*w.pl->VisualPlayListListBox);
    w.Settle();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Removing rows: each round starts from the full list with every other row
// selected (not timed), then removes half of them.
template <bool kCrop>
void BM_RemoveHalf(benchmark::State& state) {
  Window w;
  const auto& entries = EntriesOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    w.pl->Playlist.Assign(entries);
    SelectEveryOther(w.pl->Playlist);
    w.Settle();
    state.ResumeTiming();
    if (kCrop) {
      w.pl->CropSelectedItems(*w.pl->VisualPlayListListBox);
    } else {
      w.pl->DeleteSelectedItems(*w.pl->VisualPlayListListBox);
    }
    w.Settle();
    if (w.pl->PlaylistEntryCount() != state.range(0) / 2) state.SkipWithError("half the rows should be left");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_LoadIntoView)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InverseSelection)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveHalf<false>)->Name("BM_DeleteHalf")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveHalf<true>)->Name("BM_CropHalf")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel

// The application lives in main, so that it ends before Qt's own statics do (a function-static one outlived
// them and crashed the program on its way out).
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
