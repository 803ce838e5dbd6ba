// The playlist entry helpers over a 100,000-entry list: making the entries
// from paths (with the artist and title guess), reading path, artist and
// title back, and rewriting each title. Each figure is for the whole list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/PlaylistEntry.h"

namespace vantrel {
namespace {

constexpr int kEntries = 100000;

const std::vector<std::string>& Paths() {
  static const std::vector<std::string> paths = [] {
    static const char* kExtensions[] = {".mp3", ".ogg", ".wav", ".xm", ".mod"};
    std::vector<std::string> p;
    p.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      p.push_back("/home/listener/Music/Collection " + std::to_string(i % 97) + "/artist number " +
                  std::to_string(i % 1013) + " - the title of song " + std::to_string(i) + kExtensions[i % 5]);
    }
    return p;
  }();
  return paths;
}

std::vector<std::string> Entries() {
  std::vector<std::string> entries(Paths().size());
  for (std::size_t i = 0; i < entries.size(); ++i) MakePLEntry(Paths()[i], entries[i]);
  return entries;
}

void BM_MakePLEntry(benchmark::State& state) {
  std::vector<std::string> entries(Paths().size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < entries.size(); ++i) MakePLEntry(Paths()[i], entries[i]);
    benchmark::DoNotOptimize(entries.data());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_MakePLEntry)->Unit(benchmark::kMillisecond);

void BM_ReadPathArtistTitle(benchmark::State& state) {
  const std::vector<std::string> entries = Entries();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const std::string& e : entries) {
      bytes += GetSongPathFromPLEntry(e).size() + GetSongArtistFromPLEntry(e).size() +
               GetSongTitleFromPLEntry(e).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ReadPathArtistTitle)->Unit(benchmark::kMillisecond);

void BM_SetSongTitle(benchmark::State& state) {
  std::vector<std::string> entries = Entries();
  int round = 0;
  for (auto _ : state) {
    // Titles of changing length, so each round really rewrites the entries.
    const std::string title = (++round % 2) ? "A new title from the tag" : "Short";
    for (std::string& e : entries) SetSongTitleInPLEntry(title, e);
    benchmark::DoNotOptimize(entries.data());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SetSongTitle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
