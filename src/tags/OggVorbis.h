// The identification and comment headers of an Ogg Vorbis file, its length
// in samples, and the duration and bit rate derived from them. The Ogg data
// may follow an ID3v2 tag, whose size is then its offset. The headers are
// read through libvorbisfile; texts are UTF-8 (invalid sequences become
// U+FFFD) and have no length limit. Read-only; nothing throws. Qt-free.
#pragma once

#include <cstdint>
#include <string>

#include "tags/ByteSource.h"
#include "tags/ID3v2.h"

namespace vantrel {

class TOggVorbis {
 public:
  TOggVorbis() { ResetData(); }

  void ResetData();

  // True when the file could be read as far as the identification header
  // would lie (ID3v2 size + 58 bytes); Valid tells whether it is Ogg Vorbis.
  bool ReadFromFile(const std::string& fileName);
  bool ReadFromSource(const ByteSource& source);

  std::string GetChannelMode() const;
  double GetDuration() const;     // seconds
  std::uint16_t GetBitRate() const;  // average kbit/s, rounded
  bool IsCorrupted() const;

  bool Valid = false;
  std::int64_t FileSize = 0;
  std::uint8_t ChannelModeID = 0;   // 1 mono, 2 stereo, 0 anything else
  std::uint16_t SampleRate = 0;     // Hz, 0 outside 8000..48000
  std::uint16_t BitRateNominal = 0; // kbit/s, 0 outside 16..350
  std::int64_t Samples = 0;         // per channel, the whole stream
  std::string Title, Artist, Album;
  std::uint8_t Track = 0;           // 0: none
  std::string Date, Genre, Comment, Vendor;
  TID3v2 ID3v2;                     // the tag in front of the Ogg data, if any

 private:
  std::int64_t ID3v2Size() const { return ID3v2.Exists ? ID3v2.Size : 0; }
};

}  // namespace vantrel
