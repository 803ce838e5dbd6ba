// The playlist colour file: keys anywhere in a line and in any case, the
// colour after the line's first '#', the font after its first '=', and
// malformed lines that set nothing while the rest of the file still counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skins/PlaylistColourFile.h"

namespace vantrel {
namespace {

TEST(PlaylistColourFile, TheFormatsOwnExampleFile) {
  const PlaylistTextSettings read = ReadPlaylistTextLines(
      {"[Text]", "Normal=#00FF00", "Current=#FFFFFF", "NormalBG=#000000", "SelectedBG=#0000FF", "Font=Arial"});
  EXPECT_EQ(read.NormalTextColor, 65280u);
  EXPECT_EQ(read.CurrentTextColor, 16777215u);
  EXPECT_EQ(read.NormalBackColor, 0u);
  EXPECT_EQ(read.SelectedBackColor, 16711680u);
  EXPECT_EQ(read.FontName, "ARIAL");
}

TEST(PlaylistColourFile, OneLineAtATime) {
  struct Case {
    const char* line;
    PlaylistTextSettings expected;
  };
  const Case cases[] = {
      {"normal=#ff8000", {.NormalTextColor = 33023}},
      {"Normal=#00FF00AA", {.NormalTextColor = 65280}},
      {"nOrMaLbG=#102030", {.NormalBackColor = 0x302010}},
      // A key may stand inside a longer word; NORMALBG= never matches NORMAL=.
      {"XSELECTEDBG=#010203", {.SelectedBackColor = 0x030201}},
      // The colour is taken after the line's first '#', whichever key it is for.
      {"Normal=#112233 Current=#445566", {.NormalTextColor = 0x332211, .CurrentTextColor = 0x332211}},
      // Blanks between the key and '=' hide the key.
      {"Normal = #00FF00", {}},
      // Not a colour: no '#', too short, not hexadecimal.
      {"Normal=00FF00", {}},
      {"Normal=#FFF", {}},
      {"Normal=#", {}},
      {"Current=#00FG00", {}},
      {"MbBG=#zzzzzz", {}},
      {"Font=", {}},
      // The font keeps its blanks and is cut at 20 characters.
      {"font=Lucida Sans Typewriter Bold", {.FontName = "LUCIDA SANS TYPEWRIT"}},
      // The font is what follows the line's first '=', not the key's.
      {"X=1 Font=Arial", {.FontName = "1 FONT=ARIAL"}},
      // Characters beyond ASCII keep their bytes and are counted whole.
      {"Font=\xC3\xA9t\xC3\xA9 sans sérif of twenty", {.FontName = "\xC3\xA9T\xC3\xA9 SANS S\xC3\xA9RIF OF TW"}},
      {"[Text]", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PlaylistTextSettings read;
    ApplyPlaylistTextLine(c.line, read);
    EXPECT_EQ(read, c.expected);
  }
}

TEST(PlaylistColourFile, AMalformedLineKeepsTheValueBeforeItAndTheLinesAfterItStillCount) {
  const PlaylistTextSettings read =
      ReadPlaylistTextLines({"Normal=#010101", "Normal=00FF00", "MBBG=#zzzzzz", "Current=#FFF", "Current=#020202",
                             "Font=Tahoma", "Font=", "SelectedBG=#030303"});
  EXPECT_EQ(read.NormalTextColor, 0x010101u);
  EXPECT_EQ(read.CurrentTextColor, 0x020202u);
  EXPECT_EQ(read.FontName, "TAHOMA");
  EXPECT_EQ(read.SelectedBackColor, 0x030303u);
  EXPECT_EQ(read.NormalBackColor, std::nullopt);
}

TEST(PlaylistColourFile, ColourKeyStates) {
  EXPECT_EQ(ReadSkinColorKey("Current=#FFFFFF", "NORMAL=").state, SkinKeyState::Absent);
  EXPECT_EQ(ReadSkinColorKey("Normal=#12", "NORMAL=").state, SkinKeyState::Malformed);
  const SkinColorKey read = ReadSkinColorKey("normal=#a0b0c0", "NORMAL=");
  EXPECT_EQ(read.state, SkinKeyState::Present);
  EXPECT_EQ(read.value, 0xC0B0A0u);
  EXPECT_EQ(ReadSkinStringKey("Normal=#000000", "FONT="), std::nullopt);
  EXPECT_EQ(ReadSkinStringKey("Font=", "FONT="), "");
}

}  // namespace
}  // namespace vantrel
