// Adding entries to the playlist: the add-files dialog ("Add Files" and the
// deck's Eject button) and the folder browser ("Add Dir").
//
// New entries are collected in a temporary list, refined by the CD pass (CD
// track entries get the disc's artist and titles) and the tag pass (artist
// and title from each file's tags), then appended to the end of the playlist
// in one insert. Only regular files are taken from a folder (a sub-folder or
// a FIFO whose name matches a mask is skipped); masks match without regard
// to case and each mask's files come in name order. A name holding a line
// break is refused: it would split the playlist file. Artist and title never
// hold control characters. File names are byte strings throughout. Qt-free
// apart from the services; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Paths.h"  // MaskMatches

namespace vantrel {

class FileDialogs;
class PlaylistModel;
struct FileFilter;

// What the CD subsystem offers the add operations. The drive is the part of a
// CD entry's path before its last '/'.
class CDTrackService {
 public:
  virtual ~CDTrackService() = default;
  // Reads the track count of the disc in the drive named by folder; false when
  // folder is no CD drive or holds no readable disc.
  virtual bool ReadCDTrackCount(const std::string& folder) = 0;
  // The track count and audio flags of the disc last read; track is 0 for
  // its first track, whose number on the disc is FirstCDTrackNumber().
  virtual std::int32_t CDTrackCount() const = 0;
  virtual bool IsCDAudioTrack(std::int32_t track) const = 0;
  virtual std::int32_t FirstCDTrackNumber() const { return 1; }
  // 1 when the disc's table of contents was read (may ask freedb when allowed).
  virtual std::int32_t LookupCDInfo(const std::string& drive, bool useFreedb) = 0;
  // Refills CDTrackEntries() for the disc last looked up: entry k is track k + 1.
  virtual void BuildCDTrackEntries() = 0;
  virtual const std::vector<std::string>& CDTrackEntries() const = 0;
  // The machine's CD drives (device paths), for the folder browser.
  virtual std::vector<std::string> CDDrives() { return {}; }
};

// What the tags subsystem offers: artist and title of the entry rewritten
// from its file's tags.
class TagLookupService {
 public:
  virtual ~TagLookupService() = default;
  virtual void UpdateEntryFromTags(std::string& entry) = 0;
};

// Until the CD subsystem is in: no drive is a CD drive.
class NoCDTrackService final : public CDTrackService {
 public:
  bool ReadCDTrackCount(const std::string&) override { return false; }
  std::int32_t CDTrackCount() const override { return 0; }
  bool IsCDAudioTrack(std::int32_t) const override { return false; }
  std::int32_t LookupCDInfo(const std::string&, bool) override { return 0; }
  void BuildCDTrackEntries() override {}
  const std::vector<std::string>& CDTrackEntries() const override { return entries_; }

 private:
  std::vector<std::string> entries_;
};

// The tags subsystem's service: the file's ID3 tags or Vorbis comments, the
// guess from the file name where they give nothing.
class FileTagLookupService final : public TagLookupService {
 public:
  void UpdateEntryFromTags(std::string& entry) override;
};

// Everything an add operation needs besides the playlist.
struct AddEntriesContext {
  FileDialogs& dialogs;
  CDTrackService& cd;
  TagLookupService& tags;
  bool useFreedb = false;     // TDeckForm.SavedUseFreedb
  std::string& songsFolder;   // TDeckForm.SongsFolder: where the add-files dialog opens; each add replaces it
};

// The folder masks of "Add Dir", in the order their files are added.
inline constexpr std::array<const char*, 11> kFolderMasks = {"*.mp3", "*.mp2", "*.mp1", "*.ogg", "*.wav", "*.xm",
                                                             "*.mod", "*.s3m", "*.it",  "*.mtm", "*.umx"};

// The add-files dialog's fifteen filters, "All Supported Files" first.
const std::vector<FileFilter>& OpenSongFilesFilters();

// Appends one entry per regular file of folder whose name matches mask, in
// name order.
void AddFilesOfMaskToList(const std::string& folder, const std::string& mask, std::vector<std::string>& list);
// Appends one entry per audio track of the disc read last: folder + "/Track" +
// the track's number on the disc in two digits + the mask's extension. Data
// tracks are skipped but counted.
void AddCDTracksToList(const std::string& folder, const std::string& mask, std::vector<std::string>& list,
                       const CDTrackService& cd);

// The CD pass: replaces CD track entries by the disc's named entries, in place,
// after a successful lookup. Never adds, removes or reorders entries.
void CheckPlaylistForCDTracksAndGetCDInfo(std::vector<std::string>& list, CDTrackService& cd, bool useFreedb);
// The tag pass: every entry that is not a CD track gets artist and title from its tags.
void GetFileInfoFromTagID(std::vector<std::string>& list, TagLookupService& tags);

// "Add Files": returns the number of entries appended (0 when cancelled).
std::int32_t AddFilesToPlayList(PlaylistModel& playlist, AddEntriesContext& context);
// "Add Dir": the same for a folder, not searched recursively.
std::int32_t AddDirToPlayList(PlaylistModel& playlist, AddEntriesContext& context);

}  // namespace vantrel
