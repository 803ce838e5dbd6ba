/*
 * Reads the headers, comments and length of an Ogg Vorbis stream and derives its duration and
 * average bit rate. ReadFromSource clears the old values, reads a leading ID3v2 tag to learn where
 * the Ogg data begins, then lets libvorbisfile pull bytes through callbacks over an OggStream that
 * hides that offset. The getters compute from the stored fields, so they need a read before them.
 */
#include "tags/OggVorbis.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "tags/ChannelMode.h"
#include "tags/TagText.h"

namespace vantrel {

namespace {

// The Ogg data as libvorbisfile sees it: the source from `start` on.
struct OggStream {
  const ByteSource* source;
  std::int64_t start;
  std::int64_t pos;  // relative to start
  std::int64_t Size() const { return source->Size() - start; }
};

// Follows fread: the result counts whole items. With size 4, count 10 and 18 bytes left, want goes
// from 40 to 18 to 16 and 4 is returned. A failed read returns 0 and leaves pos alone.
size_t StreamRead(void* ptr, size_t size, size_t count, void* handle) {
  auto* s = static_cast<OggStream*>(handle);
  if (size == 0 || count == 0) return 0;
  const std::int64_t left = s->Size() - s->pos;
  if (left <= 0) return 0;
  std::uint64_t want = static_cast<std::uint64_t>(size) * count;
  if (want > static_cast<std::uint64_t>(left)) want = static_cast<std::uint64_t>(left);
  want -= want % size;
  if (want == 0 || !s->source->ReadAt(s->start + s->pos, ptr, static_cast<std::size_t>(want))) return 0;
  s->pos += static_cast<std::int64_t>(want);
  return static_cast<size_t>(want / size);
}

int StreamSeek(void* handle, ogg_int64_t offset, int whence) {
  auto* s = static_cast<OggStream*>(handle);
  std::int64_t base = 0;
  if (whence == SEEK_CUR) base = s->pos;
  else if (whence == SEEK_END) base = s->Size();
  else if (whence != SEEK_SET) return -1;
  const std::int64_t target = base + offset;
  if (target < 0) return -1;
  s->pos = target;
  return 0;
}

long StreamTell(void* handle) { return static_cast<long>(static_cast<OggStream*>(handle)->pos); }

}  // namespace

void TOggVorbis::ResetData() {
  Valid = false;
  FileSize = 0;
  ChannelModeID = 0;
  SampleRate = 0;
  BitRateNominal = 0;
  Samples = 0;
  Track = 0;
  for (std::string* s : {&Title, &Artist, &Album, &Date, &Genre, &Comment, &Vendor}) s->clear();
  ID3v2.ResetData();
}

bool TOggVorbis::ReadFromFile(const std::string& fileName) {
  // Needed here as well: when Open fails, ReadFromSource does not run to clear the previous file's
  // values.
  ResetData();
  FileSource source;
  return source.Open(fileName) && ReadFromSource(source);
}

bool TOggVorbis::ReadFromSource(const ByteSource& source) {
  ResetData();
  ID3v2.ReadFromSource(source, true);
  const std::int64_t start = ID3v2Size();
  // The buffer is a length probe and its content is not looked at: behind a 1000-byte tag, bytes
  // 1028 to 1057 must be readable.
  char identification[30];
  if (!source.ReadAt(start + 28, identification, sizeof identification)) return false;

  OggStream stream{&source, start, 0};
  OggVorbis_File vf;
  // No close callback, because the source belongs to the caller; ov_clear then frees just the
  // decoder state.
  ov_callbacks seekable{StreamRead, StreamSeek, nullptr, StreamTell};
  bool opened = ov_open_callbacks(&stream, &vf, nullptr, 0, seekable) == 0;
  if (!opened) {
    // A stream whose end cannot be walked still has readable headers.
    stream.pos = 0;
    // Without a seek callback ov_seekable is false, so Samples stays 0 and GetDuration falls back
    // to the nominal bit rate.
    ov_callbacks forward{StreamRead, nullptr, nullptr, nullptr};
    opened = ov_open_callbacks(&stream, &vf, nullptr, 0, forward) == 0;
  }
  if (!opened) return true;

  const vorbis_info* info = ov_info(&vf, -1);
  if (info != nullptr) {
    Valid = true;
    FileSize = source.Size();
    ChannelModeID = (info->channels == 1 || info->channels == 2) ? static_cast<std::uint8_t>(info->channels) : 0;
    // The range is tested before narrowing to 16 bits, so 96000 becomes 0 instead of wrapping;
    // IsCorrupted reads that 0 as damage.
    SampleRate = (info->rate >= 8000 && info->rate <= 48000) ? static_cast<std::uint16_t>(info->rate) : 0;
    const long nominal = info->bitrate_nominal / 1000;
    BitRateNominal = (nominal >= 16 && nominal <= 350) ? static_cast<std::uint16_t>(nominal) : 0;
    if (const vorbis_comment* vc = ov_comment(&vf, -1)) {
      if (vc->vendor) Vendor = SanitizeUtf8(TrimControls(vc->vendor));
      std::string track;
      for (int i = 0; i < vc->comments; ++i) {
        if (!vc->user_comments[i] || vc->comment_lengths[i] < 0) continue;
        const std::string text =
            TrimControls(std::string_view(vc->user_comments[i], static_cast<std::size_t>(vc->comment_lengths[i])));
        const std::size_t eq = text.find('=');
        if (eq == std::string::npos) {
          // An entry without '=' serves as the vendor when the header gave none.
          if (Vendor.empty()) Vendor = SanitizeUtf8(text);
          continue;
        }
        std::string name = text.substr(0, eq);
        for (char& c : name)
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const std::string value = text.substr(eq + 1);
        if (name == "TITLE") Title = SanitizeUtf8(value);
        else if (name == "ARTIST") Artist = SanitizeUtf8(value);
        else if (name == "ALBUM") Album = SanitizeUtf8(value);
        else if (name == "TRACKNUMBER") track = value;
        else if (name == "DATE") Date = SanitizeUtf8(value);
        else if (name == "GENRE") Genre = SanitizeUtf8(value);
        else if (name == "COMMENT") Comment = SanitizeUtf8(value);
      }
      Track = static_cast<std::uint8_t>(TrackNumber(TrimControls(track)) & 0xFF);
    }
    const ogg_int64_t total = ov_seekable(&vf) ? ov_pcm_total(&vf, -1) : 0;
    Samples = total > 0 ? static_cast<std::int64_t>(total) : 0;
  }
  // Must come after the last use of info and the comments, which belong to vf.
  ov_clear(&vf);
  return true;
}

std::string TOggVorbis::GetChannelMode() const { return std::string(ChannelModeName(ChannelModeID)); }

double TOggVorbis::GetDuration() const {
  // 441000 samples at 44100 Hz give 10 s. Otherwise 1600000 bytes at 128 kbit/s, or 16000 bytes
  // per second, give 100 s.
  if (Samples > 0) return SampleRate > 0 ? static_cast<double>(Samples) / SampleRate : 0.0;
  // Without a sample count the nominal bit rate gives the length; it counts
  // both channels already, so a mono file's length is not doubled.
  if (BitRateNominal > 0 && ChannelModeID > 0)
    return static_cast<double>(FileSize - ID3v2Size()) / BitRateNominal / 125.0;
  return 0.0;
}

std::uint16_t TOggVorbis::GetBitRate() const {
  const double duration = GetDuration();
  if (duration <= 0) return 0;
  const double rate = std::nearbyint(static_cast<double>(FileSize - ID3v2Size()) / duration / 125.0);
  return rate >= 65535.0 ? 65535 : rate <= 0 ? 0 : static_cast<std::uint16_t>(rate);
}

bool TOggVorbis::IsCorrupted() const {
  // A six-channel file has ChannelModeID 0 and so counts as corrupted; a file that is not Vorbis
  // does not.
  return Valid && (ChannelModeID == 0 || SampleRate == 0 || GetDuration() < 0.1 || GetBitRate() == 0);
}

}  // namespace vantrel
