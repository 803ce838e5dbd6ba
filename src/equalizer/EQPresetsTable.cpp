/*
 * Fills the table of thirty presets and converts its user slots to and from text lines. LineOf and
 * ReadLine handle one line in either direction, and both follow SlotLines, whose order is the
 * order in the file. The predefined presets come first and the user slots after them; Count marks
 * the end of the filled part and bounds what is built and parsed.
 */
#include "equalizer/EQPresetsTable.h"

#include <algorithm>

#include "playlist/LineFile.h"

namespace vantrel {

namespace {

EQPresetsRecord Template(const char* name, std::int32_t preAmp, std::array<std::int32_t, 10> bands) {
  EQPresetsRecord r;
  r.Name = name;
  r.PreAmp = preAmp;
  r.Bands = bands;
  return r;
}

enum class Field : std::uint8_t { Name, PreAmp, Band, Used, UserEditable };

struct PresetLine {
  Field field;
  int band = 0;  // Field::Band: 0..9
};

// One user slot in the file, line by line.
const std::array<PresetLine, kEQPresetLines>& SlotLines() {
  // A change of order or number here changes the file format for writing and reading alike, and
  // kEQPresetLines must agree with it.
  static const std::array<PresetLine, kEQPresetLines> lines = {{
      {Field::Name},
      {Field::PreAmp},
      {Field::Band, 0}, {Field::Band, 1}, {Field::Band, 2}, {Field::Band, 3}, {Field::Band, 4},
      {Field::Band, 5}, {Field::Band, 6}, {Field::Band, 7}, {Field::Band, 8}, {Field::Band, 9},
      {Field::Used},
      {Field::UserEditable},
  }};
  return lines;
}

// R is EQPresetsRecord or its const form.
template <class R>
auto& NumberOf(R& r, const PresetLine& l) {
  // Any field but PreAmp is taken for a band, so only PreAmp and Band lines may be passed. The
  // reference lets the builder read and the reader write through the same mapping.
  return l.field == Field::PreAmp ? r.PreAmp : r.Bands[static_cast<std::size_t>(l.band)];
}
template <class R>
auto& FlagOf(R& r, const PresetLine& l) {
  // Only for Used and UserEditable lines; anything but Used yields UserEditable.
  return l.field == Field::Used ? r.Used : r.UserEditable;
}

std::string LineOf(const EQPresetsRecord& r, const PresetLine& l) {
  switch (l.field) {
    case Field::Name: {
      std::string name = r.Name;
      // Each break character becomes one blank, so a CR LF pair in a name turns into two blanks
      // and the length stays the same.
      std::replace_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
      return name;
    }
    case Field::PreAmp:
    case Field::Band: return std::to_string(NumberOf(r, l));
    case Field::Used:
    case Field::UserEditable: return FlagOf(r, l) ? "True" : "False";
  }
  return {};
}

bool ReadLine(const std::string& text, const PresetLine& l, EQPresetsRecord& r) {
  switch (l.field) {
    case Field::Name: r.Name = text; return true;
    case Field::PreAmp:
    case Field::Band: {
      std::int64_t value = 0;
      // The field is assigned only after the text has converted, which is what keeps the old value
      // on a malformed line.
      if (!ParseLineNumber(text, value)) return false;
      // Limited while still 64 bits wide, so the cast cannot wrap: a value of 250 is stored as
      // 100.
      NumberOf(r, l) = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, 100));
      return true;
    }
    case Field::Used:
    case Field::UserEditable: return ParseLineFlag(text, FlagOf(r, l));
  }
  return false;
}

// The end of the filled slots, itself not included. Count is plain data, so it is held within
// 0..30 to keep the loops inside the array; with 10 or less there are no user slots and the loops
// do not run.
int LastSlot(const EQPresetsStructure& presets) { return std::clamp(presets.Count, 0, kEQPresetsMax); }

}  // namespace

const std::array<EQPresetsRecord, kPredefinedEQPresets>& PredefinedEQPresetTemplates() {
  static const std::array<EQPresetsRecord, kPredefinedEQPresets> templates = {
      Template("Classical   (Predefined)", 50, {50, 50, 50, 50, 50, 50, 50, 25, 25, 12}),
      Template("Club        (Predefined)", 50, {50, 50, 50, 66, 70, 70, 70, 66, 66, 50}),
      Template("Dance       (Predefined)", 50, {81, 81, 73, 63, 50, 50, 30, 25, 25, 50}),
      Template("Pop         (Predefined)", 50, {37, 37, 67, 73, 75, 69, 38, 36, 36, 37}),
      Template("Reggae      (Predefined)", 50, {50, 50, 50, 39, 30, 50, 73, 73, 73, 50}),
      Template("Rock        (Predefined)", 50, {75, 75, 67, 30, 23, 34, 66, 79, 79, 86}),
      Template("Techno      (Predefined)", 50, {75, 75, 70, 50, 30, 31, 50, 75, 75, 79}),
      Template("Live        (Predefined)", 50, {31, 31, 50, 66, 69, 70, 70, 66, 66, 63}),
      Template("Full Bass   (Predefined)", 50, {81, 81, 81, 81, 70, 62, 33, 21, 21, 16}),
      Template("Full Treble (Predefined)", 50, {12, 12, 12, 12, 33, 64, 86, 100, 100, 100}),
  };
  return templates;
}

const EQPresetsRecord& EmptyUserEQPresetTemplate() {
  static const EQPresetsRecord empty = Template("User Preset <Empty>", 50, {50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
  return empty;
}

// The flags come from the arguments; those of the template record are ignored.
void SetEQPresetRecord(const EQPresetsRecord& Template, EQPresetsRecord& Dest, bool Used, bool UserEditable) {
  Dest.Name = Template.Name;
  Dest.PreAmp = Template.PreAmp;
  Dest.Bands = Template.Bands;
  Dest.Used = Used;
  Dest.UserEditable = UserEditable;
}

// Sets Count back to 10 but leaves the contents of the later slots alone.
void InitPredefinedEQPresets(EQPresetsStructure& presets) {
  presets.Count = kPredefinedEQPresets;
  for (int i = 0; i < kPredefinedEQPresets; ++i) {
    SetEQPresetRecord(PredefinedEQPresetTemplates()[static_cast<std::size_t>(i)],
                      presets.Presets[static_cast<std::size_t>(i)], true, false);
  }
}

void InitDefaultEQPresets(EQPresetsStructure& presets) {
  // Must run before the loop, because it sets Count to 10, from which the loop counts up to 30.
  InitPredefinedEQPresets(presets);
  for (int i = kPredefinedEQPresets; i < kEQPresetsMax; ++i) {
    SetEQPresetRecord(EmptyUserEQPresetTemplate(), presets.Presets[static_cast<std::size_t>(i)], false, true);
    ++presets.Count;
  }
}

std::int32_t FindFirstFreeUserPreset(const EQPresetsStructure& presets) {
  // Goes through all slots whatever Count says. The predefined ones are passed over because they
  // are not editable, so on a freshly initialised table the result is 10.
  for (int i = 0; i < kEQPresetsMax; ++i) {
    const EQPresetsRecord& r = presets.Presets[static_cast<std::size_t>(i)];
    if (r.UserEditable && !r.Used) return i;
  }
  return -1;
}

// Names and flags are left out, so a renamed copy of a preset still compares equal.
bool SameEQValues(const EQPresetsRecord& a, const EQPresetsRecord& b) { return a.PreAmp == b.PreAmp && a.Bands == b.Bands; }

std::vector<std::string> BuildEQPresetsLines(const EQPresetsStructure& presets) {
  std::vector<std::string> lines;
  for (int i = kPredefinedEQPresets; i < LastSlot(presets); ++i) {
    for (const PresetLine& l : SlotLines()) lines.push_back(LineOf(presets.Presets[static_cast<std::size_t>(i)], l));
  }
  return lines;
}

int ParseEQPresetsLines(const std::vector<std::string>& lines, EQPresetsStructure& presets) {
  int failed = 0;
  std::size_t at = 0;
  for (int i = kPredefinedEQPresets; i < LastSlot(presets); ++i) {
    EQPresetsRecord& r = presets.Presets[static_cast<std::size_t>(i)];
    for (const PresetLine& l : SlotLines()) {
      if (at >= lines.size() || !ReadLine(lines[at], l, r)) ++failed;
      // Advances after a failure too, so each field keeps its fixed line: slot 12 starts at line
      // index (12 - 10) * 14 = 28. With Count 30 there are 280 lines to read, and a list of 270
      // counts at least 10 as failed.
      ++at;
    }
  }
  return failed;
}

}  // namespace vantrel
