/*
 * Takes paths apart as plain byte strings and looks names up on disk. The part functions rest on
 * the position after the last '/', so a dot in a folder name is not taken for an extension. Name
 * comparisons share one ASCII folding that leaves other bytes alone, and the two no-case lookups
 * are one template given different file-kind tests.
 */
#include "common/Paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vantrel {
namespace {

std::size_t FileNameStart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The error_code form reports failure as false instead of throwing, so a missing or unreadable
// path is simply no match.
bool IsRegularFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);  // follows links
}

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);  // follows links
}

}  // namespace

std::string FileNamePart(std::string_view path) { return std::string(path.substr(FileNameStart(path))); }

std::string FolderPart(std::string_view path) { return std::string(path.substr(0, FileNameStart(path))); }

std::string ExtensionPart(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // In "a.b/c" the dot at 1 lies before the name's start at 4, so there is no extension; ".rc" is
  // all extension.
  if (dot == std::string_view::npos || dot < FileNameStart(path)) return {};
  return std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  const std::string_view stem = path.substr(0, path.size() - ExtensionPart(path).size());
  std::string result(stem);
  result += ext;
  return result;
}

std::string WithTrailingSlash(std::string_view dir) {
  std::string result(dir);
  // An empty dir becomes "/", the root, not the current folder.
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool NameLessNoCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char x = LowerAscii(a[i]), y = LowerAscii(b[i]);
    // Unsigned comparison puts non-ASCII bytes after ASCII ones whether char is signed or not.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Only case can differ here; "ABC" goes before "abc".
  return a < b;
}

std::string CleanPath(std::string_view path) {
  std::string clean;
  clean.reserve(path.size());
  for (const char c : path) {
    // Only slashes are folded: "a//b/" becomes "a/b", while "." and ".." parts stay.
    if (c == '/' && !clean.empty() && clean.back() == '/') continue;
    clean += c;
  }
  if (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

bool SamePath(std::string_view a, std::string_view b) { return CleanPath(a) == CleanPath(b); }

namespace {

// The entry of dir named name without regard to ASCII case for which is(path)
// holds: an exact match wins, else the byte-wise smallest name.
template <typename Kind>
std::optional<std::string> FindNoCase(std::string_view dir, std::string_view name, Kind is) {
  const std::string folder = WithTrailingSlash(dir);
  // A '/' in the name would let the lookup leave dir itself.
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const std::string exact = folder + std::string(name);
  if (is(exact)) return exact;

  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  std::optional<std::string> best;
  // A read error ends the scan, and the best name found up to then still counts.
  for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (!EqualNoCase(candidate, name)) continue;
    if (!is(it->path())) continue;
    if (!best || candidate < *best) best = candidate;
  }
  if (!best) return std::nullopt;
  return folder + *best;
}

}  // namespace

std::optional<std::string> FindFileNoCase(std::string_view dir, std::string_view name) {
  return FindNoCase(dir, name, IsRegularFile);
}

std::optional<std::string> FindFolderNoCase(std::string_view dir, std::string_view name) {
  return FindNoCase(dir, name, IsFolder);
}

bool MaskMatches(std::string_view mask, std::string_view name) {
  // Greedy matching with one backtrack point: linear for masks with one '*'.
  std::size_t m = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last '*' takes one byte more and matching resumes behind it. For mask
      // "a*b" and name "axbb" it comes to cover "x", then "xb", and the final 'b' fits.
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Mask left over here needs bytes the name no longer has.
  return m == mask.size();
}

}  // namespace vantrel
