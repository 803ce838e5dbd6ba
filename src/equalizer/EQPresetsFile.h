// The presets file beside the executable: the twenty user slots, fourteen
// lines each, CR LF. Read at start-up, written at exit.
//
// A missing file is created from the table's defaults. A file that exists
// but cannot be read is reported and never written over: the table keeps
// its defaults for the session. Reading the lines is EQPresetsTable's;
// reading and writing the file itself is LineFile's. Qt Core only. Main
// thread only.
#pragma once

#include <string>
#include <vector>

#include "equalizer/EQPresetsTable.h"

namespace vantrel {

class Notifier;

enum class EQPresetsFileState {
  Read,        // the file was read (lines that failed kept their defaults)
  Created,     // there was none: the defaults were written (or the user was told why not)
  Unreadable,  // it exists but could not be read: the user was told, it is left as it is
};

struct EQPresetsFileLoad {
  EQPresetsFileState state = EQPresetsFileState::Read;
  int failedLines = 0;  // lines missing or not converting, for a file that was read
};

// The user slots from the file at path into presets, through lines (the
// deck's scratch list). A missing file: the defaults, built into lines and
// written as a new file. Unreadable: the defaults; the file is left alone.
EQPresetsFileLoad LoadEQPresetsFile(const std::string& path, std::vector<std::string>& lines,
                                    EQPresetsStructure& presets, Notifier& notifier);

// The user slots into lines and the file at path, unless the file was found
// unreadable at start-up. The user is told when the write fails; the old
// file then stays as it was.
bool SaveEQPresetsFile(const std::string& path, EQPresetsFileState loaded, std::vector<std::string>& lines,
                       const EQPresetsStructure& presets, Notifier& notifier);

}  // namespace vantrel
