// TFrontEndSkinForm: the never-shown holder of the own-format skin loader.
// LoadSkin reads the whole skin folder into memory first (OwnSkinFiles) and
// only then writes it into the deck, the equalizer, the playlist window and
// the external visuals window: their controls are reached by component name
// (the widgets' object names), their image lists through each window's own
// members. A skin with a file that fails in both the skin folder and the
// default skin folder changes nothing; the result names the file, and the
// caller (the deck's skin selection) tells the user. Main thread only.
#pragma once

#include <QObject>
#include <string>
#include <string_view>

#include "skins/OwnSkinLayout.h"

class QWidget;

namespace vantrel {

struct PlayerContext;
struct OwnSkin;
class ImageList;

// What a skin loader did: loaded, or nothing changed because failedFile
// could not be read from the skin folder nor from the default folder.
struct SkinLoadResult {
  bool loaded = false;
  std::string failedFile;
  std::string error;  // the reader's reason, with the full path
};

class TFrontEndSkinForm : public QObject {
  Q_OBJECT
 public:
  explicit TFrontEndSkinForm(PlayerContext& context);
  ~TFrontEndSkinForm() override;

  SkinLoadResult LoadSkin(const std::string& SkinFolder);

  // Writes a skin already read into the four windows, in the format's
  // order: visibility, file names, sizes, positions, pictures and lists,
  // colours, the font, the cursors, the window sizes.
  void ApplySkin(const OwnSkin& skin);

 private:
  void ShowFrontEndOnlyControls();
  void SetFrontEndControlSizes();
  void SetFrontEndControlPositions();
  void SetPicturesAndLists(SkinWindowId window, const OwnSkin& skin);
  void LoadPlaylistTextSettings(const OwnSkin& skin);
  void LoadSkinCursors(const OwnSkin& skin);

  QWidget* Window(SkinWindowId window) const;
  QWidget* Control(SkinWindowId window, std::string_view name) const;
  ImageList* List(SkinWindowId window, std::string_view name) const;

  PlayerContext& context_;
};

}  // namespace vantrel
