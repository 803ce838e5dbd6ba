// The settings file: fifty lines in a fixed order beside the executable,
// read and written by position, not by key, and the deck's saved-settings
// fields that hold them in memory.
//
// Every line is declared once, in one table (line, form, range, default,
// field) that the reader, the writer and the defaults all walk, so they
// cannot drift apart; clamping comes from the table. Reading starts from the
// defaults and takes each line on its own: a missing, short or malformed line
// keeps its default and the rest of the file still counts, and a number out
// of its range is brought into it. A text that would hold a line break is
// written as its default. Lines are byte strings (not decoded); reading and
// writing the file itself is LineFile's. Qt Core only. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/DisplayOptions.h"

namespace vantrel {

inline constexpr int kSettingsLineCount = 50;

// The deck's saved-settings fields, in declaration order.
struct SavedSettings {
  bool SavedAlwaysOnTop = false;
  bool SavedUseFreedb = false;
  std::int32_t SavedDeckLeft = 0, SavedDeckTop = 0;
  bool SavedRepeat = false, SavedShuffle = false;
  std::int16_t SavedBalance = 0, SavedVolume = 0;
  std::string SavedSkinsDir, SavedSkinName, SavedSongsFolder;
  std::uint8_t SavedTimeMode = 0, SavedArtistScrollMode = 0, SavedTitleScrollMode = 0;
  bool SavedEQVisible = false;
  std::int32_t SavedEQLeft = 0, SavedEQTop = 0;
  bool SavedEQOn = false, SavedEQAuto = false;
  std::int16_t SavedEQPreAmp = 0;
  std::array<std::int16_t, 10> SavedEQBands{};
  std::uint8_t SavedEQVisualMode = 0;
  bool SavedEQMeterOn = false;
  bool SavedPLVisible = false;
  std::int32_t SavedPLLeft = 0, SavedPLTop = 0, SavedPLWidth = 0, SavedPLHeight = 0;
  DisplayOptionsSet SavedPLDisplayOptions{};
  std::int32_t SavedVisExLeft = 0, SavedVisExTop = 0, SavedVisExWidth = 0, SavedVisExHeight = 0;
  std::string SavedVisPluginFile;

  bool operator==(const SavedSettings&) const = default;
};

// The defaults that depend on where the program runs.
struct SettingsDefaults {
  std::string exeDir;       // the executable's folder, with a trailing '/'
  std::string songsFolder;  // the user's music folder

  // For an executable in exeDir, with the songs folder the desktop's music folder.
  static SettingsDefaults ForProgram(const std::string& exeDir);
};

// Every saved-settings field := its default.
void ResetSomeGeneralPurposeVariables(SavedSettings& settings, const SettingsDefaults& defaults);
// The fifty lines built from the fields, in line order.
std::vector<std::string> SetSavedSettingsINIStrings(const SavedSettings& settings, const SettingsDefaults& defaults);
// Fills the fields from the lines. A field whose line is missing or does not
// convert keeps the value it had (the default, when the caller reset first);
// lines after the fiftieth are ignored. Returns the number of value lines
// that were missing or did not convert.
int GetSavedSettingsINIStrings(const std::vector<std::string>& lines, SavedSettings& settings);

}  // namespace vantrel
