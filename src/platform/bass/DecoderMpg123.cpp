// MPEG audio layers 1, 2 and 3 through libmpg123.
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/bass/Decoder.h"

namespace vantrel::bass {
namespace {

// The file as libmpg123 reads it: through a buffer. Left to itself it asks
// for every frame's header and body with a system call each (two a frame,
// thousands for a song), which costs as much time as its whole-file scan
// spends parsing.
class BufferedFile {
 public:
  explicit BufferedFile(int fd) : fd_(fd), buffer_(kBufferBytes) {}

  static mpg123_ssize_t Read(void* self, void* out, size_t bytes) {
    return static_cast<BufferedFile*>(self)->Read(static_cast<unsigned char*>(out), bytes);
  }
  static off_t Seek(void* self, off_t offset, int whence) { return static_cast<BufferedFile*>(self)->Seek(offset, whence); }

 private:
  static constexpr std::size_t kBufferBytes = 64 * 1024;

  mpg123_ssize_t Read(unsigned char* out, size_t bytes) {
    std::size_t done = 0;
    while (done < bytes) {
      if (start_ == end_) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return done > 0 ? static_cast<mpg123_ssize_t>(done) : -1;
        if (got == 0) break;
        start_ = 0;
        end_ = static_cast<std::size_t>(got);
        file_position_ += got;
      }
      const std::size_t run = std::min(bytes - done, end_ - start_);
      std::memcpy(out + done, buffer_.data() + start_, run);
      start_ += run;
      done += run;
    }
    return static_cast<mpg123_ssize_t>(done);
  }

  off_t Seek(off_t offset, int whence) {
    // Where the reader is: the file's position less what is still buffered.
    const off_t here = file_position_ - static_cast<off_t>(end_ - start_);
    off_t target = offset;
    if (whence == SEEK_CUR) target = here + offset;
    if (whence == SEEK_END) {
      const off_t size = ::lseek(fd_, 0, SEEK_END);
      if (size < 0) return -1;
      file_position_ = size;
      start_ = end_ = 0;
      target = size + offset;
    }
    if (target < 0) return -1;
    const off_t buffer_begin = file_position_ - static_cast<off_t>(end_);
    if (target >= buffer_begin && target <= file_position_) {  // inside the buffer: no system call
      start_ = static_cast<std::size_t>(target - buffer_begin);
      return target;
    }
    if (::lseek(fd_, target, SEEK_SET) < 0) return -1;
    file_position_ = target;
    start_ = end_ = 0;
    return target;
  }

  // used by one thread at a time, as its decoder is (the opening thread,
  // then the decoder's feeder thread)
  const int fd_;
  std::vector<unsigned char> buffer_;
  std::size_t start_ = 0;      // next byte of buffer_ to give
  std::size_t end_ = 0;        // bytes in buffer_
  off_t file_position_ = 0;    // the file offset just after buffer_'s last byte
};

class Mpg123Decoder final : public Decoder {
 public:
  Mpg123Decoder(UniqueFd fd, mpg123_handle* handle) : fd_(std::move(fd)), file_(fd_.get()), handle_(handle) {}
  ~Mpg123Decoder() override {
    mpg123_close(handle_);
    mpg123_delete(handle_);
  }

  DWORD Open() {
    if (mpg123_replace_reader_handle(handle_, &BufferedFile::Read, &BufferedFile::Seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, &file_) != MPG123_OK)
      return BASS_ERROR_FILEFORM;
    // The whole-file scan gives the exact length (and the seek index).
    if (mpg123_scan(handle_) != MPG123_OK) return BASS_ERROR_DECODE;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) return BASS_ERROR_DECODE;
    if (rate <= 0 || (channels != 1 && channels != 2) || encoding != MPG123_ENC_SIGNED_16) return BASS_ERROR_FILEFORM;
    const off_t length = mpg123_length(handle_);
    if (length <= 0) return BASS_ERROR_DECODE;
    format_ = {static_cast<int>(rate), channels, static_cast<std::int64_t>(length)};
    return BASS_OK;
  }

  DecoderFormat Format() const override { return format_; }

  long Read(std::int16_t* out, long frames) override {
    const std::size_t frame_bytes = 2 * static_cast<std::size_t>(format_.channels);
    const std::size_t want = static_cast<std::size_t>(frames) * frame_bytes;
    std::size_t total = 0;
    while (total < want) {
      std::size_t done = 0;
      const int rc = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out) + total, want - total, &done);
      total += done;
      if (rc == MPG123_OK) continue;
      if (rc == MPG123_DONE) break;
      if (rc == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        mpg123_getformat(handle_, &rate, &channels, &encoding);
        if (rate != format_.rate || channels != format_.channels) return total > 0 ? long(total / frame_bytes) : -1;
        continue;
      }
      // A damaged frame ends the sound; what was decoded before it is kept.
      return total >= frame_bytes ? static_cast<long>(total / frame_bytes) : -1;
    }
    return static_cast<long>(total / frame_bytes);
  }

  bool Seek(std::int64_t frame) override { return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0; }

 private:
  UniqueFd fd_;  // libmpg123 reads it (through file_) but does not own it
  BufferedFile file_;
  mpg123_handle* handle_;
  DecoderFormat format_;
};

}  // namespace

OpenResult OpenMpg123Decoder(UniqueFd fd) {
  static std::once_flag init;
  std::call_once(init, [] { mpg123_init(); });
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (handle == nullptr) return {nullptr, BASS_ERROR_MEM};
  mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
  mpg123_format_none(handle);
  for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
    mpg123_format(handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  auto decoder = std::make_unique<Mpg123Decoder>(std::move(fd), handle);
  const DWORD open_error = decoder->Open();
  if (open_error != BASS_OK) return {nullptr, open_error};
  return {std::move(decoder), BASS_OK};
}

}  // namespace vantrel::bass
