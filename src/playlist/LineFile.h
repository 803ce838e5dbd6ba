// Text files of lines, as the player keeps them beside the executable (the
// settings file, the default playlist) and as the user saves playlists.
//
// Lines are byte strings: nothing is decoded, so a line that is not valid
// UTF-8 comes back unchanged. On reading, CR LF, a lone LF and a lone CR each
// end a line, and a final line without a line end still counts; on writing,
// every line (the last one too) is ended by CR LF. Writes are atomic: the
// old file stays whole until the new one is complete. Qt Core only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class LineFileStatus {
  Ok,
  Missing,     // there is no file of that name
  Unreadable,  // the file exists but could not be read (error says why)
};

struct LineFileReadResult {
  LineFileStatus status = LineFileStatus::Ok;
  std::vector<std::string> lines;
  std::string error;  // the system's reason, for the user
};

// Splits text into lines: "a\r\nb" -> {"a", "b"}, "a\n" -> {"a"}, "" -> {},
// "\r\n" -> {""}.
std::vector<std::string> SplitTextLines(std::string_view text);

// Every line followed by CR LF; no lines give the empty text.
std::string JoinLinesCRLF(const std::vector<std::string>& lines);

LineFileReadResult ReadLineFile(const std::string& path);

// Writes the lines atomically (common/AtomicFile.h). False with the system's
// reason in error when any step failed; the previous file is then left byte
// for byte as it was.
bool WriteLineFile(const std::string& path, const std::vector<std::string>& lines, std::string& error);

// A line that holds a signed decimal number: an optional sign and at least
// one digit, nothing else. Numbers past 64 bits saturate.
bool ParseLineNumber(std::string_view text, std::int64_t& value);
// A line that holds a Boolean: a number (non-zero is true), or "True" or
// "False" in any letter case.
bool ParseLineFlag(std::string_view text, bool& value);

}  // namespace vantrel
