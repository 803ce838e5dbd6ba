#include "platform/bass/Mixer.h"

#include "platform/bass/CpuTime.h"

#include <algorithm>

namespace vantrel::bass {
namespace {

// Clamped to 16 bits and rounded to nearest, halves to even: what
// std::nearbyint does under the default rounding mode. Adding and taking
// away 1.5 * 2^23 makes the float unit do that rounding inline (nearbyintf
// is a library call per sample on baseline x86-64).
inline std::int16_t ToSample(float v) {
  constexpr float kRoundingShift = 12582912.0f;  // 1.5 * 2^23
  const float clamped = std::clamp(v, -32768.0f, 32767.0f);
  return static_cast<std::int16_t>((clamped + kRoundingShift) - kRoundingShift);
}

}  // namespace

Mixer::Mixer() : acc_(static_cast<std::size_t>(2 * Channel::kMaxMixFrames)) {}

void Mixer::Add(std::shared_ptr<Channel> channel) {
  std::lock_guard lock(mutex_);
  channels_.push_back(std::move(channel));
}

void Mixer::Remove(const std::shared_ptr<Channel>& channel) {
  std::lock_guard lock(mutex_);
  std::erase(channels_, channel);
}

void Mixer::Render(std::int16_t* out, long frames, bool wait, std::int64_t device_delay) {
  const std::int64_t started = ThreadCpuNs();
  const float master = static_cast<float>(master_volume_.load(std::memory_order_relaxed)) / 100.0f;
  std::lock_guard lock(mutex_);
  long done = 0;
  while (done < frames) {
    const long block = std::min(frames - done, Channel::kMaxMixFrames);
    std::fill_n(acc_.begin(), 2 * block, 0.0f);
    // The delay that follows this block: what comes after it in this call, plus the device's.
    const std::int64_t delay = device_delay + (frames - done - block);
    for (const auto& channel : channels_) channel->MixInto(acc_.data(), block, wait, delay, master);
    std::int16_t* dest = out + 2 * done;
    for (long i = 0; i < 2 * block; ++i) dest[i] = ToSample(acc_[i]);
    done += block;
  }
  busy_ns_.fetch_add(ThreadCpuNs() - started, std::memory_order_relaxed);
}

}  // namespace vantrel::bass
