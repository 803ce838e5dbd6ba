/*
 * Walks the chunks of a RIFF file and derives format, sizes and playing time from them.
 * ReadFromFile opens a source and hands it to ReadFromSource, which collects into locals and fills
 * the fields only once a usable format is known. The getters then work from those fields alone, so
 * a read must come first.
 */
#include "tags/WAVfile.h"

#include <cstring>

#include "tags/ChannelMode.h"

namespace vantrel {

namespace {

// Each byte is widened to unsigned before its shift; a top byte of 0x80 or more would otherwise
// reach the sign bit of an int.
std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

void TWAVfile::ResetData() { *this = TWAVfile(); }

bool TWAVfile::ReadFromFile(const std::string& fileName) {
  ResetData();
  FileSource source;
  return source.Open(fileName) && ReadFromSource(source);
}

bool TWAVfile::ReadFromSource(const ByteSource& source) {
  ResetData();
  unsigned char riff[12];
  if (!source.ReadAt(0, riff, sizeof riff)) return false;
  // The read itself worked, so the result is true while Valid stays false.
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return true;
  const std::int64_t realSize = source.Size();
  const std::uint32_t riffSize = Le32(riff + 4);
  const std::int64_t fileSize = (riffSize == 0 || riffSize == 0xFFFFFFFFu) ? realSize : std::int64_t{riffSize} + 8;

  bool haveFormat = false, haveData = false;
  unsigned char fmt[16] = {};
  std::int64_t samples = 0, dataOffset = 0, dataSize = 0;
  for (std::int64_t pos = 12; pos + 8 <= realSize;) {
    unsigned char chunk[8];
    if (!source.ReadAt(pos, chunk, sizeof chunk)) break;
    // Held in 64 bits, so that a size near 4 GB cannot wrap the position sums below.
    const std::int64_t size = Le32(chunk + 4);
    const std::int64_t body = pos + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
      if (size < 16 || !source.ReadAt(body, fmt, sizeof fmt)) break;
      haveFormat = true;
    } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4) {
      unsigned char count[4];
      if (source.ReadAt(body, count, sizeof count)) samples = Le32(count);
    } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
      haveData = true;
      dataOffset = body;
      const std::int64_t held = realSize - body;
      // A streaming writer leaves 0 or 0xFFFFFFFF: the data runs to the end.
      dataSize = (size == 0 || size == 0xFFFFFFFF || size > held) ? held : size;
      // The walk can end once the format is known. A data chunk ahead of "fmt " is stepped over,
      // unless its size is open and no next chunk can be located.
      if (haveFormat || size == 0 || size == 0xFFFFFFFF) break;
    }
    // Chunks start on even offsets. A 5-byte chunk at 12 has its body at 20 and its successor at
    // 20 + 5 + 1 = 26.
    pos = body + size + (size & 1);
  }
  if (!haveFormat) return true;
  const std::uint16_t channels = Le16(fmt + 2);
  if (channels != 1 && channels != 2) return true;

  Valid = true;
  FormatID = Le16(fmt);
  ChannelNumber = static_cast<std::uint8_t>(channels);
  SampleRate = Le32(fmt + 4);
  BytesPerSecond = Le32(fmt + 8);
  BlockAlign = Le16(fmt + 12);
  BitsPerSample = static_cast<std::uint8_t>(Le16(fmt + 14));
  SampleNumber = samples;
  FileSize = fileSize;
  // Without a data chunk the whole file counts as header.
  HeaderSize = haveData ? dataOffset : realSize;
  DataSize = dataSize;
  if (FileSize < HeaderSize) HeaderSize = FileSize;
  return true;
}

std::string TWAVfile::GetFormat() const {
  switch (FormatID) {
    case 1: return "Windows PCM";
    case 2: return "Microsoft ADPCM";
    case 6: return "A-LAW";
    case 7: return "MU-LAW";
    case 17: return "DVI/IMA ADPCM";
    case 85: return "MPEG Layer III";
    default: return {};
  }
}

std::string TWAVfile::GetChannelMode() const { return std::string(ChannelModeName(ChannelNumber)); }

double TWAVfile::GetDuration() const {
  if (!Valid) return 0.0;
  // The "fact" count takes precedence over the byte rate. Without one, 352800 data bytes at 176400
  // bytes per second give 2 seconds.
  if (SampleNumber > 0) return SampleRate > 0 ? static_cast<double>(SampleNumber) / SampleRate : 0.0;
  if (BytesPerSecond > 0) return static_cast<double>(DataSize) / BytesPerSecond;
  return 0.0;
}

}  // namespace vantrel
