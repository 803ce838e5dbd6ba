// A CD drive or .cue image, opened on first use, and its table of contents.
// Used by API threads only (under the library's lock); the CD reader opens
// the drive again on its own thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/bass/Decoder.h"

namespace vantrel::bass {

struct CdTrack {
  std::int32_t first_sector = 0;  // logical sector number
  std::int64_t sectors = 0;
};

class CdDrive {
 public:
  explicit CdDrive(std::string path);
  ~CdDrive();
  CdDrive(const CdDrive&) = delete;
  CdDrive& operator=(const CdDrive&) = delete;

  const std::string& path() const { return path_; }
  // The audio track `number` (1-based): BASS_ERROR_NOCD when the drive
  // cannot be opened or holds no disc, BASS_ERROR_CDTRACK when there is no
  // such audio track.
  DWORD Track(int number, CdTrack& track);

 private:
  bool EnsureOpen();

  const std::string path_;  // immutable
  void* cdio_ = nullptr;    // CdIo_t, opened lazily
};

// Opens the drive or image at path (a block or character device, or a
// regular .cue / image file; anything else could block). nullptr when it
// cannot be opened.
void* OpenCdio(const std::string& path);
void CloseCdio(void* cdio);

// Reads track's sectors from the drive at path through libcdio-paranoia,
// 44100 Hz stereo. The drive is opened on the first read, on the reading
// thread, so a slow drive never holds up the caller.
std::unique_ptr<Decoder> MakeCdTrackDecoder(std::string path, CdTrack track);

}  // namespace vantrel::bass
