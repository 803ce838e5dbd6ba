// A Winamp 2.x skin, read whole into memory: every bitmap of the folder cut
// at the fixed rectangles of the format's standard layout into the pictures
// and image lists of the four windows, the visualisation colour file, the
// playlist colour file and the cursors. Nothing is applied here, so a skin
// that cannot be read leaves the windows as they are; the skin holder
// (TWinAmpSkinForm) applies a complete WinampSkin by component name.
//
// Files are found without regard to case ("MAIN.BMP" is "main.bmp"). A file
// that is missing from the skin folder, cannot be read, or is not a valid
// bitmap is read under the same name from the default Winamp folder; when
// that fails too the read fails, naming the file. The digits have three
// tries: the skin's "nums_ex.bmp", the skin's "numbers.bmp", the default
// folder's "numbers.bmp". Cursors come from the skin folder only. A bitmap
// smaller than the layout gives kNewBitmapFill wherever a rectangle reaches
// past it; one larger is cut at the same places.
//
// Qt Gui (bitmaps and cursors), no widgets. Main thread only.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/SkinState.h"
#include "skins/SkinSheets.h"
#include "skins/VisColourFile.h"

namespace vantrel {

// The files of the format, with the skin-state variable that holds each name.
std::span<const SkinFileName> WinAmpSkinFileTable();

// The file-name variables of this format (the cursor files too); those only
// the own format uses (SkinFileTypeLightsFile, SkinEQPLButtonsFile,
// SkinVisualsFile) keep what they hold.
void SetWinAmpSkinFileNames(SkinState& skin);

struct WinampSkin : LoadedSkin {
  std::vector<std::string> VisColorLines;  // the visualisation colour file as read
  VisColors VisColours;                    // what those lines set
};

using WinampSkinReadResult = SkinReadResult<WinampSkin>;

WinampSkinReadResult ReadWinampSkin(const std::string& skinFolder, const std::string& defaultSkinFolder);

}  // namespace vantrel
