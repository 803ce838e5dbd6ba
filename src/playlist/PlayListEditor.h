// TPlayListEditorForm: the playlist window, as it stands at start-up: the
// entries (PlaylistModel) shown by VisualPlayListListBox, the text window
// with the file count, the tiling sources that start-up hides, and the
// default playlist beside the executable, read at start-up and written at
// shut-down. Main thread only.
#pragma once

#include <cstdint>

#include "platform/skinkit/SkinWindow.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistModel.h"

class QListView;

namespace vantrel {

struct PlayerContext;
class ImageControl;
class PaintBox;
class Panel;

class TPlayListEditorForm : public SkinWindow {
  Q_OBJECT
 public:
  // Design size of Panel1 (the whole client area), before a skin sets it.
  static constexpr int kDesignWidth = 300;
  static constexpr int kDesignHeight = 225;

  explicit TPlayListEditorForm(PlayerContext& context);
  ~TPlayListEditorForm() override;

  // Clears the list and reads the default playlist into it. A missing file
  // is created empty; a file that exists but cannot be read is reported,
  // the list starts empty and the file is not written at shut-down.
  void LoadDefaultPlaylist();
  // "Total Files:" + the count, 18 cells at 0, 0 of PLTextWindow in the deck's small font.
  void DrawTotalFilesText();

  void CheckIfPLFormIsSnappedToOtherForm();
  void HideAllPlayListEditorDebuggingControls();

  // What the window's destruction hands over at shut-down, run before any
  // window is deleted: its part of the settings into the deck's fields, no
  // more dropped files, and the default playlist saved.
  void HandOverSettings();

  // The number of entries and the current entry, as the list holds them.
  std::int32_t PlaylistEntryCount() const { return Playlist.PlaylistEntryCount(); }
  std::int32_t PlaylistCurrentIndex() const { return Playlist.PlaylistCurrentIndex(); }

  PlaylistModel Playlist;  // the entries of VisualPlayListListBox
  std::uint8_t SnapID = 2;  // soSnappedToPL
  std::uint8_t PLResizing = 0;
  DefaultPlaylistState DefaultPlaylistAtStart = DefaultPlaylistState::Created;

  Panel* Panel1 = nullptr;
  Panel* PLBottomPanel = nullptr;
  PaintBox* PLTextWindow = nullptr;
  QListView* VisualPlayListListBox = nullptr;
  // Tiling sources outside Panel1: only copied onto the frame's canvases.
  ImageControl* PLTitleBarMainImage = nullptr;
  ImageControl* PLTitleBarHorizontalImage = nullptr;
  ImageControl* PLBottomExtraImage1 = nullptr;
  ImageControl* PLBottomExtraImage2 = nullptr;

 private:
  void PLSaveControlsPositions();

  PlayerContext& context_;
};

}  // namespace vantrel
