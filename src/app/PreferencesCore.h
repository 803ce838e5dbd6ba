// What the preferences dialog shows and finds, apart from its widgets: the
// three folder scans behind its skin and plug-in lists, where those folders
// and the release notes are, the skin-format and plug-in information texts,
// and the lines its text boxes are filled from. Qt Core only.
//
// Folder scans list a folder in name order (NameLessNoCase: a Linux folder
// has no order of its own) and never list "." or "..". An entry is the
// folder, one '/', and the entry's name; names are byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

using PathList = std::vector<std::string>;

// Every entry of Folder whose name matches Mask ('*', '?', ASCII case
// ignored), of any kind: files and folders alike.
void AddMatchingFilesToList(const std::string& Folder, const std::string& Mask, PathList& List);
// The matches in Folder, then those in each of its entries (one level only:
// a match in a sub-subfolder is not listed; plain files yield nothing).
void AddFilesFromFolderAndSubFolders(const std::string& Folder, const std::string& Mask, PathList& List);
// Every entry of Folder, plain files included.
void AddSubFoldersToList(const std::string& Folder, PathList& List);

// The index of the entry that names path once both are cleaned (CleanPath), or -1.
int IndexOfPath(const PathList& list, const std::string& path);

// The folders and file beside the program (exeDir ends in '/'): the skins
// folder ("skins", found without regard to case, as Windows-made folders are
// spelled either way), the plug-ins folder ("VisPlugins", likewise), and the
// release notes "What's New.txt", and the README the dialog's links open.
std::string SkinsFolderOf(const std::string& exeDir);
std::string VisPluginsFolderOf(const std::string& exeDir);
std::string WhatsNewFileOf(const std::string& exeDir);
std::string ReadmeFileOf(const std::string& exeDir);

// A "file:" link to path: every byte but letters, digits, "-._~" and '/'
// percent-encoded, so any file name survives as it is.
std::string FileLinkOf(const std::string& path);

// "Vantrel Audio Player Skin", "Winamp Skin" or "Unknown Skin Type" for a
// SkinTypeEnum value.
const char* SkinTypeText(std::uint8_t skinType);

// The skin format of a listed entry; an empty entry (nothing selected) is of no format.
std::uint8_t SkinTypeOfEntry(const std::string& entry);

// The text box lines of a skin's comments: its "Readme.txt" (found without
// regard to case), or the single line "No comment found." when the skin has
// none or it cannot be read.
std::vector<std::string> SkinCommentLines(const std::string& skinFolder);

// The name matches ".svp" without regard to ASCII case.
bool HasSvpExtension(const std::string& fileName);

// The texts of the "Active Plugin Information" box.
struct PluginInfoTexts {
  std::string Format;              // Edit1
  std::string Name;                // Edit2
  std::string Version;             // Edit3
  std::vector<std::string> Data;   // Memo6, one line each

  bool operator==(const PluginInfoTexts&) const = default;
};

// What a plug-in's information shows: its type by the extension of
// queryFileName, its name and version, and one line per kind of data its
// flags ask for (1 waveform, 2 spectrum, 4 the player's own processing).
PluginInfoTexts PluginInfoTextsOf(const std::string& queryFileName, const std::string& name, std::uint32_t version,
                                  std::int32_t flags);
// "Info not available" in every field, "0" as the version.
PluginInfoTexts ClearedPluginInfoTexts();

// The lines of the release notes, or why they could not be read.
struct WhatsNewRead {
  bool ok = false;
  std::vector<std::string> lines;
  std::string error;  // for the user: names the file and the reason
};
WhatsNewRead ReadWhatsNew(const std::string& path);

}  // namespace vantrel
