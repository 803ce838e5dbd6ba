// The default SDL output device: 16-bit stereo at 44100 Hz.
#include <SDL.h>

#include <atomic>
#include <chrono>

#include "platform/bass/AudioOutput.h"
#include "platform/bass/SdlSpec.h"

namespace vantrel::bass {
namespace {

constexpr int kRate = 44100;  // the mixer's rate, for the delay estimate

class SdlOutput final : public AudioOutput {
 public:
  ~SdlOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to return
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  DWORD Open(Mixer& mixer) override {
    mixer_ = &mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return BASS_ERROR_DRIVER;
    subsystem_ = true;
    const SDL_AudioSpec want = MixerFormatSpec(&SdlOutput::Callback, this);
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return BASS_ERROR_DEVICE;
    return BASS_OK;
  }

  void Start() override {
    running_.store(true);
    SDL_PauseAudioDevice(device_, 0);
  }

  void Halt() override {
    SDL_PauseAudioDevice(device_, 1);  // returns once the callback is not running
    // Freeze the estimate: the device keeps what it was given.
    frozen_delay_.store(LiveDelay());
    running_.store(false);
  }

  std::int64_t Delay() const override { return running_.load() ? LiveDelay() : frozen_delay_.load(); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlOutput*>(self);
    const long frames = bytes / 4;
    output->mixer_->Render(reinterpret_cast<std::int16_t*>(stream), frames, false, frames);
    output->last_block_frames_.store(frames);
    output->last_block_ns_.store(Now());
  }

  static std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // The block last handed over plays from its hand-over on: what of it is
  // left is the delay.
  std::int64_t LiveDelay() const {
    const std::int64_t frames = last_block_frames_.load();
    const std::int64_t played = (Now() - last_block_ns_.load()) * kRate / 1000000000;
    return played >= frames ? 0 : frames - played;
  }

  // immutable after Open
  Mixer* mixer_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;

  // written by the device thread, read by API threads
  std::atomic<std::int64_t> last_block_frames_{0};
  std::atomic<std::int64_t> last_block_ns_{0};
  // written by API threads
  std::atomic<bool> running_{false};
  std::atomic<std::int64_t> frozen_delay_{0};
};

}  // namespace

std::unique_ptr<AudioOutput> MakeSdlOutput() { return std::make_unique<SdlOutput>(); }

}  // namespace vantrel::bass
