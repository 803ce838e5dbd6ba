/*
 * Finds the machine's CD drives through libcdio and turns a disc's track positions into the fixed
 * TTOC table. Drives are opened through OpenDrive, whose handle closes itself on leaving scope, so
 * none stays open between calls. GetCDList fills the list; ReadTOC then picks a path from it by
 * index and hands it to ReadTOCFromPath, which also serves callers that have a path already. The
 * internal helpers return true for success while ReadTOC and ReadTOCFromPath return true for
 * failure, so the sense flips where they meet.
 */
#include "platform/cdrom/CdRom.h"

#include <cdio/cdio.h>
#include <cdio/device.h>

#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

struct CdioCloser {
  void operator()(CdIo_t* p) const { cdio_destroy(p); }
};
using CdioPtr = std::unique_ptr<CdIo_t, CdioCloser>;

// Only devices and regular files are handed to libcdio: opening a FIFO or a
// folder could block or be misread as a disc.
CdioPtr OpenDrive(const std::string& path) {
  if (path.empty()) return nullptr;
  std::error_code ec;
  // status follows symbolic links, so a link to a drive is judged by the device it leads to. With
  // the error_code a missing path gives an error here, not an exception.
  const fs::file_status st = fs::status(path, ec);
  if (ec) return nullptr;
  if (st.type() == fs::file_type::block || st.type() == fs::file_type::character)
    return CdioPtr(cdio_open(path.c_str(), DRIVER_DEVICE));
  if (st.type() == fs::file_type::regular) return CdioPtr(cdio_open(path.c_str(), DRIVER_UNKNOWN));
  return nullptr;
}

// Absolute MSF of a logical block address (sector 0 of the disc is 0:02.00).
bool ToEntry(lba_t lba, TTOCEntry& entry) {
  if (lba == CDIO_INVALID_LBA || lba < 0) return false;
  // A minute is 60 * 75 = 4500 frames, so 20000 becomes 4:26.50. Past minute 255 the byte would
  // wrap, so such a position is refused before the entry is touched.
  const std::int64_t minute = lba / (60 * 75);
  if (minute > 255) return false;
  entry.Minute = static_cast<std::uint8_t>(minute);
  entry.Second = static_cast<std::uint8_t>((lba / 75) % 60);
  entry.Frame = static_cast<std::uint8_t>(lba % 75);
  return true;
}

// Tracks are stored as they are read, so a false return can leave TOC half filled; ReadTOCFromPath
// clears it then.
bool ReadOpenTOC(CdIo_t* cdio, TTOC& TOC) {
  const track_t first = cdio_get_first_track_num(cdio);
  const track_t last = cdio_get_last_track_num(cdio);
  if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK || first == 0 || last < first) return false;
  // 100 entries hold at most 99 tracks and the lead-out.
  const int count = last - first + 1;
  if (count > 99) return false;
  // Slots count from the first track, not from track 1: with tracks 5 to 7 on the disc, track 5
  // lands in slot 0 and the count is 3.
  for (int i = 0; i < count; ++i) {
    const track_t track = static_cast<track_t>(first + i);
    if (!ToEntry(cdio_get_track_lba(cdio, track), TOC.Tracks[i])) return false;
    TOC.Tracks[i].IsAudio = cdio_get_track_format(cdio, track) == TRACK_FORMAT_AUDIO ? -1 : 0;
  }
  if (!ToEntry(cdio_get_track_lba(cdio, CDIO_CDROM_LEADOUT_TRACK), TOC.LeadOut)) return false;
  TOC.TrackCount = static_cast<std::uint8_t>(count);
  return true;
}

}  // namespace

bool IsCDInterfaceAvailable() {
  // The image driver is built into libcdio; drives need the system's driver.
  return cdio_have_driver(DRIVER_DEVICE) || cdio_have_driver(DRIVER_BINCUE);
}

bool IsCDDrivePath(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec) return false;
  if (st.type() == fs::file_type::block || st.type() == fs::file_type::character) return true;
  if (st.type() != fs::file_type::regular || path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".cue";
}

bool GetCDList(TCDList& List) {
  if (!IsCDInterfaceAvailable()) throw NoCDInterface();
  List.Count = 0;
  for (TCDDrive& drive : List.Drives) drive = TCDDrive{};
  char** devices = cdio_get_devices(DRIVER_DEVICE);
  if (devices == nullptr) return false;
  // /dev/cdrom and the like are links to a device that is listed as well.
  std::set<std::string> seen;
  for (char** d = devices; *d != nullptr && List.Count < List.Drives.size(); ++d) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(*d, ec);
    // insert gives false for a target already seen, so the first name listed for a drive is kept.
    // A name that cannot be resolved stands for itself.
    if (!seen.insert(ec ? std::string(*d) : canonical.string()).second) continue;
    TCDDrive& drive = List.Drives[List.Count];
    drive.DevicePath = *d;
    // A drive that cannot be opened or identified still counts, with its path set and its names
    // empty.
    if (CdioPtr cdio = OpenDrive(drive.DevicePath)) {
      cdio_hwinfo_t hw{};
      if (cdio_get_hwinfo(cdio.get(), &hw)) {
        drive.Vendor = hw.psz_vendor;
        drive.ProductId = hw.psz_model;
        drive.Revision = hw.psz_revision;
        drive.Description = drive.Vendor + drive.ProductId + drive.Revision;
      }
    }
    ++List.Count;
  }
  cdio_free_device_list(devices);
  return List.Count > 0;
}

bool ReadTOCFromPath(const std::string& path, TTOC& TOC) {
  TOC = TTOC{};
  CdioPtr cdio = OpenDrive(path);
  if (cdio && ReadOpenTOC(cdio.get(), TOC)) return false;
  TOC = TTOC{};
  return true;
}

std::uint8_t ReadFirstTrackNumber(const std::string& path) {
  CdioPtr cdio = OpenDrive(path);
  if (!cdio) return 0;
  const track_t first = cdio_get_first_track_num(cdio.get());
  return first == CDIO_INVALID_TRACK || first > 99 ? 0 : static_cast<std::uint8_t>(first);
}

bool ReadTOC(const TCDList& List, std::uint8_t Index, TTOC& TOC) {
  if (!IsCDInterfaceAvailable()) throw NoCDInterface();
  // List is a plain struct that a caller can fill, so Count alone does not prove that Index lies
  // inside the array.
  if (Index >= List.Count || Index >= List.Drives.size()) {
    TOC = TTOC{};
    return true;
  }
  return ReadTOCFromPath(List.Drives[Index].DevicePath, TOC);
}

}  // namespace vantrel
