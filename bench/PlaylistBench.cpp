// The playlist at 10,000 and 100,000 entries: adding a folder's files,
// loading and saving the playlist file, each sort key, randomizing. Each
// figure is for the whole list, so 10x the entries should cost about 10x.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/PlaylistEntry.h"
#include "platform/skinkit/FakeServices.h"
#include "playlist/AddEntries.h"
#include "playlist/LineFile.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistModel.h"
#include "playlist/PlaylistSort.h"

namespace vantrel {
namespace {

// One folder of n small song files per size, made once and kept for every
// benchmark of that size. Names vary in artist, title and extension so that
// every key has work to do.
struct SongFolder {
  QTemporaryDir dir;
  std::vector<std::string> entries;
};

const SongFolder& FolderOf(int n) {
  static std::map<int, std::unique_ptr<SongFolder>> folders;
  std::unique_ptr<SongFolder>& folder = folders[n];
  if (folder) return *folder;
  folder = std::make_unique<SongFolder>();
  static const char* kExtensions[] = {".mp3", ".ogg", ".wav", ".xm", ".mod"};
  std::mt19937 random(n);
  const std::string base = folder->dir.path().toStdString() + "/";
  for (int i = 0; i < n; ++i) {
    const std::string name = "Artist " + std::to_string(random() % 997) + " - Title " +
                             std::to_string(random()) + kExtensions[i % 5];
    const std::string path = base + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      const std::string bytes(random() % 64, 'x');  // sizes differ
      (void)::write(fd, bytes.data(), bytes.size());
      ::close(fd);
    }
    std::string entry;
    MakePLEntry(path, entry);
    folder->entries.push_back(entry);
  }
  return *folder;
}

// "Add Dir" as the user runs it: every mask, the CD pass and the tag pass
// (which opens each MPEG and Ogg file), appended to an empty playlist.
void BM_AddFolder(benchmark::State& state) {
  const SongFolder& folder = FolderOf(static_cast<int>(state.range(0)));
  const std::string path = folder.dir.path().toStdString();
  FakeFileDialogs dialogs;
  NoCDTrackService cd;
  FileTagLookupService tags;
  std::string songsFolder;
  for (auto _ : state) {
    PlaylistModel playlist;
    dialogs.folderAnswers.push_back(path);
    AddEntriesContext context{dialogs, cd, tags, false, songsFolder};
    if (AddDirToPlayList(playlist, context) != state.range(0)) state.SkipWithError("files missing");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SavePlaylist(benchmark::State& state) {
  const SongFolder& folder = FolderOf(static_cast<int>(state.range(0)));
  QTemporaryDir out;
  const std::string path = out.path().toStdString() + "/list.pls";
  for (auto _ : state) {
    std::string error;
    if (!WriteLineFile(path, folder.entries, error)) state.SkipWithError(error.c_str());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadPlaylist(benchmark::State& state) {
  const SongFolder& folder = FolderOf(static_cast<int>(state.range(0)));
  QTemporaryDir out;
  const std::string path = out.path().toStdString() + "/list.pls";
  std::string error;
  WriteLineFile(path, folder.entries, error);
  FakeNotifier notifier;
  PlaylistModel playlist;
  for (auto _ : state) {
    if (!LoadPlaylistFile(path, playlist, notifier)) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Sort(benchmark::State& state) {
  const SongFolder& folder = FolderOf(static_cast<int>(state.range(0)));
  const auto mode = static_cast<std::uint8_t>(state.range(1));
  std::mt19937 random(1);
  std::vector<std::string> shuffled = folder.entries;
  SortEntries(shuffled, smRandom, random);
  std::vector<std::string> entries;
  for (auto _ : state) {
    // Making and freeing the copy is not the sort's work.
    state.PauseTiming();
    entries = shuffled;
    state.ResumeTiming();
    SortEntries(entries, mode, random);
    benchmark::DoNotOptimize(entries.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SortArguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"entries", "mode"});
  for (const int mode : {smFileName, smPathAndFileName, smFileExtension, smFileSize, smFileDate, smSongArtist,
                         smSongTitle, smRandom, smReverse}) {
    for (const int n : {10000, 100000}) b->Args({n, mode});
  }
}

BENCHMARK(BM_AddFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePlaylist)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlaylist)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Apply(SortArguments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
