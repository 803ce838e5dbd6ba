/*
 * Converts the saved settings between their in-memory fields and the lines of the settings file,
 * and gives every field its default. Each table entry ties a line number to a form, a default and
 * a pointer to the member it fills, so the reset, write and read functions are loops over the
 * table that switch on the form. Small accessors turn an entry and a settings object into the
 * actual field. Reading leaves a field alone when its line is absent or does not convert, so a
 * caller wanting defaults there must reset the settings first.
 */
#include "app/SettingsFile.h"

#include <QStandardPaths>
#include <algorithm>
#include <limits>
#include <string_view>
#include <variant>

#include "playlist/LineFile.h"


namespace vantrel {

namespace {

using S = SavedSettings;

// The ten bands share one array, and a pointer to member cannot name a single element, so an entry
// carries the index instead.
struct BandField {
  int band;  // 0..9
};
// A struct of its own keeps this alternative distinct in the variant, whatever type
// DisplayOptionsSet stands for.
struct DisplayOptionsField {
  DisplayOptionsSet S::*member;
};
using FieldRef = std::variant<std::monostate, std::string S::*, bool S::*, std::int32_t S::*, std::int16_t S::*,
                              std::uint8_t S::*, BandField, DisplayOptionsField>;

// Decides how a line is converted, and also which alternative of the field is expected: Text needs
// a string member and DisplayOptions its wrapper, while a Marker has no field.
enum class Form : std::uint8_t { Marker, Text, Boolean, Integer, DisplayOptions };

// Text defaults that are not fixed words.
enum class TextDefault : std::uint8_t { Literal, SkinsDir, SongsFolder, VisPluginFile };

struct SettingLine {
  // Zero-based index into the vector of lines.
  int line;
  Form form;
  FieldRef field;
  const char* text = "";  // a marker's text, or a literal text default
  TextDefault textDefault = TextDefault::Literal;
  std::int64_t numberDefault = 0;  // Booleans: 0 or 1
  // Inclusive limits, applied only to Integer lines and only when reading.
  std::int64_t min = 0, max = 0;
  DisplayOptionsSet optionsDefault{};
};

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

SettingLine Marker(int line, const char* text) { return {line, Form::Marker, {}, text}; }
SettingLine Text(int line, std::string S::*field, TextDefault source, const char* literal = "") {
  return {line, Form::Text, field, literal, source};
}
SettingLine Flag(int line, bool S::*field, bool value) {
  SettingLine l{line, Form::Boolean, field};
  l.numberDefault = value ? 1 : 0;
  return l;
}
template <class T>
SettingLine Number(int line, T S::*field, std::int64_t value, std::int64_t min, std::int64_t max) {
  SettingLine l{line, Form::Integer, field};
  l.numberDefault = value;
  l.min = min;
  l.max = max;
  return l;
}
// Coordinates may be negative, so only the limits of the 32-bit field apply. They still matter: a
// larger number in the file is clamped instead of being cut down by the cast in SetNumber.
SettingLine Position(int line, std::int32_t S::*field, std::int64_t value) {
  return Number(line, field, value, kInt32Min, kInt32Max);
}
// A negative width or height in the file becomes 0.
SettingLine Size(int line, std::int32_t S::*field, std::int64_t value) { return Number(line, field, value, 0, kInt32Max); }
template <class T>
SettingLine Slider(int line, T S::*field) {
  return Number(line, field, 50, 0, 100);
}
// Has the same default and range as Slider; min keeps its initial 0.
SettingLine Band(int line, int band) {
  SettingLine l{line, Form::Integer, BandField{band}};
  l.numberDefault = 50;
  l.max = 100;
  return l;
}
SettingLine Options(int line, DisplayOptionsSet S::*field, DisplayOptionsSet value) {
  SettingLine l{line, Form::DisplayOptions, DisplayOptionsField{field}};
  l.optionsDefault = value;
  return l;
}

// The file, line by line.
const std::vector<SettingLine>& Table() {
  // Entries must stay in line order without gaps or repeats. The writer emits one line per entry
  // and never looks at the line number, while the reader looks up lines by that number. Inserting
  // an entry in the middle would shift the later lines, and files already saved would be read into
  // the wrong fields.
  static const std::vector<SettingLine> table = {
      Marker(0, "[Deck Variables]"),
      Marker(1, "[Skin To Load On StartUp]"),
      Text(2, &S::SavedSkinsDir, TextDefault::SkinsDir),
      Text(3, &S::SavedSkinName, TextDefault::Literal, "Default"),
      Text(4, &S::SavedSongsFolder, TextDefault::SongsFolder),
      Flag(5, &S::SavedAlwaysOnTop, false),
      Flag(6, &S::SavedUseFreedb, true),
      Position(7, &S::SavedDeckLeft, 100),
      Position(8, &S::SavedDeckTop, 170),
      Marker(9, "[Deck Buttons Positions]"),
      Slider(10, &S::SavedBalance),
      Number(11, &S::SavedVolume, 78, 0, 100),
      Flag(12, &S::SavedRepeat, false),
      Flag(13, &S::SavedShuffle, false),
      Number(14, &S::SavedTimeMode, 0, 0, 1),           // 0 elapsed, 1 remaining
      Number(15, &S::SavedArtistScrollMode, 0, 0, 1),   // 0 marquee, 1 back and forth
      Number(16, &S::SavedTitleScrollMode, 0, 0, 1),
      Marker(17, "[EQ Variables]"),
      Flag(18, &S::SavedEQVisible, true),
      Position(19, &S::SavedEQLeft, 400),
      Position(20, &S::SavedEQTop, 170),
      Marker(21, "[EQ Buttons Positions]"),
      Slider(22, &S::SavedEQPreAmp),
      Band(23, 0), Band(24, 1), Band(25, 2), Band(26, 3), Band(27, 4),
      Band(28, 5), Band(29, 6), Band(30, 7), Band(31, 8), Band(32, 9),
      Number(33, &S::SavedEQVisualMode, 3, 0, 4),       // 3 = the external plug-in
      Flag(34, &S::SavedEQMeterOn, true),
      Flag(35, &S::SavedEQOn, false),
      Flag(36, &S::SavedEQAuto, false),
      Marker(37, "[PL Variables]"),
      Flag(38, &S::SavedPLVisible, true),
      Position(39, &S::SavedPLLeft, 100),
      Position(40, &S::SavedPLTop, 300),
      Size(41, &S::SavedPLWidth, 300),
      Size(42, &S::SavedPLHeight, 130),
      Options(43, &S::SavedPLDisplayOptions, doSongArtistTitle),
      Marker(44, "[External Visuals Variables]"),
      Position(45, &S::SavedVisExLeft, 400),
      Position(46, &S::SavedVisExTop, 300),
      Size(47, &S::SavedVisExWidth, 300),
      Size(48, &S::SavedVisExHeight, 130),
      Text(49, &S::SavedVisPluginFile, TextDefault::VisPluginFile),
  };
  return table;
}

std::string DefaultText(const SettingLine& l, const SettingsDefaults& defaults) {
  switch (l.textDefault) {
    // Joined without a separator because exeDir ends in a slash: "/opt/player/" gives
    // "/opt/player/skins".
    case TextDefault::SkinsDir: return defaults.exeDir + "skins";
    case TextDefault::SongsFolder: return defaults.songsFolder;
    case TextDefault::VisPluginFile: return defaults.exeDir + "VisPlugins/default/SoniqueVisTemplates.svp";
    case TextDefault::Literal: break;
  }
  return l.text;
}

// Widens any numeric field to 64 bits, with a bool giving 0 or 1. The branches are chosen at
// compile time because the text, options and empty alternatives have no number to read; they yield
// 0.
std::int64_t GetNumber(const SettingLine& l, const S& s) {
  return std::visit(
      [&](auto field) -> std::int64_t {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, BandField>) {
          return s.SavedEQBands[static_cast<std::size_t>(field.band)];
        } else if constexpr (std::is_same_v<F, bool S::*> || std::is_same_v<F, std::int32_t S::*> ||
                             std::is_same_v<F, std::int16_t S::*> || std::is_same_v<F, std::uint8_t S::*>) {
          return static_cast<std::int64_t>(s.*field);
        } else {
          return 0;
        }
      },
      l.field);
}

// The casts narrow without a check, so the value must already fit the field. The reader clamps
// first and the defaults come from the table; an unclamped 300 would end up as 44 in an 8-bit
// field.
void SetNumber(const SettingLine& l, S& s, std::int64_t value) {
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, BandField>) {
          s.SavedEQBands[static_cast<std::size_t>(field.band)] = static_cast<std::int16_t>(value);
        } else if constexpr (std::is_same_v<F, bool S::*>) {
          s.*field = value != 0;
        } else if constexpr (std::is_same_v<F, std::int32_t S::*> || std::is_same_v<F, std::int16_t S::*> ||
                             std::is_same_v<F, std::uint8_t S::*>) {
          using T = std::remove_reference_t<decltype(s.*field)>;
          s.*field = static_cast<T>(value);
        }
      },
      l.field);
}

// std::get throws std::bad_variant_access if the entry holds another alternative, so call this
// only for entries of form Text.
std::string& TextField(const SettingLine& l, S& s) { return s.*std::get<std::string S::*>(l.field); }
const std::string& TextField(const SettingLine& l, const S& s) { return s.*std::get<std::string S::*>(l.field); }
DisplayOptionsSet& OptionsField(const SettingLine& l, S& s) { return s.*std::get<DisplayOptionsField>(l.field).member; }
DisplayOptionsSet OptionsField(const SettingLine& l, const S& s) {
  return s.*std::get<DisplayOptionsField>(l.field).member;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

SettingsDefaults SettingsDefaults::ForProgram(const std::string& exeDir) {
  SettingsDefaults defaults;
  defaults.exeDir = exeDir;
  defaults.songsFolder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation).toStdString();
  return defaults;
}

void ResetSomeGeneralPurposeVariables(SavedSettings& settings, const SettingsDefaults& defaults) {
  // Clears everything first, so a field without a table entry also returns to its initial value.
  settings = SavedSettings{};
  for (const SettingLine& l : Table()) {
    switch (l.form) {
      case Form::Marker: break;
      case Form::Text: TextField(l, settings) = DefaultText(l, defaults); break;
      case Form::Boolean:
      case Form::Integer: SetNumber(l, settings, l.numberDefault); break;
      case Form::DisplayOptions: OptionsField(l, settings) = l.optionsDefault; break;
    }
  }
}

std::vector<std::string> SetSavedSettingsINIStrings(const SavedSettings& settings, const SettingsDefaults& defaults) {
  std::vector<std::string> lines;
  lines.reserve(kSettingsLineCount);
  for (const SettingLine& l : Table()) {
    switch (l.form) {
      case Form::Marker: lines.emplace_back(l.text); break;
      case Form::Text: {
        // A line break would shift every later line.
        const std::string& text = TextField(l, settings);
        lines.push_back(HasLineBreak(text) ? DefaultText(l, defaults) : text);
        break;
      }
      case Form::Boolean: lines.emplace_back(GetNumber(l, settings) != 0 ? "True" : "False"); break;
      // Written as it stands; the range is applied when the line is read back.
      case Form::Integer: lines.push_back(std::to_string(GetNumber(l, settings))); break;
      case Form::DisplayOptions: lines.push_back(DisplayOptionsToString(OptionsField(l, settings))); break;
    }
  }
  return lines;
}

int GetSavedSettingsINIStrings(const std::vector<std::string>& lines, SavedSettings& settings) {
  int failed = 0;
  for (const SettingLine& l : Table()) {
    if (l.form == Form::Marker) continue;  // never looked at
    // A short file fails only for its absent value lines: with 30 lines, 20 are missing, two of
    // them markers, so 18 are counted.
    if (static_cast<std::size_t>(l.line) >= lines.size()) {
      ++failed;
      continue;
    }
    const std::string& text = lines[static_cast<std::size_t>(l.line)];
    switch (l.form) {
      case Form::Marker: break;
      // Any text is accepted, an empty one included, so this form fails only when the line is
      // missing.
      case Form::Text: TextField(l, settings) = text; break;
      case Form::Boolean: {
        bool value = false;
        if (ParseLineFlag(text, value)) {
          SetNumber(l, settings, value ? 1 : 0);
        } else {
          ++failed;
        }
        break;
      }
      case Form::Integer: {
        std::int64_t value = 0;
        if (ParseLineNumber(text, value)) {
          // An out-of-range number is not a failure: a volume of 250 is stored as 100 and not
          // counted.
          SetNumber(l, settings, std::clamp(value, l.min, l.max));
        } else {
          ++failed;
        }
        break;
      }
      // The result is stored as returned and never adds to the failure count.
      case Form::DisplayOptions: OptionsField(l, settings) = StringToDisplayOptions(text); break;
    }
  }
  return failed;
}

}  // namespace vantrel
