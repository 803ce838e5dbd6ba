// The format both SDL devices are opened with: 16-bit stereo at 44100 Hz,
// in blocks of kDeviceBlockFrames; SDL converts to whatever the hardware
// takes.
#pragma once

#include <SDL.h>

#include "platform/bass/AudioOutput.h"

namespace vantrel::bass {

inline SDL_AudioSpec MixerFormatSpec(SDL_AudioCallback callback, void* userdata) {
  SDL_AudioSpec spec{};
  spec.freq = 44100;
  spec.format = AUDIO_S16SYS;
  spec.channels = 2;
  spec.samples = static_cast<Uint16>(kDeviceBlockFrames);
  spec.callback = callback;
  spec.userdata = userdata;
  return spec;
}

// The default output (or capture) device in that format, opened halted
// (SDL_PauseAudioDevice starts it); 0 when it cannot be opened.
inline SDL_AudioDeviceID OpenMixerFormatDevice(bool capture, SDL_AudioCallback callback, void* userdata) {
  const SDL_AudioSpec want = MixerFormatSpec(callback, userdata);
  SDL_AudioSpec have{};
  return SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, &have, 0);
}

}  // namespace vantrel::bass
