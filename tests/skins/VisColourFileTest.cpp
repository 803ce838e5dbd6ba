// The visualisation colour file: separators and the digit rule as a table
// of lines, then whole files: which line feeds which colour, and what a
// short file or a line that cannot be read leaves at its default.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "skins/VisColourFile.h"

namespace vantrel {
namespace {

constexpr WinColor Rgb(int r, int g, int b) {
  return MakeWinColor(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

struct LineCase {
  const char* line;
  std::optional<WinColor> colour;  // nothing: the line cannot be read
};

TEST(VisColorLine, SeparatorsAndDigitRule) {
  const LineCase cases[] = {
      {"0,0,0,                        // background", Rgb(0, 0, 0)},
      {"255,255,255", 16777215},
      {"24 33 41", 24 + 33 * 256 + 41 * 65536},
      {"24\t33\t41", Rgb(24, 33, 41)},
      {"24/33/41", std::nullopt},        // the blank after every line wins over the slash
      {"24 33\t41", Rgb(24, 41, 0)},     // a TAB anywhere wins over the blanks: "24 33" cut at its blank
      {"2550,0,0", 255},                 // 2550 is read as 255
      {"1000,0,0", Rgb(100, 0, 0)},
      {"9999,0,0", Rgb(255, 0, 0)},      // 999 after the digit rule, then kept to 255: no carry into green
      {"300,256,1000", Rgb(30, 25, 100)},
      {"10 20,30,40", Rgb(10, 30, 40)},  // the piece up to the first comma is cut at its blank
      {"12 ,34,56", Rgb(12, 34, 56)},
      {"1,2,3,4", Rgb(1, 2, 3)},
      {"1,2,3 comment", Rgb(1, 2, 3)},
      {"-20,+7,0", Rgb(0, 7, 0)},        // signs are read; a negative number is kept to 0
      {"255", Rgb(255, 0, 0)},           // missing numbers are 0
      {"255,128", Rgb(255, 128, 0)},
      {"0, 0, 0", std::nullopt},         // a blank right after a comma leaves an empty number
      {"24 33 41 // a, comment", std::nullopt},  // the comma in the comment wins
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc,0,0", std::nullopt},
      {"0x10,0,0", std::nullopt},
      {"12a,0,0", std::nullopt},
      {"99999999999,0,0", std::nullopt},  // past a 32-bit integer
      {"+,0,0", std::nullopt},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseVisColorLine(c.line), c.colour);
  }
}

TEST(VisColorLine, OneComponentIsTheTextBeforeItsSeparatorCutAtItsFirstBlank) {
  EXPECT_EQ(ReadVisColorComponent("24 33,", ','), 24);
  EXPECT_EQ(ReadVisColorComponent("256,", ','), 25);
  EXPECT_EQ(ReadVisColorComponent("-300,", ','), -300);  // kept to 0 only by the line
  EXPECT_EQ(ReadVisColorComponent(" 5,", ','), std::nullopt);
  EXPECT_EQ(ReadVisColorComponent("7", ','), 7);  // no separator: the whole piece
}

std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(std::to_string(i) + "," + std::to_string(100 + i) + ",9");
  return lines;
}

TEST(VisColorFile, EachLineFeedsItsColours) {
  std::vector<std::string> lines = NumberedLines(23);
  lines.push_back("200,200,200");  // line 23 and later are not read
  const VisColors colors = ReadVisColorLines(lines);
  EXPECT_EQ(colors.Background, Rgb(0, 100, 9));
  EXPECT_EQ(colors.Dots, Rgb(1, 101, 9));
  for (int k = 0; k < 16; ++k) EXPECT_EQ(colors.Spectrum[15 - k], Rgb(2 + k, 102 + k, 9)) << k;
  const int scopeLine[9] = {22, 21, 20, 19, 18, 19, 20, 21, 22};
  for (int e = 0; e < 9; ++e) EXPECT_EQ(colors.Scope[e], Rgb(scopeLine[e], 100 + scopeLine[e], 9)) << e;
}

TEST(VisColorFile, SpectrumFromRedAtTheTopToGreenAtTheBottom) {
  std::vector<std::string> lines = {"0,0,0", "0,0,0"};
  for (int k = 0; k < 16; ++k) lines.push_back(std::to_string(255 - 17 * k) + "," + std::to_string(17 * k) + ",0");
  for (int k = 0; k < 5; ++k) lines.push_back("0,0,0");
  const VisColors colors = ReadVisColorLines(lines);
  EXPECT_EQ(colors.Spectrum[15], Rgb(255, 0, 0));
  EXPECT_EQ(colors.Spectrum[0], Rgb(0, 255, 0));
}

TEST(VisColorFile, AShortFileAndLinesThatCannotBeReadKeepTheDefaults) {
  std::vector<std::string> lines = NumberedLines(5);
  lines[1] = "0, 0, 0";
  lines[3] = "";
  const VisColors colors = ReadVisColorLines(lines);
  EXPECT_EQ(colors.Background, Rgb(0, 100, 9));
  EXPECT_EQ(colors.Dots, kDefaultVisColors.Dots);
  EXPECT_EQ(colors.Spectrum[15], Rgb(2, 102, 9));
  EXPECT_EQ(colors.Spectrum[14], kDefaultVisColors.Spectrum[14]);
  EXPECT_EQ(colors.Spectrum[13], Rgb(4, 104, 9));
  for (int k = 12; k >= 0; --k) EXPECT_EQ(colors.Spectrum[k], kDefaultVisColors.Spectrum[k]) << k;
  EXPECT_EQ(colors.Scope, kDefaultVisColors.Scope);
  EXPECT_EQ(ReadVisColorLines({}), kDefaultVisColors);
}

}  // namespace
}  // namespace vantrel
