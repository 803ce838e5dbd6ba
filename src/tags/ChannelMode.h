// The channel mode texts both header readers show.
#pragma once

#include <string_view>

namespace vantrel {

// "Mono" for 1, "Stereo" for 2, "Unknown" for anything else.
inline std::string_view ChannelModeName(unsigned channels) {
  return channels == 1 ? "Mono" : channels == 2 ? "Stereo" : "Unknown";
}

}  // namespace vantrel
