// The CD service: what the CD lookup keeps between calls and the calls the
// playlist makes when it meets audio-CD tracks. One object, owned by the
// program, serves the playlist window, the deck's Eject button and dropped
// files; the CD lookup dialog makes its CDDB client and shows itself when a
// lookup asks for it.
//
// A drive is named by its device path or by the path of a .cue image, with
// or without a trailing '/'; its track entries are "<drive>/TrackNN.cda",
// NN being the track's number on the disc (a disc's first track need not be
// track 1). Qt Core only (through the client); main thread only: every
// field here is the main thread's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cddb/Cddb.h"
#include "playlist/AddEntries.h"

namespace vantrel {

class CDService final : public CDTrackService {
 public:
  CDService();
  ~CDService() override;
  CDService(const CDService&) = delete;
  CDService& operator=(const CDService&) = delete;

  // Makes the CDDB client, which scans the drives and reads the first one.
  // A client made elsewhere (a test's) may be handed in.
  TCddb& CreateClient();
  TCddb& SetClient(std::unique_ptr<TCddb> client);
  // Null until the client is made.
  TCddb* Client() { return freedb_.get(); }

  // Shows the CD lookup dialog modally and returns when it is closed; set
  // by the dialog. Without it a lookup never shows a dialog.
  std::function<void()> ShowLookupDialog;

  // The drive path given to the last LookupCDInfo, as it was given.
  std::string CDDrivePath;
  // The table of contents of that drive was read.
  bool CDTOCRead = false;
  // The client's CDInfo holds a found entry (local database or server).
  bool CDInfoAvailable = false;
  // A freedb search waits for its first match event.
  bool WaitingForMatches = false;
  // The match lines of the last match event.
  TMatchArray FreedbMatches;
  // The list index chosen in the matches dialog, -1 for none.
  std::int32_t SelectedMatchIndex = -1;
  // The disc id and revision of the last entry read from a server (-1: none):
  // a submission of that disc goes out with a higher revision.
  std::string ServerEntryDiscID;
  std::int32_t ServerEntryRevision = -1;

  // Reads the table of contents of the drive named by Path into the
  // client's CDInfo (CDTOCRead says whether it was read).
  void SelectCDDrive(const std::string& Path);

  // The playlist's calls.
  bool ReadCDTrackCount(const std::string& folder) override;
  std::int32_t CDTrackCount() const override { return cdTrackCount_; }
  std::int32_t FirstCDTrackNumber() const override { return firstTrack_; }
  bool IsCDAudioTrack(std::int32_t track) const override;
  // 1 when the drive's table of contents was read. The disc is named from
  // the local database; when it is unknown there and useFreedb is set, the
  // lookup dialog is shown.
  std::int32_t LookupCDInfo(const std::string& drive, bool useFreedb) override;
  void BuildCDTrackEntries() override;
  const std::vector<std::string>& CDTrackEntries() const override { return cdTrackEntries_; }
  std::vector<std::string> CDDrives() override;

 private:
  std::unique_ptr<TCddb> freedb_;
  std::uint8_t cdTrackCount_ = 0;   // track count of the last successful ReadCDTrackCount
  std::int32_t firstTrack_ = 1;     // number of the first track of the disc read last
  std::vector<std::string> cdTrackEntries_;  // index = track number - 1
};

// A drive path as the drive layer takes it: without trailing '/'.
std::string DriveOf(const std::string& path);

}  // namespace vantrel
