#include "playlist/PlaylistSort.h"

#include <sys/stat.h>

#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <string_view>

#include "common/Paths.h"
#include "common/PlaylistEntry.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {

namespace {

// Appends text folded to one case, as UTF-8 bytes, so that comparing bytes
// compares the texts without regard to case (in code point order). Most
// entries are ASCII and take the quick road; an entry that is not UTF-8 is
// read as Latin-1 so that it still gets a stable place.
void AppendFolded(std::string_view text, std::string& out) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    for (char c : text) out.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    return;
  }
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (utf8.hasError()) decoded = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  out += decoded.toCaseFolded().toStdString();
}

std::string TextKey(const std::string& entry, std::uint8_t mode) {
  switch (mode) {
    case smSongTitle: return GetSongTitleFromPLEntry(entry);
    case smSongArtist: return GetSongArtistFromPLEntry(entry);
    case smFileName: return FileNamePart(GetSongPathFromPLEntry(entry));
    case smFileExtension: {
      const std::string name = FileNamePart(GetSongPathFromPLEntry(entry));
      return ExtensionPart(name) + name;
    }
    default: return {};
  }
}

// The first eight bytes of text, big-endian: comparing two of these orders
// the texts as their bytes do, unless they are equal.
std::uint64_t Head(std::string_view text) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i) head = (head << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  return head;
}

// Where a folded text lies in the one buffer that holds them all (one
// allocation instead of two per entry, and small items, keep 100,000 entries
// within the cache's reach).
struct Span {
  std::size_t offset = 0, size = 0;
};

struct SortItem {
  std::uint64_t primary = 0;    // the size or date, or the head of the text key
  std::uint64_t entryHead = 0;  // of the entry, after the part all entries share
  Span key;                     // text keys, folded
  Span entry;                   // the whole entry, folded: the second key of every order
  std::size_t index = 0;        // where the entry stands now
};

// Signed to unsigned keeping the order (-1 for a missing file stays first).
std::uint64_t Ordered(std::int64_t number) {
  return static_cast<std::uint64_t>(number) ^ (std::uint64_t{1} << 63);
}

void SortByKey(std::vector<std::string>& entries, std::uint8_t mode) {
  const bool numeric = mode == smFileSize || mode == smFileDate;
  const bool textKey = !numeric && mode != smPathAndFileName;
  std::string folded;
  std::size_t total = 0;
  for (const std::string& entry : entries) total += entry.size();
  folded.reserve(textKey ? 2 * total : total);

  std::vector<SortItem> items(entries.size());
  auto append = [&](std::string_view text) {
    const std::size_t offset = folded.size();
    AppendFolded(text, folded);
    return Span{offset, folded.size() - offset};
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SortItem& item = items[i];
    item.index = i;
    if (mode == smFileSize) {
      item.primary = Ordered(FileSizeKey(GetSongPathFromPLEntry(entries[i])));
    } else if (mode == smFileDate) {
      item.primary = Ordered(FileDateKey(GetSongPathFromPLEntry(entries[i])));
    } else if (textKey) {
      item.key = append(TextKey(entries[i], mode));
    }
    item.entry = append(entries[i]);
  }
  auto text = [&](const Span& span) { return std::string_view(folded).substr(span.offset, span.size); };

  // Entries share their tag and usually a folder, keys often a first word:
  // the heads are taken after the part all of them share, or most
  // comparisons would look at that first.
  auto sharedPart = [&](Span SortItem::*span) {
    std::size_t shared = items.empty() ? 0 : (items.front().*span).size;
    for (const SortItem& item : items) {
      const std::string_view first = text(items.front().*span), other = text(item.*span);
      std::size_t same = 0;
      const std::size_t limit = std::min(shared, other.size());
      while (same < limit && first[same] == other[same]) ++same;
      shared = same;
    }
    return shared;
  };
  const std::size_t sharedEntry = sharedPart(&SortItem::entry);
  const std::size_t sharedKey = textKey ? sharedPart(&SortItem::key) : 0;
  for (SortItem& item : items) {
    item.entryHead = Head(text(item.entry).substr(sharedEntry));
    if (textKey) item.primary = Head(text(item.key).substr(sharedKey));
  }

  std::stable_sort(items.begin(), items.end(), [&](const SortItem& x, const SortItem& y) {
    if (x.primary != y.primary) return x.primary < y.primary;
    if (textKey) {
      if (const int c = text(x.key).compare(text(y.key)); c != 0) return c < 0;
    }
    if (x.entryHead != y.entryHead) return x.entryHead < y.entryHead;
    return text(x.entry) < text(y.entry);
  });

  std::vector<std::string> sorted;
  sorted.reserve(entries.size());
  for (const SortItem& item : items) sorted.push_back(std::move(entries[item.index]));
  entries = std::move(sorted);
}

}  // namespace

std::int64_t FileSizeKey(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

std::int64_t FileDateKey(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

void SortEntries(std::vector<std::string>& entries, std::uint8_t mode, std::mt19937& random) {
  switch (mode) {
    case smRandom:
      // Fisher-Yates: every permutation equally likely, in one pass.
      for (std::size_t i = entries.size(); i > 1; --i) {
        std::uniform_int_distribution<std::size_t> pick(0, i - 1);
        std::swap(entries[i - 1], entries[pick(random)]);
      }
      return;
    case smReverse: std::reverse(entries.begin(), entries.end()); return;
    case smFileName:
    case smPathAndFileName:
    case smFileExtension:
    case smFileSize:
    case smFileDate:
    case smSongArtist:
    case smSongTitle: SortByKey(entries, mode); return;
    default: return;
  }
}

void SortPlayList(PlaylistModel& playlist, std::uint8_t SortMode, std::mt19937& random) {
  std::vector<std::string> entries = playlist.Entries();
  SortEntries(entries, SortMode, random);
  playlist.Assign(std::move(entries));
}

}  // namespace vantrel
