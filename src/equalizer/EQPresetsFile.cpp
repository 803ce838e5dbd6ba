/*
 * Loads the user presets from their file at start-up and saves them again, with the table code
 * converting between lines and slots. Loading has three outcomes: the file was read, was absent
 * and is created from the defaults, or was unreadable. The caller keeps that state and hands it to
 * the save, which uses it to decide whether the file may be written.
 */
#include "equalizer/EQPresetsFile.h"

#include "platform/skinkit/Services.h"
#include "playlist/LineFile.h"

namespace vantrel {

namespace {

constexpr char kPresetsCaption[] = "Equalizer Presets";

void ReportWriteFailure(Notifier& notifier, const std::string& path, const char* what, const std::string& error) {
  notifier.ShowMessage("The presets file \"" + path + "\" cannot be " + what + ": " + error +
                           ".\nThe file was left as it was.",
                       kPresetsCaption, MessageIcon::Warning);
}

}  // namespace

EQPresetsFileLoad LoadEQPresetsFile(const std::string& path, std::vector<std::string>& lines,
                                    EQPresetsStructure& presets, Notifier& notifier) {
  LineFileReadResult read = ReadLineFile(path);
  EQPresetsFileLoad result;
  if (read.status == LineFileStatus::Ok) {
    lines = std::move(read.lines);
    // The table is not reset on this path: failed lines keep what it held and only slots below its
    // Count are read, so it must be filled beforehand.
    result.failedLines = ParseEQPresetsLines(lines, presets);
    return result;
  }
  InitDefaultEQPresets(presets);
  lines = BuildEQPresetsLines(presets);
  if (read.status == LineFileStatus::Unreadable) {
    notifier.ShowMessage("The presets file \"" + path + "\" cannot be read: " + read.error +
                             ".\nThe user presets are empty for now, and that file is left as it is.",
                         kPresetsCaption, MessageIcon::Warning);
    result.state = EQPresetsFileState::Unreadable;
    return result;
  }
  result.state = EQPresetsFileState::Created;
  std::string error;
  if (!WriteLineFile(path, lines, error)) ReportWriteFailure(notifier, path, "created", error);
  // Works on the lines in memory, so it runs whether or not the write succeeded.
  ParseEQPresetsLines(lines, presets);
  return result;
}

bool SaveEQPresetsFile(const std::string& path, EQPresetsFileState loaded, std::vector<std::string>& lines,
                       const EQPresetsStructure& presets, Notifier& notifier) {
  // Returns before lines is rebuilt and without a second message.
  if (loaded == EQPresetsFileState::Unreadable) return false;
  lines = BuildEQPresetsLines(presets);
  std::string error;
  if (WriteLineFile(path, lines, error)) return true;
  ReportWriteFailure(notifier, path, "written", error);
  return false;
}

}  // namespace vantrel
