#include "platform/bass/DspChain.h"

#include <algorithm>

namespace vantrel::bass {

void DspChain::Add(HDSP id, DSPPROC* proc, void* user) {
  std::lock_guard lock(mutex_);
  dsps_.push_back({id, proc, user});
}

bool DspChain::Remove(HDSP id) {
  // Run holds mutex_ while a callback runs, so once this lock is taken no
  // callback of this chain is running, and none can start again.
  std::lock_guard lock(mutex_);
  auto it = std::find_if(dsps_.begin(), dsps_.end(), [id](const Dsp& d) { return d.id == id; });
  if (it == dsps_.end()) return false;
  dsps_.erase(it);
  return true;
}

void DspChain::Run(std::int16_t* frames, long count, int channels) {
  std::lock_guard lock(mutex_);
  for (const Dsp& dsp : dsps_) dsp.proc(dsp.id, channel_, frames, static_cast<DWORD>(count * channels * 2), dsp.user);
}

namespace {

class DspStage final : public Decoder {
 public:
  DspStage(std::unique_ptr<SourceFeeder> decoded, std::shared_ptr<DspChain> chain)
      : decoded_(std::move(decoded)), chain_(std::move(chain)) {}

  DecoderFormat Format() const override { return {44100, decoded_->channels(), decoded_->length()}; }

  long Read(std::int16_t* out, long frames) override {
    const SourceFeeder::ReadResult got = decoded_->Read(out, frames, true);
    if (got.frames == 0) return got.failed ? -1 : 0;
    chain_->Run(out, got.frames, decoded_->channels());
    return got.frames;
  }

  bool Seek(std::int64_t frame) override {
    decoded_->Seek(frame);
    return true;
  }

 private:
  std::unique_ptr<SourceFeeder> decoded_;
  std::shared_ptr<DspChain> chain_;
};

}  // namespace

std::unique_ptr<Decoder> MakeDspStage(std::unique_ptr<SourceFeeder> decoded, std::shared_ptr<DspChain> chain) {
  return std::make_unique<DspStage>(std::move(decoded), std::move(chain));
}

}  // namespace vantrel::bass
