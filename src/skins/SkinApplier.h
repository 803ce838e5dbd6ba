// Writing a skin that has been read whole (LoadedSkin) into the four skinned
// windows, in the steps both loaders share: controls shown or hidden, sized
// and placed from a format's layout tables, pictures and image lists copied
// in, the playlist's colours and font, the cursors. The controls are found
// by component name (the widgets' object names), the image lists through
// each window's own members; a name a window does not have is passed over,
// so the tables apply to whatever components the window has. The order of
// the steps is each loader's. Main thread only.
#pragma once

#include <QtGlobal>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "skins/SkinLayout.h"
#include "skins/SkinSheets.h"

class QWidget;

namespace vantrel {

struct PlayerContext;
class ImageList;

// What a skin loader did: loaded, or nothing changed because failedFile
// could not be read from the skin folder nor from the default folder.
struct SkinLoadResult {
  bool loaded = false;
  std::string failedFile;
  std::string error;  // the reader's reason, with the full path
};

// A load's ending: a skin read whole is applied; one that could not be read
// changes nothing and names the file.
template <typename Skin, typename Apply>
SkinLoadResult ApplyIfRead(SkinReadResult<Skin> read, Apply apply) {
  if (!read.skin) return {false, std::move(read.failedFile), std::move(read.error)};
  apply(*read.skin);
  return {true, {}, {}};
}

class SkinApplier {
 public:
  explicit SkinApplier(PlayerContext& context) : context_(context) {}

  void SetVisible(SkinWindowId window, std::span<const std::string_view> controls, bool visible);

  // Window by window: the controls' sizes, then the image lists' frame sizes.
  void SetControlSizes(const SkinLayout& layout);
  // The two main images at (0, 0), then each window's position table.
  void SetControlPositions(const SkinLayout& layout);
  // The window's lists, pictures (each at the control's current size) and
  // the frames its controls show.
  void SetPicturesAndLists(const SkinLayout& layout, SkinWindowId window, const LoadedSkin& skin);

  // The steps both formats end a load with, in this order: the playlist's
  // pictures and its frame tiled, its colours and font, the visuals
  // window's pictures and frame, the cursors, then the deck's and the
  // equalizer's size.
  void ApplyPlaylistVisualsAndCursors(const SkinLayout& layout, const LoadedSkin& skin, int width, int height);

  void SetMinimumSizes(qint32 playlistWidth, qint32 playlistHeight, qint32 visualsWidth, qint32 visualsHeight);
  // The equalizer's curve from the new pictures.
  void DrawEQDiagram();

  QWidget* Window(SkinWindowId window) const;
  QWidget* Control(SkinWindowId window, std::string_view name) const;
  ImageList* List(SkinWindowId window, std::string_view name) const;

 private:
  void LoadPlaylistTextSettings(const LoadedSkin& skin);
  void LoadSkinCursors(const LoadedSkin& skin);
  // The playlist's and the visuals window's frames tiled again.
  void ConstructPlayListView();
  void DrawVisExFrame();
  void SetDeckAndEqualizerSize(int width, int height);

  PlayerContext& context_;
};

}  // namespace vantrel
