// The skin switch the preferences dialog performs ("Load Skin"): the new
// skin replaces the old one while every window keeps its place, size,
// visibility, slider values and toggles. The selection itself is
// TDeckForm::SelectSkin (DeckSkinSelection.cpp). Main thread only.
#pragma once

#include <string>

namespace vantrel {

struct PlayerContext;

// skinFolder: the full path of a skin folder. A skin that cannot be loaded
// leaves the current one in place (the user is told).
void SwitchSkin(PlayerContext& context, const std::string& skinFolder);

}  // namespace vantrel
