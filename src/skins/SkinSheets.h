// What both skin loaders share on the way from a skin folder into memory:
// the skin as read (pictures and image lists by component name, the
// playlist colour file, the cursors), the reader that finds each file of
// the folder without regard to case and falls back to the format's default
// folder, and the cutter that turns one sheet into pictures and frames at
// the sizes of the format's layout. Nothing here touches a window: a skin
// is applied only once it has been read whole.
//
// Qt Gui (bitmaps and cursors), no widgets. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/SkinState.h"
#include "platform/skinkit/Bitmap.h"
#include "platform/skinkit/ImageList.h"
#include "skins/PlaylistColourFile.h"
#include "skins/SkinCursors.h"
#include "skins/SkinLayout.h"

namespace vantrel {

// A skin of either format, read into memory.
struct LoadedSkin {
  // Whole pictures by control name (an empty bitmap: the control shows none).
  std::map<std::string, Bitmap, std::less<>> Pictures;
  // Image lists by their component name, frames in the order appended.
  std::map<std::string, ImageList, std::less<>> ImageLists;
  std::vector<std::string> PlaylistTextLines;  // the playlist colour file as read
  PlaylistTextSettings PlaylistText;           // what those lines set
  SkinCursorSet Cursors;

  const Bitmap* Picture(std::string_view control) const;  // nullptr when the skin has none
  const ImageList* List(std::string_view list) const;
};

// A file of a format and the skin-state variable that holds its name.
struct SkinFileName {
  std::string_view name;
  std::string SkinState::*variable;
};
// The names of files into their variables, and the cursor file names.
void SetSkinFileNames(SkinState& skin, std::span<const SkinFileName> files);

// A skin read whole, or the file that failed in both folders.
template <typename Skin>
struct SkinReadResult {
  std::unique_ptr<Skin> skin;  // null when the read failed
  std::string failedFile;      // the file that failed in both folders ("pledit.bmp")
  std::string error;           // the reader's reason, with the full path
};

// Where a file is looked for.
enum class SkinFolders : std::uint8_t { SkinThenDefault, SkinOnly };

// Reads the files of a skin folder, each from the skin folder and, when it is
// missing there, cannot be read or is not a valid bitmap, from the default
// folder under the same name. The last failure is kept: the file's name and
// the reader's reason with the full path.
class SkinFolderReader {
 public:
  SkinFolderReader(const std::string& skinFolder, const std::string& defaultFolder)
      : folders_{skinFolder, defaultFolder} {}

  std::optional<Bitmap> ReadBitmap(std::string_view name, SkinFolders where = SkinFolders::SkinThenDefault);
  std::optional<std::vector<std::string>> ReadLines(std::string_view name);

  // The playlist colour file (name) into skin's lines and settings.
  bool ReadPlaylistText(std::string_view name, LoadedSkin& skin);

  const std::string& FailedFile() const { return failedFile_; }
  const std::string& Error() const { return error_; }

 private:
  std::optional<std::string> Find(const std::string& folder, std::string_view name);

  std::array<std::string, 2> folders_;
  std::string failedFile_;
  std::string error_;
};

// Cuts one sheet into the pictures and lists of one window of a format.
// A rectangle reaching past the sheet gives kNewBitmapFill there; nothing
// outside the sheet is read.
class SheetCutter {
 public:
  SheetCutter(const Bitmap& sheet, LoadedSkin& skin, const SkinLayout& layout, SkinWindowId window)
      : sheet_(sheet), skin_(skin), layout_(layout), window_(window) {}

  // The control's picture: the rectangle at (x, y) of the control's size in
  // the layout.
  void Picture(std::string_view control, int x, int y);
  // The control's picture: the w x h rectangle at (x, y).
  void Picture(std::string_view control, int x, int y, int w, int h);
  Bitmap& PictureOf(std::string_view control);  // one cut before; created empty when there is none

  // The list, emptied, at its frame size; further calls append to it.
  ImageList& List(std::string_view list);
  // A frame-sized rectangle at (x, y), or the w x h rectangle at (x, y) in
  // the frame's top-left corner, appended as the list's next frame.
  void Frame(ImageList& list, int x, int y);
  void Frame(ImageList& list, int x, int y, int w, int h);

  // The control is given an empty picture.
  void NoPicture(std::string_view control);

  const Bitmap& Sheet() const { return sheet_; }

 private:
  const Bitmap& sheet_;
  LoadedSkin& skin_;
  const SkinLayout& layout_;
  SkinWindowId window_;
};

// "playpaus.bmp", the same sheet in both formats: the play-state light's
// four 9 x 9 pictures side by side, then the transmission light's two 3 x 9.
void CutPlayPauseSheet(SheetCutter& cut);

// The picture a control shows when the load ends: a copy of its frame, read
// from the skin's list and, for slider tracks where the format says so,
// from the slider record. An empty bitmap when the list lacks the frame.
Bitmap FrameShownPicture(const LoadedSkin& skin, const FrameShown& shown, const SkinState& state);

}  // namespace vantrel
