// The database folder on disk: one file per disc,
// <folder>/<category>/<disc id>. A category is ASCII letters, kept in lower
// case (at most 22, so "category discid" fits a 32-byte match buffer), and
// a disc id eight hexadecimal digits, kept in lower case; nothing else ever
// becomes a folder or file name, so nothing is written outside the folder.
// A category folder that is a symbolic link is neither written into nor
// searched, nor is an entry that is one replaced. Entries are written
// through the program's atomic writer (common/AtomicFile.h): a temporary
// file, synced, renamed over the entry, the folder synced. Qt-free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace localcddb {

inline constexpr std::size_t kMaxCategoryLength = 22;
// Larger files are no database entries.
inline constexpr std::size_t kMaxEntryFileBytes = 1 << 20;

// The stored form, or false when text is not a valid category / disc id.
bool NormaliseCategory(std::string_view text, std::string& category);
bool NormaliseDiscId(std::string_view text, std::string& discId);

enum class StoreResult { Stored, InvalidArguments, DirectoryError, CreateError, WriteError };
// Writes text as the entry of discId in category (both already normalised).
StoreResult StoreEntry(const std::string& folder, const std::string& category, const std::string& discId,
                       std::string_view text);

// The categories (in name order) whose folders hold an entry for discId.
std::vector<std::string> FindCategories(const std::string& folder, const std::string& discId);

enum class LoadResult { Loaded, NotFound, ReadError, TooLarge };
// Reads the entry of discId from the first category that holds one.
LoadResult LoadEntry(const std::string& folder, const std::string& discId, std::string& category, std::string& text);

}  // namespace localcddb
