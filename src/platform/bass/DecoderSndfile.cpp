// WAV files through libsndfile (PCM of any width, float, ADPCM...).
#include <sndfile.h>

#include "platform/bass/Decoder.h"

namespace vantrel::bass {
namespace {

class SndfileDecoder final : public Decoder {
 public:
  SndfileDecoder(UniqueFd fd, SNDFILE* file, const SF_INFO& info) : fd_(std::move(fd)), file_(file), info_(info) {}
  ~SndfileDecoder() override { sf_close(file_); }

  DecoderFormat Format() const override { return {info_.samplerate, info_.channels, info_.frames}; }

  long Read(std::int16_t* out, long frames) override {
    const sf_count_t got = sf_readf_short(file_, out, frames);
    if (got > 0) return static_cast<long>(got);
    return sf_error(file_) == SF_ERR_NO_ERROR ? 0 : -1;
  }

  bool Seek(std::int64_t frame) override { return sf_seek(file_, frame, SEEK_SET) == frame; }

 private:
  UniqueFd fd_;     // sndfile reads it but does not own it
  SNDFILE* file_;
  SF_INFO info_;
};

}  // namespace

OpenResult OpenSndfileDecoder(UniqueFd fd) {
  SF_INFO info{};
  SNDFILE* file = sf_open_fd(fd.get(), SFM_READ, &info, SF_FALSE);
  if (file == nullptr) return {nullptr, BASS_ERROR_FILEFORM};
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0) {
    sf_close(file);
    return {nullptr, BASS_ERROR_FILEFORM};
  }
  // Float data is scaled to the 16-bit range rather than clipped at +-1.
  sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  return {std::make_unique<SndfileDecoder>(std::move(fd), file, info), BASS_OK};
}

}  // namespace vantrel::bass
