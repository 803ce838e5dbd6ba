// Mixes every playing channel into the output's 16-bit stereo frames.
//
// Threads: Render runs on the output's thread (the device callback, or the
// caller of BASS_PullFrames); Add, Remove and the volume on API threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/bass/Channel.h"

namespace vantrel::bass {

class Mixer {
 public:
  Mixer();

  void Add(std::shared_ptr<Channel> channel);
  // Once it returns the mixer no longer touches the channel.
  void Remove(const std::shared_ptr<Channel>& channel);
  void SetMasterVolume(int volume) { master_volume_.store(volume, std::memory_order_relaxed); }

  // Fills out with `frames` stereo frames. wait: let the decoders catch up
  // (pull mode) instead of playing silence for what is not ready.
  // device_delay: the frames the device holds once this block is queued.
  // Returns whether a channel still plays after it.
  bool Render(std::int16_t* out, long frames, bool wait, std::int64_t device_delay);
  // Whether a channel plays (the next block would sound).
  bool AnyPlaying();

  // Processor nanoseconds spent decoding and mixing, for the load figure.
  std::atomic<std::int64_t>& busy_ns() { return busy_ns_; }

 private:
  std::atomic<int> master_volume_{100};
  std::atomic<std::int64_t> busy_ns_{0};

  // protected by mutex_ (Render holds it for the whole block)
  std::mutex mutex_;
  std::vector<std::shared_ptr<Channel>> channels_;
  std::vector<float> acc_;
};

}  // namespace vantrel::bass
