// Path helpers of the whole program, in one place. Paths are byte strings
// with '/' as the only separator: ':' and '\' are ordinary file-name
// characters. Names that come from Windows-made material (skin bitmaps,
// cursor files, plug-in masks) are matched without regard to ASCII case, as
// Windows does. Qt-free.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Everything after the last '/' (the whole path when there is none).
std::string FileNamePart(std::string_view path);

// Everything up to and including the last '/' (empty when there is none).
std::string FolderPart(std::string_view path);

// From the last '.' of the file-name part, the dot included; empty when the
// file name has no dot.
std::string ExtensionPart(std::string_view path);

// path with its extension (ExtensionPart) replaced by ext, which carries its
// own dot; a path without extension gets ext appended.
std::string ChangeFileExt(std::string_view path, std::string_view ext);

// dir with a '/' appended when it does not already end in one.
std::string WithTrailingSlash(std::string_view dir);

// True when name matches mask ('*' any run, '?' any one byte), ASCII letters
// compared without regard to case.
bool MaskMatches(std::string_view mask, std::string_view name);

// Byte-wise comparison that treats 'A'..'Z' like 'a'..'z'.
bool EqualNoCase(std::string_view a, std::string_view b);

// Name order without regard to ASCII case; names equal but for case go by
// their bytes, so the order is total and the same on every machine.
bool NameLessNoCase(std::string_view a, std::string_view b);

// path without doubled '/' and without a trailing '/' (the root stays "/"),
// so that two spellings of one path compare equal.
std::string CleanPath(std::string_view path);
bool SamePath(std::string_view a, std::string_view b);

// The full path of the regular file (or link to one) in dir whose name
// equals name without regard to ASCII case. An exact match wins; among
// several others, the byte-wise smallest name, so the choice is stable.
// Nothing when dir cannot be read or holds no such file.
std::optional<std::string> FindFileNoCase(std::string_view dir, std::string_view name);
// The same for a folder (or link to one).
std::optional<std::string> FindFolderNoCase(std::string_view dir, std::string_view name);

}  // namespace vantrel
