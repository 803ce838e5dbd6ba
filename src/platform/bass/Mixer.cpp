#include "platform/bass/Mixer.h"

#include <algorithm>
#include <chrono>

namespace vantrel::bass {
namespace {

// Rounded to nearest, halves to even (what std::nearbyint does under the
// default rounding mode), then clamped to 16 bits. Adding and taking away
// 1.5 * 2^23 makes the float unit do that rounding inline (nearbyintf is a
// library call per sample on baseline x86-64); it is exact for the mixer's
// sums, which stay far below 2^22. Clamping the integer keeps the loop free
// of branches, so it runs in vectors.
void ToSamples(const float* in, std::int16_t* out, long count) {
  constexpr float kRoundingShift = 12582912.0f;  // 1.5 * 2^23
  for (long i = 0; i < count; ++i) {
    const auto rounded = static_cast<std::int32_t>((in[i] + kRoundingShift) - kRoundingShift);
    out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(rounded, -32768, 32767));
  }
}

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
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

bool Mixer::AnyPlaying() {
  std::lock_guard lock(mutex_);
  return std::any_of(channels_.begin(), channels_.end(), [](const auto& channel) { return channel->Playing(); });
}

bool Mixer::Render(std::int16_t* out, long frames, bool wait, std::int64_t device_delay) {
  // The time spent here, less what was spent waiting for a decoder, is the
  // processor time of mixing: a monotonic clock (no system call) rather
  // than the thread's processor clock, which costs one per call.
  const std::int64_t started = NowNs();
  std::int64_t waited = 0;
  const float master = static_cast<float>(master_volume_.load(std::memory_order_relaxed)) / 100.0f;
  std::lock_guard lock(mutex_);
  long done = 0;
  bool playing = false;
  while (done < frames) {
    const long block = std::min(frames - done, Channel::kMaxMixFrames);
    std::fill_n(acc_.begin(), 2 * block, 0.0f);
    // The delay that follows this block: what comes after it in this call, plus the device's.
    const std::int64_t delay = device_delay + (frames - done - block);
    playing = false;
    for (const auto& channel : channels_) {
      const Channel::MixResult mixed = channel->MixInto(acc_.data(), block, wait, delay, master);
      waited += mixed.waited_ns;
      playing = playing || mixed.playing;
    }
    ToSamples(acc_.data(), out + 2 * done, 2 * block);
    done += block;
  }
  busy_ns_.fetch_add(std::max<std::int64_t>(NowNs() - started - waited, 0), std::memory_order_relaxed);
  return playing;
}

}  // namespace vantrel::bass
