/*
 * Keeps the registry of back ends and does the slider and clock arithmetic for the player state.
 * Selecting copies a registered entry without calling its LoadProc, so the operation slots stay as
 * they were.
 */
#include "QuillmarkAudioApi.h"

namespace vantrel {

bool QuillmarkAudioApi::RegisterAudioAPI(std::int32_t index, AudioAPIToLoadStructure entry) {
  if (index < 0 || index >= kAudioAPISlots) return false;
  // Read before the move overwrites the slot, so replacing a used entry does not count it twice.
  const bool wasUsed = static_cast<bool>(AudioAPIs[index].LoadProc);
  AudioAPIs[index] = std::move(entry);
  if (!wasUsed && AudioAPIs[index].LoadProc) ++AudioAPICount;
  return true;
}

bool QuillmarkAudioApi::SelectAudioAPI(std::int32_t index) {
  if (index < 0 || index >= kAudioAPISlots) return false;
  const AudioAPIToLoadStructure& entry = AudioAPIs[index];
  if (!entry.LoadProc) return false;
  CurrentAudioAPI = entry;
  CurrentAudioAPIIndex = index;
  return true;
}

// The product is an integer and only the division is floating: 75 gives 50 / 100.0 = 0.5.
double SliderValueToGain(std::int32_t value) { return (value - 50) * 2 / 100.0; }

void ComputeEQGains(QuillmarkAudioApi& api) {
  api.EQGains[0] = SliderValueToGain(api.EQPreAmpValue);
  for (int band = 0; band < kBandCount; ++band) api.EQGains[band + 1] = SliderValueToGain(api.EQBandValues[band]);
}

void SecondsToHMS(std::int32_t& h, std::int32_t& m, std::int32_t& s, std::int64_t total) {
  const std::int64_t hours = total / 3600;
  // For 3725 this leaves 125, hence 1 h, 2 min, 5 s.
  const std::int64_t rest = total - hours * 3600;
  const std::int64_t minutes = rest / 60;
  h = static_cast<std::int32_t>(hours);
  m = static_cast<std::int32_t>(minutes);
  s = static_cast<std::int32_t>(rest - minutes * 60);
}

void HMSToSeconds(std::int32_t h, std::int32_t m, std::int32_t s, std::int64_t& total) {
  total = std::int64_t{h} * 3600 + std::int64_t{m} * 60 + s;
}

}  // namespace vantrel
