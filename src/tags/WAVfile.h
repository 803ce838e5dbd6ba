// The header of a RIFF/WAVE file: format, channels, rates, the sample count
// of a "fact" chunk and where the audio data starts. Chunks are found by
// their identifier ("fmt ", "fact", "data"; others are skipped), so extra
// chunks before the data are no trouble. Read-only; nothing throws. Qt-free.
#pragma once

#include <cstdint>
#include <string>

#include "tags/ByteSource.h"

namespace vantrel {

class TWAVfile {
 public:
  TWAVfile() = default;

  void ResetData();

  // True when the 12-byte RIFF header could be read; Valid tells whether it
  // is a WAVE file of one or two channels.
  bool ReadFromFile(const std::string& fileName);
  bool ReadFromSource(const ByteSource& source);

  std::string GetFormat() const;       // "Windows PCM" ..., empty for other codes
  std::string GetChannelMode() const;
  double GetDuration() const;          // seconds

  bool Valid = false;
  std::uint16_t FormatID = 0;
  std::uint8_t ChannelNumber = 0;
  std::uint32_t SampleRate = 0;
  std::uint32_t BytesPerSecond = 0;
  std::uint16_t BlockAlign = 0;
  std::uint8_t BitsPerSample = 0;
  std::int64_t SampleNumber = 0;  // from the "fact" chunk; 0 without one
  std::int64_t HeaderSize = 0;    // offset of the audio data
  std::int64_t DataSize = 0;      // audio bytes, as far as the file holds them
  std::int64_t FileSize = 0;      // RIFF size + 8 (the real size when the RIFF size is 0 or 0xFFFFFFFF)
};

}  // namespace vantrel
