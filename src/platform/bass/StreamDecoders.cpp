// Choosing a file stream's decoder by content, and opening files safely.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/bass/Decoder.h"

namespace vantrel::bass {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

OpenedFile OpenRegularFile(const char* path) {
  OpenedFile result;
  if (path == nullptr || *path == '\0') {
    result.error = BASS_ERROR_FILEOPEN;
    return result;
  }
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.error = BASS_ERROR_FILEOPEN;
    return result;
  }
  UniqueFd owned(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.error = BASS_ERROR_FILEOPEN;
    return result;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  result.fd = std::move(owned);
  result.size = static_cast<std::int64_t>(st.st_size);
  return result;
}

std::string ReadHead(int fd, std::int64_t offset, std::size_t max) {
  std::string head(max, '\0');
  std::size_t got = 0;
  while (got < max) {
    ssize_t n = ::pread(fd, head.data() + got, max - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  head.resize(got);
  return head;
}

namespace {

// Frame length in bytes of the MPEG audio header at p, 0 when it is not a
// valid header. Free-format frames (bit-rate index 0) give -1: valid, length
// unknown.
long MpegFrameLength(const std::uint8_t* p) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
  const int version = (p[1] >> 3) & 3;  // 0: MPEG 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
  const int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I, 0: reserved
  const int bitrate_index = (p[2] >> 4) & 15;
  const int rate_index = (p[2] >> 2) & 3;
  const int padding = (p[2] >> 1) & 1;
  if (version == 1 || layer == 0 || bitrate_index == 15 || rate_index == 3) return 0;
  if (bitrate_index == 0) return -1;
  static constexpr int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static constexpr int kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int layer_index = 3 - layer;  // 0: I, 1: II, 2: III
  const long bitrate = kBitrates[mpeg1 ? 0 : 1][layer_index][bitrate_index] * 1000L;
  long rate = kRates[rate_index];
  if (version == 2) rate /= 2;
  if (version == 0) rate /= 4;
  if (layer_index == 0) return (12 * bitrate / rate + padding) * 4;
  if (layer_index == 2 && !mpeg1) return 72 * bitrate / rate + padding;
  return 144 * bitrate / rate + padding;
}

std::size_t Id3v2Size(std::span<const std::uint8_t> b) {
  if (b.size() < 10 || std::memcmp(b.data(), "ID3", 3) != 0) return 0;
  for (int i = 6; i < 10; ++i)
    if (b[i] & 0x80) return 0;
  std::size_t size = (std::size_t{b[6]} << 21) | (std::size_t{b[7]} << 14) | (std::size_t{b[8]} << 7) | b[9];
  size += 10;
  if (b[5] & 0x10) size += 10;  // footer
  return size;
}

bool StartsWith(const std::string& head, std::size_t at, const char* magic) {
  const std::size_t n = std::strlen(magic);
  return head.size() >= at + n && head.compare(at, n, magic) == 0;
}

bool IsWave(const std::string& head) { return StartsWith(head, 0, "RIFF") && StartsWith(head, 8, "WAVE"); }
bool IsOgg(const std::string& head) { return StartsWith(head, 0, "OggS"); }

// How far into a file an MPEG stream may start after junk or a tag.
constexpr std::size_t kMpegSearch = 64 * 1024;

// What the probes look at: the start of the file, and the bytes after a
// leading ID3v2 tag (which may be larger than the first read).
struct Probe {
  std::string head;
  std::string after_tag;
  bool whole_file = false;  // after_tag reaches the end of the file
};

struct StreamDecoderEntry {
  const char* name;
  bool (*probe)(const Probe& probe);
  OpenResult (*open)(UniqueFd fd);
};

constexpr std::array kStreamDecoders = {
    StreamDecoderEntry{"sndfile", [](const Probe& p) { return IsWave(p.head); }, &OpenSndfileDecoder},
    StreamDecoderEntry{"vorbisfile", [](const Probe& p) { return IsOgg(p.head); }, &OpenVorbisDecoder},
    StreamDecoderEntry{"mpg123",
                       [](const Probe& p) {
                         auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(p.after_tag.data()),
                                                p.after_tag.size());
                         return LooksLikeMpegAudio(bytes, p.whole_file);
                       },
                       &OpenMpg123Decoder},
};

}  // namespace

bool LooksLikeMpegAudio(std::span<const std::uint8_t> bytes, bool whole_file) {
  const std::size_t end = bytes.size();
  for (std::size_t i = 0; i + 4 <= end && i < kMpegSearch; ++i) {
    const long length = MpegFrameLength(bytes.data() + i);
    if (length == 0) continue;
    if (length < 0) return true;  // free format: the decoder judges
    const std::size_t next = i + static_cast<std::size_t>(length);
    if (next + 4 <= end) {
      if (MpegFrameLength(bytes.data() + next) != 0) return true;
      continue;
    }
    if (!whole_file || next <= end) return true;  // the next header lies beyond what was read, or the file ends
  }
  return false;
}

StreamOpenResult OpenStreamDecoder(const char* path) {
  StreamOpenResult result;
  OpenedFile file = OpenRegularFile(path);
  if (file.error != BASS_OK) {
    result.error = file.error;
    return result;
  }
  result.file_size = file.size;
  if (file.size == 0) {
    result.error = BASS_ERROR_FILEFORM;
    return result;
  }
  const std::size_t head_size = kMpegSearch + 8192;
  Probe probe;
  probe.head = ReadHead(file.fd.get(), 0, head_size);
  const auto head_bytes = std::span(reinterpret_cast<const std::uint8_t*>(probe.head.data()), probe.head.size());
  const std::int64_t tag = static_cast<std::int64_t>(Id3v2Size(head_bytes));
  probe.after_tag = tag == 0 ? probe.head : ReadHead(file.fd.get(), tag, head_size);
  probe.whole_file = tag + static_cast<std::int64_t>(probe.after_tag.size()) >= file.size;
  for (const StreamDecoderEntry& entry : kStreamDecoders) {
    if (!entry.probe(probe)) continue;
    OpenResult opened = entry.open(std::move(file.fd));
    if (!opened.decoder) {
      result.error = opened.error;
      return result;
    }
    result.decoder = ResampleTo44100(std::move(opened.decoder));
    if (!result.decoder) result.error = BASS_ERROR_MEM;
    return result;
  }
  result.error = BASS_ERROR_FILEFORM;
  return result;
}

}  // namespace vantrel::bass
