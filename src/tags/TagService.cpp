#include "tags/TagService.h"

#include "common/Paths.h"
#include "common/PlaylistEntry.h"
#include "tags/ByteSource.h"
#include "tags/ID3v1.h"
#include "tags/ID3v2.h"
#include "tags/OggVorbis.h"
#include "tags/TagText.h"

namespace vantrel {

namespace {

constexpr std::string_view kMarkers[] = {kPLSongPathTag, kPLSongArtistTag, kPLSongTitleTag};

// Artist and title into the entry; an empty one is replaced by the guess
// from the file name.
void Apply(std::string& entry, const std::string& path, std::string_view artist, std::string_view title) {
  std::string a = TagTextForEntry(artist), t = TagTextForEntry(title);
  if (a.empty() || t.empty()) {
    std::string guessArtist, guessTitle;
    GetArtistAndTitleFromFileName(path, guessArtist, guessTitle);
    if (a.empty()) a = guessArtist;
    if (t.empty()) t = guessTitle;
  }
  SetSongTitleInPLEntry(t, entry);
  SetSongArtistInPLEntry(a, entry);
}

}  // namespace

std::string UpperExtension(const std::string& path) {
  std::string ext = ExtensionPart(path);
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext;
}

bool IsMpegExtension(const std::string& ext) { return ext == ".MP3" || ext == ".MP2" || ext == ".MP1"; }

std::string TagTextForEntry(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c < 32 || c == 127) {
      out[i] = ' ';
    } else if (c == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(out[i + 1]) <= 0x9F) {
      out.replace(i, 2, " ");  // U+0080..U+009F, the C1 controls
    }
  }
  // Blanking the ';' of a marker cannot form a new marker, so one pass per
  // marker ends with none left.
  for (std::string_view marker : kMarkers) {
    for (std::size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at)) out[at] = ' ';
  }
  return TrimControls(out);
}

std::string UpdateEntryFromTags(const std::string& entry) {
  std::string result = entry;
  const std::string path = GetSongPathFromPLEntry(entry);
  const std::string ext = UpperExtension(path);
  const bool mpeg = IsMpegExtension(ext);
  if (!mpeg && ext != ".OGG") return result;
  FileSource source;
  if (path.empty() || !source.Open(path)) return result;

  // Without a tag (or a Vorbis stream) the readers leave artist and title
  // empty, so both come from the file name.
  if (mpeg) {
    TID3v1 v1;
    if (v1.ReadFromSource(source)) Apply(result, path, v1.Artist, v1.Title);
    TID3v2 v2;
    if (v2.ReadFromSource(source, true) && v2.Exists) Apply(result, path, v2.Artist, v2.Title);
  } else {
    TOggVorbis ogg;
    if (ogg.ReadFromSource(source)) Apply(result, path, ogg.Artist, ogg.Title);
  }
  return result;
}

}  // namespace vantrel
