/*
 * Supplies the preferences dialog's data without touching widgets: folder listings for skins and
 * plug-ins, and the texts shown about them. The listing functions append full paths to the
 * caller's list in name order and never clear it. Failures do not throw for an unreadable folder
 * or text file; they come back as an empty listing, a fixed text or a message to show.
 */
#include "app/PreferencesCore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/Paths.h"
#include "common/SkinFolders.h"
#include "common/SkinState.h"
#include "playlist/AddEntries.h"
#include "playlist/LineFile.h"

namespace vantrel {

namespace {

// The names in folder, in name order; none when it cannot be listed.
std::vector<std::string> SortedNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // The error code form keeps a failing folder from throwing. An error midway ends the loop, and
  // the names read so far are kept.
  for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), NameLessNoCase);
  return names;
}

std::string FolderBesideProgram(const std::string& exeDir, const char* name) {
  // Falls back to the name as written when no folder matches, so callers get a path even if
  // nothing exists there.
  return FindFolderNoCase(exeDir, name).value_or(exeDir + name);
}

}  // namespace

void AddMatchingFilesToList(const std::string& Folder, const std::string& Mask, PathList& List) {
  const std::string prefix = WithTrailingSlash(Folder);
  for (const std::string& name : SortedNamesIn(Folder)) {
    // The mask is tested against the bare name, not the full path.
    if (MaskMatches(Mask, name)) List.push_back(prefix + name);
  }
}

void AddFilesFromFolderAndSubFolders(const std::string& Folder, const std::string& Mask, PathList& List) {
  AddMatchingFilesToList(Folder, Mask, List);
  const std::string prefix = WithTrailingSlash(Folder);
  // Goes one level down and no further: with "a/x.svp" and "a/b/y.svp" below Folder, only the
  // first can be found. A name that is not a folder cannot be listed and adds nothing.
  for (const std::string& name : SortedNamesIn(Folder)) AddMatchingFilesToList(prefix + name, Mask, List);
}

void AddSubFoldersToList(const std::string& Folder, PathList& List) {
  const std::string prefix = WithTrailingSlash(Folder);
  for (const std::string& name : SortedNamesIn(Folder)) List.push_back(prefix + name);
}

// Both sides are cleaned before comparing, so different spellings that clean to the same path
// match. Gives the first match, or -1 when there is none.
int IndexOfPath(const PathList& list, const std::string& path) {
  const std::string wanted = CleanPath(path);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (CleanPath(list[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::string SkinsFolderOf(const std::string& exeDir) { return FolderBesideProgram(exeDir, "skins"); }
std::string VisPluginsFolderOf(const std::string& exeDir) { return FolderBesideProgram(exeDir, "VisPlugins"); }
std::string WhatsNewFileOf(const std::string& exeDir) { return exeDir + "What's New.txt"; }
std::string ReadmeFileOf(const std::string& exeDir) { return exeDir + "README.md"; }

std::string FileLinkOf(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string link = "file://";
  for (const char c : path) {
    // Unsigned, because bytes of non-ASCII characters may be negative as char and would give a
    // wrong index into kHex.
    const auto b = static_cast<unsigned char>(c);
    const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
                       b == '.' || b == '_' || b == '~' || b == '/';
    if (plain) {
      link += c;
    } else {
      link += '%';
      link += kHex[b >> 4];
      link += kHex[b & 15];
    }
  }
  return link;
}

const char* SkinTypeText(std::uint8_t skinType) {
  switch (skinType) {
    case stOwnSkin: return "Vantrel Audio Player Skin";
    case stWinampSkin: return "Winamp Skin";
    default: return "Unknown Skin Type";
  }
}

std::uint8_t SkinTypeOfEntry(const std::string& entry) {
  // An empty path would name the root folder.
  if (entry.empty()) return stUnknownSkin;
  return GetSkinType(entry);
}

// An empty folder name, a missing readme and an unreadable one all end in the same single line, so
// the result is an empty list only for an empty readme.
std::vector<std::string> SkinCommentLines(const std::string& skinFolder) {
  if (!skinFolder.empty()) {
    if (const std::optional<std::string> readme = FindFileNoCase(skinFolder, "Readme.txt")) {
      LineFileReadResult read = ReadLineFile(*readme);
      if (read.status == LineFileStatus::Ok) return std::move(read.lines);
    }
  }
  return {"No comment found."};
}

bool HasSvpExtension(const std::string& fileName) { return EqualNoCase(ExtensionPart(fileName), ".svp"); }

PluginInfoTexts PluginInfoTextsOf(const std::string& queryFileName, const std::string& name, std::uint32_t version,
                                  std::int32_t flags) {
  PluginInfoTexts texts;
  texts.Format = HasSvpExtension(queryFileName) ? "Sonique Visual Plugin" : "Unknown Visual Plugin Type";
  texts.Name = name;
  texts.Version = std::to_string(version);
  // The bits are independent: flags 3 lists waveform and spectrum, and 0 leaves Data empty.
  if (flags & 1) texts.Data.push_back("- WaveForm Data");
  if (flags & 2) texts.Data.push_back("- Spectrum Data");
  if (flags & 4) texts.Data.push_back("- Player Vis Proc Data");
  return texts;
}

PluginInfoTexts ClearedPluginInfoTexts() {
  return {"Info not available", "Info not available", "0", {"Info not available"}};
}

// On success the lines are filled and the message is empty; on failure it is the other way round.
// Only the unreadable case adds the reader's own error text.
WhatsNewRead ReadWhatsNew(const std::string& path) {
  LineFileReadResult read = ReadLineFile(path);
  switch (read.status) {
    case LineFileStatus::Ok: return {true, std::move(read.lines), {}};
    case LineFileStatus::Missing: return {false, {}, "Cannot open file \"" + path + "\": it does not exist."};
    case LineFileStatus::Unreadable: break;
  }
  return {false, {}, "Cannot open file \"" + path + "\": " + read.error + "."};
}

}  // namespace vantrel
