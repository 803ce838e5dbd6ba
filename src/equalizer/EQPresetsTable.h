// The equalizer presets table: ten predefined presets that never change and
// twenty user slots, and the presets file's lines for the user slots.
//
// A preset holds slider values (0..100, 50 = flat), as the equalizer's
// slider records do. Every line of a user slot is declared once, in one
// table (line of the entry, field) that the line builder and the reader
// both walk, so they cannot drift apart. Reading starts from what the table
// holds and takes each line on its own: a missing or malformed line keeps
// that field as it was and the rest still counts; numbers are brought into
// 0..100. Qt-free. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

inline constexpr int kEQPresetsMax = 30;
inline constexpr int kPredefinedEQPresets = 10;
inline constexpr int kEQPresetLines = 14;  // lines of one user slot in the presets file
inline constexpr int kEQPresetsFileLines = (kEQPresetsMax - kPredefinedEQPresets) * kEQPresetLines;

struct EQPresetsRecord {
  std::string Name;
  std::int32_t PreAmp = 50;
  std::array<std::int32_t, 10> Bands{50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
  bool Used = false;
  bool UserEditable = false;

  bool operator==(const EQPresetsRecord&) const = default;
};

struct EQPresetsStructure {
  std::int32_t Count = 0;
  std::array<EQPresetsRecord, kEQPresetsMax> Presets{};
};

// The ten predefined presets, names padded to line up in the list.
const std::array<EQPresetsRecord, kPredefinedEQPresets>& PredefinedEQPresetTemplates();
// "User Preset <Empty>", every value 50.
const EQPresetsRecord& EmptyUserEQPresetTemplate();

void SetEQPresetRecord(const EQPresetsRecord& Template, EQPresetsRecord& Dest, bool Used, bool UserEditable);
void InitPredefinedEQPresets(EQPresetsStructure& presets);
void InitDefaultEQPresets(EQPresetsStructure& presets);
// The first user slot that is free, or -1.
std::int32_t FindFirstFreeUserPreset(const EQPresetsStructure& presets);
// True when the preamp and all ten bands are equal.
bool SameEQValues(const EQPresetsRecord& a, const EQPresetsRecord& b);

// The fourteen lines of each user slot 10..Count-1, in order. A name that
// holds a line break is written with blanks in its place, so that it cannot
// shift the lines after it.
std::vector<std::string> BuildEQPresetsLines(const EQPresetsStructure& presets);
// The user slots 10..Count-1 from the lines; lines past the last slot are
// ignored. Returns the number of lines that were missing or did not convert
// (their fields keep the values they had).
int ParseEQPresetsLines(const std::vector<std::string>& lines, EQPresetsStructure& presets);

}  // namespace vantrel
