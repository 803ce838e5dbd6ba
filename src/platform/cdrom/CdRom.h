// The machine's CD drives and the table of contents of the disc in one of
// them. A drive is named by its device path (e.g. /dev/sr0) or by the path
// of a .cue image; every call opens the drive briefly and closes it again,
// so nothing is held open and a machine without a drive starts cleanly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vantrel {

// One table-of-contents position, absolute minutes/seconds/frames (75 frames
// a second; the first track of an audio CD normally starts at 0:02.00).
struct TTOCEntry {
  std::uint8_t Minute = 0;
  std::uint8_t Second = 0;
  std::uint8_t Frame = 0;
  std::uint8_t Padding = 0;
  std::int32_t IsAudio = 0;  // -1 for an audio track, 0 otherwise; always 0 for the lead-out
};

// The byte layout is fixed: the table travels inside the record handed to the
// local CD database library.
struct TTOC {
  std::uint8_t TrackCount = 0;
  std::uint8_t Padding[3] = {0, 0, 0};
  TTOCEntry LeadOut;
  TTOCEntry Tracks[100];  // index 0 = track 1
};

static_assert(sizeof(TTOCEntry) == 8);
static_assert(offsetof(TTOCEntry, Minute) == 0);
static_assert(offsetof(TTOCEntry, Second) == 1);
static_assert(offsetof(TTOCEntry, Frame) == 2);
static_assert(offsetof(TTOCEntry, IsAudio) == 4);
static_assert(sizeof(TTOC) == 812);
static_assert(offsetof(TTOC, TrackCount) == 0);
static_assert(offsetof(TTOC, LeadOut) == 4);
static_assert(offsetof(TTOC, Tracks) == 12);

// One drive. The SCSI address and the drive letter have no Linux meaning and
// stay zero; the drive is named by DevicePath.
struct TCDDrive {
  std::uint8_t HostAdapter = 0;
  std::uint8_t Target = 0;
  std::uint8_t Lun = 0;
  std::string Vendor;          // at most 8 characters, blanks kept
  std::string ProductId;       // at most 16
  std::string Revision;        // at most 4
  std::string VendorSpecific;  // not reported by the drive layer: empty
  std::string Description;     // Vendor + ProductId + Revision, no separators
  char DriveLetter = '\0';
  std::string DevicePath;  // device or .cue image path
};

struct TCDList {
  std::uint8_t CurrentDrive = 0;  // set by the caller
  std::uint8_t Count = 0;
  std::array<TCDDrive, 26> Drives;  // only the first Count are meaningful
};

inline constexpr const char* kNoUsableInterface = "No usable interface available";

// Thrown by GetCDList and ReadTOC when there is no drive layer at all.
class NoCDInterface : public std::runtime_error {
 public:
  NoCDInterface() : std::runtime_error(kNoUsableInterface) {}
};

// True when the drive layer can reach CD drives (or images).
bool IsCDInterfaceAvailable();

// True when path names what can hold a disc: a device, or a regular file
// whose name ends in ".cue" (any case). Only such paths are ever opened.
bool IsCDDrivePath(const std::string& path);

// Fills List with the machine's CD drives, at most 26 (CurrentDrive is left
// as it was). True when at least one drive was found.
bool GetCDList(TCDList& List);

// Reads the table of contents of drive Index of List. True when the read
// FAILED (no such drive, no disc, unreadable table); TOC is then all zeros.
bool ReadTOC(const TCDList& List, std::uint8_t Index, TTOC& TOC);

// The same for the drive or image at path.
bool ReadTOCFromPath(const std::string& path, TTOC& TOC);

// The number on the disc of the first track in the table of contents (1 on
// most discs; TTOC.Tracks[0] is this track); 0 when the disc at path cannot
// be read.
std::uint8_t ReadFirstTrackNumber(const std::string& path);

}  // namespace vantrel
