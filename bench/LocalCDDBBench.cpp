// The local CD database as a lookup uses it, on a copy of the built library
// in a temporary folder and a 99-track disc with every text filled: each
// operation loads the library, makes its call and unloads it again. Also
// the playlist's CD pass over a large list holding one disc's tracks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cddb/Cddb.h"
#include "common/PlaylistEntry.h"
#include "playlist/AddEntries.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

struct Database {
  Database() {
    folder = fs::temp_directory_path() / ("localcddb-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    library = (folder / "LocalCDDB.so").string();
    fs::copy_file(VANTREL_APP_DIR "/LocalCDDatabase/LocalCDDB.so", library, fs::copy_options::overwrite_existing);
  }
  ~Database() { fs::remove_all(folder); }
  fs::path folder;
  std::string library;
};

Database& TheDatabase() {
  static Database database;
  return database;
}

// 99 tracks 3 minutes apart, each with a title and a short note.
void FillDisc(TCddb& client) {
  client.LocalCDDBPath = TheDatabase().library;
  TCDInfo& disc = client.CDInfo;
  disc.TOC = TTOC{};
  disc.TOC.TrackCount = 99;
  for (int i = 0; i < 99; ++i) {
    const int seconds = 2 + i * 30;
    disc.TOC.Tracks[i] = {static_cast<std::uint8_t>(seconds / 60), static_cast<std::uint8_t>(seconds % 60), 0, 0, -1};
    disc.Tracks[i] = "Track title number " + std::to_string(i + 1);
    disc.ExtendedTracks[i] = "Notes on track " + std::to_string(i + 1);
  }
  disc.TOC.LeadOut = {50, 0, 0, 0, 0};
  disc.DiscID = "1a0bb863";
  disc.Artist = "Benchmark Band";
  disc.Title = "Ninety-nine Tracks";
  disc.ExtendedData = std::string(1500, 'x');
  disc.Category = "misc";
}

void BM_SaveToLocalDB(benchmark::State& state) {
  TCddb client;
  FillDisc(client);
  for (auto _ : state) benchmark::DoNotOptimize(client.SaveToLocalDB());
}
BENCHMARK(BM_SaveToLocalDB)->Unit(benchmark::kMillisecond);

// A lookup's local part: matches, then the disc read and its entry built.
void BM_LocalHit(benchmark::State& state) {
  TCddb client;
  FillDisc(client);
  client.SaveToLocalDB();
  const TTOC toc = client.CDInfo.TOC;
  for (auto _ : state) {
    TLocalMatchArray matches;
    client.FindLocalMatches(matches);
    client.CDInfo.DiscID = "1a0bb863";
    client.CDInfo.TOC = toc;
    if (client.LoadFromLocalDB() != 0) state.SkipWithError("not found");
  }
}
BENCHMARK(BM_LocalHit)->Unit(benchmark::kMillisecond);

void BM_BuildEntry(benchmark::State& state) {
  TCddb client;
  FillDisc(client);
  for (auto _ : state) benchmark::DoNotOptimize(client.BuildEntry());
}
BENCHMARK(BM_BuildEntry)->Unit(benchmark::kMillisecond);

// A disc whose entries are already named: only the replacing is measured.
class NamedDisc final : public CDTrackService {
 public:
  NamedDisc() {
    for (int i = 1; i <= 99; ++i) {
      std::string entry;
      MakePLEntry("/dev/sr0/" + CDTrackFileName(i), entry);
      SetSongTitleInPLEntry("Named " + std::to_string(i), entry);
      entries_.push_back(entry);
    }
  }
  bool ReadCDTrackCount(const std::string&) override { return true; }
  std::int32_t CDTrackCount() const override { return 99; }
  bool IsCDAudioTrack(std::int32_t) const override { return true; }
  std::int32_t LookupCDInfo(const std::string&, bool) override { return 1; }
  void BuildCDTrackEntries() override {}
  const std::vector<std::string>& CDTrackEntries() const override { return entries_; }

 private:
  std::vector<std::string> entries_;
};

void BM_CDPass(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> list;
  for (std::size_t i = 0; i < n; ++i) {
    std::string entry;
    MakePLEntry(i < 99 ? "/dev/sr0/" + CDTrackFileName(static_cast<std::int32_t>(i + 1))
                       : "/music/Artist " + std::to_string(i) + " - Title.mp3",
                entry);
    list.push_back(entry);
  }
  NamedDisc cd;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> copy = list;
    state.ResumeTiming();
    CheckPlaylistForCDTracksAndGetCDInfo(copy, cd, false);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CDPass)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
