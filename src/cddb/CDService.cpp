/*
 * Reads a disc's table of contents through one owned client, looks up its texts and turns its
 * tracks into playlist entries. SelectCDDrive is the common step: it sets CDTOCRead and the first
 * track number, which the lookup and the track count build on. LookupCDInfo must come before
 * BuildCDTrackEntries, which uses the drive path, disc data and text flag it leaves behind.
 */
#include "cddb/CDService.h"

#include <algorithm>

#include "common/Paths.h"
#include "common/PlaylistEntry.h"
#include "platform/cdrom/CdRom.h"

namespace vantrel {

// Strips trailing slashes but keeps a lone "/".
std::string DriveOf(const std::string& path) {
  std::string drive = path;
  while (drive.size() > 1 && drive.back() == '/') drive.pop_back();
  return drive;
}

CDService::CDService() = default;
CDService::~CDService() = default;

TCddb& CDService::CreateClient() { return SetClient(std::make_unique<TCddb>()); }

// Replacing the client destroys the previous one, so references returned earlier become invalid.
TCddb& CDService::SetClient(std::unique_ptr<TCddb> client) {
  freedb_ = std::move(client);
  return *freedb_;
}

void CDService::SelectCDDrive(const std::string& Path) {
  const std::string drive = DriveOf(Path);
  // A folder or a song is no drive: it is not handed to the drive layer at all.
  CDTOCRead = freedb_ && IsCDDrivePath(drive) && freedb_->ReadTOCByDrivePath(drive);
  if (!CDTOCRead) return;
  const std::uint8_t first = ReadFirstTrackNumber(drive);
  // A first track of 0 becomes 1, so firstTrack_ - 1 cannot go negative through it when the
  // entries are built.
  firstTrack_ = first == 0 ? 1 : first;
}

bool CDService::ReadCDTrackCount(const std::string& folder) {
  SelectCDDrive(folder);
  if (!CDTOCRead) return false;
  cdTrackCount_ = freedb_->CDInfo.TOC.TrackCount;
  return true;
}

// The track is an index from 0 into the table, not the number printed on the disc.
bool CDService::IsCDAudioTrack(std::int32_t track) const {
  if (!freedb_ || track < 0 || static_cast<std::size_t>(track) >= kMaxTracks) return false;
  return freedb_->CDInfo.TOC.Tracks[static_cast<std::size_t>(track)].IsAudio != 0;
}

std::int32_t CDService::LookupCDInfo(const std::string& drive, bool useFreedb) {
  CDInfoAvailable = false;
  CDDrivePath = drive;
  SelectCDDrive(drive);
  if (CDTOCRead) {
    TLocalMatchArray matches;
    freedb_->FindLocalMatches(matches);  // only its status text is shown
    freedb_->CDInfo.Category.clear();
    if (freedb_->LoadFromLocalDB() >= 0) {
      CDInfoAvailable = true;
    } else {
      // A failed local read empties the disc's texts; the table and disc id come back.
      CDTOCRead = freedb_->ReadCurrentTOC();
      if (useFreedb && ShowLookupDialog) ShowLookupDialog();
    }
  }
  // The result reports whether the table was read; CDInfoAvailable tells whether texts were found.
  return CDTOCRead ? 1 : 0;
}

void CDService::BuildCDTrackEntries() {
  cdTrackEntries_.clear();
  if (!freedb_) return;
  const TCDInfo& disc = freedb_->CDInfo;
  const std::size_t count = std::min<std::size_t>(disc.TOC.TrackCount, kMaxTracks);
  const std::string folder = WithTrailingSlash(CDDrivePath);
  // Slots before the disc's first track stay empty: entry k is track k + 1.
  cdTrackEntries_.assign(static_cast<std::size_t>(firstTrack_ - 1), std::string());
  for (std::size_t i = 0; i < count; ++i) {
    std::string entry;
    // The file name takes the real track number, the texts the index from 0. With first track 3, i
    // = 0 names track 3 and lands in entry 2.
    if (MakePLEntry(folder + CDTrackFileName(firstTrack_ + static_cast<std::int32_t>(i)), entry) &&
        CDInfoAvailable) {
      SetSongArtistInPLEntry(disc.Artist, entry);
      SetSongTitleInPLEntry(disc.Tracks[i], entry);
    }
    // Pushed even when no entry could be made, so later tracks keep their positions.
    cdTrackEntries_.push_back(std::move(entry));
  }
}

std::vector<std::string> CDService::CDDrives() {
  std::vector<std::string> drives;
  TCDList list;
  try {
    // A missing CD interface counts as having no drives.
    if (!GetCDList(list)) return drives;
  } catch (const NoCDInterface&) {
    return drives;
  }
  for (std::size_t i = 0; i < list.Count; ++i) drives.push_back(list.Drives[i].DevicePath);
  return drives;
}

}  // namespace vantrel
