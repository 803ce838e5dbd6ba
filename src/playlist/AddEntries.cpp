/*
 * Turns files, folders and CD tracks chosen by the user into playlist entries. Both add operations
 * collect entries in a local list, then pass it through the CD pass and the tag pass before one
 * append to the playlist. The CD pass depends on state held by the CD service: a lookup must
 * succeed before its track entries are rebuilt and read. The context carries the services and the
 * songs folder, which is updated after an add and left alone on cancel.
 */
#include "playlist/AddEntries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "common/Paths.h"
#include "common/PlaylistEntry.h"
#include "platform/skinkit/Services.h"
#include "tags/TagService.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The folder as the songs folder keeps it: no trailing '/', except the root.
std::string WithoutSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsCDEntryPath(const std::string& path) { return EqualNoCase(ExtensionPart(path), ".cda"); }

std::string WithoutControlCharacters(std::string text) {
  // Each control byte becomes one space, so the length is unchanged. Bytes of 128 and above pass,
  // which keeps multi-byte UTF-8 characters whole.
  for (char& c : text) {
    // Where char is signed, bytes from 128 up would be negative and count as below 32 without this
    // cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = ' ';
  }
  return text;
}

// Artist and title from outside (tags, disc data) never carry control
// characters into an entry.
void CleanArtistAndTitle(std::string& entry) {
  const std::string artist = GetSongArtistFromPLEntry(entry);
  const std::string cleanArtist = WithoutControlCharacters(artist);
  if (cleanArtist != artist) SetSongArtistInPLEntry(cleanArtist, entry);
  const std::string title = GetSongTitleFromPLEntry(entry);
  const std::string cleanTitle = WithoutControlCharacters(title);
  if (cleanTitle != title) SetSongTitleInPLEntry(cleanTitle, entry);
}

// "All Supported Files|*.mp3;...|..." pairs of name and masks.
std::vector<FileFilter> ParseFilterText(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // "A|*.a;*.b|B|*.c" splits into four parts, which the second loop pairs into filter A with two
  // patterns and filter B with one.
  for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
    parts.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  parts.push_back(text.substr(start));
  std::vector<FileFilter> filters;
  // A last name without masks forms no pair and is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter filter{parts[i], {}};
    std::size_t from = 0;
    const std::string& masks = parts[i + 1];
    for (std::size_t semi = masks.find(';'); semi != std::string::npos; semi = masks.find(';', from)) {
      filter.patterns.push_back(masks.substr(from, semi - from));
      from = semi + 1;
    }
    filter.patterns.push_back(masks.substr(from));
    filters.push_back(std::move(filter));
  }
  return filters;
}

// The names in a folder (bytes, unsorted); empty when it cannot be listed.
struct FolderListing {
  std::vector<std::string> names;
  int fd = -1;  // kept open so that each match is checked in the same folder
  ~FolderListing() {
    if (fd >= 0) ::close(fd);
  }
};

std::unique_ptr<FolderListing> ListFolder(const std::string& folder) {
  auto listing = std::make_unique<FolderListing>();
  listing->fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The caller still gets a listing, with no names, so it needs no null check.
  if (listing->fd < 0) return listing;
  // closedir also closes the descriptor its stream was made from. The duplicate takes that role,
  // leaving listing->fd open for the fstatat calls in AddMatches.
  DIR* dir = ::fdopendir(::dup(listing->fd));
  if (!dir) return listing;
  while (const dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    listing->names.push_back(name);
  }
  ::closedir(dir);
  return listing;
}

void AddMatches(const FolderListing& listing, const std::string& folder, const std::string& mask,
                std::vector<std::string>& list) {
  // Matches are gathered separately so that the sort orders this mask's files alone and leaves
  // entries already in list where they are.
  std::vector<std::string> matches;
  for (const std::string& name : listing.names) {
    if (!MaskMatches(mask, name)) continue;
    struct stat info {};
    // A link counts as what it points at; folders, FIFOs and devices are no songs.
    if (::fstatat(listing.fd, name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
    matches.push_back(name);
  }
  std::sort(matches.begin(), matches.end(), NameLessNoCase);
  const std::string prefix = WithTrailingSlash(folder);
  for (const std::string& name : matches) {
    std::string entry;
    // A name that MakePLEntry refuses is left out and the rest go on.
    if (MakePLEntry(prefix + name, entry)) list.push_back(std::move(entry));
  }
}

void RefineAndAppend(std::vector<std::string>& list, PlaylistModel& playlist, AddEntriesContext& context) {
  // The passes work on separate entries: this one replaces CD tracks, the next skips them. The
  // list is moved into the playlist afterwards, so callers take their count before calling here.
  CheckPlaylistForCDTracksAndGetCDInfo(list, context.cd, context.useFreedb);
  GetFileInfoFromTagID(list, context.tags);
  playlist.Append(std::move(list));
}

}  // namespace

// The qualification is needed: inside the member, the plain name would find the member itself and
// not the free function.
void FileTagLookupService::UpdateEntryFromTags(std::string& entry) { entry = vantrel::UpdateEntryFromTags(entry); }

const std::vector<FileFilter>& OpenSongFilesFilters() {
  // Parsed once, on the first call; the returned reference stays valid for later callers.
  static const std::vector<FileFilter> filters = ParseFilterText(
      "All Supported Files|*.mp3;*.mp2;*.mp1;*.wav;*.ogg;*.mod;*.xm;*.s3m;*.it;*.mo3;*.mtm;*.umx;*.cda|"
      "All Stream Files (*.mp3;*.mp2;*.mp1;*.wav;*.ogg)|*.mp3;*.mp2;*.mp1;*.wav;*.ogg|"
      "All Module Files (*.mod;*.xm;*.s3m;*.it;*.mo3;*.mtm;*.umx)|*.mod;*.xm;*.s3m;*.it;*.mo3;*.mtm;*.umx|"
      "CDDA Audio Tracks (*.cda)|*.cda|"
      "MPEG Audio  files (*.mp3;*.mp2;*.mp1) |*.mp3;*.mp2;*.mp1|"
      "Windows Audio Files (*.wav)|*.wav|"
      "Ogg Vorbis Files (*.ogg)|*.ogg|"
      "Protracker Modules (*.mod)|*.mod|"
      "Fast Tracker Modules (*.xm)|*.xm|"
      "Scream Tracker Modules (*.s3m)|*.s3m|"
      "Impulse Tracker Modules (*.it)|*.it|"
      "MO3 Encoder Files (*.mo3)|*.mo3|"
      "Multi Tracker Modules (*.mtm)|*.mtm|"
      "Unreal music Files (*.umx)|*.umx|"
      "All files (*.*)|*.*");
  return filters;
}

void AddFilesOfMaskToList(const std::string& folder, const std::string& mask, std::vector<std::string>& list) {
  const std::unique_ptr<FolderListing> listing = ListFolder(folder);
  AddMatches(*listing, folder, mask, list);
}

void AddCDTracksToList(const std::string& folder, const std::string& mask, std::vector<std::string>& list,
                       const CDTrackService& cd) {
  // Drops the leading '*', so "*.cda" becomes ".cda".
  const std::string extension = mask.empty() ? std::string() : mask.substr(1);
  const std::string prefix = WithTrailingSlash(folder);
  for (std::int32_t track = 0; track < cd.CDTrackCount(); ++track) {
    // Skipping does not shift the numbering: with first track number 1, index 2 is named as track
    // 3 even when index 0 is a data track.
    if (!cd.IsCDAudioTrack(track)) continue;
    std::string entry;
    if (MakePLEntry(prefix + CDTrackFileName(cd.FirstCDTrackNumber() + track, extension), entry))
      list.push_back(std::move(entry));
  }
}

void CheckPlaylistForCDTracksAndGetCDInfo(std::vector<std::string>& list, CDTrackService& cd, bool useFreedb) {
  // The last CD entry decides which drive is looked up. Entries from another drive in the same
  // list fail the path comparison below and stay as they are.
  std::string lastCDPath;
  for (const std::string& entry : list) {
    const std::string path = GetSongPathFromPLEntry(entry);
    if (IsCDEntryPath(path)) lastCDPath = path;
  }
  if (lastCDPath.empty()) return;
  const std::size_t slash = lastCDPath.rfind('/');
  // "/dev/sr0/Track01.cda" gives "/dev/sr0".
  const std::string drive = slash == std::string::npos ? std::string() : lastCDPath.substr(0, slash);
  // Without a fresh lookup the track entries would still be a previous disc's.
  if (cd.LookupCDInfo(drive, useFreedb) != 1) return;
  cd.BuildCDTrackEntries();
  const std::vector<std::string>& named = cd.CDTrackEntries();
  for (std::string& entry : list) {
    const std::string path = GetSongPathFromPLEntry(entry);
    if (!IsCDEntryPath(path)) continue;
    // "Track" + number + ".cda"; any other name keeps its entry.
    const std::string name = FileNamePart(path);
    // Nine is the length of "Track" plus ".cda", the extension having been checked above, so a
    // longer name has at least one character between them. "Track07.cda" has 11 characters and
    // yields "07", which picks named[6].
    if (name.size() <= 9 || !EqualNoCase(name.substr(0, 5), "track")) continue;
    const std::string digits = name.substr(5, name.size() - 9);
    // At most three digits, all of them decimal, means std::stoi can neither throw nor overflow.
    if (digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const std::size_t number = static_cast<std::size_t>(std::stoi(digits));
    if (number < 1 || number > named.size()) continue;
    // A copy, because the named entries belong to the CD service and cleaning must not alter them.
    std::string replacement = named[number - 1];
    // The number alone does not prove that the entry belongs to this disc's drive; the whole path
    // has to agree, letter case aside.
    if (!EqualNoCase(GetSongPathFromPLEntry(replacement), path)) continue;
    CleanArtistAndTitle(replacement);
    entry = std::move(replacement);
  }
}

void GetFileInfoFromTagID(std::vector<std::string>& list, TagLookupService& tags) {
  for (std::string& entry : list) {
    // CD tracks have no file to read tags from, and a tag lookup could overwrite the names set by
    // the CD pass.
    if (IsCDEntryPath(GetSongPathFromPLEntry(entry))) continue;
    tags.UpdateEntryFromTags(entry);
    CleanArtistAndTitle(entry);
  }
}

std::int32_t AddFilesToPlayList(PlaylistModel& playlist, AddEntriesContext& context) {
  const std::vector<std::string> chosen =
      context.dialogs.OpenFiles("Add Files To PlayList", context.songsFolder, OpenSongFilesFilters(), true);
  if (chosen.empty()) return 0;
  std::vector<std::string> list;
  list.reserve(chosen.size());
  for (const std::string& file : chosen) {
    std::string entry;
    if (MakePLEntry(file, entry)) list.push_back(std::move(entry));
  }
  // Counts entries made, which may be fewer than the files chosen. Taken now because the list is
  // moved away in the next step.
  const auto added = static_cast<std::int32_t>(list.size());
  RefineAndAppend(list, playlist, context);
  const std::size_t slash = chosen.front().rfind('/');
  // Keeping the slash in the substring matters for a file in the root: "/a.mp3" gives "/", where
  // cutting before the slash would give an empty folder.
  if (slash != std::string::npos) context.songsFolder = WithoutSlash(chosen.front().substr(0, slash + 1));
  return added;
}

std::int32_t AddDirToPlayList(PlaylistModel& playlist, AddEntriesContext& context) {
  // A CD drive or image stands for the drive's folder: the browser offers them too.
  const std::string folder = context.dialogs.BrowseFolderOrDisc("Add Directory To Playlist", "/", context.cd.CDDrives());
  if (folder.empty()) return 0;
  std::vector<std::string> list;
  // Tracks of a disc come first, then files found in the folder itself. For a plain folder
  // ReadCDTrackCount returns false and only the files are added.
  if (context.cd.ReadCDTrackCount(WithTrailingSlash(folder))) AddCDTracksToList(folder, "*.cda", list, context.cd);
  // One listing serves all the masks, so the folder is read once and its files are grouped by mask
  // order, then by name.
  const std::unique_ptr<FolderListing> listing = ListFolder(folder);
  for (const char* mask : kFolderMasks) AddMatches(*listing, folder, mask, list);
  const auto added = static_cast<std::int32_t>(list.size());
  RefineAndAppend(list, playlist, context);
  context.songsFolder = WithoutSlash(folder);
  return added;
}

}  // namespace vantrel
