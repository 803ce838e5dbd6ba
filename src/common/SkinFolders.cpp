/*
 * Tells skin formats apart by the marker bitmap a folder holds, and cuts a skin path in two with
 * the path helpers.
 */
#include "common/SkinFolders.h"

#include "common/Paths.h"
#include "common/SkinState.h"

namespace vantrel {

std::uint8_t GetSkinType(std::string_view dir) {
  const std::string folder = WithTrailingSlash(dir);
  // Tested first, so a folder holding both bitmaps counts as the own format.
  if (FindFileNoCase(folder, "DeckMain.bmp")) return stOwnSkin;
  if (FindFileNoCase(folder, "Main.bmp")) return stWinampSkin;
  return stUnknownSkin;
}

void SplitSkinPath(std::string_view path, std::string& skinsDir, std::string& skinName) {
  skinsDir = FolderPart(path);
  skinName = FileNamePart(path);
}

}  // namespace vantrel
