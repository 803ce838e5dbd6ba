// Ogg Vorbis files through libvorbisfile.
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cerrno>

#include "platform/bass/Decoder.h"

namespace vantrel::bass {
namespace {

// Works like fread for vorbisfile: loops over short reads until the request is full, the file ends
// or a read fails, and returns whole items, so 10 bytes of size 4 count as 2.
size_t FdRead(void* ptr, size_t size, size_t count, void* source) {
  const int fd = *static_cast<int*>(source);
  const size_t want = size * count;
  size_t got = 0;
  while (got < want) {
    ssize_t n = ::read(fd, static_cast<char*>(ptr) + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return size == 0 ? 0 : got / size;
}

// lseek returns the new offset, but vorbisfile wants 0 for success, as from fseek.
int FdSeek(void* source, ogg_int64_t offset, int whence) {
  return ::lseek(*static_cast<int*>(source), static_cast<off_t>(offset), whence) < 0 ? -1 : 0;
}

long FdTell(void* source) { return static_cast<long>(::lseek(*static_cast<int*>(source), 0, SEEK_CUR)); }

class VorbisDecoder final : public Decoder {
 public:
  explicit VorbisDecoder(UniqueFd fd) : fd_(std::move(fd)), fd_number_(fd_.get()) {}
  ~VorbisDecoder() override {
    // Only an opened file is cleared here; a failed ov_open_callbacks has released its own state.
    if (open_) ov_clear(&file_);
  }

  DWORD Open() {
    // The null close callback leaves the descriptor to fd_.
    const ov_callbacks callbacks{&FdRead, &FdSeek, nullptr, &FdTell};
    // vorbisfile keeps the address of fd_number_, so the decoder must stay at one place in memory;
    // OpenVorbisDecoder moves only the pointer to it.
    if (ov_open_callbacks(&fd_number_, &file_, nullptr, 0, callbacks) != 0) return BASS_ERROR_FILEFORM;
    // Set before the checks, so that the destructor also clears a stream they reject.
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) return BASS_ERROR_FILEFORM;
    const ogg_int64_t total = ov_pcm_total(&file_, -1);
    if (total <= 0) return BASS_ERROR_FILEFORM;
    format_ = {static_cast<int>(info->rate), info->channels, total};
    return BASS_OK;
  }

  DecoderFormat Format() const override { return format_; }

  long Read(std::int16_t* out, long frames) override {
    const int frame_bytes = 2 * format_.channels;
    long done = 0;
    while (done < frames) {
      int section = 0;
      // Asks for little-endian, 2-byte, signed samples. ov_read counts bytes and may give fewer
      // than asked, hence the loop: 4096 bytes of stereo are 1024 frames.
      const long n = ov_read(&file_, reinterpret_cast<char*>(out + done * format_.channels),
                             static_cast<int>((frames - done) * frame_bytes), 0, 2, 1, &section);
      if (n == OV_HOLE) continue;  // a gap in the data: go on after it
      if (n < 0) return done > 0 ? done : -1;
      if (n == 0) break;
      // A chained stream that changes its format cannot continue as one channel.
      const vorbis_info* info = ov_info(&file_, section);
      // done has not grown yet, so a block in the new format is left out of the count.
      if (info == nullptr || info->channels != format_.channels || info->rate != format_.rate)
        return done > 0 ? done : -1;
      done += n / frame_bytes;
    }
    return done;
  }

  bool Seek(std::int64_t frame) override { return ov_pcm_seek(&file_, frame) == 0; }

 private:
  UniqueFd fd_;
  int fd_number_;  // the callbacks' source
  OggVorbis_File file_{};
  bool open_ = false;
  DecoderFormat format_;
};

}  // namespace

OpenResult OpenVorbisDecoder(UniqueFd fd) {
  auto decoder = std::make_unique<VorbisDecoder>(std::move(fd));
  const DWORD error = decoder->Open();
  if (error != BASS_OK) return {nullptr, error};
  return {std::move(decoder), BASS_OK};
}

}  // namespace vantrel::bass
