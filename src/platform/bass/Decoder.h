// One small interface for every source of sound: file decoders, the module
// renderer and the CD reader. A decoder gives interleaved 16-bit frames at
// its own rate with 1 or 2 channels; the resampler turns any of them into
// 44100 Hz. A decoder is used by one thread at a time (it is handed from
// the opening thread to its feeder thread), so it needs no locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/bass/bass.h"

namespace vantrel::bass {

struct DecoderFormat {
  int rate = 0;              // Hz
  int channels = 0;          // 1 or 2
  std::int64_t frames = 0;   // length at `rate`
};

class Decoder {
 public:
  virtual ~Decoder() = default;
  virtual DecoderFormat Format() const = 0;
  // Reads up to `frames` frames into out (frames * channels samples).
  // Returns the frames read, 0 at the end, -1 on a decode error (which
  // ends the sound).
  virtual long Read(std::int16_t* out, long frames) = 0;
  // Moves to frame (at the decoder's rate). False when it cannot.
  virtual bool Seek(std::int64_t frame) = 0;
};

// A decoder or the library error code that explains why there is none.
struct OpenResult {
  std::unique_ptr<Decoder> decoder;
  DWORD error = BASS_OK;
};

// A file descriptor that closes itself.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// Opens path for reading only when it names a regular file: a FIFO or a
// device is refused without blocking. BASS_ERROR_FILEOPEN otherwise.
struct OpenedFile {
  UniqueFd fd;
  std::int64_t size = 0;
  DWORD error = BASS_OK;
};
OpenedFile OpenRegularFile(const char* path);

// Reads up to max bytes of fd from offset (the file offset is not moved).
std::string ReadHead(int fd, std::int64_t offset, std::size_t max);

// The stream decoders, one file each, chosen by content.
OpenResult OpenSndfileDecoder(UniqueFd fd);
OpenResult OpenVorbisDecoder(UniqueFd fd);
OpenResult OpenMpg123Decoder(UniqueFd fd);

// A file stream: WAV, Ogg Vorbis or MPEG audio, chosen by the file's
// content. Also gives the file's size.
struct StreamOpenResult {
  std::unique_ptr<Decoder> decoder;
  std::int64_t file_size = 0;
  DWORD error = BASS_OK;
};
StreamOpenResult OpenStreamDecoder(const char* path);

// A music module rendered by libopenmpt at 44100 Hz stereo, played once.
struct ModuleOpenResult {
  std::unique_ptr<Decoder> decoder;
  std::int32_t orders = 0;
  DWORD error = BASS_OK;
};
ModuleOpenResult OpenModuleDecoder(const char* path, bool volume_ramping);

// True when bytes (the file after any ID3v2 tag) hold an MPEG audio frame
// header followed by another one, or by the end of the file, within the
// first 64 KiB.
bool LooksLikeMpegAudio(std::span<const std::uint8_t> bytes, bool whole_file);

// Converts any decoder to 44100 Hz (returns it unchanged when it already is).
std::unique_ptr<Decoder> ResampleTo44100(std::unique_ptr<Decoder> source);

}  // namespace vantrel::bass
