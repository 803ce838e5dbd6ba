// What kind of skin a folder holds, and splitting a skin folder's path into
// the folder of skins and the skin's name. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// stOwnSkin when dir holds "DeckMain.bmp", else stWinampSkin when it holds
// "Main.bmp", else stUnknownSkin (SkinTypeEnum). File names are matched
// without regard to case, as skins made on Windows expect.
std::uint8_t GetSkinType(std::string_view dir);

// skinsDir: path up to and including its last '/'; skinName: the rest.
void SplitSkinPath(std::string_view path, std::string& skinsDir, std::string& skinName);

}  // namespace vantrel
