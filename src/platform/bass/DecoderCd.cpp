// CD audio tracks read by libcdio-paranoia (plain libcdio reads where
// paranoia cannot work with the drive or image).
#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <algorithm>
#include <cstring>

#include "platform/bass/CdDrive.h"

namespace vantrel::bass {
namespace {

// A raw sector holds 2352 bytes and a stereo 16-bit frame takes 4, so 2352 / 4 = 588.
constexpr long kFramesPerSector = CDIO_CD_FRAMESIZE_RAW / 4;  // 588

class CdTrackDecoder final : public Decoder {
 public:
  CdTrackDecoder(std::string path, CdTrack track) : path_(std::move(path)), track_(track) {}
  ~CdTrackDecoder() override {
    // Paranoia reads through the drive, and the drive through cdio_, so they are released in that
    // order; this close call leaves cdio_ for CloseCdio.
    if (paranoia_ != nullptr) cdio_paranoia_free(paranoia_);
    if (drive_ != nullptr) cdio_cddap_close_no_free_cdio(drive_);
    CloseCdio(cdio_);
  }

  DecoderFormat Format() const override { return {44100, 2, track_.sectors * kFramesPerSector}; }

  // Copies sector by sector. A short count means the track ended or a sector failed after some
  // frames were copied; -1 means the failure came before any.
  long Read(std::int16_t* out, long frames) override {
    if (!EnsureOpen()) return -1;
    long done = 0;
    while (done < frames) {
      if (sector_offset_ == kFramesPerSector) {
        if (next_sector_ >= track_.sectors) break;
        if (!ReadSector()) return done > 0 ? done : -1;
        // skip_ is used up after a successful read, so a failed sector does not lose the place
        // inside it.
        sector_offset_ = skip_;
        skip_ = 0;
      }
      const long run = std::min(frames - done, kFramesPerSector - sector_offset_);
      std::memcpy(out + 2 * done, sector_ + 2 * sector_offset_, static_cast<std::size_t>(run) * 4);
      sector_offset_ += run;
      done += run;
    }
    return done;
  }

  // Needs no open drive: EnsureOpen later seeks paranoia to next_sector_. Frame 1000 gives sector
  // 1 and skip_ 412; the full sector_offset_ makes the next Read fetch a sector.
  bool Seek(std::int64_t frame) override {
    next_sector_ = frame / kFramesPerSector;
    skip_ = static_cast<long>(frame % kFramesPerSector);
    sector_offset_ = kFramesPerSector;
    if (paranoia_ != nullptr)
      cdio_paranoia_seek(paranoia_, static_cast<std::int32_t>(track_.first_sector + next_sector_), SEEK_SET);
    return true;
  }

 private:
  // The first Read opens the disc; a failure is remembered, so later reads fail without trying
  // again. Without paranoia it still succeeds, since ReadSector then needs only cdio_.
  bool EnsureOpen() {
    if (cdio_ != nullptr) return true;
    if (open_failed_) return false;
    cdio_ = static_cast<CdIo_t*>(OpenCdio(path_));
    if (cdio_ == nullptr) {
      open_failed_ = true;
      return false;
    }
    drive_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
    if (drive_ != nullptr && cdio_cddap_open(drive_) == 0) {
      paranoia_ = cdio_paranoia_init(drive_);
      if (paranoia_ != nullptr) {
        // The XOR clears the never-skip bit of the full mode, so paranoia may give up on an
        // unreadable spot.
        cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
        cdio_paranoia_seek(paranoia_, static_cast<std::int32_t>(track_.first_sector + next_sector_), SEEK_SET);
      }
    }
    return true;
  }

  bool ReadSector() {
    if (paranoia_ != nullptr) {
      const std::int16_t* data = cdio_paranoia_read_limited(paranoia_, nullptr, 10);
      if (data == nullptr) return false;
      // The returned buffer belongs to paranoia, whose next read may reuse it.
      std::memcpy(sector_, data, CDIO_CD_FRAMESIZE_RAW);
    } else {
      const lsn_t lsn = static_cast<lsn_t>(track_.first_sector + next_sector_);
      if (cdio_read_audio_sectors(cdio_, sector_, lsn, 1) != DRIVER_OP_SUCCESS) return false;
    }
    ++next_sector_;
    return true;
  }

  const std::string path_;
  const CdTrack track_;
  CdIo_t* cdio_ = nullptr;
  cdrom_drive_t* drive_ = nullptr;
  cdrom_paranoia_t* paranoia_ = nullptr;
  bool open_failed_ = false;
  std::int64_t next_sector_ = 0;           // within the track
  long sector_offset_ = kFramesPerSector;  // frames of sector_ already given
  long skip_ = 0;                          // frames to skip in the next sector (a seek inside it)
  std::int16_t sector_[CDIO_CD_FRAMESIZE_RAW / 2] = {};
};

}  // namespace

std::unique_ptr<Decoder> MakeCdTrackDecoder(std::string path, CdTrack track) {
  return std::make_unique<CdTrackDecoder>(std::move(path), track);
}

}  // namespace vantrel::bass
