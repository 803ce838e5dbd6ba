// A skin of the player's own format, read whole into memory: every bitmap
// of the folder cut into the pictures and image lists of the four windows,
// the equalizer's two colour tables, the playlist colour file and the
// cursors. Nothing is applied here, so a skin that cannot be read leaves
// the windows as they are; the skin holder (TFrontEndSkinForm) applies a
// complete OwnSkin by component name.
//
// Files are found without regard to case. A file that is missing from the
// skin folder, cannot be read, or is not a valid bitmap is read under the
// same name from the default skin folder; when that fails too the read
// fails, naming the file. Cursors come from the skin folder only.
//
// Qt Gui (bitmaps and cursors), no widgets. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/SkinState.h"
#include "skins/SkinSheets.h"

namespace vantrel {

// The files of the format, in the order they are read, with the skin-state
// variable that holds each name.
std::span<const SkinFileName> OwnSkinFileTable();

// The file-name variables of this format (the cursor files too); those it
// does not use (SkinTitleBarFile, SkinNumbersExFile, SkinVisColorFile) keep
// what they hold.
void SetFrontEndSkinFileNames(SkinState& skin);

struct OwnSkin : LoadedSkin {
  std::array<WinColor, 33> EQSpectrumColors{};  // entry 0 is the bottom pixel of the column
  std::array<WinColor, 33> EQScopeColors{};
};

using OwnSkinReadResult = SkinReadResult<OwnSkin>;

OwnSkinReadResult ReadOwnSkin(const std::string& skinFolder, const std::string& defaultSkinFolder);

}  // namespace vantrel
