// The playlist's tag pass: an entry goes in, and comes back with its artist
// and title taken from the file's tags (ID3v1, then ID3v2 over it, for MPEG
// files; the comments of an Ogg Vorbis file). A tag that gives no artist or
// no title leaves the guess from the file name in its place; a file that
// cannot be read, and any other type of file, leave the entry as it was.
//
// Each file is opened once. Nothing here touches a widget or shared state,
// so the pass may run on any thread. Qt-free.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

std::string UpdateEntryFromTags(const std::string& entry);

// The extension of a path (common/Paths.h ExtensionPart) in upper case.
std::string UpperExtension(const std::string& path);
// ".MP3", ".MP2" or ".MP1": the files that carry ID3 tags.
bool IsMpegExtension(const std::string& upperExtension);

// A tag text made fit for an entry: control characters become blanks, the
// entry markers are broken up so the entry stays unambiguous, and the ends
// are trimmed.
std::string TagTextForEntry(std::string_view text);

}  // namespace vantrel
