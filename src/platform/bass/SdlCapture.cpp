// SDL's default capture device, as 16-bit stereo at 44100 Hz.
#include <SDL.h>

#include "platform/bass/AudioOutput.h"
#include "platform/bass/SdlSpec.h"

namespace vantrel::bass {
namespace {

class SdlCapture final : public CaptureInput {
 public:
  ~SdlCapture() override { Close(); }

  DWORD Check() override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return BASS_ERROR_DRIVER;
    // -1 means SDL cannot tell; only a definite 0 says there is none.
    const int devices = SDL_GetNumAudioDevices(1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return devices == 0 ? BASS_ERROR_DEVICE : BASS_OK;
  }

  DWORD Start(CaptureSink sink) override {
    sink_ = std::move(sink);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return BASS_ERROR_DRIVER;
    subsystem_ = true;
    device_ = OpenMixerFormatDevice(true, &SdlCapture::Callback, this);
    if (device_ == 0) return BASS_ERROR_DEVICE;
    SDL_PauseAudioDevice(device_, 0);
    return BASS_OK;
  }

  void Close() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlCapture*>(self)->sink_(reinterpret_cast<const std::int16_t*>(stream), bytes / 4);
  }

  // immutable while the device is open
  CaptureSink sink_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
};

}  // namespace

std::unique_ptr<CaptureInput> MakeSdlCapture() { return std::make_unique<SdlCapture>(); }

}  // namespace vantrel::bass
