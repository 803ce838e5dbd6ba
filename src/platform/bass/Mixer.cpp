#include "platform/bass/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vantrel::bass {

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
  const auto started = std::chrono::steady_clock::now();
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
    for (long i = 0; i < 2 * block; ++i)
      dest[i] = static_cast<std::int16_t>(std::clamp(std::nearbyint(acc_[i]), -32768.0f, 32767.0f));
    done += block;
  }
  busy_ns_.fetch_add(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count(),
      std::memory_order_relaxed);
}

}  // namespace vantrel::bass
