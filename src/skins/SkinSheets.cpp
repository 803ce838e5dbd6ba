/*
 * Turns the files of a skin folder into named pictures and frame lists held by one LoadedSkin. The
 * reader tries its folders in order, returns the first file that loads and remembers why the last
 * attempt failed. The cutter then copies rectangles of one decoded sheet straight into the skin it
 * refers to. List has to come before Frame, because it sets the frame size, and frames are later
 * found by position, so the order of appending matters.
 */
#include "skins/SkinSheets.h"

#include "common/Paths.h"
#include "playlist/LineFile.h"

namespace vantrel {

const Bitmap* LoadedSkin::Picture(std::string_view control) const {
  const auto it = Pictures.find(control);
  return it != Pictures.end() ? &it->second : nullptr;
}

const ImageList* LoadedSkin::List(std::string_view list) const {
  const auto it = ImageLists.find(list);
  return it != ImageLists.end() ? &it->second : nullptr;
}

void SetSkinFileNames(SkinState& skin, std::span<const SkinFileName> files) {
  for (const SkinFileName& file : files) skin.*file.variable = std::string(file.name);
  SetSkinCursorFileNames(skin);
}

std::optional<Bitmap> SkinFolderReader::ReadBitmap(std::string_view name, SkinFolders where) {
  // SkinOnly stops after index 0, the skin folder, so the default folder is not tried.
  const std::size_t folders = where == SkinFolders::SkinOnly ? 1 : folders_.size();
  for (std::size_t i = 0; i < folders; ++i) {
    const std::optional<std::string> path = Find(folders_[i], name);
    if (!path) continue;
    Bitmap sheet;
    // A file that exists but does not load falls through to the next folder, like a missing one.
    if (sheet.LoadFromFile(*path, &error_)) return sheet;
  }
  // Set only once all tried folders have failed. A read that succeeds in the second folder still
  // leaves the first folder's reason in error_, so that text counts only after a failed read.
  failedFile_ = name;
  return std::nullopt;
}

std::optional<std::vector<std::string>> SkinFolderReader::ReadLines(std::string_view name) {
  for (const std::string& folder : folders_) {
    const std::optional<std::string> path = Find(folder, name);
    if (!path) continue;
    LineFileReadResult read = ReadLineFile(*path);
    if (read.status == LineFileStatus::Ok) return std::move(read.lines);
    error_ = "Cannot open file " + *path + (read.error.empty() ? std::string() : ": " + read.error);
  }
  failedFile_ = name;
  return std::nullopt;
}

bool SkinFolderReader::ReadPlaylistText(std::string_view name, LoadedSkin& skin) {
  std::optional<std::vector<std::string>> lines = ReadLines(name);
  if (!lines) return false;
  // The lines are parsed before they are moved into the skin, since the move gives their contents
  // away.
  skin.PlaylistText = ReadPlaylistTextLines(*lines);
  skin.PlaylistTextLines = std::move(*lines);
  return true;
}

// The file in folder whatever the case of its name; a missing file sets the
// error that names the path it was looked for under.
std::optional<std::string> SkinFolderReader::Find(const std::string& folder, std::string_view name) {
  std::optional<std::string> path = FindFileNoCase(folder, name);
  if (!path) error_ = "Cannot open file " + WithTrailingSlash(folder) + std::string(name);
  return path;
}

void SheetCutter::Picture(std::string_view control, int x, int y) {
  const ControlSize* size = FindControlSize(layout_, window_, control);
  Picture(control, x, y, size->width, size->height);
}

void SheetCutter::Picture(std::string_view control, int x, int y, int w, int h) {
  Bitmap picture(w, h);
  picture.CopyRect(0, 0, sheet_, x, y, w, h);
  skin_.Pictures.insert_or_assign(std::string(control), std::move(picture));
}

Bitmap& SheetCutter::PictureOf(std::string_view control) { return skin_.Pictures[std::string(control)]; }

ImageList& SheetCutter::List(std::string_view list) {
  const FrameSize size = FrameSizeOf(layout_, window_, list);
  // Map entries stay where they are when others are added, so a caller can keep this reference
  // while it opens further lists.
  ImageList& target = skin_.ImageLists[std::string(list)];
  target.SetSize(size.width, size.height);
  return target;
}

void SheetCutter::Frame(ImageList& list, int x, int y) { Frame(list, x, y, list.Width(), list.Height()); }

void SheetCutter::Frame(ImageList& list, int x, int y, int w, int h) {
  Bitmap frame(list.Width(), list.Height());
  // A rectangle smaller than the frame leaves the rest of the frame at the new bitmap's fill.
  frame.CopyRect(0, 0, sheet_, x, y, w, h);
  list.Add(frame);
}

void SheetCutter::NoPicture(std::string_view control) {
  // An empty entry is not the same as no entry: LoadedSkin::Picture returns a pointer to the empty
  // bitmap here, not nullptr.
  skin_.Pictures.insert_or_assign(std::string(control), Bitmap());
}

void CutPlayPauseSheet(SheetCutter& cut) {
  ImageList& state = cut.List("PlayPauseStateImageList");
  // Cuts at x = 0, 9, 18 and 27, so the next pictures start at 36.
  for (int i = 0; i < 4; ++i) cut.Frame(state, 9 * i, 0);
  ImageList& transmission = cut.List("TransmissionImageList");
  cut.Frame(transmission, 36, 0);
  cut.Frame(transmission, 39, 0);
}

Bitmap FrameShownPicture(const LoadedSkin& skin, const FrameShown& shown, const SkinState& state) {
  const ImageList* list = skin.List(shown.list);
  const int index = shown.fromSliderFrame ? SkinSliderRecord(state, shown.slider).Frame : shown.frame;
  if (list == nullptr || list->Frame(index) == nullptr) return Bitmap();
  return *list->Frame(index);
}

}  // namespace vantrel
