// The DSPs attached to a channel, run on its frames as the mixer takes
// them, before the output and the analysis see them: a DSP attached,
// changed or removed is heard with the next block the device takes.
//
// Threads: Add and Remove on API threads; Run on the mixer thread. The list
// is protected by mutex_, which Run holds while the callbacks run, so
// Remove returns only when no callback can run.
#pragma once

#include <mutex>
#include <vector>

#include "platform/bass/bass.h"

namespace vantrel::bass {

class DspChain {
 public:
  explicit DspChain(DWORD channel_handle) : channel_(channel_handle) {}

  void Add(HDSP id, DSPPROC* proc, void* user);
  bool Remove(HDSP id);
  // Runs every callback, in the order they were added, on frames
  // (interleaved, `channels` samples a frame).
  void Run(std::int16_t* frames, long count, int channels);

 private:
  struct Dsp {
    HDSP id;
    DSPPROC* proc;
    void* user;
  };
  const DWORD channel_;  // immutable
  // protected by mutex_
  std::mutex mutex_;
  std::vector<Dsp> dsps_;
};

}  // namespace vantrel::bass
