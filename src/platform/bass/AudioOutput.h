// The output devices the mixer plays through, and the capture inputs that
// feed the recording channel, one file each (SDL for real devices, pull
// mode for tests), listed in one table of drivers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/bass/Mixer.h"
#include "platform/bass/bass.h"

namespace vantrel::bass {

// The frames the SDL device takes from the mixer at once (23 ms): small
// enough that what changes the sound is heard soon (the device holds about
// two such blocks), large enough that a busy machine does not starve it.
inline constexpr long kDeviceBlockFrames = 1024;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Opens the device halted (silent). An error code on failure.
  virtual DWORD Open(Mixer& mixer) = 0;
  // The device takes frames from the mixer / stops taking them. Once Halt
  // returns nothing more is mixed.
  virtual void Start() = 0;
  virtual void Halt() = 0;
  // Called once a channel may have started (it was played or resumed, or
  // the output started): an output that let its device go while nothing
  // played opens it again. An error code when it cannot; the output stays
  // started, so the next call tries again.
  virtual DWORD Wake() { return BASS_OK; }
  // Frames the mixer has produced that have not been heard yet.
  virtual std::int64_t Delay() const = 0;
  // Pull mode only: mixes frames into out and returns how many were
  // produced (0 while halted); -1 from outputs that play by themselves.
  virtual long Pull(std::int16_t* out, long frames) { return -1; }
};

// Receives 16-bit stereo 44100 Hz frames on the capture thread.
using CaptureSink = std::function<void(const std::int16_t* frames, long count)>;

class CaptureInput {
 public:
  virtual ~CaptureInput() = default;
  // Whether a capture device is there at all. Error code when not.
  virtual DWORD Check() { return BASS_OK; }
  // Opens the capture device and starts delivering to sink. Error code on
  // failure.
  virtual DWORD Start(CaptureSink sink) = 0;
  // Stops delivering; once it returns the sink is no longer called.
  virtual void Close() = 0;
  // Pull mode only: delivers frames as if captured. False elsewhere.
  virtual bool Push(const std::int16_t* frames, long count) { return false; }
};

struct OutputDriver {
  const char* name;
  std::unique_ptr<AudioOutput> (*make_output)();
  std::unique_ptr<CaptureInput> (*make_input)();
};

// nullptr for an unknown name.
const OutputDriver* FindOutputDriver(std::string_view name);

std::unique_ptr<AudioOutput> MakeSdlOutput();
std::unique_ptr<CaptureInput> MakeSdlCapture();
std::unique_ptr<AudioOutput> MakePullOutput();
std::unique_ptr<CaptureInput> MakePushedCapture();

}  // namespace vantrel::bass
