// The pull-mode driver for tests: the caller takes the mixed frames, and
// feeds the recording input, so nothing depends on a device or on timing.
#include <atomic>
#include <mutex>

#include "platform/bass/AudioOutput.h"

namespace vantrel::bass {
namespace {

class PullOutput final : public AudioOutput {
 public:
  DWORD Open(Mixer& mixer) override {
    mixer_ = &mixer;
    return BASS_OK;
  }
  void Start() override { running_.store(true); }
  void Halt() override { running_.store(false); }
  // Whatever was pulled has been heard.
  std::int64_t Delay() const override { return 0; }

  long Pull(std::int16_t* out, long frames) override {
    if (!running_.load() || frames <= 0) return 0;
    mixer_->Render(out, frames, true, 0);
    return frames;
  }

 private:
  Mixer* mixer_ = nullptr;  // immutable after Open
  std::atomic<bool> running_{false};
};

class PushedCapture final : public CaptureInput {
 public:
  DWORD Start(CaptureSink sink) override {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
    return BASS_OK;
  }
  void Close() override {
    std::lock_guard lock(mutex_);
    sink_ = nullptr;
  }
  bool Push(const std::int16_t* frames, long count) override {
    std::lock_guard lock(mutex_);  // held while delivering, so Close waits for it
    if (!sink_) return false;
    sink_(frames, count);
    return true;
  }

 private:
  std::mutex mutex_;
  CaptureSink sink_;  // protected by mutex_
};

}  // namespace

std::unique_ptr<AudioOutput> MakePullOutput() { return std::make_unique<PullOutput>(); }
std::unique_ptr<CaptureInput> MakePushedCapture() { return std::make_unique<PushedCapture>(); }

}  // namespace vantrel::bass
