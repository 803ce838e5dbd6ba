/*
 * Looks up an output driver by exact name in a fixed table of playback and capture factories,
 * giving null for an unknown name.
 */
#include <array>

#include "platform/bass/AudioOutput.h"

namespace vantrel::bass {
namespace {
constexpr std::array kDrivers = {
    OutputDriver{"sdl", &MakeSdlOutput, &MakeSdlCapture},
    OutputDriver{"pull", &MakePullOutput, &MakePushedCapture},
};
}  // namespace

const OutputDriver* FindOutputDriver(std::string_view name) {
  for (const OutputDriver& driver : kDrivers)
    if (name == driver.name) return &driver;
  return nullptr;
}

}  // namespace vantrel::bass
