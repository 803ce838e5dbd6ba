// Conversion of any decoder's rate to the mixer's 44100 Hz with libsoxr.
#include <soxr.h>

#include <vector>

#include "platform/bass/Decoder.h"

namespace vantrel::bass {
namespace {

constexpr int kRate = 44100;
constexpr long kInputBlock = 2048;

class SoxrResampler final : public Decoder {
 public:
  // in_ is filled from source_, so source_ must stay declared first. The length is scaled and
  // rounded down: 96000 frames at 48000 Hz become 88200.
  explicit SoxrResampler(std::unique_ptr<Decoder> source) : source_(std::move(source)), in_(source_->Format()) {
    format_ = {kRate, in_.channels, in_.frames * kRate / in_.rate};
    input_.resize(static_cast<std::size_t>(kInputBlock * in_.channels));
  }
  ~SoxrResampler() override {
    if (soxr_ != nullptr) soxr_delete(soxr_);
  }

  // Must succeed before Read or Seek, since both use soxr_.
  bool Create() {
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr_ = soxr_create(in_.rate, kRate, static_cast<unsigned>(in_.channels), &error, &io, &quality, nullptr);
    return error == nullptr && soxr_ != nullptr;
  }

  DecoderFormat Format() const override { return format_; }

  // Feeds source blocks to soxr until out is full. A call may take input and give no output while
  // the filter fills, so only an empty drain ends the loop early.
  long Read(std::int16_t* out, long frames) override {
    long produced = 0;
    while (produced < frames) {
      std::size_t out_done = 0;
      // A block that soxr took only in part is finished before the source is read again.
      if (pending_ == 0 && !input_ended_) {
        const long got = source_->Read(input_.data(), kInputBlock);
        if (got < 0) {
          // A failure is handled as the end of the input, so that what was already decoded still
          // comes out; -1 follows once the drain gives nothing.
          failed_ = true;
          input_ended_ = true;
        } else if (got == 0) {
          input_ended_ = true;
        }
        pending_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        pending_offset_ = 0;
      }
      if (pending_ > 0) {
        std::size_t in_done = 0;
        soxr_process(soxr_, input_.data() + pending_offset_ * static_cast<std::size_t>(in_.channels), pending_,
                     &in_done, out + produced * in_.channels, static_cast<std::size_t>(frames - produced), &out_done);
        pending_ -= in_done;
        pending_offset_ += in_done;
      } else {
        // The input has ended: drain what the filter still holds.
        soxr_process(soxr_, nullptr, 0, nullptr, out + produced * in_.channels,
                     static_cast<std::size_t>(frames - produced), &out_done);
        if (out_done == 0) break;
      }
      produced += static_cast<long>(out_done);
    }
    if (produced == 0 && failed_) return -1;
    return produced;
  }

  // Clearing soxr drops the sound held from the old place, and resetting the flags lets reading go
  // on after an end or a failure. At a source rate of 48000, frame 44100 maps to source frame
  // 48000.
  bool Seek(std::int64_t frame) override {
    soxr_clear(soxr_);
    pending_ = 0;
    input_ended_ = false;
    failed_ = false;
    return source_->Seek(frame * in_.rate / kRate);
  }

 private:
  std::unique_ptr<Decoder> source_;
  DecoderFormat in_;
  DecoderFormat format_;
  soxr_t soxr_ = nullptr;
  std::vector<std::int16_t> input_;
  std::size_t pending_ = 0;         // input frames not yet taken by soxr
  std::size_t pending_offset_ = 0;  // where they start in input_
  bool input_ended_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<Decoder> ResampleTo44100(std::unique_ptr<Decoder> source) {
  // A null source comes back as null, and one already at 44100 Hz is returned unwrapped.
  if (!source || source->Format().rate == kRate) return source;
  auto resampler = std::make_unique<SoxrResampler>(std::move(source));
  // On failure the source is destroyed along with the resampler.
  if (!resampler->Create()) return nullptr;
  return resampler;
}

}  // namespace vantrel::bass
