/*
 * Turns a path into a libcdio handle and looks up where an audio track lies on the disc. Track
 * calls EnsureOpen first, which keeps one handle in cdio_ between calls and replaces it when the
 * disc changes. OpenCdio picks the libcdio call by file type, and each handle ends in CloseCdio.
 */
#include "platform/bass/CdDrive.h"

#include <cdio/cdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace vantrel::bass {

void* OpenCdio(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return nullptr;
  if (S_ISREG(st.st_mode)) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.size() > 4 && lower.ends_with(".cue")) return cdio_open_cue(path.c_str());
    return cdio_open(path.c_str(), DRIVER_UNKNOWN);
  }
  if (S_ISBLK(st.st_mode) || S_ISCHR(st.st_mode)) return cdio_open(path.c_str(), DRIVER_DEVICE);
  return nullptr;
}

void CloseCdio(void* cdio) {
  if (cdio != nullptr) cdio_destroy(static_cast<CdIo_t*>(cdio));
}

CdDrive::CdDrive(std::string path) : path_(std::move(path)) {}

CdDrive::~CdDrive() { CloseCdio(cdio_); }

bool CdDrive::EnsureOpen() {
  if (cdio_ != nullptr && cdio_get_media_changed(static_cast<CdIo_t*>(cdio_)) == 1) {
    // Another disc: its table of contents must be read afresh.
    CloseCdio(cdio_);
    // Cleared so that the next test reopens the drive, and so that a failed reopen leaves no
    // dangling handle for the destructor.
    cdio_ = nullptr;
  }
  if (cdio_ == nullptr) cdio_ = OpenCdio(path_);
  return cdio_ != nullptr;
}

DWORD CdDrive::Track(int number, CdTrack& track) {
  if (!EnsureOpen()) return BASS_ERROR_NOCD;
  auto* cdio = static_cast<CdIo_t*>(cdio_);
  const track_t first = cdio_get_first_track_num(cdio);
  const track_t count = cdio_get_num_tracks(cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) return BASS_ERROR_NOCD;
  // Checked as int before the cast to the narrower track_t, where 257 would wrap to 1. With first
  // 1 and count 12, numbers 1 to 12 pass.
  if (number < first || number >= first + count) return BASS_ERROR_CDTRACK;
  const auto t = static_cast<track_t>(number);
  if (cdio_get_track_format(cdio, t) != TRACK_FORMAT_AUDIO) return BASS_ERROR_CDTRACK;
  const lsn_t start = cdio_get_track_lsn(cdio, t);
  const lsn_t last = cdio_get_track_last_lsn(cdio, t);
  if (start == CDIO_INVALID_LSN || last == CDIO_INVALID_LSN || last < start) return BASS_ERROR_CDTRACK;
  track.first_sector = start;
  // The last sector is inclusive: start 0 and last 14999 give 15000 sectors.
  track.sectors = static_cast<std::int64_t>(last) - start + 1;
  return BASS_OK;
}

}  // namespace vantrel::bass
